// The "Gradation menu" window: the sixteen gradient presets, with a preview bar drawn by the rule itself.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "drawing/gradient.h"
#include "drawing/gradient_presets.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/operations.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/menu_windows.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"

namespace {

// The values follow the order of the Add calls in Open, numbered there from 1 to 7. Cancel and OK
// must stay the first two, as Run_ok_cancel_window expects their numbers.
enum Gradation_control : int {
    GRADATION_CANCEL = WINDOW_CANCEL,
    GRADATION_OK = WINDOW_OK,
    GRADATION_GRID,
    GRADATION_PRESET,
    GRADATION_MIX,
    GRADATION_INVERTED,
    GRADATION_METHOD,
};

constexpr word GRID_X = 7, GRID_Y = 16;
constexpr word BAR_X = 8, BAR_Y = 112, BAR_WIDTH = 108, BAR_HEIGHT = 14;
constexpr word SIDE_X = 190, NUMBER_Y = 18, INVERTED_Y = 30, METHOD_Y = 48, MIX_Y = 68;
constexpr word PATTERN_WIDTH = 20, PATTERN_HEIGHT = 8;
constexpr int MIX_MAX = 255;

// What the window may change and Cancel gives back, the working copy of the preset in use included.
auto Gradient_settings() {
    // The tuple holds references, so the same list serves to take the values and to write them
    // back. A setting the window newly changes has to be added here, or Cancel will not restore
    // it.
    return std::tie(Gradient_preset, Current_gradient, Gradient_lower, Gradient_upper, Gradient_inverted,
                    Gradient_mix, Gradient_count, Gradient_total, Gradient_function);
}

T_Gradient_preset &Edited() {
    // The mask keeps the index within the sixteen presets.
    return Gradient_preset[Current_gradient & 15];
}

// The preview's pixels go straight to the window, bar coordinates from its corner.
void Bar_pixel(word x, word y, byte colour) {
    Pixel_in_window(static_cast<word>(BAR_X + x), static_cast<word>(BAR_Y + y), colour);
}

// Each dithering method drawn as its own pattern: a hard edge, a checkered middle, a finer blend.
bool Pattern_dark(int method, int x, int y) {
    switch (method) {
    case 0:
        return x < PATTERN_WIDTH / 2;
    case 1:
        // Columns 0 to 6 are solid, 7 to 12 alternate like a chessboard and the rest stay light.
        return x < 7 || (x < 13 && (x + y) % 2 == 0);
    default:
        // Four bands of five columns: solid, three dark pixels in four, one in four, and none.
        if (x < 5) return true;
        if (x < 10) return (x + y) % 4 != 0;
        if (x < 15) return (x + y) % 4 == 0;
        return false;
    }
}

// Holds the sliders and the drag over the palette. The edited values live in the global presets,
// so every change is seen at once by the preview.
struct Gradation_window {
    Slider *preset = nullptr, *mix = nullptr;
    bool dragging = false;
    int anchor = 0;

    void Show_preview() {
        Load_gradient(Current_gradient);
        // Set after the preset is loaded, so that the gradient spans the bar: columns 0 to 107 are
        // the positions within a total of 108. The pixels arrive through Bar_pixel, which must
        // already be installed.
        Gradient_total = BAR_WIDTH;
        for (word y = 0; y < BAR_HEIGHT; ++y)
            for (word x = 0; x < BAR_WIDTH; ++x)
                Gradient_function(x, static_cast<short>(x), static_cast<short>(y));
        Update_window_rect(BAR_X, BAR_Y, BAR_WIDTH, BAR_HEIGHT);
    }

    void Show_method() {
        for (word y = 0; y < PATTERN_HEIGHT; ++y)
            for (word x = 0; x < PATTERN_WIDTH; ++x)
                Pixel_in_window(static_cast<word>(SIDE_X + 4 + x), static_cast<word>(METHOD_Y + 3 + y),
                                Pattern_dark(static_cast<int>(Edited().method), x, y) ? Gui_black
                                                                                      : Gui_white);
        Update_window_rect(SIDE_X + 4, METHOD_Y + 3, PATTERN_WIDTH, PATTERN_HEIGHT);
    }

    void Show_all() {
        Cursor_hidden_scope hidden;
        const T_Gradient_preset &g = Edited();
        char text[8];
        // The presets are counted from 0 inside and shown from 1 to 16.
        std::snprintf(text, sizeof text, "%2d", Current_gradient + 1);
        Print_in_window(SIDE_X + 4, NUMBER_Y, text, Gui_black, Gui_light);
        Print_in_window(SIDE_X + 2, INVERTED_Y + 3, g.inverted ? "Inv" : "Nrm", Gui_black, Gui_light);
        std::snprintf(text, sizeof text, "%3u", static_cast<unsigned>(g.mix));
        Print_in_window(SIDE_X + 2, MIX_Y + 10, text, Gui_black, Gui_light);
        Show_method();
        // The old marks go first, or a range that became smaller would keep its former ends
        // marked.
        Clear_palette_marks();
        Mark_palette_range(g.first, g.last);
        if (preset) {
            preset->position = Current_gradient;
            Draw_slider_thumb(*preset);
        }
        if (mix) {
            // The slider runs upside down, with the strongest mix at the top: a mix of 255 is
            // position 0 and a mix of 200 is position 55. A larger mix is held at 255, so the
            // subtraction cannot wrap.
            mix->position = static_cast<word>(MIX_MAX - std::min<dword>(g.mix, MIX_MAX));
            Draw_slider_thumb(*mix);
        }
        Show_preview();
    }

