// Hue, saturation and lightness in 0..255, for the palette editor and for ordering a reduced palette.
#pragma once
#include "shell/types.h"

struct Hsl_components {
    byte H, S, L;
    bool operator==(const Hsl_components &) const = default;
};

Hsl_components Rgb_to_hsl(byte r, byte g, byte b);
T_Components Hsl_to_rgb(byte h, byte s, byte l);
