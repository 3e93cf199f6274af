/*
 * Tests the brush previews by catching the pixels they draw in a small text screen. The fixture
 * points the global Preview_pixel at a recorder, clears the screen and opens the limits to its
 * full size; the old function comes back after the test. One test compares stretch, rotation and
 * distortion with expected pictures, the other compares a rotation preview with the brush that the
 * real rotation makes.
 */
#include "brush/brush_preview.h"

#include <cmath>

#include <gtest/gtest.h>

#include "brush/brush.h"
#include "brush/brush_rotation_map.h"
#include "brush_fixture.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "tools/rotation_centre.h"

namespace {

using brush_test::Brush_rows;
using brush_test::Rows;
using brush_test::Set_brush;

// Previews land in a 12 x 8 grid of '-' through a recording Preview_pixel.
Rows screen;
// The row is checked first because the column check reads screen[y]. A failed check returns before
// the write, so a stray pixel fails the test without writing outside the grid.
void record_pixel(word x, word y, byte colour) {
    ASSERT_LT(y, screen.size());
    ASSERT_LT(x, screen[y].size());
    screen[y][x] = char(colour);
}

struct Brush_previews : brush_test::Brush_test {
    void SetUp() override {
        Brush_test::SetUp();
        saved_preview = Preview_pixel;
        Preview_pixel = record_pixel;
        screen = Rows(8, std::string(12, '-'));
        Limit_left = Limit_top = 0;
        Limit_right = 11, Limit_bottom = 7;
    }
    void TearDown() override {
        Preview_pixel = saved_preview;
        Brush_test::TearDown();
    }
    Preview_pixel_function saved_preview = nullptr;
};

struct Preview_case {
    const char *name;
    Rows brush;
    short limit_left, limit_top;
    void (*preview)();
    Rows expected;
};

constexpr float Pi = 3.14159265f;

TEST_F(Brush_previews, DrawTheTransformedBrushInsideTheLimitsWithoutChangingIt) {
    // The mirrored stretch covers columns 2 to 5 and rows 1 to 3, with the brush's a landing at
    // 5,3. Limits 3 and 2 cut off its first column and row, leaving cc in row 2 and baa in row 3.
    // Pixels of the back colour leave the '-' under them alone.
    const Preview_case cases[] = {
        {"stretch",
         {"ab", "c."},
         0,
         0,
         [] { Preview_stretched_brush(2, 1, 5, 2); },
         {"------------", "--aabb------", "--cc--------", "------------"}},
        {"stretch mirrored and cut by the limits",
         {"ab", "c."},
         3,
         2,
         [] { Preview_stretched_brush(5, 3, 2, 1); },
         {"------------", "------------", "----cc------", "---baa------"}},
        {"rotation about the centre",
         {"123"},
         0,
         0,
         [] {
             Rotation_centre_x = 5, Rotation_centre_y = 2;
             Preview_rotated_brush(Pi / 4);
         },
         {"------------", "-------3----", "------22----", "------1-----"}},
        {"distortion onto the brush's own size",
         {"abc", "d.f"},
         0,
         0,
         [] { Preview_distorted_brush(1, 1, 4, 1, 4, 3, 1, 3); },
         {"------------", "-abc--------", "-d-f--------", "------------"}},
        {"distortion partly left of the picture",
         {"abc", "d.f"},
         0,
         0,
         [] { Preview_distorted_brush(-1, 0, 2, 0, 2, 2, -1, 2); },
         {"bc----------", "-f----------", "------------", "------------"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screen = Rows(8, std::string(12, '-'));
        Limit_left = c.limit_left, Limit_top = c.limit_top;
        Set_brush(c.brush);
        c.preview();
        // The expected pictures hold just the top four of the eight rows.
        EXPECT_EQ(Rows(screen.begin(), screen.begin() + 4), c.expected);
        EXPECT_EQ(Brush_rows(), c.brush);
    }
}

TEST_F(Brush_previews, RotationPreviewShowsTheRotatedBrushAboutTheCentre) {
    const Rows brush{"abcde", "fg.ij", "klmno"};
    Set_brush(brush);
    Rotation_centre_x = 6, Rotation_centre_y = 4;
    // The map and the preview need the unrotated brush, so they run before Rotate_brush replaces
    // it. min_x and min_y place the rotated box relative to the centre at 6,4.
    const Rotation_map map = Map_rotated_brush(0.6f);
    Preview_rotated_brush(0.6f);
    Rotate_brush(0.6f);
    Rows expected(8, std::string(12, '-'));
    const Rows rotated = Brush_rows();
    for (int y = 0; y < Brush_state.Height; ++y)
        for (int x = 0; x < Brush_state.Width; ++x)
            if (rotated[y][x] != '.') expected[4 + map.min_y + y][6 + map.min_x + x] = rotated[y][x];
    EXPECT_EQ(screen, expected);
}

} // namespace
