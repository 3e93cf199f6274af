/*
 * Tests how rectangles and lasso polygons of the picture become the brush. The fixture fills the
 * picture with a slope of letters, sets non-zero tiling offsets and leaves a one-pixel '*' brush,
 * so a capture shows in the brush rows, in the centred handle and in the offsets going to 0. A
 * capture that finds nothing or runs out of memory must leave the '*' brush in place. With the
 * clear flag, the captured pixels must also turn into the back colour.
 */
#include "brush/brush_capture.h"

#include <gtest/gtest.h>

#include "drawing/effect_tables.h" // the drawing fixture uses the shade tables without including them

#include "brush/brush_state.h"
#include "brush_fixture.h"
#include "drawing/drawing_fixture.h"
#include "shell/alloc.h"
#include "support/harness.h"

namespace {

using brush_test::Brush_rows;
using brush_test::Rows;

// A 12 x 10 picture whose pixel (x, y) is the letter 'a' + x + y, Back_color '.'.
struct Brush_capture : drawing_tests::Drawing_test {
    void SetUp() override {
        Drawing_test::SetUp();
        Back_color = '.';
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                Pixel(x, y) = byte('a' + x + y);
        Redraw_composite();
        End_of_modification();
        Tiling_offset_x = 3, Tiling_offset_y = 4;
        Realloc_brush(1, 1);
        Brush_state.Pixels[0] = '*';
    }
    void TearDown() override {
        Realloc_brush(1, 1);
        Drawing_test::TearDown();
    }
    static Rows Picture_rows(int x, int y, int w, int h) {
        Rows rows;
        for (int j = y; j < y + h; ++j) {
            rows.emplace_back();
            for (int i = x; i < x + w; ++i)
                rows.back() += char(Pixel(i, j));
        }
        return rows;
    }
};

struct Grab_case {
    const char *name;
    word x1, y1, x2, y2;
    Rows brush;
};

TEST_F(Brush_capture, GrabCopiesTheRectangleCutAtThePictureEdges) {
    // Both corners belong to the rectangle, so 2,1 to 4,2 is 3 x 2 pixels. Column 11 and row 9 are
    // the last ones: of 10,0 to 15,1 only columns 10 and 11 remain, giving kl and lm.
    const Grab_case cases[] = {
        {"corners in order", 2, 1, 4, 2, {"def", "efg"}},
        {"corners reversed", 4, 2, 2, 1, {"def", "efg"}},
        {"one pixel", 0, 0, 0, 0, {"a"}},
        {"past the right edge", 10, 0, 15, 1, {"kl", "lm"}},
        {"past the bottom-right corner", 11, 8, 40, 30, {"t", "u"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The grab sets this to 0, so it needs a non-zero value again for the check below to prove
        // anything.
        Tiling_offset_x = 3;
        Grab_brush_rectangle(c.x1, c.y1, c.x2, c.y2, false);
        EXPECT_EQ(Brush_rows(), c.brush);
        EXPECT_EQ(Brush_state.Handle_x, Brush_state.Width / 2);
        EXPECT_EQ(Brush_state.Handle_y, Brush_state.Height / 2);
        EXPECT_EQ(Tiling_offset_x, 0);
    }
    EXPECT_EQ(Picture_rows(0, 0, 3, 1), (Rows{"abc"})) << "a grab without clear leaves the picture";
}

TEST_F(Brush_capture, GrabOutsideThePictureDoesNothing) {
    // Column 12 and row 10 are the first ones outside, so these two grabs test the exact edge on
    // either axis.
    Grab_brush_rectangle(12, 0, 14, 2, true);
    Grab_brush_rectangle(0, 10, 2, 12, true);
    EXPECT_EQ(Brush_rows(), (Rows{"*"}));
    EXPECT_EQ(Tiling_offset_x, 3);
}

TEST_F(Brush_capture, GrabWithClearCutsTheAreaOut) {
    Grab_brush_rectangle(1, 1, 3, 2, true);
    EXPECT_EQ(Brush_rows(), (Rows{"cde", "def"}));
    EXPECT_EQ(Picture_rows(0, 0, 5, 4), (Rows{"abcde", "b...f", "c...g", "defgh"}));
    EXPECT_EQ(Composite(2, 2), '.');
}

TEST_F(Brush_capture, GrabWithoutMemoryKeepsTheBrushAndThePicture) {
    std::string out;
    {
        // With 0 the first allocation already fails. The inner block ends the failure before the
        // checks run. The picture must stay uncut although clearing was asked for, since no brush
        // holds its pixels.
        Allocation_failure_scope failing(0);
        out = harness::Capture_stdout([] { Grab_brush_rectangle(1, 1, 3, 2, true); });
    }
    EXPECT_NE(out.find("function Grab_brush_rectangle."), std::string::npos) << out;
    EXPECT_EQ(Brush_rows(), (Rows{"*"}));
    EXPECT_EQ(Picture_rows(1, 1, 3, 1), (Rows{"cde"}));
}

struct Lasso_case {
    const char *name;
    std::vector<short> points;
    short limit_left;
    Rows brush;
};

TEST_F(Brush_capture, LassoTakesTheInsideAndOutlineOfThePolygon) {
    // Points are x, y pairs in one flat list. The diamond spans columns 2 to 6, so a left limit of
    // 3 drops its first column and the brush is 4 wide instead of 5.
    const Lasso_case cases[] = {
        {"diamond", {4, 1, 6, 3, 4, 5, 2, 3}, 0, {"..f..", ".fgh.", "fghij", ".hij.", "..j.."}},
        {"diamond cut by the left limit",
         {4, 1, 6, 3, 4, 5, 2, 3},
         3,
         {".f..", "fgh.", "ghij", "hij.", ".j.."}},
        // A U shape: the notch between the arms stays transparent.
        {"U", {1, 1, 5, 1, 5, 4, 4, 4, 4, 2, 2, 2, 2, 4, 1, 4}, 0, {"cdefg", "defgh", "ef.hi", "fg.ij"}},
        {"single point", {3, 2}, 0, {"f"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Limit_left = c.limit_left;
        Tiling_offset_y = 4;
        Capture_brush_with_lasso(int(c.points.size() / 2), c.points.data(), false);
        EXPECT_EQ(Brush_rows(), c.brush);
        EXPECT_EQ(Tiling_offset_y, 0);
        EXPECT_EQ(Brush_state.Handle_x, Brush_state.Width / 2);
    }
}

TEST_F(Brush_capture, LassoWithClearCutsOnlyTheShapeOut) {
    // The shape covers 3, 2 and 1 pixels in rows 1 to 3. A pixel of the bounding box outside it,
    // such as the f at 3,2, is transparent in the brush but stays in the picture.
    const std::vector<short> triangle{1, 1, 3, 1, 1, 3};
    Capture_brush_with_lasso(3, triangle.data(), true);
    EXPECT_EQ(Brush_rows(), (Rows{"cde", "de.", "e.."}));
    EXPECT_EQ(Picture_rows(0, 0, 5, 5), (Rows{"abcde", "b...f", "c..fg", "d.fgh", "efghi"}));
}

TEST_F(Brush_capture, LassoLeftOfTheVisiblePartCapturesNothing) {
    // The polygon ends at column 4, left of the first visible column 6, so nothing of it is left
    // to capture or clear.
    Limit_left = 6;
    const std::vector<short> points{1, 1, 4, 1, 4, 4};
    Capture_brush_with_lasso(3, points.data(), true);
    EXPECT_EQ(Brush_rows(), (Rows{"*"}));
    EXPECT_EQ(Tiling_offset_x, 3);
    EXPECT_EQ(Pixel(2, 1), 'd');
}

} // namespace
