// The "Smooth" window: the nine weights of the smoothing, typed or taken from four presets.
#include <SDL.h>

#include <array>
#include <cstdio>

#include "drawing/effect_switches.h"
#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "menus/effect_windows.h"
#include "menus/menu_button.h"
#include "menus/window_fields.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"

namespace {

// SMOOTH_PRESET is the first of four preset buttons, and the nine fields are numbered after them.
// The order of the Add_ calls in Open must match.
enum Smooth_control : int { SMOOTH_CANCEL = WINDOW_CANCEL, SMOOTH_OK = WINDOW_OK, SMOOTH_PRESET };

constexpr int PRESETS = 4;
constexpr word PRESET_SIZE = 27, PRESET_Y = 22;
// Each preset as it is shown: three rows of three weights.
constexpr std::array<std::array<byte, 9>, PRESETS> Smooth_presets{{
    {1, 2, 1, 2, 4, 2, 1, 2, 1},
    {1, 3, 1, 3, 9, 3, 1, 3, 1},
    {0, 1, 0, 1, 2, 1, 0, 1, 0},
    {2, 3, 2, 3, 1, 3, 2, 3, 2},
}};
// With PRESETS at 4, the first field is SMOOTH_PRESET + 4.
constexpr int FIRST_FIELD = SMOOTH_PRESET + PRESETS;

// The buttons start at 11, 42, 73 and 104, which leaves 4 pixels between buttons 27 wide.
constexpr word Preset_x(int k) {
    return static_cast<word>(11 + 31 * k);
}
// The matrix keeps (dx, dy) at (dx + 1) * 3 + (dy + 1); the fields show dx across and dy down.
constexpr int Cell(int column, int row) {
    // The top right field is column 2, row 0, so it is cell 6, where dx is 1 and dy is -1. A plain
    // row * 3 + column would swap the two axes.
    return column * 3 + row;
}

// Works on a copy of Smooth_matrix, which Smooth_window writes back after OK. Both arrays are
// indexed by cell, not by the order of the fields on screen.
struct Smooth_window_state {
    std::array<byte, 9> weights = Smooth_matrix;
    std::array<Hit_zone *, 9> fields{};

    void Show_fields() {
        // A field that was not created is null and is left out.
        for (int i = 0; i < 9; ++i)
            if (fields[i]) Show_number_field(*fields[i], 2, weights[i]);
    }

    void Open() {
        Add_push_button(82, 59, 51, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(82, 88, 51, 14, "OK", 0, true, SDLK_RETURN);
        for (int k = 0; k < PRESETS; ++k) {
            Add_push_button(Preset_x(k), PRESET_Y, PRESET_SIZE, PRESET_SIZE, "", 0, true, 0);
            for (int row = 0; row < 3; ++row) {
                // Room for three digits and the closing zero. Each weight is printed as one
                // character, so a preset can show only weights from 0 to 9.
                char digits[4];
                for (int column = 0; column < 3; ++column)
                    digits[column] = static_cast<char>('0' + Smooth_presets[k][row * 3 + column]);
                digits[3] = 0;
                Print_digits(static_cast<word>(Preset_x(k) + 5), static_cast<word>(PRESET_Y + 2 + 8 * row),
                             digits, Gui_black, Gui_light);
            }
        }
        // Created row by row, so that field n shows cell (n % 3, n / 3).
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                fields[Cell(column, row)] =
                    Add_text_field(static_cast<word>(10 + 21 * column), static_cast<word>(62 + 13 * row), 2);
        Show_fields();
        Update_window_area();
        Display_cursor();
    }

    // Returns whether the click belonged to a preset or a field. False leaves the event to the
    // loop that called it.
    bool React(int clicked) {
        if (clicked >= SMOOTH_PRESET && clicked < FIRST_FIELD) {
            const auto &preset = Smooth_presets[clicked - SMOOTH_PRESET];
            // Turns the preset from row order into the matrix's column order: preset[1], top row
            // and middle column, goes to cell 3. The four presets are symmetric and look the same
            // either way, but an uneven one would come out turned without this.
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    weights[Cell(column, row)] = preset[row * 3 + column];
            Show_fields();
            return true;
        }
        if (clicked >= FIRST_FIELD && clicked < FIRST_FIELD + 9) {
            // Fields are numbered by row, weights by column. Field 5 is column 2, row 1, so it
            // edits cell 7.
            const int n = clicked - FIRST_FIELD, cell = Cell(n % 3, n / 3);
            // The limit of 99 matches the field's two digits and fits in a byte.
            weights[cell] = static_cast<byte>(Edit_number_field(*fields[cell], 2, weights[cell], 0, 99));
            return true;
        }
        return false;
    }
};

} // namespace

void Smooth_window() {
    Smooth_window_state window;
    bool ok = false;
    if (Window_scope scope(142, 109, "Smooth"); scope) {
        window.Open();
        // The help key is tried first, and React sees the event only if it was not the help key.
        ok = Run_ok_cancel_window([&](int clicked) {
            return Open_help_key(BUTTON_DRAWING_EFFECTS, "SMOOTH") || window.React(clicked);
        });
    }
    // Cancel, or a window that did not open, leaves both the matrix and the smooth mode alone.
    if (!ok) return;
    Smooth_matrix = window.weights;
    // Accepting the weights also turns smoothing on. The test is needed because the call is a
    // toggle and would switch an active mode off.
    if (!Smooth_mode) Toggle_smooth();
}
