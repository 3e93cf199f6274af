/*
 * Defines the shade state: at start list 0 is current and every entry is colour 0.
 */
#include "palette/shade_lists.h"

std::array<T_Shade_list, 8> Shade_lists{};
byte Current_shade = 0;