    void Open() {
        Add_push_button(124, BAR_Y, 51, 14, "Cancel", 0, true, KEY_CANCEL);             // 1
        Add_push_button(180, BAR_Y, 50, 14, "OK", 0, true, SDLK_RETURN);                // 2
        Add_palette_grid(GRID_X, GRID_Y);                                               // 3
        preset = Add_slider(176, GRID_Y, PALETTE_GRID_HEIGHT, 16, 1, Current_gradient); // 4
        // 256 positions, one for each mix from 0 to 255; Show_all sets the real position
        // afterwards.
        mix = Add_slider(222, GRID_Y, PALETTE_GRID_HEIGHT, MIX_MAX + 1, 1, 0);          // 5
        Add_push_button(SIDE_X, INVERTED_Y, 28, 14, "", 0, true, 0);                    // 6
        Add_push_button(SIDE_X, METHOD_Y, 28, 14, "", 0, true, 0);                      // 7
        Print_in_window(SIDE_X + 2, MIX_Y, "MIX", Gui_dark, Gui_light);
        Draw_frame_sunken(BAR_X - 1, BAR_Y - 1, BAR_WIDTH + 2, BAR_HEIGHT + 2);
        Update_window_area();
        Display_cursor();
        Show_all();
    }

    // Dragging over the grid spans the range from the colour where the press began.
    void Choose_range(int colour) {
        // The anchor stays put while the button is held, and the two ends are sorted: a press on
        // 40 dragged to 12 gives the range 12 to 40.
        if (!dragging) anchor = colour;
        dragging = true;
        T_Gradient_preset &g = Edited();
        g.first = static_cast<byte>(std::min(anchor, colour));
        g.last = static_cast<byte>(std::max(anchor, colour));
        Show_all();
    }

    // Whether the event was one of the window's own controls.
    bool React(int clicked) {
        bool own = true;
        switch (clicked) {
        case GRADATION_GRID:
            Choose_range(Window_click_value);
            break;
        case GRADATION_PRESET:
            // Changing the preset keeps the edits made to the one before; OK keeps them all and
            // Cancel undoes them all.
            Current_gradient = static_cast<byte>(std::clamp(Window_click_value, 0, 15));
            Show_all();
            break;
        case GRADATION_MIX:
            // The reverse of the sum in Show_all: position 55 gives a mix of 200.
            Edited().mix = static_cast<dword>(MIX_MAX - std::clamp(Window_click_value, 0, MIX_MAX));
            Show_all();
            break;
        case GRADATION_INVERTED:
            Edited().inverted = !Edited().inverted;
            Show_all();
            break;
        case GRADATION_METHOD:
            // Steps through 0, 1 and 2 and back to 0, the three patterns of Pattern_dark.
            Edited().method = (Edited().method + 1) % 3;
            Show_all();
            break;
        default:
            own = false;
        }
        // Tested after every event, own control or not, so the next press on the grid sets a new
        // anchor.
        if (Mouse_buttons == 0) dragging = false;
        return own;
    }
};

} // namespace

void Button_Gradation_menu() {
    // Taken before the window opens, because the first preview already changes the gradient's
    // working values.
    Kept_settings before(Gradient_settings());
    const Gradient_pixel_function drawing_pixel = Gradient_pixel;
    // Until the button is released below: the window's close shows no cursor over the menu drawing.
    Cursor_hidden_scope hidden;
    bool ok = false;
    if (Window_scope scope(237, 133, "Gradation menu"); scope) {
        // Sends the gradient's pixels into the bar while the window is open. It must be set before
        // Open, which draws the first preview, and is put back below on either way out.
        Gradient_pixel = Bar_pixel;
        Gradation_window window;
        window.Open();
        ok = Run_ok_cancel_window([&](int clicked) {
            // The help key is tried first; when it was used, React does not see the event.
            return Open_help_key(BUTTON_GRADIENT_RECTANGLE, "GRADATION MENU") || window.React(clicked);
        });
    }
    Gradient_pixel = drawing_pixel;
    if (ok) {
        // Sets the gradient up again from the chosen preset after the last preview. Cancel needs
        // no such call, as the kept values include the working ones.
        Load_gradient(Current_gradient);
    } else {
        before.Put_back();
    }
    // The tool stays what it was: the button is pressed only while it is the tool.
    if (Current_operation != OP_GRADIENT_RECTANGLE) Unselect_button(BUTTON_GRADIENT_RECTANGLE);
}
