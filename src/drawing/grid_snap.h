// Snapping a picture point to the nearest intersection of the grid.
#pragma once

// With Grid_mode on, moves (x, y) to the nearest grid intersection; off, leaves it.
void Snap_to_grid(short &x, short &y);
