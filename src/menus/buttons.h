// The rows of the menu-button table: each button's place, shape, family, actions and hint.
#pragma once
#include "menus/menu_button.h"

// Every button to its start-up record: first a blank 1 x 1 rectangle, then its row of the table. The
// widths of the layer and palette buttons follow the layout the menu bars computed last.
void Init_menu_buttons();
