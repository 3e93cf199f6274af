/*
 * Defines the effect parameters with their start values; the stencil table begins with every
 * colour protected.
 */
#include "drawing/effect_tables.h"

// Filled by a call, as a braced 1 would set the first entry only.
std::array<byte, 256> Stencil_table = [] {
    std::array<byte, 256> table{};
    table.fill(1);
    return table;
}();
std::array<byte, 256> Mask_table{};
std::array<byte, 9> Smooth_matrix{1, 2, 1, 2, 4, 2, 1, 2, 1};
byte Quick_shade_step = 1;
byte Quick_shade_loop = 0;
word Grid_width = 8, Grid_height = 8, Grid_offset_x = 0, Grid_offset_y = 0;
std::array<byte, 256> Left_shade_table{};
std::array<byte, 256> Right_shade_table{};
