// The "Sieve" window: the pattern cell by cell, its size, the skin's predefined patterns, and the
// exchanges with the brush.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "brush/brush_state.h"
#include "drawing/effect_switches.h"
#include "drawing/pixel_effects.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/effect_windows.h"
#include "menus/menu_button.h"
#include "palette/colors.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/skin.h"

// Edits the sieve pattern in place, as a grid of 16 by 16 cells of which the top-left Sieve_width
// by Sieve_height are in use. Sieve_window keeps the pattern and its size beforehand and puts them
// back unless OK is chosen. React turns each control number into one change of the pattern, its
// size, the fill value or the brush, and Show_grid then redraws the grid, the tiled preview and
// the numbers. The fill value is not among the settings put back, so it lasts from one opening to
// the next even after a cancel.
byte Sieve_fill_value = 1;

namespace {

// The values follow the order in which Open adds its controls. The presets take a block of
// SIEVE_PRESETS numbers, and both groups of arrows have to come in the order up, down, left,
// right.
enum Sieve_control : int {
    SIEVE_CANCEL = WINDOW_CANCEL,
    SIEVE_OK = WINDOW_OK,
    SIEVE_GRID,
    SIEVE_FROM_BRUSH,
    SIEVE_TO_BRUSH,
    SIEVE_PRESET,
    SIEVE_SCROLL_UP = SIEVE_PRESET + SIEVE_PRESETS,
    SIEVE_SCROLL_DOWN,
    SIEVE_SCROLL_LEFT,
    SIEVE_SCROLL_RIGHT,
    SIEVE_SHORTER, // the size arrows: up, down, left, right
    SIEVE_TALLER,
    SIEVE_NARROWER,
    SIEVE_WIDER,
    SIEVE_FILL_VALUE,
    SIEVE_CLEAR,
    SIEVE_INVERT,
};

constexpr word GRID_X = 143, GRID_Y = 69, CELL = 5, PREVIEW_X = 228, PREVIEW_Y = 78, PREVIEW_W = 51,
               PREVIEW_H = 71;
constexpr word SCROLL_X = 109, SCROLL_Y = 81, SIZE_X = 109, SIZE_Y = 126, ARROW = 11;
constexpr word PRESET_Y = 20, PRESET_SIZE = 20;

constexpr word Preset_x(int k) {
    return static_cast<word>(8 + 23 * k);
}

// The pattern is stored column by column, 16 cells to a column whatever the size in use: column 2,
// row 3 is cell 2 * 16 + 3 = 35.
byte &Cell(int column, int row) {
    return Sieve_pattern[column * 16 + row];
}

void Show_grid() {
    Cursor_hidden_scope hidden;
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r) {
            const bool used = c < Sieve_width && r < Sieve_height;
            const byte colour = !used ? Gui_dark : Cell(c, r) ? Gui_black : Gui_white;
            Rect_in_window(static_cast<word>(GRID_X + CELL * c), static_cast<word>(GRID_Y + CELL * r),
                           CELL - 1, CELL - 1, colour);
        }
    for (int y = 0; y < PREVIEW_H; ++y)
        for (int x = 0; x < PREVIEW_W; ++x)
            Pixel_in_window(static_cast<word>(PREVIEW_X + x), static_cast<word>(PREVIEW_Y + y),
                            Cell(x % Sieve_width, y % Sieve_height) ? Gui_black : Gui_white);
    char text[16];
    std::snprintf(text, sizeof text, "Width: %2d", Sieve_width);
    Print_in_window(8, 118, text, Gui_dark, Gui_light);
    std::snprintf(text, sizeof text, "Height:%2d", Sieve_height);
    Print_in_window(8, 132, text, Gui_dark, Gui_light);
    // The face of the button between the size arrows, a square of 5 pixels that shows the fill
    // value.
    Rect_in_window(SIZE_X + 3, SIZE_Y + 3, ARROW - 6, ARROW - 6, Sieve_fill_value ? Gui_black : Gui_light);
    Update_window_area();
}

