#include "screen/gui_colors.h"

byte Gui_black = 0;
byte Gui_dark = 25;
byte Gui_light = 7;
byte Gui_white = 15;
byte Gui_transparent = 1;

Gui_color_set Previous_gui_colors{0, 25, 7, 15, 1};

Gui_color_set Current_gui_colors() {
    return {Gui_black, Gui_dark, Gui_light, Gui_white, Gui_transparent};
}
