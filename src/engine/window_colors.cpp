#include "engine/window_colors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "engine/windows.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

namespace {

struct Level_area {
    int x, y, width, height; // screen pixels
};

// The top level's place is in the globals, the others' in their records.
Level_area Area_of(int level) {
    const Window_level &w = Window_stack[level];
    bool top = level == Window_depth - 1;
    word width = top ? Window_width : w.width, height = top ? Window_height : w.height;
    return {top ? Window_x : w.x, top ? Window_y : w.y, width * Menu_factor_x, height * Menu_factor_y};
}

// Converts the rows of every saved background that lie at screen row `from` or below: menu pixels.
void Remap_window_backgrounds(const std::array<byte, 256> &table, int from, int to) {
    for (int level = 0; level < Window_depth; ++level) {
        Window_level &w = Window_stack[level];
        if (!w.background) continue;
        Level_area a = Area_of(level);
        std::size_t row = static_cast<std::size_t>(a.width) * Pixel_width;
        for (int r = 0; r < a.height; ++r) {
            if (a.y + r < from || a.y + r >= to) continue;
            byte *p = w.background.get() + r * row;
            for (std::size_t i = 0; i < row; ++i)
                p[i] = table[p[i]];
        }
    }
}

// A menu pixel lies on the screen, or in the saved background of the lowest window over it: the
// windows above that one saved window pixels there, not the menu.
void Put_menu_pixel(int x, int y, byte color) {
    for (int level = 0; level < Window_depth; ++level) {
        Level_area a = Area_of(level);
        if (x < a.x || x >= a.x + a.width || y < a.y || y >= a.y + a.height) continue;
        Window_level &w = Window_stack[level];
        if (w.background) {
            std::size_t row = static_cast<std::size_t>(a.width) * Pixel_width;
            std::memset(w.background.get() + static_cast<std::size_t>(y - a.y) * row +
                            static_cast<std::size_t>(x - a.x) * Pixel_width,
                        color, Pixel_width);
        }
        return;
    }
    Put_screen_pixel(static_cast<word>(x), static_cast<word>(y), color);
}

// A menu palette cell shows its own colour, which the conversion took for an interface colour.
void Repaint_palette_cell(byte color) {
    int gap = Settings.Separate_colors ? 1 : 0;
    int x0 = Cell_x(color), y0 = Cell_y(color);
    int width = (Cell_width - gap) * Menu_factor_x, height = (Cell_height() - gap) * Menu_factor_y;
    for (int y = y0; y < y0 + height && y < Screen_height; ++y)
        for (int x = x0; x < x0 + width && x < Screen_width; ++x)
            Put_menu_pixel(x, y, color);
    Update_rect(static_cast<short>(x0), static_cast<short>(y0), static_cast<word>(width),
                static_cast<word>(height));
}

} // namespace

void Remap_interface_colors() {
    Gui_color_set old = Window_gui_colors;
    if (old == Current_gui_colors()) return;
    std::array<byte, 256> table;
    std::iota(table.begin(), table.end(), 0);
    table[old.black] = Gui_black;
    table[old.dark] = Gui_dark;
    table[old.light] = Gui_light;
    table[old.white] = Gui_white;

    // Converted once: a second call finds nothing left to do.
    Window_gui_colors = Current_gui_colors();
    if (Window_depth == 0) {
        Clear_screen_border(Gui_black);
        return;
    }

    short menu_top = Saved_before_windows.menu_top;
    {
        int height = std::min<int>(Window_height * Menu_factor_y, menu_top - Window_y);
        if (height > 0)
            Remap_screen_rect(Window_x, Window_y, Window_width * Menu_factor_x, height, table.data());
    }
    if (Saved_before_windows.menu_visible && menu_top < Screen_height) {
        Remap_screen_rect(0, menu_top, Screen_width, Screen_height - menu_top, table.data());
        Remap_window_backgrounds(table, menu_top, Screen_height);
        // The cells are placed from the menu's own top, not the whole-screen one the windows use.
        short windows_menu_top = Menu_top;
        Menu_top = menu_top;
        if (Menu_bars[MENUBAR_TOOLS].visible)
            for (int c = First_colour, n = 0; c < 256 && n < Cells_x * Cells_y; ++c, ++n)
                if (table[c] != c) Repaint_palette_cell(static_cast<byte>(c));
        Menu_top = windows_menu_top;
    }
    Clear_screen_border(Gui_black);
}
