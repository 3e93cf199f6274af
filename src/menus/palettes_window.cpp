// The "Palettes" window: the layout of the menu palette, the RGB scale of every palette shown, and the
// way to the best-match exclusions and the shade lists.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/commands.h"
#include "menus/effect_windows.h"
#include "menus/menu_windows.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/palette_area.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

namespace {

// Past Cancel and OK, the numbers follow the order of the Add calls in Open; a control added there
// needs its entry at the same place here.
enum Palettes_control : int {
    PALETTES_CANCEL = WINDOW_CANCEL,
    PALETTES_OK = WINDOW_OK,
    PALETTES_BEST_MATCH,
    PALETTES_SHADES,
    PALETTES_COLUMNS,
    PALETTES_LINES,
    PALETTES_VERTICAL,
    PALETTES_SCALE,
    PALETTES_DOUBLE,
    PALETTES_HALVE,
};

// LEAST is the lower bound shared by columns, lines and scale.
constexpr int MAX_COLUMNS = 256, MAX_LINES = 16, MAX_SCALE = 256, LEAST = 2;
constexpr word SLIDER_Y = 60, SLIDER_HEIGHT = 40;

// Holds the choices while the window is open; Settings and the RGB scale change only in Apply.
// Stored columns and lines are clamped first, so that they fit the range of their sliders.
struct Palettes_state {
    int columns = std::clamp<int>(Settings.Palette_cells_X, LEAST, MAX_COLUMNS);
    int lines = std::clamp<int>(Settings.Palette_cells_Y, LEAST, MAX_LINES);
    bool vertical = Settings.Palette_vertical != 0;
    int scale = Rgb_scale;
    Slider *columns_slider = nullptr, *lines_slider = nullptr, *scale_slider = nullptr;

    // Redraws every value and thumb from the fields, so that changes made by buttons, such as
    // "x2", move the slider as well.
    void Show_values() {
        Cursor_hidden_scope hidden;
        char text[8];
        std::snprintf(text, sizeof text, "%3d", columns);
        Print_in_window(22, 72, text, Gui_black, Gui_light);
        std::snprintf(text, sizeof text, "%3d", lines);
        Print_in_window(72, 72, text, Gui_black, Gui_light);
        std::snprintf(text, sizeof text, "%3d", scale);
        Print_in_window(138, 72, text, Gui_black, Gui_light);
        // The tick of the "Vertical" box, printed over a button that has no label of its own.
        Print_in_window(11, 109, vertical ? "X" : " ", Gui_black, Gui_light);
        // Top means the most.
        for (auto [slider, value, most] :
             {std::tuple{columns_slider, columns, MAX_COLUMNS}, std::tuple{lines_slider, lines, MAX_LINES},
              std::tuple{scale_slider, scale, MAX_SCALE}}) {
            if (!slider) continue;
            // The reverse of the subtraction in React: 16 columns put the thumb at 256 - 16 = 240,
            // and position 240 reads as 16 columns again.
            slider->position = static_cast<word>(most - value);
            Draw_slider_thumb(*slider);
        }
    }

