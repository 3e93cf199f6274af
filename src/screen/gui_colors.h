// The interface colours: palette entries chosen to draw menus, windows and cursors.
#pragma once
#include "shell/types.h"

extern byte Gui_black;
extern byte Gui_dark;
extern byte Gui_light;
extern byte Gui_white;
extern byte Gui_transparent;
