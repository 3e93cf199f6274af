// Parameter tables of the drawing effects that the configuration file stores.
#pragma once
#include <array>

#include "shell/types.h"

extern std::array<byte, 256> Stencil_table; // non-zero: colour protected
extern std::array<byte, 256> Mask_table;    // non-zero: refused where the spare page shows it
extern std::array<byte, 9> Smooth_matrix;   // weight of (dx, dy) at (dx + 1) * 3 + (dy + 1)
extern byte Quick_shade_step;
extern byte Quick_shade_loop; // 0 normal, 1 loop, 2 no saturation
extern word Grid_width, Grid_height, Grid_offset_x, Grid_offset_y;
extern std::array<byte, 256> Left_shade_table;
extern std::array<byte, 256> Right_shade_table;
