// The open-window count and the screen corner of the top window, where window coordinates start.
#pragma once
#include "shell/types.h"

extern byte Window_depth;        // windows open, 0 when none
extern short Window_x, Window_y; // top window's top-left corner, screen pixels
