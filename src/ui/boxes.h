// The four standard boxes: a yes/no question, a number request, a warning and a longer message. Each
// opens a window, runs its own event loop and closes it; the Open_* / Box_pass / Close_box forms run the
// same box one event pass at a time.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/window_hold.h"
#include "shell/types.h"

// Filled by a program without a screen (the converter): given the text of a warning or message box that
// could not open, so that it still reaches the user.
extern void (*Unshown_message)(const char *message);

bool Confirmation_box(const char *message);        // true for "Yes"
int Request_number(const char *prompt, int value); // the number typed, or -1
void Warning_box(const char *message);
void Message_box(const char *title, const char *message);

enum Box_kind : byte { BOX_CONFIRMATION, BOX_REQUEST_NUMBER, BOX_WARNING, BOX_MESSAGE };

struct Hit_zone;
struct Box_run {
    Box_kind kind;
    bool done = false;
    int result = 0; // 1 / 0 for yes / no, the number or -1; 0 for the others
    word width = 0, height = 0;
    Hit_zone *field = nullptr; // the number request's input field
    std::array<char, 5> number{};
    byte cursor_shape = 0; // the message box shows the arrow and gives the shape back
    Window_hold window{};  // closed by Close_box, or when a box that was never closed goes
};

Box_run Open_confirmation_box(const char *message);
Box_run Open_request_number_box(const char *prompt, int value);
Box_run Open_warning_box(const char *message);
Box_run Open_message_box(const char *title, const char *message);
// One event pass of the open box; true once it is done.
bool Box_pass(Box_run &box);
// Closes the box's window and gives its result.
int Close_box(Box_run &box);

// The message box's lines: at most 12 of at most `columns` characters, broken at "\n" or at the last
// space that fits, with the spaces that start a following line skipped.
std::vector<std::string> Wrap_message(const char *message, int columns = 35, int max_lines = 12);
