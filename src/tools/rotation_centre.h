// The centre about which the brush is rotated by any angle.
#pragma once
#include "shell/types.h"

extern short Rotation_centre_x, Rotation_centre_y; // picture coordinates
extern byte Rotation_centre_placed;
