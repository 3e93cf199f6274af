/*
 * Defines the shared menu-button table, whose entries start with the record's defaults.
 */
#include "menus/menu_button.h"

std::array<Menu_button, MENU_BUTTON_COUNT> Menu_buttons{};
