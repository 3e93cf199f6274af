/*
 * Checks that snapping moves both coordinates, in place, to the nearest grid line when the grid is
 * on, and leaves them alone when it is off.
 */
#include "drawing/grid_snap.h"

#include <gtest/gtest.h>

#include "drawing/effect_switches.h"
#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"

namespace {

struct Snap_case {
    word size, offset;
    short in, out;
};

TEST(Snap_to_grid, MovesToTheNearestIntersectionOnlyWhenOn) {
    // With size 8 and offset 3, lines lie at 3 and 11: 6 goes back to 3, while 7 is 4 from both
    // and goes up.
    const Snap_case cases[] = {
        {16, 0, 7, 0}, {16, 0, 8, 16}, {16, 0, 23, 16}, {8, 3, 3, 3},     {8, 3, 6, 3},
        {8, 3, 7, 11}, {8, 7, 0, 7},   {1, 0, 5, 5},    {5, 2, 100, 102},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << "+" << c.offset << ": " << c.in);
        Grid_width = Grid_height = c.size;
        Grid_offset_x = Grid_offset_y = c.offset;
        Grid_mode = 1;
        short x = c.in, y = c.in;
        Snap_to_grid(x, y);
        EXPECT_EQ(x, c.out);
        EXPECT_EQ(y, c.out);
        Grid_mode = 0;
        Snap_to_grid(x = c.in, y = c.in);
        EXPECT_EQ(x, c.in);
    }
    Init_effects();
}

} // namespace
