/*
 * Starting palette entries for the interface colours, changeable at run time.
 */
#include "screen/gui_colors.h"

byte Gui_black = 0;
byte Gui_dark = 25;
byte Gui_light = 7;
byte Gui_white = 15;
byte Gui_transparent = 1;
