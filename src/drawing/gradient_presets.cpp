/*
 * Defines the preset store, zeroed at the start with preset 0 in use.
 */
#include "drawing/gradient_presets.h"

std::array<T_Gradient_preset, 16> Gradient_preset{};
byte Current_gradient = 0;
