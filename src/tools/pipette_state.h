// What the colour pick last read under the pointer.
#pragma once
#include "shell/types.h"

extern short Pipette_color; // -1 when none; as a colour its low 8 bits count
extern word Pipette_last_x, Pipette_last_y;
