// The mouse cursor: sprite shapes saved and restored pixel by pixel, XOR shapes, and the paintbrush
// preview that follows the target. Every screen change that may overlap it is bracketed by
// Hide_cursor and Display_cursor.
#pragma once
#include "shell/types.h"

enum Cursor_shape_code : byte {
    CURSOR_ARROW = 0,
    CURSOR_TARGET = 1,
    CURSOR_PICKER_TARGET = 2,
    CURSOR_BUSY = 3,
    CURSOR_FOUR_WAY = 4,
    CURSOR_HORIZONTAL_RESIZE = 5,
    CURSOR_FULL_CROSS = 8,
    CURSOR_MAGNIFIER_FRAME = 9,
    CURSOR_ROTATION_FRAME = 10,
};

constexpr int CURSOR_BACKGROUND_SIZE = 15;

extern byte Cursor_shape;
extern byte Cursor_hidden;     // the "Show/hide cursor" toggle
extern byte Paintbrush_hidden; // the paintbrush preview does not follow the cursor
extern byte Cursor_background[CURSOR_BACKGROUND_SIZE][CURSOR_BACKGROUND_SIZE];

// The shape drawn at the pointer now: Cursor_shape over the picture, in a window or when busy; the
// arrow over the menu and the separator.
byte Cursor_shape_in_use();
// Both do nothing when the cursor already is in that state, so brackets may nest.
void Display_cursor();
void Hide_cursor();
bool Cursor_shown();
