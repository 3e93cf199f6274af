// The "Spray menu" window: size, delay, the mono flow and the flow of each colour for the multi mode.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "drawing/spray.h"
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
#include "menus/window_fields.h"
#include "palette/colors.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"

// The flow given to a colour when it is switched on in the grid. It is global, so the value chosen
// in the window serves again the next time.
byte Spray_init_flow = 10;

namespace {

// The numbers after OK follow the order of the Add_ calls in Open; the two lists must be changed
// together.
enum Spray_control : int {
    SPRAY_CANCEL = WINDOW_CANCEL,
    SPRAY_OK = WINDOW_OK,
    SPRAY_GRID,
    SPRAY_FLOW_SLIDER,
    SPRAY_SIZE,
    SPRAY_DELAY,
    SPRAY_MONO_FLOW,
    SPRAY_INIT,
    SPRAY_MODE,
    SPRAY_PLUS,
    SPRAY_MINUS,
    SPRAY_DOUBLE,
    SPRAY_HALVE,
    SPRAY_CLEAR,
};

constexpr word GRID_X = 7, GRID_Y = 56;
constexpr word FLOW_X = 198, FLOW_Y = 130; // the selected colour's flow, under the flow buttons
// Highest flow of a colour in the multi mode. The slider therefore has 50 positions, for 0 to 49.
constexpr int FLOW_MAX = 49;

// What the window may change and Cancel gives back.
auto Spray_settings() {
    // std::tie makes a tuple of references to the live variables, which lets the kept values be
    // written back into them. A new setting edited by the window has to be added here, or Cancel
    // will not restore it.
    return std::tie(Spray_size, Spray_delay, Spray_mono, Spray_mono_flow, Spray_init_flow, Spray_multi_flow);
}

// The mark strip left of each grid column: a bar beside every colour that sprays in the multi mode.
void Show_flow_marks() {
    // Sixteen colours to a column, columns 10 pixels apart and rows 5. Colour 35 is column 2, row
    // 3, so its bar is at x = 7 + 3 + 20 = 30 and y = 56 + 3 + 15 = 74. Colours with no flow are
    // painted in the background colour, which removes an old bar.
    for (int c = 0; c < 256; ++c)
        Rect_in_window(static_cast<word>(GRID_X + 3 + 10 * (c / 16)),
                       static_cast<word>(GRID_Y + 3 + 5 * (c % 16)), 3, 5,
                       Spray_multi_flow[c] ? Gui_black : Gui_light);
    Update_window_rect(GRID_X, GRID_Y, PALETTE_GRID_WIDTH, PALETTE_GRID_HEIGHT);
}

// The space before "Mono" makes both labels five characters long, so either one fully covers the
// other when printed over it.
const char *Mode_label() {
    return Spray_mono ? " Mono" : "Multi";
}

// Keeps only the controls and the selected colour. The settings are edited in place in the global
// variables, and Button_Spray_menu puts them back after Cancel.
struct Spray_window {
    Slider *flow = nullptr;
    Hit_zone *size = nullptr, *delay = nullptr, *mono_flow = nullptr, *init = nullptr;
    int selected = Fore_color;

    // The slider runs from 49 at its top down to 0.
    void Show_selected_flow() {
        Cursor_hidden_scope hidden;
        if (flow) {
            // A flow of 10 puts the thumb at position 39, and 49 puts it at the top, position 0.
            flow->position = static_cast<word>(FLOW_MAX - Spray_multi_flow[selected]);
            Draw_slider_thumb(*flow);
        }
        char text[8];
        // Padded to two characters, so that a change from 10 to 9 leaves no old digit.
        std::snprintf(text, sizeof text, "%2d", Spray_multi_flow[selected]);
        Print_in_window(FLOW_X, FLOW_Y, text, Gui_black, Gui_light);
    }

    void Show_all() {
        Cursor_hidden_scope hidden;
        Show_flow_marks();
        Show_selected_flow();
    }

    // Applies a change to the colours that already spray; those at 0 stay off. The result is kept
    // within 1 to 49, so "-1" and "/2" cannot switch a colour off: 1 / 2 is 0 and becomes 1, while
    // 30 * 2 is 60 and becomes 49. Differences lost at a limit do not come back with the opposite
    // button.
    template <typename Change> void Every_flow(Change change) {
        for (byte &f : Spray_multi_flow)
            if (f) f = static_cast<byte>(std::clamp(change(int{f}), 1, FLOW_MAX));
        Show_all();
    }

