// The "Tiling" window: where the brush pattern starts.
#include <SDL.h>

#include <algorithm>

#include "brush/brush_state.h"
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

// The two fields follow OK in the order Open adds them; React relies on these numbers.
enum Tiling_control : int { TILING_CANCEL = WINDOW_CANCEL, TILING_OK = WINDOW_OK, TILING_X, TILING_Y };

struct Tiling_window_state {
    // Working copies: the real offsets change only on OK, so Cancel has nothing to undo.
    int x = Tiling_offset_x, y = Tiling_offset_y;
    Hit_zone *fields[2]{};

    void Open() {
        Add_push_button(13, 55, 51, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(74, 55, 51, 14, "OK", 0, true, SDLK_RETURN);
        Print_in_window(11, 23, "Offset X:", Gui_dark, Gui_light);
        fields[0] = Add_text_field(91, 21, 4);
        Print_in_window(11, 37, "Offset Y:", Gui_dark, Gui_light);
        fields[1] = Add_text_field(91, 35, 4);
        // An offset from an older, larger brush is brought inside this one at once.
        x = std::min(x, Brush_state.Width - 1);
        // The largest offset is one less than the side: with a brush 16 pixels high, an offset of
        // 40 becomes 15.
        y = std::min(y, Brush_state.Height - 1);
        if (fields[0]) Show_number_field(*fields[0], 4, x);
        if (fields[1]) Show_number_field(*fields[1], 4, y);
        Update_window_area();
        Display_cursor();
    }

    bool React(int clicked) {
        // The edit is bounded by the present brush, 0 to side - 1, the same range Open enforces,
        // so x and y stay inside the brush throughout.
        if (clicked == TILING_X)
            x = Edit_number_field(*fields[0], 4, x, 0, Brush_state.Width - 1);
        else if (clicked == TILING_Y)
            y = Edit_number_field(*fields[1], 4, y, 0, Brush_state.Height - 1);
        else
            return false;
        return true;
    }
};

} // namespace

void Tiling_window() {
    // Declared outside the window's scope, because the offsets are read after the window has
    // closed.
    Tiling_window_state window;
    bool ok = false;
    if (Window_scope scope(138, 79, "Tiling"); scope) {
        window.Open();
        ok = Run_ok_cancel_window([&](int clicked) {
            // The help key is tried first; if it is taken, React does not see the event.
            return Open_help_key(BUTTON_DRAWING_EFFECTS, "TILING") || window.React(clicked);
        });
    }
    if (!ok) return;
    // The offsets are stored before tiling is switched on, so it starts with the new ones.
    Tiling_offset_x = static_cast<word>(window.x);
    Tiling_offset_y = static_cast<word>(window.y);
    // The call is a toggle: made while tiling is already on, it would turn it off.
    if (!Tiling_mode) Toggle_tiling();
}
