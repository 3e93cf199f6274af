// The line editor of every text and number field: edits a zero-terminated text in place in the top
// window until Return, a click or the cancel key, then redraws the field in its resting form.
#pragma once
#include <array>

#include "shell/types.h"

enum Input_kind : byte { INPUT_TEXT = 0, INPUT_NUMBER = 1, INPUT_FILE_NAME = 2 };

constexpr byte CHAR_MORE_LEFT = 17;  // the text goes on left of the field
constexpr byte CHAR_MORE_RIGHT = 16; // and right of it

bool Is_file_name_char(int code);

// True when the edit ended with Return or a pointer button; false when cancelled (the text is then as
// it was when the edit started). `text` holds at least max + 1 bytes.
bool Edit_line_with_limit(word x, word y, char *text, word width, word max, byte kind);
// max is 255 for file names and `width` for the other kinds.
bool Edit_line(word x, word y, char *text, word width, byte kind);

// The edit in progress, kept here so that it can be run one input pass at a time.
struct Line_edit_state {
    word x, y;
    char *text;
    word width, max;
    byte kind;
    int cursor, offset, length;
    int last_code;
    std::array<char, 256> saved;
    std::array<char, 256> line; // the display line last drawn
};
extern Line_edit_state Line_edit;

void Begin_edit_line(word x, word y, char *text, word width, word max, byte kind);
// One input pass and its effect; true when the edit has ended.
bool Edit_line_pass();
// Redraws the field at rest; the result of the edit.
bool End_edit_line();
