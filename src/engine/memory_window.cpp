/*
 * Opens a modal box with three lines of text and one OK button, then loops on window events until
 * the button, a cancel key or the letter o closes it.
 */
#include "engine/memory_window.h"

#include "engine/cursor.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"

void Not_enough_memory_window() {
    Window_scope window(216, 76, "Not enough memory!");
    if (!window) return;
    Print_in_window(8, 20, "Please consult the manual", Gui_black, Gui_light);
    Print_in_window(24, 28, "to know how to obtain", Gui_black, Gui_light);
    Print_in_window(36, 36, "more memory space.", Gui_black, Gui_light);
    Add_push_button(60, 53, 40, 14, "OK", 1, true, SDLK_RETURN);
    Update_window_area();
    Display_cursor();
    for (;;) {
        if (Window_event() == 1) break;
        if (Is_cancel_key(Key) || Key == 'o') {
            // Cleared so that the closing key does not act again after the window.
            Key = 0;
            break;
        }
    }
}
