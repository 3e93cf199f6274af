// The picture's colour usage, its renumbering to a new palette order, and the interface colours put
// into a palette, with the screen kept in step under the open windows.
#pragma once
#include "palette/palette_blocks.h"
#include "shell/types.h"

// Pixels of each colour over all layers of the current main page; returns the colours used (none
// before there is a page).
int Count_used_colors(Color_usage &usage);
// Renumbers every layer of the current main page, the composite image and the page's transparent
// colour through the map, and shows the result. The caller has taken a backup of all layers first, so
// that no layer is shared with an older state.
void Remap_picture(const Color_map &map);
// The view drawn again under the open windows, the windows kept as they look.
void Redraw_view_under_windows();
// The four interface colours into the four least-used entries of the palette, and the pixels of those
// entries renumbered to their nearest colour (after a backup of all layers). The usage follows.
void Put_safety_colors(T_Palette &palette, Color_usage &usage);