    // The order of the Add_ calls gives the controls their numbers. Each field is filled only if
    // it was created.
    void Open() {
        Add_push_button(110, 148, 51, 14, "Cancel", 0, true, KEY_CANCEL);        // 1
        Add_push_button(166, 148, 51, 14, "OK", 0, true, SDLK_RETURN);           // 2
        Add_palette_grid(GRID_X, GRID_Y);                                        // 3
        flow = Add_slider(178, GRID_Y, PALETTE_GRID_HEIGHT, FLOW_MAX + 1, 1, 0); // 4
        Print_in_window(8, 18, "Size:", Gui_dark, Gui_light);
        size = Add_text_field(56, 16, 3); // 5
        Print_in_window(8, 32, "Delay:", Gui_dark, Gui_light);
        delay = Add_text_field(56, 30, 2); // 6
        Print_in_window(100, 18, "Mono-Flow:", Gui_dark, Gui_light);
        mono_flow = Add_text_field(184, 16, 2); // 7
        Print_in_window(100, 32, "Init:", Gui_dark, Gui_light);
        init = Add_text_field(184, 30, 2); // 8
        Print_in_window(100, 45, "Mode:", Gui_dark, Gui_light);
        Add_push_button(148, 43, 45, 11, Mode_label(), 0, true, 0); // 9
        Add_push_button(196, 56, 24, 14, "+1", 0, true, 0);         // 10
        Add_push_button(196, 74, 24, 14, "-1", 0, true, 0);         // 11
        Add_push_button(196, 92, 24, 14, "x2", 0, true, 0);         // 12
        Add_push_button(196, 110, 24, 14, "/2", 0, true, 0);        // 13
        Add_push_button(8, 148, 51, 14, "Clear", 0, true, 0);       // 14
        if (size) Show_number_field(*size, 3, Spray_size);
        if (delay) Show_number_field(*delay, 2, Spray_delay);
        if (mono_flow) Show_number_field(*mono_flow, 2, Spray_mono_flow);
        if (init) Show_number_field(*init, 2, Spray_init_flow);
        Show_flow_marks();
        Update_window_area();
        Display_cursor();
        Show_selected_flow();
    }

    // Whether the event was one of the window's own controls.
    bool React(int clicked) {
        switch (clicked) {
        case SPRAY_GRID:
            selected = Window_click_value;
            // A click with this bit set switches the colour off. Any other click selects it and,
            // if it was off, gives it the initial flow; a colour that already sprays keeps its
            // flow. With an initial flow of 0 the click only selects.
            if (Window_click_detail & 2)
                Spray_multi_flow[selected] = 0;
            else if (Spray_multi_flow[selected] == 0)
                Spray_multi_flow[selected] = Spray_init_flow;
            Show_all();
            break;
        case SPRAY_FLOW_SLIDER:
            // The slider's value counts from the top, so it is turned round here as in
            // Show_selected_flow: value 0 is flow 49.
            Spray_multi_flow[selected] = static_cast<byte>(FLOW_MAX - Window_click_value);
            Show_all();
            break;
        case SPRAY_SIZE:
            // The size can reach 256, one more than a byte holds, hence the word.
            Spray_size = static_cast<word>(Edit_number_field(*size, 3, Spray_size, 1, 256));
            break;
        case SPRAY_DELAY:
            Spray_delay = static_cast<byte>(Edit_number_field(*delay, 2, Spray_delay, 0, 99));
            break;
        case SPRAY_MONO_FLOW:
            Spray_mono_flow = static_cast<byte>(Edit_number_field(*mono_flow, 2, Spray_mono_flow, 1, 99));
            break;
        case SPRAY_INIT:
            // Limited to FLOW_MAX, unlike the mono flow, because this value is copied into the
            // colours' flows.
            Spray_init_flow = static_cast<byte>(Edit_number_field(*init, 2, Spray_init_flow, 0, FLOW_MAX));
            break;
        case SPRAY_MODE:
            Spray_mono = !Spray_mono;
            {
                Cursor_hidden_scope hidden;
                // Prints over the label inside the button, which starts at 148, 43; the button
                // itself is not drawn again.
                Print_in_window(151, 45, Mode_label(), Gui_black, Gui_light);
            }
            break;
        case SPRAY_PLUS:
            Every_flow([](int f) { return f + 1; });
            break;
        case SPRAY_MINUS:
            Every_flow([](int f) { return f - 1; });
            break;
        case SPRAY_DOUBLE:
            Every_flow([](int f) { return f * 2; });
            break;
        case SPRAY_HALVE:
            Every_flow([](int f) { return f / 2; });
            break;
        case SPRAY_CLEAR:
            // Written directly, since Every_flow never brings a colour down to 0.
            Spray_multi_flow.fill(0);
            Show_all();
            break;
        default:
            return false;
        }
        return true;
    }
};

} // namespace

void Button_Spray_menu() {
    // Must be taken before the window opens, because each control changes the settings at once.
    Kept_settings before(Spray_settings());
    bool ok = false;
    if (Window_scope scope(226, 170, "Spray"); scope) {
        Spray_window window;
        window.Open();
        // The help key is tried before the window's own controls.
        ok = Run_ok_cancel_window(
            [&](int clicked) { return Open_help_key(BUTTON_SPRAY, "SPRAY MENU") || window.React(clicked); });
    }
    // Covers Cancel and a window that could not open; in the second case the values put back are
    // the same as the present ones.
    if (!ok) before.Put_back();
    // The right click chose the spray as the tool, whatever the window ended with.
    Cursor_hidden_scope hidden;
    Start_operation(OP_SPRAY);
}
