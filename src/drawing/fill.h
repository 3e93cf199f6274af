// Flood fill and colour replacement from the paintbrush position.
#pragma once
#include "shell/types.h"

// Fills the 4-connected region of the seed's colour inside the drawing limits through the effects, as one
// complete modification: it takes its own undo backup and ends it (End_of_modification), so the caller
// must do neither. Nothing happens, not even a backup, when the seed lies outside the limits or memory
// is short.
void Fill_region(byte colour);
// The same from an explicit seed.
void Fill_region_at(short x, short y, byte colour);

// Every pixel of the current layer with the colour under the paintbrush becomes `colour` (no effect but
// the stencil's refusal); the caller takes the backup. Returns false when nothing was to change.
bool Replace_color(byte colour);
