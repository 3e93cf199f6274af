/*
 * Sets the rotation centre to the origin, not yet placed.
 */
#include "tools/rotation_centre.h"

short Rotation_centre_x = 0, Rotation_centre_y = 0;
byte Rotation_centre_placed = 0;
