/*
 * Builds small modal boxes and runs them until answered. An Open_ function sizes the box to its
 * text and the screen, draws it, adds its controls and returns a Box_run; Box_pass handles one
 * event pass and fills in the result; Close_box releases the window and hands the result back. The
 * blocking functions run that sequence through Run_box. A window that cannot open yields a box
 * already done with a refusing or neutral result, so it goes through the same steps. The order in
 * which controls are added matters, since Box_pass tells them apart by number.
 */
#include "ui/boxes.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/cursor.h"
#include "engine/mode_change.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/sdlscreen.h"
#include "ui/readline.h"

void (*Unshown_message)(const char *message) = nullptr;

namespace {

constexpr word KEY_YES = 'y', KEY_NO = 'n', KEY_OK = 'o';

// The largest box the screen holds, in interface pixels.
int Screen_room_x() {
    // A zero factor gives no room instead of a division by zero; boxes then come out with size 0.
    return Menu_factor_x ? Screen_width / Menu_factor_x : 0;
}
int Screen_room_y() {
    return Menu_factor_y ? Screen_height / Menu_factor_y : 0;
}

// The views point into the caller's text, which must outlive them. Empty text gives one empty
// line, and a final newline adds an empty line after it.
std::vector<std::string_view> Split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

// A line centred in the box, cut to what fits between its borders.
void Print_centred(word width, word y, std::string_view line, std::size_t most) {
    // Four pixels stay free on each side: a width of 120 leaves (120 - 8) / 8 = 14 characters.
    most = std::min<std::size_t>(most, std::max(0, (width - 8) / 8));
    std::string shown(line.substr(0, most));
    int x = std::max(0, width / 2 - 4 * static_cast<int>(shown.size()));
    Print_in_window(static_cast<word>(x), y, shown.c_str(), Gui_black, Gui_light);
}

word Box_width(int wanted) {
    return static_cast<word>(std::max(0, std::min(wanted, Screen_room_x())));
}

word Box_height(int wanted) {
    return static_cast<word>(std::max(0, std::min(wanted, Screen_room_y())));
}

// Opens the box's window; a refused window makes a box that is done at once with `result`.
bool Open_box(Box_run &box, word width, word height, const char *title, int result) {
    box.width = width;
    box.height = height;
    box.window = Window_hold(width, height, title);
    if (box.window) return true;
    box.done = true;
    box.result = result;
    return false;
}

void Show_box(Box_run &box) {
    Update_window_area();
    Display_cursor();
}

int Number_in(const Box_run &box) {
    return std::atoi(box.number.data());
}

} // namespace

// Takes one line per turn from the front of the text: up to a newline if that fits, else the whole
// rest if that fits, else up to a space or a hard cut. Null counts as empty text, and whatever is
// left after max_lines is dropped.
std::vector<std::string> Wrap_message(const char *message, int columns, int max_lines) {
    std::vector<std::string> lines;
    std::string_view text(message ? message : "");
    bool after_wrap = false;
    while (!text.empty() && static_cast<int>(lines.size()) < max_lines) {
        // Leading spaces are dropped only after a wrap; those after a newline are kept, so
        // indentation written into the message survives.
        if (after_wrap) {
            std::size_t first = text.find_first_not_of(' ');
            if (first == std::string_view::npos) break;
            text.remove_prefix(first);
        }
        std::size_t newline = text.find('\n');
        if (newline != std::string_view::npos && static_cast<int>(newline) <= columns) {
            lines.emplace_back(text.substr(0, newline));
            text.remove_prefix(newline + 1);
            after_wrap = false;
            continue;
        }
        if (static_cast<int>(text.size()) <= columns) {
            lines.emplace_back(text);
            break;
        }
        // The last space at which the line can end within its columns.
        std::size_t space = text.substr(0, columns + 1).rfind(' ');
        // With 10 columns, "hello world again" breaks at the space in position 5; a space at
        // exactly position 10 would also do, since it is not part of the line. A word longer than
        // the line is cut at columns.
        std::size_t end = (space != std::string_view::npos && space > 0) ? space : columns;
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
        after_wrap = true;
    }
    return lines;
}

Box_run Open_confirmation_box(const char *message) {
    Box_run box{BOX_CONFIRMATION};
    std::vector<std::string_view> lines = Split_lines(message ? message : "");
    std::size_t longest = 0;
    for (std::string_view l : lines)
        longest = std::max(longest, l.size());
    // A longest line of 20 characters asks for 180 pixels; the limits are 120 and 310.
    word width = Box_width(std::min<int>(310, std::max<int>(120, 8 * static_cast<int>(longest) + 20)));
    // 52 pixels are kept for what surrounds the text, so a room of 200 takes (200 - 52) / 8 = 18
    // lines and further ones are not shown.
    int shown = std::min<int>(static_cast<int>(lines.size()), std::max(0, (Screen_room_y() - 52) / 8));
    word height = Box_height(8 * shown + 52);
    if (!Open_box(box, width, height, "Confirmation", 0)) return box;
    for (int j = 0; j < shown; ++j)
        Print_centred(width, static_cast<word>(20 + 8 * j), lines[j], 36);
    word y = static_cast<word>(8 * shown + 29);
    Add_push_button(static_cast<word>(width / 3 - 20), y, 40, 14, "Yes", 1, true, KEY_YES);
    Add_push_button(static_cast<word>(2 * width / 3 - 20), y, 40, 14, "No", 1, true, KEY_NO);
    Show_box(box);
    return box;
}

