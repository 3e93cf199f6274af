// The interface colours chosen from a palette, so that the menu stays readable whatever the picture's
// palette is, and the skin graphics remapped to them.
#pragma once
#include <array>

#include "shell/types.h"

// The four entries nearest to (r, g, b) by weighted distance, nearest first; ties keep the lower index.
std::array<byte, 4> Four_best_matches(const T_Palette &palette, T_Components wish);
void Compute_gui_colors(const T_Palette &palette);
// The picture's palette, kept at the precision the screen shows, on the screen with interface colours
// chosen from it. The screen is the caller's to redraw.
void Apply_current_palette();
