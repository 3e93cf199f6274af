// Small helpers shared by the button commands.
#pragma once
#include "engine/cursor.h"

// Actions draw with the cursor hidden and show it again however they end.
struct Hidden_cursor_scope {
    Hidden_cursor_scope() { Hide_cursor(); }
    ~Hidden_cursor_scope() { Display_cursor(); }
    Hidden_cursor_scope(const Hidden_cursor_scope &) = delete;
    Hidden_cursor_scope &operator=(const Hidden_cursor_scope &) = delete;
};

// Releases the button once the action is over, whatever path it took.
struct Release_button_at_end {
    explicit Release_button_at_end(int button) : number(button) {}
    ~Release_button_at_end();
    Release_button_at_end(const Release_button_at_end &) = delete;
    Release_button_at_end &operator=(const Release_button_at_end &) = delete;
    int number;
};
