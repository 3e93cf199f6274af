// The sixteen gradient presets and the one in use.
#pragma once
#include <array>

#include "shell/types.h"

struct T_Gradient_preset {
    byte first = 0;
    byte last = 0;
    dword inverted = 0;
    dword mix = 0;
    dword method = 0; // 0 none, 1 basic dithering, 2 enhanced dithering
};

extern std::array<T_Gradient_preset, 16> Gradient_preset;
extern byte Current_gradient; // 0..15

// Copies a preset into the working gradient variables.
void Load_gradient(int index);
