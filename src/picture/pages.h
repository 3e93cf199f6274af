// Pages, layers, the two undo histories and the mirrors of the current main page.
#pragma once
#include "shell/types.h"

// Mirrors of the current main page.
extern T_Palette Current_palette;

// The visible layers flattened, Picture_width bytes per row: what the view shows.
extern byte *Composite_image;
