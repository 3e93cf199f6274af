/*
 * Runs the pipette, the magnifier placement and the layer shift with pointer events, and the
 * wrapping copy with direct calls. SetUp replaces the plain background with a pattern in which
 * neighbouring pixels differ, and the tests compare colours and shifted pixels with it. Pointer
 * coordinates are screen positions, so Scroll_x has to be added to find the picture pixel.
 */
#include "engine/cursor.h"
#include "picture/composite.h"
#include "picture/layer_commands.h"
#include "shape_fixture.h"
#include "tools/pipette_state.h"
#include "tools/view_tools.h"

namespace tool_tests {
namespace {

struct View_tool_test : Shape_test {
    void SetUp() override {
        Shape_test::SetUp();
        // Values run from 16 to 112, so no pixel is 0 and a pipette reading of 0 can't come from
        // the picture. One step right adds 1 and one step down adds 3, modulo 97, which makes a
        // shift visible.
        for (int i = 0; i < PICTURE_W * PICTURE_H; ++i)
            Layer()[i] = static_cast<byte>(16 + (i % PICTURE_W + 3 * (i / PICTURE_W)) % 97);
        Redraw_composite();
        End_of_modification();
        Redisplay();
    }
};

TEST_F(View_tool_test, PipetteColourFollowsThePointerAndIsZeroOutsideThePicture) {
    // The pipette button as the menu sets it up: released, it restarts the previous operation.
    Menu_buttons[30].pressed = 1;
    Menu_buttons[30].unselect_action = [] { Start_operation(Previous_operation); };
    Start_operation(OP_LINE);
    Start_operation(OP_PIPETTE);
    Press_at(1, 30, 30);
    EXPECT_EQ(Depth(), 1);
    Move_to(40, 31);
    EXPECT_EQ(Fore_color, Pixel(40, 31));
    EXPECT_EQ(Pipette_color, Pixel(40, 31));
    Scroll_x = 100;
    Compute_view_limits();
    Redisplay();
    Move_to(310, 31); // picture x 410
    EXPECT_EQ(Fore_color, 0);
    Release(1);
    EXPECT_EQ(Fore_color, 0);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Current_operation, OP_LINE);

    Start_operation(OP_PIPETTE);
    Click_at(2, 50, 60);
    // Scroll_x is still 100 here, so the click at screen x 50 reads picture x 150.
    EXPECT_EQ(Back_color, Pixel(150, 60)) << "a quick click reads the colour it was made on";
}

TEST_F(View_tool_test, MagnifierPlacedAroundTheClickThenThePreviousOperation) {
    Start_operation(OP_EMPTY_CIRCLE);
    Start_operation(OP_MAGNIFIER_CHOICE);
    Click_waited(1, 60, 50);
    EXPECT_EQ(Magnifier_on, 1);
    EXPECT_EQ(Magnifier_x, 60 - Magnifier_width / 2);
    EXPECT_EQ(Magnifier_y, 50 - Magnifier_height / 2);
    EXPECT_EQ(Current_operation, OP_EMPTY_CIRCLE);
    EXPECT_EQ(Mouse_buttons, 0);
}

TEST_F(View_tool_test, AdjustShiftsTheCurrentLayerWithWrapAround) {
    Start_operation(OP_ADJUST_PICTURE);
    Undo_mark before;
    Press_at(1, 50, 50);
    EXPECT_EQ(Depth(), 5);
    EXPECT_EQ(Cursor_hidden, 1);
    Move_to(60, 45);
    Move_to(40, 47); // shifts from the unshifted layer: by -10, -3 now
    EXPECT_EQ(Screen(0, 0), Pixel(0, 0)) << "previewed in place";
    Release(1);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Cursor_hidden, 0);
    for (int y : {0, 100, 299})
        for (int x : {0, 389, 390, 399}) {
            // A shift by -10, -3 makes each pixel come from 10 columns to the right and 3 rows
            // down. Column 389 reads the last column and 390 wraps to column 0.
            const std::size_t from =
                static_cast<std::size_t>((y + 3) % PICTURE_H) * PICTURE_W + (x + 10) % PICTURE_W;
            EXPECT_EQ(Pixel(x, y), before.pixels[from]) << x << ", " << y;
        }
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST_F(View_tool_test, AdjustWithTheRightButtonShiftsOnlyTheVisibleLayers) {
    ASSERT_EQ(Add_layer(&Main_history, 1), 0);
    Upload_page_info(Main_history.current);
    byte *top = Main_history.current->layers[1];
    std::fill(top, top + PICTURE_W * PICTURE_H, 0);
    // One odd pixel makes a shift of the hidden layer detectable, as a layer of zeros looks the
    // same after any shift.
    top[0] = 90;
    Current_layer = 0;
    Visible_layers = 1; // the top layer hidden
    Redraw_composite();
    End_of_modification();
    const std::vector<byte> hidden(top, top + PICTURE_W * PICTURE_H);
    const std::vector<byte> bottom = Layer_pixels();

    Start_operation(OP_ADJUST_PICTURE);
    Press_at(2, 50, 50);
    Move_to(52, 50);
    Release(2);
    EXPECT_EQ(Depth(), 0);
    // Read again from the current page, because top was taken from the page that was current
    // before the stroke.
    const byte *shifted_top = Main_history.current->layers[1];
    EXPECT_EQ(std::vector<byte>(shifted_top, shifted_top + PICTURE_W * PICTURE_H), hidden);
    EXPECT_EQ(Pixel(2, 0), bottom[0]);
    EXPECT_EQ(Pixel(0, 0), bottom[PICTURE_W - 2]);
}

TEST_F(View_tool_test, WrapShiftByTheFullWidthOrHeightIsNoShift) {
    const std::vector<byte> source = Layer_pixels();
    std::vector<byte> out(source.size());
    struct Case {
        int dx, dy;
    };
    for (const Case &c : {Case{PICTURE_W, 0}, Case{0, PICTURE_H}, Case{PICTURE_W, PICTURE_H}, Case{0, 0}}) {
        std::fill(out.begin(), out.end(), 0);
        Wrap_shift_image(source.data(), out.data(), c.dx, c.dy);
        EXPECT_EQ(out, source) << c.dx << ", " << c.dy;
    }
    // Pixel (0, 0) comes from x -1, the last column, and from y 1 - PICTURE_H, which wraps to row
    // 1.
    Wrap_shift_image(source.data(), out.data(), 1, PICTURE_H - 1);
    EXPECT_EQ(out[0], source[PICTURE_W + PICTURE_W - 1]);
}

} // namespace
} // namespace tool_tests
