// Keyboard shortcuts: the table of every keyboard command with its label, help, default keys and binding,
// the key pairs currently assigned, and the test that tells whether a key code triggers one.
#pragma once
#include <array>
#include <string_view>

#include "menus/menu_button.h"
#include "shell/types.h"

constexpr int SHORTCUT_COUNT = 181;
constexpr int SPECIAL_SHORTCUT_COUNT = 113;
constexpr int SHORTCUT_BUTTON_COUNT = MENU_BUTTON_COUNT; // menu buttons that can carry shortcuts

// Special actions, by special number. The main handler runs them; pointer emulation reads 0 to 5.
enum Special_shortcut : word {
    SPECIAL_MOUSE_UP,
    SPECIAL_MOUSE_DOWN,
    SPECIAL_MOUSE_LEFT,
    SPECIAL_MOUSE_RIGHT,
    SPECIAL_CLICK_LEFT,
    SPECIAL_CLICK_RIGHT,
    SPECIAL_NEXT_FORECOLOR,
    SPECIAL_PREVIOUS_FORECOLOR,
    SPECIAL_NEXT_BACKCOLOR,
    SPECIAL_PREVIOUS_BACKCOLOR,
    SPECIAL_SMALLER_PAINTBRUSH,
    SPECIAL_BIGGER_PAINTBRUSH,
    SPECIAL_NEXT_USER_FORECOLOR,
    SPECIAL_PREVIOUS_USER_FORECOLOR,
    SPECIAL_NEXT_USER_BACKCOLOR,
    SPECIAL_PREVIOUS_USER_BACKCOLOR,
    SPECIAL_SCROLL_UP,
    SPECIAL_SCROLL_DOWN,
    SPECIAL_SCROLL_LEFT,
    SPECIAL_SCROLL_RIGHT,
    SPECIAL_SCROLL_UP_FAST,
    SPECIAL_SCROLL_DOWN_FAST,
    SPECIAL_SCROLL_LEFT_FAST,
    SPECIAL_SCROLL_RIGHT_FAST,
    SPECIAL_SCROLL_UP_SLOW,
    SPECIAL_SCROLL_DOWN_SLOW,
    SPECIAL_SCROLL_LEFT_SLOW,
    SPECIAL_SCROLL_RIGHT_SLOW,
    SPECIAL_SHOW_HIDE_CURSOR,
    SPECIAL_DOT_PAINTBRUSH,
    SPECIAL_CONTINUOUS_DRAW,
    SPECIAL_FLIP_X,
    SPECIAL_FLIP_Y,
    SPECIAL_ROTATE_90,
    SPECIAL_ROTATE_180,
    SPECIAL_STRETCH,
    SPECIAL_DISTORT,
    SPECIAL_OUTLINE,
    SPECIAL_NIBBLE,
    SPECIAL_GET_BRUSH_COLORS,
    SPECIAL_RECOLORIZE_BRUSH,
    SPECIAL_ROTATE_ANY_ANGLE,
    SPECIAL_LOAD_BRUSH,
    SPECIAL_SAVE_BRUSH,
    SPECIAL_INVERT_SIEVE,
    SPECIAL_ZOOM_IN,
    SPECIAL_ZOOM_OUT,
    SPECIAL_CENTER_ATTACHMENT,
    SPECIAL_TOP_LEFT_ATTACHMENT,
    SPECIAL_TOP_RIGHT_ATTACHMENT,
    SPECIAL_BOTTOM_LEFT_ATTACHMENT,
    SPECIAL_BOTTOM_RIGHT_ATTACHMENT,
    SPECIAL_EXCLUDE_COLORS_MENU,
    SPECIAL_SHADE_MODE,
    SPECIAL_SHADE_MENU,
    SPECIAL_QUICK_SHADE_MODE,
    SPECIAL_QUICK_SHADE_MENU,
    SPECIAL_STENCIL_MODE,
    SPECIAL_STENCIL_MENU,
    SPECIAL_MASK_MODE,
    SPECIAL_MASK_MENU,
    SPECIAL_GRID_MODE,
    SPECIAL_GRID_MENU,
    SPECIAL_SIEVE_MODE,
    SPECIAL_SIEVE_MENU,
    SPECIAL_COLORIZE_MODE,
    SPECIAL_COLORIZE_MENU,
    SPECIAL_SMOOTH_MODE,
    SPECIAL_SMOOTH_MENU,
    SPECIAL_SMEAR_MODE,
    SPECIAL_EFFECTS_OFF,
    SPECIAL_TILING_MODE,
    SPECIAL_TRANSPARENCY_1,
    SPECIAL_TRANSPARENCY_2,
    SPECIAL_TRANSPARENCY_3,
    SPECIAL_TRANSPARENCY_4,
    SPECIAL_TRANSPARENCY_5,
    SPECIAL_TRANSPARENCY_6,
    SPECIAL_TRANSPARENCY_7,
    SPECIAL_TRANSPARENCY_8,
    SPECIAL_TRANSPARENCY_9,
    SPECIAL_TRANSPARENCY_0,
    SPECIAL_TILING_MENU,
    SPECIAL_ZOOM_1,
    SPECIAL_ZOOM_2,
    SPECIAL_ZOOM_3,
    SPECIAL_ZOOM_4,
    SPECIAL_ZOOM_5,
    SPECIAL_ZOOM_6,
    SPECIAL_ZOOM_8,
    SPECIAL_ZOOM_10,
    SPECIAL_ZOOM_12,
    SPECIAL_ZOOM_14,
    SPECIAL_ZOOM_16,
    SPECIAL_ZOOM_18,
    SPECIAL_ZOOM_20,
    SPECIAL_SHOW_GRID,
    SPECIAL_LAYER_1_SELECT,
    SPECIAL_LAYER_1_TOGGLE,
    SPECIAL_LAYER_2_SELECT,
    SPECIAL_LAYER_2_TOGGLE,
    SPECIAL_LAYER_3_SELECT,
    SPECIAL_LAYER_3_TOGGLE,
    SPECIAL_LAYER_4_SELECT,
    SPECIAL_LAYER_4_TOGGLE,
    SPECIAL_LAYER_5_SELECT,
    SPECIAL_LAYER_5_TOGGLE,
    SPECIAL_LAYER_6_SELECT,
    SPECIAL_LAYER_6_TOGGLE,
    SPECIAL_LAYER_7_SELECT,
    SPECIAL_LAYER_7_TOGGLE,
    SPECIAL_LAYER_8_SELECT,
    SPECIAL_LAYER_8_TOGGLE,
};
static_assert(SPECIAL_LAYER_8_TOGGLE + 1 == SPECIAL_SHORTCUT_COUNT);

