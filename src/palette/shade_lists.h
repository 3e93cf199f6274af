// The eight shade lists edited by the Shade window; the current one feeds the shade tables.
#pragma once
#include <array>

#include "shell/types.h"

struct T_Shade_list {
    std::array<word, 512> entries{}; // low byte colour; bit 8 blank, bit 15 disabled
    byte step = 1;
    byte mode = 0; // 0 normal, 1 loop, 2 no saturation
};

extern std::array<T_Shade_list, 8> Shade_lists;
extern byte Current_shade; // 0..7
