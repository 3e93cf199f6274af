// Small helpers shared by the button commands.
#pragma once
#include "engine/cursor.h"

// Releases the button once the action is over, whatever path it took.
struct Release_button_at_end {
    explicit Release_button_at_end(int button) : number(button) {}
    ~Release_button_at_end();
    Release_button_at_end(const Release_button_at_end &) = delete;
    Release_button_at_end &operator=(const Release_button_at_end &) = delete;
    int number;
};