// A binding is a special number, 0x100 + button for a button's left action, 0x200 + button for its right.
constexpr word NO_BINDING = 0xFFFF;
constexpr word BINDING_LEFT = 0x100;
constexpr word BINDING_RIGHT = 0x200;
enum Button_side : byte { SIDE_LEFT = 0, SIDE_RIGHT = 1 };

// The button by its enumerator only, so that a table row naming some other constant does not compile.
constexpr word Bind_left(Menu_button_number button) {
    return static_cast<word>(BINDING_LEFT + button);
}
constexpr word Bind_right(Menu_button_number button) {
    return static_cast<word>(BINDING_RIGHT + button);
}
constexpr bool Binding_is_button(word binding) {
    return (binding & (BINDING_LEFT | BINDING_RIGHT)) != 0;
}
constexpr int Binding_button(word binding) {
    return binding & 0xFF;
}
constexpr Button_side Binding_side(word binding) {
    return (binding & BINDING_LEFT) ? SIDE_LEFT : SIDE_RIGHT;
}

struct Shortcut_keys {
    word key = 0;
    word second = 0;
    bool operator==(const Shortcut_keys &) const = default;
};

struct Shortcut_row {
    word number; // identifier stored in tess.cfg
    std::string_view label;
    word key;
    word second_key;
    word binding;
    std::array<std::string_view, 3> help; // shown by the shortcut editor
};

// Rows in the order tess.cfg stores them.
extern const std::array<Shortcut_row, SHORTCUT_COUNT> Shortcut_table;

extern std::array<Shortcut_keys, SPECIAL_SHORTCUT_COUNT> Special_shortcuts;
// The two key pairs of each menu button, indexed by Button_side; the menu buttons read their keys here.
extern std::array<std::array<Shortcut_keys, 2>, SHORTCUT_BUTTON_COUNT> Button_shortcuts;

// The pair a valid binding designates; nullptr for NO_BINDING or an out-of-range binding.
Shortcut_keys *Binding_keys(word binding);

bool Is_shortcut(word key, word binding);
void Apply_shortcut_keys(const Shortcut_row &row, word key, word second_key);
Shortcut_keys Current_shortcut_keys(const Shortcut_row &row);
void Set_default_shortcuts();

// Lookup by the stored number: nullptr when no row carries it.
const Shortcut_row *Find_shortcut_row(word number);
// By number, for the configuration file: false when no row carries it (nothing changes).
bool Get_shortcut_keys(word number, Shortcut_keys &keys);
bool Set_shortcut_keys(word number, word key, word second_key);
