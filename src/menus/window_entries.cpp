#include "menus/window_entries.h"

#include "engine/button_press.h"
#include "engine/help.h"
#include "engine/operations.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/effect_windows.h"
#include "menus/menu_windows.h"

T_Button_windows Button_windows;

namespace {

// The window releases its button itself; without one there is nothing but the release to do.
void Open_or_release(void (*window)(), int button) {
    if (window) {
        window();
        return;
    }
    Unselect_button(button);
}

} // namespace

void Button_Layers_menu() {
    Layers_window();
}

// Its right click keeps the tool chosen, so the button stays pressed only while the adjustment is on.
void Button_Picture_effects() {
    Picture_transform_window();
    if (Current_operation != OP_ADJUST_PICTURE) Unselect_button(BUTTON_ADJUST);
}

void Button_Drawing_effects() {
    Effects_window();
}

void Button_Text() {
    Open_or_release(Button_windows.Text, BUTTON_TEXT);
}
void Button_Resolution() {
    Resolution_window();
}
void Button_Copy_to_spare() {
    Copy_to_spare_window();
}
void Button_Settings() {
    Settings_window();
}
void Button_Skins() {
    Skins_window();
}
void Button_Help() {
    Help_button_action();
}
void Button_Statistics() {
    Statistics_window();
}
void Button_Palette_menu() {
    Open_or_release(Button_windows.Palette_menu, BUTTON_PALETTE_MENU);
}
void Button_Secondary_palette_menu() {
    Open_or_release(Button_windows.Secondary_palette_menu, BUTTON_PALETTE_MENU);
}
