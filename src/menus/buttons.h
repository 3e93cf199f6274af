// The menu-button record and the table of the 45 buttons of the menu bars.
#pragma once
#include <array>

#include "shell/types.h"

constexpr int MENU_BUTTON_COUNT = 45;
constexpr int PALETTE_BUTTON = 44;
constexpr int EFFECTS_BUTTON = 27;

enum Button_shape : byte {
    BUTTON_NO_FRAME = 0,
    BUTTON_RECTANGLE = 1,
    BUTTON_TRIANGLE_TOP_LEFT = 2,     // right angle at the top-left
    BUTTON_TRIANGLE_BOTTOM_RIGHT = 3, // right angle at the bottom-right
};

enum Button_family : byte {
    FAMILY_NONE = 0,
    FAMILY_TOOL = 1,
    FAMILY_INTERRUPTING = 2,
    FAMILY_INSTANT = 3,
    FAMILY_BARS = 4,
    FAMILY_EFFECTS = 5,
};

using Button_action = void (*)();

// Keys of the two actions are kept with the other shortcuts (Button_shortcuts).
struct Menu_button {
    short x = 0, y = 0;          // top-left corner inside the button's bar, interface pixels
    short width = 0, height = 0; // size - 1
    byte pressed = 0;
    byte shape = BUTTON_RECTANGLE;
    Button_action left_action = nullptr;
    Button_action right_action = nullptr;
    byte left_instant = 0; // 1: the action runs while the pointer button is still held
    byte right_instant = 0;
    Button_action unselect_action = nullptr;
    byte family = FAMILY_NONE;
    const char *hint = ""; // shown in the status bar while the pointer is over the button
};

extern std::array<Menu_button, MENU_BUTTON_COUNT> Menu_buttons;
