// The "Quick-shade" window: the step and the mode of the quick shade.
#include <SDL.h>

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

// The mode button and the step field are numbered after the two standard buttons, in the order
// they are added below.
enum Quick_shade_control : int { QUICK_CANCEL = WINDOW_CANCEL, QUICK_OK = WINDOW_OK, QUICK_MODE, QUICK_STEP };

constexpr word MODE_X = 76, MODE_Y = 18, MODE_WIDTH = 60;

} // namespace

bool Quick_shade_menu() {
    // The controls change the global settings directly, so the values from before are kept for
    // Cancel.
    Kept_settings before(std::tie(Quick_shade_step, Quick_shade_loop));
    bool ok = false;
    if (Window_scope scope(142, 56, "Quick-shade"); scope) {
        Add_push_button(6, 36, 60, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(76, 36, 60, 14, "OK", 0, true, SDLK_RETURN);
        Add_push_button(MODE_X, MODE_Y, MODE_WIDTH, 14, Shade_mode_labels[Quick_shade_loop % 3], 0, true, 0);
        Print_in_window(6, 21, "Step", Gui_dark, Gui_light);
        Hit_zone *step = Add_text_field(40, 19, 3);
        if (step) Show_number_field(*step, 3, Quick_shade_step);
        Update_window_area();
        Display_cursor();
        // The handler returns true for an event it has dealt with and false for the rest.
        ok = Run_ok_cancel_window([&](int clicked) {
            if (Open_help_key(BUTTON_DRAWING_EFFECTS, "QUICK SHADE")) return true;
            if (clicked == QUICK_MODE) {
                // Cycles 0, 1, 2 and back to 0, which keeps the index within the three labels.
                Quick_shade_loop = static_cast<byte>((Quick_shade_loop + 1) % 3);
                Cursor_hidden_scope hidden;
                Print_in_window(MODE_X + 6, MODE_Y + 3, Shade_mode_labels[Quick_shade_loop], Gui_black,
                                Gui_light);
                return true;
            }
            if (clicked == QUICK_STEP) {
                // The range of 1 to 255 fits the byte and excludes a step of zero.
                Quick_shade_step = static_cast<byte>(Edit_number_field(*step, 3, Quick_shade_step, 1, 255));
                return true;
            }
            return false;
        });
    }
    // A window that could not be opened ends here as well, since ok is still false.
    if (!ok) {
        before.Put_back();
        return false;
    }
    // Toggled only when off, because a second toggle would switch the quick shade off again.
    if (!Quick_shade_mode) Toggle_quick_shade();
    return true;
}
