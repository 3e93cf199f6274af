/*
 * Decides whether the program may end while pictures have unsaved changes. The main page is
 * checked first, and the spare page only if the first check agreed. Each modified page brings up a
 * question whose answer is to stay, save or discard, and one refusal or failed save stops the
 * quitting. The outcome is just a flag, Quit_program.
 */
#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/main_handler.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/commands.h"
#include "menus/file_commands.h"
#include "menus/menu_windows.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/sdlscreen.h"
#include "shell/paths.h"

namespace {

// The values double as the control numbers of the three buttons, in the order they are added.
enum Quit_choice { QUIT_STAY = 1, QUIT_SAVE = 2, QUIT_DISCARD = 3 };

int Ask_quit_choice() {
    int choice = 0;
    {
        Window_scope window(160, 84, "Quit ?");
        // If the question cannot be shown, the answer is to stay, so no changes are dropped
        // unasked.
        if (!window) return QUIT_STAY;
        // With both pages modified the question comes twice: the name says which picture it is about.
        constexpr int name_room = (160 - 16) / 8;
        const std::string name(Bounded_text(Main_history.current->file_name));
        const int shown = std::min<int>(static_cast<int>(name.size()), name_room);
        // Centred at eight pixels a character: a name of 10 characters starts at (160 - 80) / 2 =
        // 40.
        Print_in_window_limited(static_cast<word>((160 - 8 * shown) / 2), 15, name.c_str(), name_room,
                                Gui_black, Gui_light);
        Add_push_button(20, 26, 120, 14, "Stay", 2, true, SDLK_t);
        Add_push_button(20, 44, 120, 14, "Save & quit", 1, true, SDLK_s);
        Add_push_button(20, 62, 120, 14, "Discard (Quit)", 1, true, SDLK_d);
        Update_window_area();
        Display_cursor();
        while (choice == 0) {
            int clicked = Window_event();
            if (clicked >= QUIT_STAY && clicked <= QUIT_DISCARD)
                choice = clicked;
            else if (clicked == 0 && Open_help_key(BUTTON_QUIT, "UNSAVED CHANGES"))
                continue;
            else if (Is_cancel_key(Key))
                choice = QUIT_STAY;
        }
    }
    Key = 0;
    return choice;
}

// Whether the main page, as it is now, lets the program end.
bool Page_allows_quitting() {
    if (!Picture_modified) return true;
    switch (Ask_quit_choice()) {
    case QUIT_SAVE:
        // A save that fails counts as a refusal, so the program goes on with the picture still
        // open.
        return Save_picture_to_current_name();
    case QUIT_DISCARD:
        return true;
    default:
        return false;
    }
}

} // namespace

void Button_Quit() {
    bool quit = Page_allows_quitting();
    if (quit && Spare_modified) {
        // The spare page is asked about with itself on the screen.
        Button_Jump_to_spare();
        quit = Page_allows_quitting();
    }
    Unselect_button(BUTTON_QUIT);
    if (Mouse_y >= Menu_top) {
        Cursor_hidden_scope hidden;
    }
    if (quit) Quit_program = true;
}
