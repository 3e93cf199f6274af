/*
 * Defines the window globals, zero until a window opens.
 */
#include "engine/window_corner.h"

byte Window_depth = 0;
short Window_x = 0, Window_y = 0;
