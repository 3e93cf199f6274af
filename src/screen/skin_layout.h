// The order, size and pixel kind of every element of a skin image, shared by the parser and the art tools.
#pragma once
#include <array>

enum Skin_object_kind { KIND_INTERFACE, KIND_SPRITE, KIND_BITMAP, KIND_ANY };

// `rows` lines of `per_row` objects; each line starts at column 0 and its objects follow to the right.
struct Skin_element {
    const char *label;
    int rows, per_row, width, height;
    Skin_object_kind kind;
};

// Element 1, the logo, is the exception: it lies on the menu's line, right of the menu.
constexpr std::array<Skin_element, 15> Skin_elements{{
    {"menu", 1, 1, 254, 35, KIND_INTERFACE},
    {"logo", 1, 1, 173, 16, KIND_INTERFACE},
    {"layer bar", 1, 1, 144, 10, KIND_INTERFACE},
    {"status bar", 1, 1, 20, 9, KIND_INTERFACE},
    {"effect sprite", 1, 9, 14, 14, KIND_INTERFACE},
    {"layer sprite", 3, 16, 14, 10, KIND_SPRITE},
    {"mouse cursor", 1, 8, 29, 29, KIND_SPRITE},
    {"menu sprite", 1, 20, 14, 14, KIND_SPRITE},
    {"brush icon", 4, 12, 16, 16, KIND_BITMAP},
    {"sprite drive", 1, 7, 8, 8, KIND_SPRITE},
    {"logo menu", 1, 1, 231, 56, KIND_ANY},
    {"sieve pattern", 1, 12, 16, 16, KIND_BITMAP},
    {"help font (norm)", 8, 32, 6, 8, KIND_INTERFACE},
    {"help font (bold)", 8, 32, 6, 8, KIND_INTERFACE},
    {"help font (title)", 4, 64, 6, 8, KIND_INTERFACE},
}};

enum Skin_element_index {
    SKIN_MENU,
    SKIN_LOGO,
    SKIN_LAYER_BAR,
    SKIN_STATUS_BAR,
    SKIN_EFFECT_SPRITES,
    SKIN_LAYER_SPRITES,
    SKIN_MOUSE_CURSORS,
    SKIN_MENU_SPRITES,
    SKIN_BRUSH_ICONS,
    SKIN_DRIVE_SPRITES,
    SKIN_LOGO_MENU,
    SKIN_SIEVE_PATTERNS,
    SKIN_HELP_FONT_NORMAL,
    SKIN_HELP_FONT_BOLD,
    SKIN_HELP_FONT_TITLE,
};