Box_run Open_request_number_box(const char *prompt, int value) {
    Box_run box{BOX_REQUEST_NUMBER};
    std::string_view text(prompt ? prompt : "");
    // Wide enough for the Cancel button, which ends at 190.
    word width = Box_width(std::max<int>(200, 8 * static_cast<int>(text.size()) + 20));
    if (!Open_box(box, width, Box_height(60), "Request", -1)) return box;
    Print_centred(width, 20, text, text.size());
    // Four digits and the terminator fill the five bytes of number exactly; without the clamp a
    // longer number would be cut.
    std::snprintf(box.number.data(), box.number.size(), "%d", std::clamp(value, 0, 9999));
    // Added first, so the field is control 1, OK is 2 and Cancel is 3 in Box_pass.
    box.field = Add_text_field(10, 37, 4);
    Print_in_window(11, 39, box.number.data(), Gui_black, Gui_light);
    // On a screen narrower than the box wants, the buttons close up inside it.
    int cancel_x = std::min(130, width - 70), ok_x = std::min(60, cancel_x - 45);
    // At width 200 the buttons start at 60 and 130; at 160 they move to 45 and 90.
    Add_push_button(static_cast<word>(ok_x), 37, 40, 14, "OK", 1, true, KEY_YES);
    Add_push_button(static_cast<word>(cancel_x), 37, 60, 14, "Cancel", 1, true, KEY_NO);
    Show_box(box);
    return box;
}

Box_run Open_warning_box(const char *message) {
    Box_run box{BOX_WARNING};
    std::string_view text(message ? message : "");
    word width = Box_width(std::max<int>(120, 8 * static_cast<int>(text.size()) + 20));
    if (!Open_box(box, width, Box_height(60), "Warning!", 0)) {
        if (Unshown_message) Unshown_message(message ? message : "");
        return box;
    }
    Print_centred(width, 20, text, text.size());
    Add_push_button(static_cast<word>(width / 2 - 20), 37, 40, 14, "OK", 1, true, SDLK_RETURN);
    Show_box(box);
    return box;
}

Box_run Open_message_box(const char *title, const char *message) {
    Box_run box{BOX_MESSAGE};
    // Saved before the window is tried, because Close_box puts it back even for a box that never
    // opened.
    box.cursor_shape = Cursor_shape;
    word width = Box_width(300), height = Box_height(160);
    if (!Open_box(box, width, height, title ? title : "", 0)) {
        if (Unshown_message) Unshown_message(message ? message : "");
        return box;
    }
    Cursor_shape = 0;
    int columns = std::min(35, std::max(0, (width - 20) / 8));
    int rows = std::min(12, std::max(0, (height - 44) / 8));
    std::vector<std::string> lines = Wrap_message(message, columns, rows);
    for (std::size_t j = 0; j < lines.size(); ++j)
        Print_in_window(10, static_cast<word>(20 + 8 * j), lines[j].c_str(), Gui_black, Gui_light);
    Add_push_button(static_cast<word>(width / 2 - 20), static_cast<word>(height - 23), 40, 14, "OK", 1, true,
                    SDLK_RETURN);
    Show_box(box);
    return box;
}

bool Box_pass(Box_run &box) {
    if (box.done) return true;
    int clicked = Window_event();
    bool cancel = Is_cancel_key(Key);
    switch (box.kind) {
    case BOX_CONFIRMATION:
        if (clicked == 1 || Key == SDLK_RETURN) {
            box.result = 1;
            box.done = true;
        } else if (clicked == 2 || cancel) {
            box.result = 0;
            box.done = true;
        }
        break;
    case BOX_REQUEST_NUMBER:
        if (clicked == 1) {
            // A click in the field runs the line editor to its end, and that also ends the box:
            // accepted text gives the number, a cancelled edit -1.
            bool accepted = Edit_line(11, 39, box.number.data(), 4, INPUT_NUMBER);
            box.result = accepted ? Number_in(box) : -1;
            box.done = true;
        } else if (clicked == 2) {
            box.result = Number_in(box);
            box.done = true;
        } else if (clicked == 3 || cancel) {
            box.result = -1;
            box.done = true;
        }
        break;
    case BOX_WARNING:
    case BOX_MESSAGE:
        // A box that only tells something also ends when the window is closed; the main loop then quits.
        if (clicked == 1 || cancel || Key == KEY_OK || Quit_requested) box.done = true;
        break;
    }
    return box.done;
}

int Close_box(Box_run &box) {
    box.window.Release();
    if (box.kind == BOX_MESSAGE) Cursor_shape = box.cursor_shape;
    Display_cursor();
    // Clears the key that answered the box, so the code behind it does not take it as its own.
    Key = 0;
    box.field = nullptr;
    return box.result;
}

namespace {
int Run_box(Box_run box) {
    while (!Box_pass(box)) {
    }
    return Close_box(box);
}
} // namespace

bool Confirmation_box(const char *message) {
    // A box that could not open has result 0, so it counts as No.
    return Run_box(Open_confirmation_box(message)) == 1;
}

int Request_number(const char *prompt, int value) {
    return Run_box(Open_request_number_box(prompt, value));
}

void Warning_box(const char *message) {
    Run_box(Open_warning_box(message));
}

void Message_box(const char *title, const char *message) {
    Run_box(Open_message_box(title, message));
}

// A mode change below the boxes tells the user through this hook when the window manager forced a size.
[[maybe_unused]] static const bool notice_hook_installed = (Video_mode_notice = Message_box, true);
