/*
 * Draws small digit pictures, runs the flood fill, the colour replacement and the filled shapes on
 * them, and compares the resulting rows of digits. Beyond the shapes themselves, the tests check
 * the drawing limits, the undo page count, the composite and its backup, and what an effect reads
 * while a fill is writing. The fills take limits, stencil, effects and circle size from globals,
 * so these are set before each call.
 */
#include "drawing/fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/filled_shapes.h"
#include "drawing/trace.h"
#include "drawing_fixture.h"
#include "shell/alloc.h"
#include "support/harness.h"

namespace drawing_tests {
namespace {

struct Fills : Drawing_test {
    // Draws rows of digits into the top-left corner of the current layer.
    void Paint(const std::vector<std::string> &rows) {
        // Clearing the whole layer first means that rows shorter than the picture are surrounded
        // by colour 0.
        Fill_layer(0);
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < int(rows[y].size()); ++x)
                Pixel(x, y) = byte(rows[y][x] - '0');
        // The digits went straight into the layer, so the composite and the "before" copy still
        // hold the cleared picture until these two calls.
        Redraw_composite();
        End_of_modification();
    }
};

TEST_F(Fills, FloodFillColoursOnlyTheFourConnectedRegion) {
    Paint({"1000", "0100", "0010", "0001"});
    // The neighbours of the seed in colour 1 touch it only at corners, so they must stay as they
    // are.
    Fill_region_at(1, 1, 7); // a one-pixel-wide diagonal: only the seed
    EXPECT_EQ(Digit_rows(4, 4), (std::vector<std::string>{"1000", "0700", "0010", "0001"}));
}

TEST_F(Fills, FloodFillStopsAtTheLimitsAndIsOneModification) {
    Paint({"00000", "00000", "00000"});
    Limit_left = 1, Limit_right = 3, Limit_top = 0, Limit_bottom = 1;
    // The counters are read after Paint, whose own End_of_modification would otherwise be counted
    // with the fill.
    const dword pages = Main_history.count, changes = Change_counter;
    Fill_region_at(2, 1, 5);
    EXPECT_EQ(Digit_rows(5, 3), (std::vector<std::string>{"05550", "05550", "00000"}));
    EXPECT_EQ(Main_history.count, pages + 1); // one undo step
    EXPECT_EQ(Change_counter, changes + 1);   // one end of modification
    EXPECT_EQ(Composite(2, 1), 5);
    EXPECT_EQ(Composite_backup[1 * W + 2], 5); // the modification was closed

    Fill_region_at(4, 1, 6); // outside the limits: nothing, not even a backup
    EXPECT_EQ(Main_history.count, pages + 1);
    EXPECT_EQ(Change_counter, changes + 1);
}

TEST_F(Fills, FloodFillWithEffectsReadsThePictureAsItWas) {
    Settings.FX_feedback = 1;
    Paint({"3333", "3333"});
    // The table maps each colour to the next one, so a pixel shaded once goes from 3 to 4 and one
    // shaded twice would show 5. The loop stops before 255, whose successor would wrap to 0 in a
    // byte.
    for (int i = 0; i < 255; ++i)
        Left_shade_table[i] = byte(i + 1);
    Toggle_shade();
    Fill_region_at(0, 0, 9);
    EXPECT_EQ(Digit_rows(4, 2), (std::vector<std::string>{"4444", "4444"}));
    EXPECT_EQ(Fx_source_layer, Layer()); // the feedback choice is back
}

TEST_F(Fills, FloodFillWithoutMemoryChangesNothing) {
    Paint({"00", "00"});
    const dword pages = Main_history.count;
    std::string out = harness::Capture_stdout([] {
        // The scope object ends with the lambda, before the captured text is searched. The fill
        // must report the error without adding an undo page or touching a pixel.
        Allocation_failure_scope fail(0);
        Fill_region_at(0, 0, 5);
    });
    EXPECT_NE(out.find("Error number 0"), std::string::npos);
    EXPECT_EQ(Main_history.count, pages);
    EXPECT_EQ(Pixel(0, 0), 0);
}

TEST_F(Fills, ReplaceColorChangesTheWholeLayer) {
    Paint({"121", "212"});
    Limit_right = 0; // not cut by the limits
    // The colour to replace is the one under this position, here 2, so both 2s of the first row
    // pattern and its lower neighbours become 5.
    Picture_x = 1, Picture_y = 0;
    EXPECT_TRUE(Replace_color(5));
    EXPECT_EQ(Digit_rows(3, 2), (std::vector<std::string>{"151", "515"}));
    EXPECT_FALSE(Replace_color(5)); // already that colour
    Stencil_mode = 1;
    Stencil_table.fill(0);
    // Marking colour 5 in the stencil protects it, so the next call has nothing it may replace and
    // returns false.
    Stencil_table[5] = 1;
    EXPECT_FALSE(Replace_color(7));
    EXPECT_EQ(Digit_rows(3, 2), (std::vector<std::string>{"151", "515"}));
}

TEST_F(Fills, FilledRectangleCircleAndEllipse) {
    Limit_right = 4;
    Fill_rectangle(6, 1, 2, 2, 1); // corners in any order, cut at column 4
    EXPECT_EQ(Digit_rows(7, 3), (std::vector<std::string>{"0000000", "0011100", "0011100"}));
    Fill_layer(0);
    Show_whole_picture();
    // The limit is a squared distance, 2 * 2 + 1 * 1 = 5. The offset (1, 2) is just inside, while
    // the corner offset (2, 2) gives 8 and stays empty.
    Circle_limit = 5; // through (2, 1) from the centre
    Fill_circle(3, 3, 2, 1);
    EXPECT_EQ(Digit_rows(7, 6),
              (std::vector<std::string>{"0000000", "0011100", "0111110", "0111110", "0111110", "0011100"}));
    Fill_layer(0);
    Fill_ellipse(3, 2, 2, 1, 1);
    EXPECT_EQ(Digit_rows(7, 5),
              (std::vector<std::string>{"0000000", "0111110", "0111110", "0111110", "0000000"}));
}

TEST_F(Fills, FilledPolygonCoversItsInsideAndOutline) {
    // The array holds x and y in turn, and the count passed is the number of points: 4 for these 8
    // values.
    const short square[] = {1, 1, 4, 1, 4, 3, 1, 3};
    Fill_polygon(4, square, 1);
    EXPECT_EQ(Digit_rows(6, 5), (std::vector<std::string>{"000000", "011110", "011110", "011110", "000000"}));
    Fill_layer(0);
    // The slanted edge runs from (6, 0) to (0, 6), so row y is filled from column 0 to column 6 -
    // y, both ends included.
    const short triangle[] = {0, 0, 6, 0, 0, 6};
    Fill_polygon(3, triangle, 1);
    EXPECT_EQ(Digit_rows(7, 7), (std::vector<std::string>{"1111111", "1111110", "1111100", "1111000",
                                                          "1110000", "1100000", "1000000"}));
    Fill_layer(0);
    const short one[] = {2, 2};
    Fill_polygon(1, one, 1);
    EXPECT_EQ(Digit_rows(4, 4), (std::vector<std::string>{"0000", "0000", "0010", "0000"}));
}

TEST_F(Fills, PolygonOutlineOverTheFillingGetsTheSameColour) {
    Settings.FX_feedback = 1;
    Fill_layer(3);
    for (int i = 0; i < 255; ++i)
        Left_shade_table[i] = byte(i + 1);
    Toggle_shade();
    // The backup keeps the picture as it was before the polygon. The outline passes over pixels
    // the filling has already shaded, and these must still come out as 4, not 5.
    ASSERT_TRUE(Backup_current_layer());
    const short square[] = {1, 1, 4, 1, 4, 3, 1, 3};
    Fill_polygon(4, square, 9);
    EXPECT_EQ(Digit_rows(6, 5), (std::vector<std::string>{"333333", "344443", "344443", "344443", "333333"}));
}

} // namespace
} // namespace drawing_tests
