// The interface colours: palette entries chosen to draw menus, windows and cursors.
#pragma once
#include "shell/types.h"

extern byte Gui_black;
extern byte Gui_dark;
extern byte Gui_light;
extern byte Gui_white;
extern byte Gui_transparent;

struct Gui_color_set {
    byte black, dark, light, white, transparent;
    bool operator==(const Gui_color_set &) const = default;
};
// The five as they were before the interface colours were last chosen, so that what was drawn in them
// can be converted; the chooser stores them, and they equal the current five until it runs.
extern Gui_color_set Previous_gui_colors;
Gui_color_set Current_gui_colors();
