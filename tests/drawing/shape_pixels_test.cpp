/*
 * Checks which pixels the rectangle, line and polygon routines stamp and how often, then how
 * previews appear on screen. For permanent drawing the fixture turns shading into a counter, so a
 * pixel's value is the number of stamps it received and the colour argument 9 leaves no trace.
 * Previews are read from a dummy screen instead, and the layer must come out unchanged.
 */
#include "drawing/shape_pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/trace.h"
#include "drawing_fixture.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "support/harness.h"
#include "tools/paintbrush.h"

namespace drawing_tests {
namespace {

// Every stamp adds one to the pixel under it (shade with feedback), so counts show double stamps.
struct Shape_pixels : Drawing_test {
    void SetUp() override {
        Drawing_test::SetUp();
        Paintbrush_shape = SHAPE_DISC;
        Build_paintbrush(1, 1);
        // Entry 255 is left out because adding one would wrap it to 0.
        for (int i = 0; i < 255; ++i)
            Left_shade_table[i] = byte(i + 1);
        Fill_layer(0);
        Toggle_shade();
    }
};

// The first case gives its corners in reverse order. In the flat cases opposite sides coincide, so
// drawing all four blindly would show a 2.
TEST_F(Shape_pixels, EmptyRectangleStampsEachPixelOnce) {
    struct {
        short x1, y1, x2, y2;
        std::vector<std::string> rows;
    } cases[] = {
        {3, 2, 0, 0, {"1111.", "1..1.", "1111."}},
        {0, 1, 3, 1, {".....", "1111.", "....."}},
        {1, 0, 1, 2, {".1...", ".1...", ".1..."}},
        {2, 1, 2, 1, {".....", "..1..", "....."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        Fill_layer(0);
        Draw_empty_rectangle(c.x1, c.y1, c.x2, c.y2, 9);
        auto rows = Digit_rows(5, 3);
        // Turns zeros into dots to match the way the expected rows are written.
        for (auto &r : rows)
            for (auto &ch : r)
                if (ch == '0') ch = '.';
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(Shape_pixels, PermanentLineLeavesItsStartToTheCaller) {
    Draw_line_permanent(0, 0, 3, 0, 9);
    EXPECT_EQ(Digit_rows(5, 1)[0], "01110");
}

TEST_F(Shape_pixels, EffectsShapePixelIsCutToTheLimits) {
    // Columns 3 to 5 of the line are cut and column 0 is the start it does not emit, leaving 1 and
    // 2. The direct call at -1 must be dropped as well.
    Limit_right = 2;
    Shape_pixel = Effects_shape_pixel;
    Trace_line(0, 0, 5, 0, 9);
    Shape_pixel(-1, 0, 9);
    EXPECT_EQ(Digit_rows(6, 1)[0], "011000");
}

TEST_F(Shape_pixels, PolygonOutlineClosesOnTheFirstVertex) {
    const short two[] = {0, 0, 3, 0};
    Shape_pixel = Effects_shape_pixel;
    // The caller stamps the first vertex; a two-vertex polygon traces its segment for both sides.
    Trace_polygon_outline(2, two, 9);
    EXPECT_EQ(Digit_rows(5, 1)[0], "02220");
    Fill_layer(0);
    const short tri[] = {0, 0, 2, 0, 0, 2};
    // The closing side runs from the first vertex to the last: (0, 1), (0, 2). The side before it
    // also ends on (0, 2), which is why that pixel counts 2 while (0, 0) stays 0.
    Trace_polygon_outline(3, tri, 9);
    EXPECT_EQ(Digit_rows(3, 3), (std::vector<std::string>{"011", "110", "200"}));
}

TEST_F(Shape_pixels, PreviewsShowOnScreenAndEraseBringsThePictureBack) {
    harness::Dummy_video video(32, 32);
    Screen_surface = video.surface;
    Screen_width = Screen_height = Menu_top = 32;
    Install_scalers(0);
    SDL_FillRect(video.surface, nullptr, 0);
    auto before = Layer_pixels();

    Draw_line_preview(1, 1, 4, 1, 7);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 3, 1), 7);
    Draw_line_preview_xor(1, 2, 4, 2, 7);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 3, 2), 255); // inverse of the 0 shown there
    // The inverse preview takes its colour from this backup and not from the screen: 255 - 10 =
    // 245, whatever colour is passed.
    Composite_backup[3 * Picture_width + 3] = 10;
    Draw_line_preview_inverse_backup(1, 3, 4, 3, 7);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 3, 3), 245);
    Erase_line_preview(1, 1, 4, 1);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 3, 1), 0);
    // The limit is the squared radius, 2 * 2, and must be set before the circle is drawn and
    // erased.
    Circle_limit = 4;
    Draw_empty_circle_preview(6, 6, 2, 5);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 6, 4), 5);
    Erase_empty_circle_preview(6, 6, 2);
    EXPECT_EQ(harness::Surface_pixel(video.surface, 6, 4), 0);
    EXPECT_EQ(Layer_pixels(), before);
    Screen_surface = nullptr;
}

} // namespace
} // namespace drawing_tests