void Show_preset(int k) {
    if (!Current_skin) return;
    const auto &rows = Current_skin->sieve_presets[k];
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            Pixel_in_window(static_cast<word>(Preset_x(k) + 2 + c), static_cast<word>(PRESET_Y + 2 + r),
                            (rows[r] >> c) & 1 ? Gui_black : Gui_white);
}

// One step of the used part in a direction, cells leaving one edge coming back at the other.
void Scroll(int dx, int dy) {
    // Read from a copy, because in place a cell could already have been overwritten before it is
    // moved on.
    std::array<byte, 256> old = Sieve_pattern;
    const int w = Sieve_width, h = Sieve_height;
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r)
            Cell(c, r) = old[((c - dx + w) % w) * 16 + (r - dy + h) % h];
}

// The size changes by one within 1 .. 16; a column or row that comes into use starts at the fill value.
void Resize(int dw, int dh) {
    const int w = std::clamp(Sieve_width + dw, 1, 16), h = std::clamp(Sieve_height + dh, 1, 16);
    // New columns are filled over all 16 rows and new rows over all 16 columns, so the corner is
    // covered when both grow. Shrinking leaves the cells alone, but growing again overwrites them
    // with the fill value. At 16 the clamp leaves both loops empty.
    for (int c = Sieve_width; c < w; ++c)
        for (int r = 0; r < 16; ++r)
            Cell(c, r) = Sieve_fill_value;
    for (int r = Sieve_height; r < h; ++r)
        for (int c = 0; c < 16; ++c)
            Cell(c, r) = Sieve_fill_value;
    Sieve_width = static_cast<word>(w);
    Sieve_height = static_cast<word>(h);
}

void Get_from_brush() {
    // A larger brush gives only its top-left 16 by 16 pixels; cells outside the new size keep
    // their old values.
    Sieve_width = std::min<word>(Brush_state.Width, 16);
    Sieve_height = std::min<word>(Brush_state.Height, 16);
    for (int c = 0; c < Sieve_width; ++c)
        for (int r = 0; r < Sieve_height; ++r)
            Cell(c, r) = Brush_state.Pixels[r * Brush_state.Width + c] != Back_color ? 1 : 0;
}

void Transfer_to_brush() {
    // When the brush cannot be resized, no pixel is written.
    if (Realloc_brush(Sieve_width, Sieve_height) != 0) return;
    for (int r = 0; r < Sieve_height; ++r)
        for (int c = 0; c < Sieve_width; ++c)
            Brush_state.Pixels[r * Sieve_width + c] = Cell(c, r) ? Fore_color : Back_color;
}

void Add_arrows(word x, word y, const char *up, const char *down, const char *left, const char *right) {
    // Arrows stand 13 pixels from the centre, which leaves a gap of 2 around the button placed
    // there.
    constexpr word apart = ARROW + 2;
    Add_push_button(x, static_cast<word>(y - apart), ARROW, ARROW, up, 0, true, 0);
    Add_push_button(x, static_cast<word>(y + apart), ARROW, ARROW, down, 0, true, 0);
    Add_push_button(static_cast<word>(x - apart), y, ARROW, ARROW, left, 0, true, 0);
    Add_push_button(static_cast<word>(x + apart), y, ARROW, ARROW, right, 0, true, 0);
}

