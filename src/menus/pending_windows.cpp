// Until the window engine is in: the buttons that open windows only release themselves.
#include "engine/button_press.h"
#include "engine/main_handler.h"
#include "engine/operations.h"
#include "menus/buttons.h"
#include "menus/menu_windows.h"

void Button_Brush_effects_menu() {
    Unselect_button(BUTTON_BRUSH_EFFECTS);
}
