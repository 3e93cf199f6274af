// The menu-button record, the numbers of the 45 buttons and their table: plain data the menu bars, the
// palette and the engine read from below; the behaviour is in the rows menus/buttons.cpp fills in.
#pragma once
#include <array>

#include "shell/types.h"

constexpr int MENU_BUTTON_COUNT = 45;

// The buttons by number; nobody else numbers them.
enum Menu_button_number : int {
    BUTTON_MENUBARS = 0,
    BUTTON_LAYERS_MENU = 1,
    BUTTON_TRANSPARENT_COLOR = 2,
    BUTTON_MERGE_LAYER = 3,
    BUTTON_ADD_LAYER = 4,
    BUTTON_DELETE_LAYER = 5,
    BUTTON_LAYER_UP = 6,
    BUTTON_LAYER_DOWN = 7,
    BUTTON_LAYER_SELECT = 8,
    BUTTON_PAINTBRUSHES = 9,
    BUTTON_ADJUST = 10,
    BUTTON_FREEHAND = 11,
    BUTTON_CURVES = 12,
    BUTTON_LINES = 13,
    BUTTON_SPRAY = 14,
    BUTTON_FLOODFILL = 15,
    BUTTON_POLYGONS = 16,
    BUTTON_POLYFILL = 17,
    BUTTON_RECTANGLES = 18,
    BUTTON_FILLED_RECTANGLES = 19,
    BUTTON_CIRCLES = 20,
    BUTTON_FILLED_CIRCLES = 21,
    BUTTON_GRADIENT_RECTANGLE = 22,
    BUTTON_SPHERES = 23,
    BUTTON_BRUSH_GRAB = 24,
    BUTTON_LASSO = 25,
    BUTTON_BRUSH_EFFECTS = 26,
    BUTTON_DRAWING_EFFECTS = 27,
    BUTTON_TEXT = 28,
    BUTTON_MAGNIFIER = 29,
    BUTTON_PIPETTE = 30,
    BUTTON_RESOLUTION = 31,
    BUTTON_SPARE_PAGE = 32,
    BUTTON_SAVE = 33,
    BUTTON_LOAD = 34,
    BUTTON_SETTINGS = 35,
    BUTTON_CLEAR = 36,
    BUTTON_HELP = 37,
    BUTTON_UNDO = 38,
    BUTTON_KILL = 39,
    BUTTON_QUIT = 40,
    BUTTON_PALETTE_MENU = 41,
    BUTTON_PALETTE_LEFT = 42,
    BUTTON_PALETTE_RIGHT = 43,
    BUTTON_CHOOSE_COLOR = 44,
};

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

// Longest hint the status area shows.
constexpr int BUTTON_HINT_LENGTH = 24;