void Open() {
    Add_push_button(175, 157, 51, 14, "Cancel", 0, true, KEY_CANCEL);
    Add_push_button(230, 157, 51, 14, "OK", 0, true, SDLK_RETURN);
    Add_hit_zone(GRID_X, GRID_Y, 16 * CELL, 16 * CELL);
    Add_push_button(8, 46, 120, 14, "Get from brush", 0, true, 0);
    Add_push_button(142, 46, 140, 14, "Transfer to brush", 0, true, 0);
    for (int k = 0; k < SIEVE_PRESETS; ++k) {
        Add_push_button(Preset_x(k), PRESET_Y, PRESET_SIZE, PRESET_SIZE, "", 0, true, 0);
        // Drawn after its button was added, so that the picture lies on top of it.
        Show_preset(k);
    }
    Print_in_window(8, SCROLL_Y + 2, "Scroll:", Gui_dark, Gui_light);
    Add_arrows(SCROLL_X, SCROLL_Y, "^", "v", "<", ">");
    Add_arrows(SIZE_X, SIZE_Y, "^", "v", "<", ">");
    Add_push_button(SIZE_X, SIZE_Y, ARROW, ARROW, "", 0, true, 0);
    Add_push_button(8, 157, 51, 14, "Clear", 0, true, 0);
    Add_push_button(63, 157, 51, 14, "Invert", 0, true, 0);
    Print_in_window(PREVIEW_X, PREVIEW_Y - 9, "Preview", Gui_dark, Gui_light);
    Draw_frame_sunken(GRID_X - 1, GRID_Y - 1, 16 * CELL + 1, 16 * CELL + 1);
    Show_grid();
    Display_cursor();
}

// Left sets the cells under the pointer, right clears them; only the used part can be edited.
void Edit_cell() {
    const int c = (Pointer_window_x() - GRID_X) / CELL, r = (Pointer_window_y() - GRID_Y) / CELL;
    if (c < 0 || r < 0 || c >= Sieve_width || r >= Sieve_height) return;
    const byte value = (Window_click_detail & 1) ? 1 : 0;
    // A drag reports the same cell repeatedly; without a change there is nothing to redraw.
    if (Cell(c, r) == value) return;
    Cell(c, r) = value;
    Show_grid();
}

bool React(int clicked) {
    switch (clicked) {
    case SIEVE_GRID:
        Edit_cell();
        return true;
    case SIEVE_FROM_BRUSH:
        Get_from_brush();
        break;
    case SIEVE_TO_BRUSH:
        Transfer_to_brush();
        // The transfer changes the brush only, so the grid needs no redraw.
        return true;
    case SIEVE_SCROLL_UP:
        Scroll(0, -1);
        break;
    case SIEVE_SCROLL_DOWN:
        Scroll(0, 1);
        break;
    case SIEVE_SCROLL_LEFT:
        Scroll(-1, 0);
        break;
    case SIEVE_SCROLL_RIGHT:
        Scroll(1, 0);
        break;
    case SIEVE_SHORTER:
        Resize(0, -1);
        break;
    case SIEVE_TALLER:
        Resize(0, 1);
        break;
    case SIEVE_NARROWER:
        Resize(-1, 0);
        break;
    case SIEVE_WIDER:
        Resize(1, 0);
        break;
    case SIEVE_FILL_VALUE:
        Sieve_fill_value = Sieve_fill_value ? 0 : 1;
        break;
    case SIEVE_CLEAR:
        // Clears to the fill value, which may be 1 and then sets the cells. Like the inversion
        // below, it covers all 256 cells, including those outside the used part.
        Sieve_pattern.fill(Sieve_fill_value);
        break;
    case SIEVE_INVERT:
        for (byte &cell : Sieve_pattern)
            cell = cell ? 0 : 1;
        break;
    default:
        // Numbers outside the preset block are refused before one is used as an index.
        if (clicked < SIEVE_PRESET || clicked >= SIEVE_PRESET + SIEVE_PRESETS) return false;
        Load_sieve_pattern(clicked - SIEVE_PRESET);
    }
    Show_grid();
    return true;
}

} // namespace

void Sieve_window() {
    // Has to come before Open and React, which work directly on these three variables.
    Kept_settings before(std::tie(Sieve_pattern, Sieve_width, Sieve_height));
    bool ok = false;
    if (Window_scope scope(290, 179, "Sieve"); scope) {
        Open();
        ok = Run_ok_cancel_window(
            [](int clicked) { return Open_help_key(BUTTON_DRAWING_EFFECTS, "SIEVE") || React(clicked); });
    }
    if (!ok) {
        before.Put_back();
        return;
    }
    // Toggling a sieve that is already on would switch it off, so OK does it only when the mode is
    // off.
    if (!Sieve_mode) Toggle_sieve();
}
