#include "drawing/grid_snap.h"

#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"

namespace {
// Divisions truncate towards zero, so a point left of the first line snaps onto it, inside the picture.
short Snap(int v, int size, int offset) {
    if (size == 0) return static_cast<short>(v);
    return static_cast<short>(offset + size * ((v + size / 2 - offset) / size));
}
} // namespace

void Snap_to_grid(short &x, short &y) {
    if (!Grid_mode) return;
    x = Snap(x, Grid_width, Grid_offset_x);
    y = Snap(y, Grid_height, Grid_offset_y);
}
