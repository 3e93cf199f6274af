/*
 * Drives the brush grab, lasso, rotation, stretch and distortion with simulated mouse and key
 * events, then checks the brush, the picture and the undo history. An operation keeps its progress
 * on Operation_stack between events; the tests read its values from index 1 and use Depth() to see
 * which step it has reached. A completed operation empties the stack and goes back to the freehand
 * with the colour brush, while one cancelled early goes back to the operation before it. The angle
 * calculation is also tested directly.
 */
#include "brush/brush.h"
#include "brush/brush_state.h"
#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "picture/composite.h"
#include "shape_fixture.h"
#include "tools/brush_tools.h"
#include "tools/polygon_tools.h"
#include "tools/rotation_centre.h"

namespace tool_tests {
namespace {

// The pattern is drawn after the base SetUp and closed with End_of_modification, so an Undo_mark
// taken in a test counts only what that test changes. Its pixels run from 40 to 48 row by row,
// except the centre, which would be 44 and is 7.
struct Brush_tool_test : Shape_test {
    void SetUp() override {
        Shape_test::SetUp();
        // The freehand button as the menu sets it up: its left click starts the continuous freehand.
        Menu_buttons[11].left_action = [] { Start_operation(OP_FREEHAND_CONTINUOUS); };
        // A 3 x 3 pattern at (20, 20) whose centre is the back colour.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                Layer()[(20 + y) * PICTURE_W + 20 + x] = static_cast<byte>(40 + 3 * y + x);
        Layer()[21 * PICTURE_W + 21] = 7;
        Redraw_composite();
        End_of_modification();
        Redisplay();
    }
    static std::vector<byte> Brush_pixels() {
        return {Brush_state.Pixels.get(), Brush_state.Pixels.get() + Brush_state.Width * Brush_state.Height};
    }
    // The pixels count up from 60, so a 3 x 2 brush holds 60 to 65 and any rearrangement shows. A
    // failed ASSERT here leaves only this helper, not the calling test.
    static void Set_brush(int width, int height) {
        ASSERT_EQ(Realloc_brush(static_cast<word>(width), static_cast<word>(height)), 0);
        for (int i = 0; i < width * height; ++i)
            Brush_state.Pixels[i] = static_cast<byte>(60 + i);
    }
    static void Expect_back_to_freehand() {
        EXPECT_EQ(Depth(), 0);
        EXPECT_EQ(Current_operation, OP_FREEHAND_CONTINUOUS);
        EXPECT_EQ(Paintbrush_shape, SHAPE_COLOR_BRUSH);
    }
};

TEST_F(Brush_tool_test, GrabbedBrushStampsTheGrabbedPixelsWithTheBackColourTransparent) {
    Start_operation(OP_BRUSH_GRAB);
    Undo_mark before;
    Press_at(1, 20, 20);
    EXPECT_EQ(Depth(), 5);
    // Both corners belong to the area: 22 - 20 + 1 = 3, the width the status bar shows.
    Move_to(22, 22);
    EXPECT_TRUE(Status_shows("   3", 2));
    Release(1);
    Expect_back_to_freehand();
    EXPECT_EQ(Brush_state.Width, 3);
    EXPECT_EQ(Brush_state.Height, 3);
    EXPECT_EQ(Layer_pixels(), before.pixels) << "the left button only copies";
    Expect_view_shows_picture();

    Click_at(1, 100, 100);
    // The 3 x 3 brush is stamped around its middle, so a click at 100 covers 99 to 101. Its centre
    // pixel is transparent and leaves the background in place.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Pixel(99 + x, 99 + y), x == 1 && y == 1 ? BACKGROUND : Pixel(20 + x, 20 + y)) << x << y;
}

// A click without movement grabs one pixel: 40 + 3 * 0 + 2 = 42 at (22, 20), and 40 + 3 * 2 + 0 =
// 46 at (20, 22). Only the cut adds an undo step.
TEST_F(Brush_tool_test, SinglePixelGrabWithEitherButton) {
    Start_operation(OP_BRUSH_GRAB);
    Undo_mark before;
    Click_at(1, 22, 20);
    EXPECT_EQ(Brush_pixels(), (std::vector<byte>{42}));
    EXPECT_EQ(Main_history.count, before.pages);
    EXPECT_EQ(Layer_pixels(), before.pixels);

    Start_operation(OP_BRUSH_GRAB);
    Undo_mark cut;
    Click_at(2, 20, 22);
    EXPECT_EQ(Brush_pixels(), (std::vector<byte>{46}));
    EXPECT_EQ(Pixel(20, 22), 7) << "the right button cuts the area out";
    Expect_back_to_freehand();
    Expect_one_undo_step(cut);
}

TEST_F(Brush_tool_test, GridAdjustedGrabTakesTheCellsBeforeTheSnappedCorner) {
    Grid_mode = 1;
    Grid_width = Grid_height = 8;
    // With this setting the snapped end corner (8, 8) is left out, giving 8 x 8 pixels instead of
    // 9 x 9. The last one is (7, 7), with the value 170.
    Settings.Adjust_brush_pick = 1;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            Layer()[y * PICTURE_W + x] = static_cast<byte>(100 + y * 9 + x);
    Start_operation(OP_BRUSH_GRAB);
    Press_at(1, 1, 1); // snapped to (0, 0)
    Move_to(9, 7);     // snapped to (8, 8)
    Release(1);
    // Switched off before the ASSERTs, because a failed one leaves the test at once and the grid
    // would stay on.
    Grid_mode = 0;
    ASSERT_EQ(Brush_state.Width, 8);
    ASSERT_EQ(Brush_state.Height, 8);
    EXPECT_EQ(Brush_state.Pixels[0], 100);
    EXPECT_EQ(Brush_state.Pixels[63], 100 + 7 * 9 + 7);
    EXPECT_EQ(Brush_state.Handle_x % 8, 0);
    EXPECT_EQ(Brush_state.Handle_y % 8, 0);
}

TEST_F(Brush_tool_test, LassoCapturesTheInsideAndCutsWithTheRightButton) {
    // The left button goes first because it leaves the pattern intact for the second round; the
    // right button cuts it out.
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        Start_operation(OP_LASSO);
        Undo_mark before;
        Press_at(button, 20, 20);
        EXPECT_EQ(Depth(), 8);
        Move_to(22, 20);
        Move_to(22, 22);
        Move_to(20, 22);
        // The press gives the first vertex and each of the three moves adds one.
        EXPECT_EQ(Polygon_vertex_count, 4u);
        Release(button);
        EXPECT_EQ(Depth(), 8);
        // Releasing the drawing button doesn't close the lasso; a click of the other button does
        // (3 - 1 = 2, 3 - 2 = 1). Whether the area is cut depends on the button that drew the
        // outline, not on the one that closes it.
        harness::Push_mouse_button(Sdl_button(3 - button), true, 20, 22);
        harness::Push_mouse_button(Sdl_button(3 - button), false, 20, 22);
        Main_handler_pass();
        Expect_back_to_freehand();
        EXPECT_EQ(Polygon_vertices, nullptr);
        EXPECT_EQ(Brush_state.Width, 3);
        EXPECT_EQ(Brush_state.Pixels[0], 40);
        EXPECT_EQ(Brush_state.Pixels[8], 48);
        if (button == 1) {
            EXPECT_EQ(Main_history.count, before.pages) << "the left-button lasso changes nothing";
            EXPECT_EQ(Layer_pixels(), before.pixels);
        } else {
            EXPECT_EQ(Pixel(20, 20), 7);
            Expect_one_undo_step(before);
        }
        Redisplay();
    }
}

TEST_F(Brush_tool_test, RotationByKeyIgnoresThePointerAtTheClick) {
    Set_brush(3, 2);
    const std::vector<byte> original = Brush_pixels();
    // The expected pixels come from a direct quarter turn of the same brush, which is then set up
    // afresh for the turn by key.
    Rotation_centre_x = 0, Rotation_centre_y = 0;
    Rotate_brush(1.5707964f);
    const std::vector<byte> expected = Brush_pixels();
    const word expected_width = Brush_state.Width;
    Set_brush(3, 2);

    Start_operation(OP_ROTATE_BRUSH);
    Click_at(1, 100, 100);
    EXPECT_EQ(Depth(), 5);
    EXPECT_EQ(Rotation_centre_placed, 1);
    // The centre lies the brush width to the left of the pixel after the click: 101 - 3 = 98.
    EXPECT_EQ(Rotation_centre_x, 100 + 1 - 3);
    harness::Push_key_press(SDLK_8, KMOD_NONE, '8');
    Main_handler_pass();
    EXPECT_EQ(Depth(), 5);
    // The pointer moves away before the confirming click; the angle chosen by the key must still
    // hold.
    Move_to(150, 160);
    Click_waited(2, 150, 160);
    Expect_back_to_freehand();
    EXPECT_EQ(Brush_state.Width, expected_width);
    EXPECT_EQ(Brush_pixels(), expected);
    EXPECT_NE(Brush_pixels(), original);
}

TEST_F(Brush_tool_test, RotationOrStretchCancelledBeforeItStarts) {
    for (word operation : {OP_ROTATE_BRUSH, OP_STRETCH_BRUSH}) {
        SCOPED_TRACE(operation);
        // The line is started first so that a cancel, which returns to it, can be told from a
        // normal end, which goes to the freehand.
        Start_operation(OP_LINE);
        Start_operation(operation);
        Click_waited(2, 50, 50);
        EXPECT_EQ(Current_operation, OP_LINE);
        EXPECT_EQ(Depth(), 0);
    }
}

// Screen y grows downwards, so a point above the centre has a smaller y. Angles below the centre
// come out as three quarters of a turn, not as negative values, and the centre itself gives 0.
TEST(Rotation_angle_of, CountsCounterClockwiseFromTheRight) {
    Rotation_centre_x = 10, Rotation_centre_y = 10;
    EXPECT_FLOAT_EQ(Rotation_angle_of({10, 10}), 0.0f);
    EXPECT_FLOAT_EQ(Rotation_angle_of({15, 10}), 0.0f);
    EXPECT_FLOAT_EQ(Rotation_angle_of({10, 5}), 1.5707964f); // above: a quarter turn
    EXPECT_FLOAT_EQ(Rotation_angle_of({10, 15}), 4.712389f); // below
    EXPECT_FLOAT_EQ(Rotation_angle_of({5, 10}), 3.1415927f);
}

TEST_F(Brush_tool_test, StretchKeysSizeFromTheAnchor) {
    struct Case {
        int width, height;
        SDLKey key;
        Uint16 character;
        int new_width, new_height;
    };
    const Case cases[] = {
        {3, 2, SDLK_d, 'd', 6, 4},
        {1, 4, SDLK_x, 'X', 1, 4}, // a width of 1 is not halved
        {4, 4, SDLK_h, 'h', 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.character);
        Set_brush(c.width, c.height);
        Start_operation(OP_STRETCH_BRUSH);
        Click_at(1, 100, 100);
        ASSERT_EQ(Depth(), 7);
        harness::Push_key_press(c.key, KMOD_NONE, c.character);
        Main_handler_pass();
        // The stored corner is the last pixel inside the brush: a width doubled from 3 to 6 puts
        // it at 100 + 6 - 1 = 105.
        EXPECT_EQ(Operation_stack[1], 100 + c.new_width - 1) << "the stored corner";
        EXPECT_EQ(Operation_stack[2], 100 + c.new_height - 1);
        // The confirming click is far from the corner and must not change the size.
        Click_waited(2, 10, 10);
        Expect_back_to_freehand();
        EXPECT_EQ(Brush_state.Width, c.new_width);
        EXPECT_EQ(Brush_state.Height, c.new_height);
        Redisplay();
    }
}

TEST_F(Brush_tool_test, StretchDragMovesTheCornerFromTheAnchor) {
    Set_brush(2, 2);
    Start_operation(OP_STRETCH_BRUSH);
    Press_at(1, 100, 100);
    // The size counts both ends: 104 - 100 + 1 = 5 wide and 102 - 100 + 1 = 3 high.
    Move_to(104, 102);
    EXPECT_TRUE(Status_shows("   5", 2));
    Release(1);
    Click_waited(2, 10, 10);
    EXPECT_EQ(Brush_state.Width, 5);
    EXPECT_EQ(Brush_state.Height, 3);
}

TEST_F(Brush_tool_test, DistortPicksOnlyACornerWithin99Pixels) {
    Set_brush(4, 4);
    Start_operation(OP_DISTORT_BRUSH);
    Click_waited(1, 100, 100);
    ASSERT_EQ(Depth(), 8);
    EXPECT_EQ(Paintbrush_hidden, 1);
    // Four x, y pairs go clockwise from the top left. The 4 x 4 brush is centred on the click, so
    // it starts at 98, and the far edges lie one past its last pixel, at 98 + 4 = 102.
    const std::vector<word> corners(Operation_stack.begin() + 1, Operation_stack.begin() + 9);
    EXPECT_EQ(corners, (std::vector<word>{98, 98, 102, 98, 102, 102, 98, 102}));

    Press_at(1, 250, 250); // 148 pixels from the nearest corner
    EXPECT_EQ(Depth(), 8);
    Move_to(240, 240);
    Release(1);
    EXPECT_EQ(std::vector<word>(Operation_stack.begin() + 1, Operation_stack.begin() + 9), corners);

    Press_at(1, 103, 103); // nearest to BR
    EXPECT_EQ(Depth(), 9);
    // While a corner is dragged its number sits on top of the stack, and the release removes it.
    // Corner 2 has its x at index 1 + 2 * 2 = 5 and its y at 6.
    EXPECT_EQ(Operation_stack[9], 2);
    Move_to(110, 106);
    Release(1);
    EXPECT_EQ(Depth(), 8);
    EXPECT_EQ(Operation_stack[5], 110);
    EXPECT_EQ(Operation_stack[6], 106);
    Click_waited(2, 0, 0);
    Expect_back_to_freehand();
    EXPECT_EQ(Paintbrush_hidden, 0);
    EXPECT_GT(Brush_state.Width, 4);
}

} // namespace
} // namespace tool_tests
