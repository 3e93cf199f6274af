// The windows that switch the drawing effects on and off and edit their parameters, the shade windows
// among them. Each OK path stores its values and switches its effect on with the usual exclusions; each
// Cancel path gives back every value the window could change.
#pragma once
#include <array>

#include "shell/types.h"

// Button 27: the ten switches, "All off", "Feedback" and the right clicks that open the other windows.
void Effects_window();
// The shade lists (true when confirmed; the tables are rebuilt then) and the quick-shade values.
bool Shade_menu();
bool Quick_shade_menu();
// The labels of the three shade modes, as the mode buttons show them.
extern const std::array<const char *, 3> Shade_mode_labels;
// A palette of tags over `table`. OK (or the single OK without Cancel) sets *mode_switch to 1 when given.
// The help key opens the drawing effects' help at `help_title`.
bool Tag_colors_window(const char *title, std::array<byte, 256> &table, byte *mode_switch, bool with_cancel,
                       const char *help_title);
// The Stencil, Mask and best-match exclusion uses of the tag window.
void Stencil_window();
void Mask_window();
void Exclude_colors_window();
void Grid_window();
void Smooth_window();
void Transparency_window();
void Tiling_window();
void Sieve_window();
// What "Clear" and the cells a larger sieve brings into use get.
extern byte Sieve_fill_value;
// Button 1: the page's transparent colour and background flag, one undo step when they change.
void Layers_window();
