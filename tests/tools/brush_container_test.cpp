/*
 * Exercises storing the current brush or paintbrush shape in a container slot and bringing it
 * back. Store_brush copies the global brush state into Brush_container, and Restore_brush writes a
 * slot back over those globals, so the tests change the globals in between to show that the slot
 * is their source. Pictures are written as rows of characters, each character being the colour
 * number of one pixel.
 */
#include "tools/brush_container.h"

#include <gtest/gtest.h>

#include "brush/brush_fixture.h"
#include "picture/pages.h"
#include "shell/alloc.h"
#include "support/harness.h"
#include "tools/paintbrush.h"

namespace {

using brush_test::Brush_rows;
using brush_test::Rows;
using brush_test::Set_brush;

// The container and the paintbrush are globals, so both ends of a test clear the slots. TearDown
// puts the shape back before it builds the 1 x 1 paintbrush, so the build works from the saved
// shape.
struct Brush_containers : brush_test::Brush_test {
    void SetUp() override {
        Brush_test::SetUp();
        saved_shape = Paintbrush_shape;
        Init_brush_container();
    }
    void TearDown() override {
        Init_brush_container();
        Paintbrush_shape = saved_shape;
        Build_paintbrush(1, 1);
        Brush_test::TearDown();
    }
    // Mask rows lie PAINTBRUSH_MAX cells apart whatever the current width, so only the used top
    // left part is read.
    static Rows Mask_rows() {
        Rows rows;
        for (int i = 0; i < Paintbrush_height; ++i) {
            rows.emplace_back();
            for (int j = 0; j < Paintbrush_width; ++j)
                rows.back() += Paintbrush_mask[i * PAINTBRUSH_MAX + j] ? '#' : '.';
        }
        return rows;
    }
    static Rows Thumbnail_rows(int slot, int x, int y, int w, int h) {
        Rows rows;
        for (int j = y; j < y + h; ++j) {
            rows.emplace_back();
            for (int i = x; i < x + w; ++i)
                rows.back() += char(Brush_container[slot].Thumbnail[j * SLOT_THUMBNAIL_SIDE + i]);
        }
        return rows;
    }
    byte saved_shape = 0;
};

// A store comes first, so the check also covers a slot that was used before the clearing.
TEST_F(Brush_containers, StartEmpty) {
    Store_brush(3);
    Init_brush_container();
    for (const auto &slot : Brush_container) {
        EXPECT_EQ(slot.Shape, 16);
        EXPECT_EQ(slot.Width, 0);
        EXPECT_EQ(slot.Height, 0);
        EXPECT_EQ(slot.Pixels, nullptr);
        EXPECT_EQ(slot.Transparent_colour, 0);
        for (byte cell : slot.Thumbnail)
            EXPECT_EQ(cell, 0);
    }
}

// A 3 x 2 brush starts at (6, 7) in the thumbnail, since (16 - 3) / 2 = 6 and (16 - 2) / 2 = 7.
// The area read from (5, 6) therefore takes in one cell of border on each side.
TEST_F(Brush_containers, ABrushComesBackWithItsTransparentColour) {
    Set_brush({"abc", "d.f"});
    Paintbrush_shape = SHAPE_COLOR_BRUSH;
    Current_palette['a'] = {1, 2, 3};
    ASSERT_EQ(Store_brush(11), 0);
    EXPECT_EQ(Brush_container[11].Palette['a'], (T_Components{1, 2, 3}));
    // Centred in the 16 x 16 thumbnail, the transparent colour around it.
    EXPECT_EQ(Thumbnail_rows(11, 5, 6, 5, 4), (Rows{".....", ".abc.", ".d.f.", "....."}));

    // Brush, back colour and shape all get other values, so each must come from the slot. The
    // handle ends at the middle: 3 / 2 = 1 and 2 / 2 = 1.
    Set_brush({"zz"});
    Back_color = 'z';
    Paintbrush_shape = SHAPE_DISC;
    ASSERT_EQ(Restore_brush(11), 0);
    EXPECT_EQ(Brush_rows(), (Rows{"abc", "d.f"}));
    EXPECT_EQ(Back_color, '.');
    EXPECT_EQ(Paintbrush_shape, SHAPE_COLOR_BRUSH);
    EXPECT_EQ(Brush_state.Handle_x, 1);
    EXPECT_EQ(Brush_state.Handle_y, 1);
}

// A random mask can't be rebuilt from its shape and size, so the slot has to keep the mask itself.
TEST_F(Brush_containers, APaintbrushShapeComesBackWithItsMask) {
    Paintbrush_shape = SHAPE_RANDOM;
    Build_paintbrush(9, 7);
    const Rows random_mask = Mask_rows();
    ASSERT_EQ(Store_brush(0), 0);
    EXPECT_EQ(Brush_container[0].Shape, SHAPE_RANDOM);
    EXPECT_EQ(Brush_container[0].Width, 9);

    Paintbrush_shape = SHAPE_SQUARE;
    Build_paintbrush(3, 3);
    ASSERT_EQ(Restore_brush(0), 0);
    EXPECT_EQ(Paintbrush_shape, SHAPE_RANDOM);
    EXPECT_EQ(Mask_rows(), random_mask) << "not a new random draw";
    EXPECT_EQ(Paintbrush_offset_x, 4);
    EXPECT_EQ(Paintbrush_offset_y, 3);
}

TEST_F(Brush_containers, ALargeBrushIsSampledIntoTheThumbnail) {
    // 40 x 20 in steps of 3: 14 x 7 cells from (1, 4).
    Rows rows(20, std::string(40, 'x'));
    // A falls on the first sample, cell (1, 4). Columns 0, 3, up to 39 are sampled, so B at 38 is
    // lost. C at column 3, row 18 lands in cell (1 + 3 / 3, 4 + 18 / 3) = (2, 10).
    rows[0][0] = 'A';
    rows[0][38] = 'B';
    rows[18][3] = 'C';
    Set_brush(rows);
    Paintbrush_shape = SHAPE_MONO_BRUSH;
    ASSERT_EQ(Store_brush(5), 0);
    EXPECT_EQ(Thumbnail_rows(5, 0, 4, 3, 1), (Rows{".Ax"}));
    EXPECT_EQ(Thumbnail_rows(5, 14, 4, 2, 1), (Rows{"x."})) << "column 38 lies between two samples";
    EXPECT_EQ(Thumbnail_rows(5, 1, 10, 3, 2), (Rows{"xCx", "..."}));
}

TEST_F(Brush_containers, NothingToStoreOrRestore) {
    Paintbrush_shape = SHAPE_POINT;
    EXPECT_EQ(Store_brush(2), 1);
    EXPECT_EQ(Brush_container[2].Shape, EMPTY_SLOT_SHAPE);
    // With a shape other than the point, the slot numbers 12 and -1 are what gets refused.
    Paintbrush_shape = SHAPE_DISC;
    EXPECT_EQ(Store_brush(12), 1);
    EXPECT_EQ(Store_brush(-1), 1);
    EXPECT_EQ(Restore_brush(4), 1);
    EXPECT_EQ(Restore_brush(12), 1);
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
}

TEST_F(Brush_containers, WithoutMemoryTheSlotAndTheBrushStayAsTheyWere) {
    Set_brush({"ab"});
    Paintbrush_shape = SHAPE_COLOR_BRUSH;
    ASSERT_EQ(Store_brush(1), 0);
    // The new brush is 2 x 2 and the stored one 2 x 1, so a partial copy either way would show in
    // the height or the pixels.
    Set_brush({"cd", "ef"});
    std::string out;
    {
        Allocation_failure_scope failing(0);
        out = harness::Capture_stdout([] {
            EXPECT_EQ(Store_brush(1), 1);
            EXPECT_EQ(Restore_brush(1), 1);
        });
    }
    EXPECT_NE(out.find("function Store_brush."), std::string::npos) << out;
    EXPECT_NE(out.find("function Restore_brush."), std::string::npos) << out;
    EXPECT_EQ(Brush_container[1].Width, 2);
    EXPECT_EQ(Brush_container[1].Height, 1);
    EXPECT_EQ(Brush_rows(), (Rows{"cd", "ef"}));
}

} // namespace
