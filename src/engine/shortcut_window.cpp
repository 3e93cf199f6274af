// The "Keyboard shortcut" window: the two keys of one command, each chosen by pressing it, removed or
// reset to the default. A change applies at once; the configuration file keeps it.
#include <SDL.h>

#include <algorithm>

#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "input/keys.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "shell/errors.h"

namespace {

// The values follow the order of the Add_push_button calls in Window_set_shortcut, counted from 1.
// Adding or moving a button there means changing this list too.
enum Shortcut_control : int {
    CONTROL_CANCEL = 1,
    CONTROL_OK,
    CONTROL_RESET,
    CONTROL_FIRST_KEY,
    CONTROL_REMOVE_FIRST,
    CONTROL_SECOND_KEY,
    CONTROL_REMOVE_SECOND,
};

constexpr word KEY_X = 32, FIRST_KEY_Y = 33, SECOND_KEY_Y = 52;
// In characters of 8 pixels: 168 pixels from x 32 end at 200, inside the key button that ends at
// 204. The prompt in Wait_shortcut_key fills exactly these 21 characters.
constexpr int KEY_NAME_ROOM = 21;

// Gives a pointer into the table itself, or null when no row has this binding.
const Shortcut_row *Row_of(word binding) {
    const auto found = std::find_if(Shortcut_table.begin(), Shortcut_table.end(),
                                    [&](const Shortcut_row &row) { return row.binding == binding; });
    return found == Shortcut_table.end() ? nullptr : &*found;
}

void Show_key(word y, word code) {
    Cursor_hidden_scope hidden;
    // Clears the full room first, since a shorter name would leave the end of a longer one or of
    // the prompt visible.
    Rect_in_window(KEY_X, y, 8 * KEY_NAME_ROOM, 8, Gui_light);
    Print_in_window_limited(KEY_X, y, Key_name(code), KEY_NAME_ROOM, Gui_black, Gui_light);
}

} // namespace

// Waits for a key and stores it in code. A cancel key ends the wait with code unchanged, so such a
// key cannot be assigned here.
void Wait_shortcut_key(word &code, word x, word y) {
    {
        Cursor_hidden_scope hidden;
        Print_in_window(x, y, "*PRESS KEY OR BUTTON*", Gui_black, Gui_light);
    }
    Display_cursor();
    // A key left from before would otherwise end the wait at once.
    Key = 0;
    while (Key == 0)
        if (!Read_input()) Input_clock.wait(20);
    if (!Is_cancel_key(Key)) code = Key;
    // The key was meant for the shortcut or to end the wait; left in place, it could also act on
    // the window.
    Key = 0;
}

void Window_set_shortcut(word binding) {
    const Shortcut_row *row = Row_of(binding);
    if (!row) {
        Report_error(E_FLASH, "help", 0, "Window_set_shortcut");
        return;
    }
    // The keys as they were on opening. Changes take effect while the window is open, so
    // cancelling has to apply these again.
    const Shortcut_keys kept = Shortcut_keys_of(binding);
    {
        Window_scope window(302, 131, "Keyboard shortcut");
        if (!window) return;
        Add_push_button(181, 111, 55, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(241, 111, 55, 14, "OK", 0, true, SDLK_RETURN);
        Add_push_button(6, 111, 111, 14, "Reset default", 0, true, 0);
        Rect_in_window(5, 16, 292, 11, Gui_black);
        Print_in_window_limited(7, 18, std::string(row->label).c_str(), 36, Gui_white, Gui_black);
        Draw_frame_sunken(5, 68, 292, 37);
        for (int i = 0; i < 3; ++i)
            Print_in_window_limited(8, static_cast<word>(70 + 8 * i), std::string(row->help[i]).c_str(), 36,
                                    Gui_black, Gui_light);
        // The two buttons with empty labels are the fields in which Show_key writes the key names.
        Add_push_button(27, 30, 177, 14, "", 0, true, 0);
        Add_push_button(209, 30, 56, 14, "Remove", 0, true, 0);
        Add_push_button(27, 49, 177, 14, "", 0, true, 0);
        Add_push_button(209, 49, 56, 14, "Remove", 0, true, 0);
        Shortcut_keys keys = kept;
        // True at first so that the opening pass fills in both key names.
        bool changed = true;
        for (;;) {
            if (changed) {
                Apply_shortcut_keys(*row, keys.key, keys.second);
                Show_key(FIRST_KEY_Y, keys.key);
                Show_key(SECOND_KEY_Y, keys.second);
                Update_window_area();
                Display_cursor();
                changed = false;
            }
            const int clicked = Window_event();
            if (clicked == CONTROL_OK) break;
            // The key is looked at only when no button was reported, so a button's own action
            // comes first.
            if (clicked == CONTROL_CANCEL || (clicked == 0 && Is_cancel_key(Key))) {
                Apply_shortcut_keys(*row, kept.key, kept.second);
                break;
            }
            // Assumed for every button and taken back in the default case. Even a wait ended by a
            // cancel key needs the redraw, because the prompt has overwritten the key name.
            changed = true;
            switch (clicked) {
            case CONTROL_RESET:
                // Defaults go into the working copy only; Cancel still returns to the keys found
                // on opening.
                keys = {row->key, row->second_key};
                break;
            case CONTROL_FIRST_KEY:
                Wait_shortcut_key(keys.key, KEY_X, FIRST_KEY_Y);
                break;
            case CONTROL_REMOVE_FIRST:
                // Zero stands for no key.
                keys.key = 0;
                break;
            case CONTROL_SECOND_KEY:
                Wait_shortcut_key(keys.second, KEY_X, SECOND_KEY_Y);
                break;
            case CONTROL_REMOVE_SECOND:
                keys.second = 0;
                break;
            default:
                changed = false;
                break;
            }
        }
    }
    // Keeps the key that closed the window from reaching the caller's loop.
    Key = 0;
    Display_cursor();
}
