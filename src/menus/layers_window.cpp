// The "Layers" window of button 1: the page's transparent colour and whether its background shows
// through.
#include <SDL.h>

#include <cstdio>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/view_display.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/effect_windows.h"
#include "menus/window_fields.h"
#include "picture/backups.h"
#include "picture/composite.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"

namespace {

// The values match the order in which the window adds its controls: Cancel, OK, the colour button,
// the check box. Printed labels take no number.
enum Layers_control : int {
    LAYERS_CANCEL = WINDOW_CANCEL,
    LAYERS_OK = WINDOW_OK,
    LAYERS_COLOR,
    LAYERS_BACKGROUND
};

constexpr word COLOR_X = 60, COLOR_Y = 28, COLOR_WIDTH = 50, BOX_X = 10, BOX_Y = 52;

// Draws the number and a swatch on top of the colour button, so it has to run after that button
// was added and again after each pick.
void Show_color(byte colour) {
    Cursor_hidden_scope hidden;
    char text[8];
    // The fixed width of three lets a short number cover a longer one: 7 is printed with two
    // leading spaces and wipes out 255.
    std::snprintf(text, sizeof text, "%3d", colour);
    Print_in_window(COLOR_X + 3, COLOR_Y + 3, text, Gui_black, Gui_light);
    Rect_in_window(COLOR_X + 30, COLOR_Y + 2, 17, 10, colour);
    Update_window_rect(COLOR_X, COLOR_Y, COLOR_WIDTH, 14);
}

} // namespace

// Works on local copies of the two settings. The page is touched only after OK, and only when at
// least one of them differs.
void Layers_window() {
    Release_button_at_end release(BUTTON_LAYERS_MENU);
    if (!Main_history.current) return;
    byte colour = Main_history.current->transparent_color;
    bool background = Main_history.current->background_transparent != 0;
    bool ok = false;
    // The window is closed at the end of this block, before the picture is changed and redrawn.
    if (Window_scope scope(122, 100, "Layers"); scope) {
        Add_push_button(63, 78, 51, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(7, 78, 51, 14, "OK", 0, true, SDLK_RETURN);
        Print_in_window(13, 16, "Transparency", Gui_dark, Gui_light);
        Print_in_window(10, COLOR_Y + 3, "Color", Gui_dark, Gui_light);
        Add_push_button(COLOR_X, COLOR_Y, COLOR_WIDTH, 14, "", 0, true, 0);
        Add_check_box(BOX_X, BOX_Y, "Background");
        Show_color(colour);
        Show_check_box(BOX_X, BOX_Y, background);
        Update_window_area();
        Display_cursor();
        ok = Run_ok_cancel_window([&](int clicked) {
            if (Open_help_key(BUTTON_LAYERS_MENU, "LAYERS")) return true;
            if (clicked == LAYERS_COLOR) {
                // The picker writes to a copy, which is taken over only when the result is not 0,
                // so an abandoned pick keeps the earlier colour.
                byte picked = colour;
                if (Pick_color_on_screen(picked) != 0) colour = picked;
                // Redraws the button whether or not a new colour was taken.
                Show_color(colour);
                return true;
            }
            if (clicked == LAYERS_BACKGROUND) {
                background = !background;
                Show_check_box(BOX_X, BOX_Y, background);
                return true;
            }
            return false;
        });
    }
    // OK without a real change returns below and leaves no undo step. The flag is compared as a
    // bool, so any nonzero stored value counts as set.
    Picture_page *page = Main_history.current;
    if (!ok || (colour == page->transparent_color && background == (page->background_transparent != 0)))
        return;
    Cursor_hidden_scope hidden;
    // Only the page record changes: a backup sharing every layer is the whole undo step.
    if (!Backup_layers(0)) return;
    // The page is reached through Main_history.current again, not through the pointer taken before
    // the backup, so the change lands on the page that is current now.
    Main_history.current->transparent_color = colour;
    Main_history.current->background_transparent = background ? 1 : 0;
    // The composite is rebuilt with the new transparency before the modification is closed and the
    // screen drawn.
    Redraw_composite();
    End_of_modification();
    Display_all_screen();
}
