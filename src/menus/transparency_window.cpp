// The "Transparency" window: the opacity and the blending method.
#include <SDL.h>

#include <array>

#include "drawing/effect_switches.h"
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

// The methods take consecutive numbers from TRANSPARENCY_METHOD on, one for each entry of Methods,
// so nothing may be added between their buttons.
enum Transparency_control : int {
    TRANSPARENCY_CANCEL = WINDOW_CANCEL,
    TRANSPARENCY_OK = WINDOW_OK,
    TRANSPARENCY_OPACITY,
    TRANSPARENCY_METHOD,
};

struct Method {
    const char *label;
    word y;
};
// The position in this table is the value stored in Colorize_kind: 0 Interpolate, 1 Additive, 2
// Subtractive. Reordering the entries would change what a stored number selects.
constexpr std::array<Method, 3> Methods{{{"Interpolate", 34}, {"Additive", 54}, {"Subtractive", 71}}};
constexpr word METHOD_X = 16, METHOD_WIDTH = 108, METHOD_HEIGHT = 14;

struct Transparency_window_state {
    // Opacity and kind are working copies, written back only on OK.
    int opacity = Colorize_opacity;
    // A stored kind beyond the table falls back to 0, so one method is marked from the start.
    int kind = Colorize_kind < Methods.size() ? Colorize_kind : 0;
    Hit_zone *field = nullptr;

    // The chosen method has an arrow at both ends of its line.
    void Show_method() {
        Cursor_hidden_scope hidden;
        // Every line is printed again, with spaces where there is no arrow, which erases the marks
        // of the method chosen before.
        for (int k = 0; k < static_cast<int>(Methods.size()); ++k) {
            const word y = static_cast<word>(Methods[k].y + 3);
            Print_in_window(METHOD_X - 10, y, k == kind ? ">" : " ", Gui_black, Gui_light);
            // The marks stand outside the button, at x = 16 - 10 = 6 and x = 16 + 108 + 2 = 126.
            Print_in_window(METHOD_X + METHOD_WIDTH + 2, y, k == kind ? "<" : " ", Gui_black, Gui_light);
        }
    }

    void Open() {
        Add_push_button(16, 94, 51, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(73, 94, 51, 14, "OK", 0, true, SDLK_RETURN);
        Print_in_window(16, 23, "Opacity:", Gui_dark, Gui_light);
        field = Add_text_field(87, 21, 3);
        Print_in_window(117, 23, "%", Gui_dark, Gui_light);
        // Added last and in table order, which gives the buttons the numbers React expects.
        for (const Method &m : Methods)
            Add_push_button(METHOD_X, m.y, METHOD_WIDTH, METHOD_HEIGHT, m.label, 0, true, 0);
        if (field) Show_number_field(*field, 3, opacity);
        Show_method();
        Update_window_area();
        Display_cursor();
    }

    bool React(int clicked) {
        if (clicked == TRANSPARENCY_OPACITY) {
            // The opacity is a percentage, limited to 0 to 100, so it fits the byte it is stored
            // in later.
            opacity = Edit_number_field(*field, 3, opacity, 0, 100);
            return true;
        }
        // The distance from the first method button is the kind: TRANSPARENCY_METHOD + 2 gives 2,
        // Subtractive.
        if (clicked >= TRANSPARENCY_METHOD &&
            clicked < TRANSPARENCY_METHOD + static_cast<int>(Methods.size())) {
            kind = clicked - TRANSPARENCY_METHOD;
            Show_method();
            return true;
        }
        return false;
    }
};

} // namespace

void Transparency_window() {
    Transparency_window_state window;
    bool ok = false;
    if (Window_scope scope(140, 118, "Transparency"); scope) {
        window.Open();
        ok = Run_ok_cancel_window([&](int clicked) {
            // A help key that is taken ends the handling here; otherwise the event goes on to
            // React.
            return Open_help_key(BUTTON_DRAWING_EFFECTS, "TRANSPARENCY") || window.React(clicked);
        });
    }
    // Cancel, or a window that did not open, leaves the opacity, the method and the switch as they
    // were.
    if (!ok) return;
    Colorize_opacity = static_cast<byte>(window.opacity);
    Colorize_kind = static_cast<byte>(window.kind);
    // The function takes no arguments, so both settings must be stored before it. Switching on
    // comes last, when the tables match the new choice.
    Compute_blend_tables();
    Switch_transparency_on();
}
