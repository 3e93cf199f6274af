// The picture grid drawn over the magnified view.
#pragma once
#include "shell/types.h"

extern byte Grid_view; // 1: the grid is shown over the magnified view

// Draws the grid over a just redrawn screen rectangle of the magnified view (nothing when Grid_view is off).
void Draw_magnifier_grid(word x, word y, word width, word height);
