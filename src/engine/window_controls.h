// The controls of a window: their records, the operations that add them to the top window and their
// looks. Coordinates and sizes are interface pixels from the window's corner.
#pragma once
#include <array>
#include <span>
#include <vector>

#include "shell/types.h"

struct Push_button {
    word number;
    word x, y, width, height;
    byte repeat;   // repeats while held
    word shortcut; // key code, 0 for none
};

constexpr word PALETTE_GRID_WIDTH = 164, PALETTE_GRID_HEIGHT = 86;
struct Palette_grid {
    word number;
    word x, y;
};

constexpr word SLIDER_WIDTH = 11;
// A slider's arrows are held as its number with one of these bits.
constexpr int SLIDER_UP_ARROW = 0x400, SLIDER_DOWN_ARROW = 0x800;
struct Slider {
    word number;
    word x, y, height;
    word element_count, visible_count, position;
    word thumb_height;
};

struct Hit_zone {
    word number;
    word x, y, width, height;
};

struct Choice_item {
    word number;       // chosen by the owner
    const char *label; // the owner's text, not copied
};

struct Choice_button {
    word number;
    word x, y, width, height;
    byte show_choice;    // print the chosen label on the button
    byte arrow;          // a down-arrow icon at the right end
    byte upward;         // the list opens above the button
    byte active_buttons; // bit 0 left, bit 1 right: the pointer buttons that open the list
    word list_width;
    std::vector<Choice_item> items; // in insertion order
};

// Paints one row of 8 interface pixels of a list at (x, y).
using List_row_drawer = void (*)(word x, word y, word index, bool highlighted);
struct List_view {
    word number;
    short first_shown;
    short cursor_row; // the highlighted row, counted from the first shown one
    Hit_zone *zone;   // covers the visible rows, 8 pixels each
    Slider *slider;   // its counts and position describe the list
    List_row_drawer draw_row;
};

// The add operations give each control the next number of the top window, from 1 in creation order, and
// draw it at once (hit zones have no look). They return nullptr when no window takes controls.
Push_button *Add_push_button(word x, word y, word width, word height, const char *label, byte underline,
                             bool clickable, word shortcut);
Push_button *Add_repeat_button(word x, word y, word width, word height, const char *label, byte underline,
                               bool clickable, word shortcut);
// A window's push buttons as a table: each row names the control number it becomes, so that the order
// of the rows is the window's numbering (In_control_order checks it at compile time).
struct Push_button_row {
    int control;
    word x, y, width, height;
    const char *label;
    byte underline;
    word shortcut;
    bool repeats = false;
};
template <std::size_t N>
constexpr bool In_control_order(const std::array<Push_button_row, N> &rows, int first) {
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].control != first + static_cast<int>(i)) return false;
    return true;
}
// Adds the rows in order, clickable.
void Add_push_buttons(std::span<const Push_button_row> rows);
void Press_button_look(word x, word y, word width, word height);
void Release_button_look(word x, word y, word width, word height);

Palette_grid *Add_palette_grid(word x, word y);
void Clear_palette_marks();
void Mark_palette_range(byte first, byte last);
// The colour under a window point of the grid, -1 outside its picking area.
int Palette_grid_color_at(const Palette_grid &grid, int x, int y);

Slider *Add_slider(word x, word y, word height, word element_count, word visible_count, word position);
void Compute_slider_thumb(Slider &slider);
void Draw_slider(const Slider &slider);
void Draw_slider_thumb(const Slider &slider);

Hit_zone *Add_hit_zone(word x, word y, word width, word height);
Hit_zone *Add_text_field(word x, word y, word characters);
void Show_text_field(const Hit_zone &zone, const char *text);

Choice_button *Add_choice_button(word x, word y, word width, word height, word list_width, const char *label,
                                 byte show_choice, byte arrow, byte active_buttons, byte upward);
void Add_choice_item(Choice_button &button, word number, const char *label);
void Clear_choice_items(Choice_button &button);
// Prints a label on the button's face, cut to the room it has.
void Show_choice_label(const Choice_button &button, const char *label);

List_view *Add_list_view(Hit_zone &zone, Slider &slider, List_row_drawer draw_row);
void Redraw_list_view(const List_view &list);
