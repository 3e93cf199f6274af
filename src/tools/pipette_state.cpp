/*
 * The colour pick starts with nothing read: -1, at (0, 0).
 */
#include "tools/pipette_state.h"

short Pipette_color = -1;
word Pipette_last_x = 0, Pipette_last_y = 0;
