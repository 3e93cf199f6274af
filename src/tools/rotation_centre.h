// The centre the brush is turned about by the rotate operation, shared with the rotation preview.
#pragma once
#include "shell/types.h"

extern short Rotation_centre_x, Rotation_centre_y; // picture coordinates
extern byte Rotation_centre_placed;                // cleared whenever an operation starts