    void Open() {
        Add_push_button(14, 126, 51, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(135, 126, 51, 14, "OK", 0, true, SDLK_RETURN);
        Add_push_button(6, 17, 188, 13, "Colors for best match", 12, true, SDLK_b);
        Add_push_button(6, 32, 188, 13, "User's color series", 14, true, SDLK_s);
        // The range 2 to 256 takes 255 positions, so the lowest, 254, gives 256 - 254 = 2 columns.
        columns_slider = Add_slider(8, SLIDER_Y, SLIDER_HEIGHT, MAX_COLUMNS - LEAST + 1, 1, 0);
        lines_slider = Add_slider(58, SLIDER_Y, SLIDER_HEIGHT, MAX_LINES - LEAST + 1, 1, 0);
        Add_push_button(8, 106, 13, 13, "", 0, true, SDLK_v);
        scale_slider = Add_slider(124, SLIDER_Y, SLIDER_HEIGHT, MAX_SCALE - LEAST + 1, 1, 0);
        Add_push_button(140, 84, 25, 13, "x2", 0, true, SDLK_KP_MULTIPLY);
        Add_push_button(169, 84, 25, 13, "/2", 0, true, SDLK_KP_DIVIDE);
        Print_in_window(8, 49, "Palette layout", Gui_dark, Gui_light);
        Print_in_window(124, 49, "RGB", Gui_dark, Gui_light);
        Print_in_window(22, 62, "Cols", Gui_dark, Gui_light);
        Print_in_window(72, 62, "Lines", Gui_dark, Gui_light);
        Print_in_window(24, 109, "Vertical", Gui_dark, Gui_light);
        Print_in_window(138, 62, "Scale", Gui_dark, Gui_light);
        Update_window_area();
        Show_values();
        Display_cursor();
    }

    // Whether the event was one of the window's own controls; an end through one of the two ways out
    // is given in `leave`.
    bool React(int clicked, int &leave) {
        switch (clicked) {
        case PALETTES_BEST_MATCH:
        case PALETTES_SHADES:
            // Only records the way out; the caller closes this window before it opens the next
            // one.
            leave = clicked;
            return true;
        case PALETTES_COLUMNS:
            columns = MAX_COLUMNS - Window_click_value;
            break;
        case PALETTES_LINES:
            lines = MAX_LINES - Window_click_value;
            break;
        case PALETTES_SCALE:
            scale = MAX_SCALE - Window_click_value;
            break;
        case PALETTES_VERTICAL:
            vertical = !vertical;
            break;
        case PALETTES_DOUBLE:
            // Both buttons stop at the bounds: 200 doubled gives 256, and 3 halved gives 2, not 1.
            scale = std::min(scale * 2, MAX_SCALE);
            break;
        case PALETTES_HALVE:
            scale = std::max(scale / 2, LEAST);
            break;
        default:
            // Tells the caller that the event was not a control of this window, so that it goes on
            // to test the cancel key.
            return false;
        }
        Show_values();
        return true;
    }

    void Apply() const {
        if (scale != Rgb_scale) {
            // The scale is set before the palette is applied again, so that the colours are shown
            // under the new one.
            Set_rgb_scale(scale);
            Apply_palette(Current_palette);
        }
        // Only stores the layout; the caller recomputes it and redraws.
        Settings.Palette_cells_X = static_cast<word>(columns);
        Settings.Palette_cells_Y = static_cast<word>(lines);
        Settings.Palette_vertical = vertical ? 1 : 0;
    }
};

} // namespace

// Runs the window, applies the choices after it has closed and then opens the window asked for, if
// there is one. When the window cannot be opened, `ok` stays false: nothing is applied, and the
// menu button is still released.
void Palettes_window() {
    Cursor_hidden_scope hidden;
    int leave = 0;
    bool ok = false;
    // Declared outside the window's block because its values are read after the window has closed.
    Palettes_state window;
    {
        Window_scope scope(200, 146, "Palettes");
        if (scope) {
            window.Open();
            for (;;) {
                const int clicked = Window_event();
                if (clicked == WINDOW_OK || clicked == WINDOW_CANCEL) {
                    ok = clicked == WINDOW_OK;
                    break;
                }
                if (clicked == 0 && Open_help_key(BUTTON_PALETTE_MENU, "SECONDARY PALETTE")) continue;
                if (!window.React(clicked, leave) && Is_cancel_key(Key)) break;
                if (leave) {
                    // Leaving for one of the other two windows counts as OK, so the choices made
                    // so far are kept.
                    ok = true;
                    break;
                }
            }
        }
    }
    if (ok) {
        // Compared before Apply, which overwrites the settings and the scale and would make every
        // difference vanish.
        const bool layout_changed = window.columns != Settings.Palette_cells_X ||
                                    window.lines != Settings.Palette_cells_Y ||
                                    window.vertical != (Settings.Palette_vertical != 0);
        const bool scale_changed = window.scale != Rgb_scale;
        window.Apply();
        // The layout must be computed before the picture and the menu are drawn with it. A change
        // of scale alone needs only the redisplay.
        if (layout_changed) Compute_palette_layout();
        if (layout_changed || scale_changed) Redisplay_picture();
        if (layout_changed) Display_palette_layout_in_menu();
    }
    Unselect_button(BUTTON_PALETTE_MENU);
    // The other windows open once this one is gone.
    if (leave == PALETTES_BEST_MATCH) Exclude_colors_window();
    if (leave == PALETTES_SHADES) Shade_menu();
}
