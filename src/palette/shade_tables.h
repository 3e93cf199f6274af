// The lookup tables a shade list gives the shade mode: the next colour forward and backward.
#pragma once
#include <array>

#include "shell/types.h"

// Builds the forward (left) and backward (right) lookup tables of a list.
void Compute_shade_tables(const std::array<word, 512> &list, int step, int mode, byte *left, byte *right);
