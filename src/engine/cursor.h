// The mouse cursor: sprite shapes saved and restored pixel by pixel, XOR shapes, and the paintbrush
// preview that follows the target. Every screen change that may overlap it is made inside a
// Cursor_hidden_scope.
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
// The paintbrush preview drawn under the cursor and its removal; the paintbrush module fills them.
struct Paintbrush_preview_hooks {
    void (*show)(short x, short y, byte colour);
    void (*hide)(short x, short y);
};
extern Paintbrush_preview_hooks Paintbrush_preview;
extern byte Cursor_background[CURSOR_BACKGROUND_SIZE][CURSOR_BACKGROUND_SIZE];

// The shape drawn at the pointer now: Cursor_shape over the picture, in a window or when busy; the
// arrow over the menu and the separator.
byte Cursor_shape_in_use();
// Both do nothing when the cursor already is in that state, so brackets may nest.
void Display_cursor();
void Hide_cursor();
bool Cursor_shown();

// Hides the cursor for its lifetime and shows it again on the way out only if it was shown on the way
// in, so scopes nest and a caller that hid the cursor keeps it hidden.
class Cursor_hidden_scope {
  public:
    Cursor_hidden_scope() : was_shown_(Cursor_shown()) { Hide_cursor(); }
    ~Cursor_hidden_scope() {
        if (was_shown_) Display_cursor();
    }
    Cursor_hidden_scope(const Cursor_hidden_scope &) = delete;
    Cursor_hidden_scope &operator=(const Cursor_hidden_scope &) = delete;

  private:
    bool was_shown_;
};

// The busy cursor while the user waits; the shape and the shown state it found come back on every path.
class Busy_cursor_scope {
  public:
    Busy_cursor_scope();
    ~Busy_cursor_scope();
    Busy_cursor_scope(const Busy_cursor_scope &) = delete;
    Busy_cursor_scope &operator=(const Busy_cursor_scope &) = delete;

  private:
    byte saved_shape_;
    bool was_shown_;
};
