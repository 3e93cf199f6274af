#include "tool_fixture.h"

#include "drawing/trace.h"

namespace tool_tests {
namespace {

using Points = std::vector<std::pair<int, int>>;

struct Lines_test : Tool_test {
    void SetUp() override {
        Tool_test::SetUp();
        Back_color = 7;
    }
    // What the view shows under the cursor.
    static byte Screen(int x, int y) {
        Hide_cursor();
        byte c = Get_screen_pixel(static_cast<word>(x), static_cast<word>(y));
        Display_cursor();
        return c;
    }
};

TEST_F(Lines_test, LineIsPreviewedWhileDraggedAndDrawnOnRelease) {
    Start_operation(OP_LINE);
    Undo_mark before;
    Press_at(1, 10, 10);
    EXPECT_EQ(Depth(), 5);
    EXPECT_EQ(Paintbrush_shape, SHAPE_POINT);
    Move_to(30, 10);
    Move_to(20, 15);
    EXPECT_EQ(Depth(), 5);
    // Only the screen shows the band, and the abandoned end is gone from it.
    EXPECT_EQ(Layer_pixels(), before.pixels);
    EXPECT_EQ(Screen(20, 15), 15);
    EXPECT_EQ(Screen(30, 10), BACKGROUND);
    Release(1);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    EXPECT_EQ(Pixel(10, 10), 15);
    EXPECT_EQ(Pixel(20, 15), 15);
    EXPECT_EQ(Points_of(15).size(), 11u);
    EXPECT_EQ(Pixel(30, 10), BACKGROUND);
    Expect_one_undo_step(before);
}

TEST_F(Lines_test, LineEndsAtTheShiftSnappedPoint) {
    Start_operation(OP_LINE);
    Press_at(2, 50, 50);
    SDL_SetModState(KMOD_LSHIFT);
    Move_to(60, 53);
    Release(2);
    SDL_SetModState(KMOD_NONE);
    short bx = 60, by = 53;
    Snap_line_to_angle(50, 50, bx, by);
    EXPECT_EQ(bx, 61);
    EXPECT_EQ(by, 55);
    EXPECT_EQ(Pixel(61, 55), 7);
    EXPECT_EQ(Pixel(60, 53), BACKGROUND);
    EXPECT_EQ(Pixel(50, 50), 7);
}

TEST_F(Lines_test, LineWhoseEndIsItsStartStampsOnce) {
    Start_operation(OP_LINE);
    Count_stamps();
    Undo_mark before;
    Press_at(1, 40, 40);
    Move_to(45, 42);
    Move_to(40, 40);
    Release(1);
    EXPECT_EQ(Points_of(BACKGROUND + 1), (Points{{40, 40}}));
    Expect_one_undo_step(before);
}

TEST_F(Lines_test, KnottedChainIsOneUndoStepWithEveryPointStampedOnce) {
    Start_operation(OP_KNOTTED_LINES);
    Count_stamps();
    Undo_mark before;
    Press_at(1, 10, 20); // point 1
    EXPECT_EQ(Depth(), 6);
    Move_to(20, 20); // point 2
    EXPECT_EQ(Depth(), 6);
    EXPECT_EQ(Layer_pixels(), before.pixels);
    Release(1);
    EXPECT_EQ(Depth(), 7);
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 11u); // segment 1-2, point 1 stamped once
    EXPECT_EQ(Paintbrush_shape, SHAPE_POINT);
    Move_to(25, 30); // point 3: the band follows from point 2
    EXPECT_EQ(Depth(), 7);
    EXPECT_EQ(Screen(25, 30), 15);
    Press(1);
    EXPECT_EQ(Depth(), 6);
    Move_to(20, 30); // point 4
    Release(1);
    EXPECT_EQ(Depth(), 7);
    // Segment 2-4 added its 10 points without stamping point 2 again; point 3 was never drawn.
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 21u);
    EXPECT_EQ(Points_of(BACKGROUND + 2).size(), 0u);
    EXPECT_EQ(Pixel(20, 30), BACKGROUND + 1);
    EXPECT_EQ(Pixel(25, 30), BACKGROUND);
    // The other button ends the chain and draws nothing more.
    Move_to(40, 40);
    const std::vector<byte> drawn = Layer_pixels();
    harness::Push_mouse_button(SDL_BUTTON_RIGHT, true, 40, 40);
    harness::Push_mouse_button(SDL_BUTTON_RIGHT, false, 40, 40);
    Main_handler_pass();
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    EXPECT_EQ(Layer_pixels(), drawn);
    EXPECT_EQ(Screen(40, 40), BACKGROUND); // the band is gone
    Expect_one_undo_step(before);
}

struct Concentric_test : Lines_test {
    void SetUp() override {
        Lines_test::SetUp();
        Start_operation(OP_CONCENTRIC_LINES);
        Count_stamps();
    }
    // The centre placed at (50, 50) with the left button, released.
    void Place_centre() {
        Press_at(1, 45, 45);
        EXPECT_EQ(Depth(), 3);
        Move_to(50, 50); // the centre follows while the button is held
        EXPECT_EQ(Depth(), 3);
        Release(1);
        EXPECT_EQ(Depth(), 7);
        EXPECT_EQ(Paintbrush_shape, SHAPE_POINT);
    }
    void End_with_right_click() {
        harness::Push_mouse_button(SDL_BUTTON_RIGHT, true, Mouse_x, Mouse_y);
        harness::Push_mouse_button(SDL_BUTTON_RIGHT, false, Mouse_x, Mouse_y);
        Main_handler_pass();
        EXPECT_EQ(Depth(), 0);
        EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    }
};

TEST_F(Concentric_test, HeldStillDrawsOnceAndEachMoveDrawsALineFromTheCentre) {
    Undo_mark before;
    Place_centre();
    Move_to(60, 50);
    EXPECT_EQ(Layer_pixels(), before.pixels);
    Press(1);
    EXPECT_EQ(Depth(), 7);
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 11u);
    for (int i = 0; i < 5; ++i)
        Idle_pass();
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 11u) << "held still: no second line";
    Move_to(50, 60); // one more line per pass while held, the centre stamped again
    EXPECT_EQ(Pixel(50, 50), BACKGROUND + 2);
    EXPECT_EQ(Pixel(50, 60), BACKGROUND + 1);
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 20u);
    Release(1);
    EXPECT_EQ(Depth(), 7);
    End_with_right_click();
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 20u);
    Expect_one_undo_step(before);
}

// Pressing the drawing button without having moved draws nothing, yet the tool keeps its state and the
// stroke still ends as one undo step.
TEST_F(Concentric_test, PressWithoutMovingKeepsTheStroke) {
    Undo_mark before;
    Place_centre();
    Press(1);
    EXPECT_EQ(Depth(), 7);
    Idle_pass();
    EXPECT_EQ(Depth(), 7);
    Release(1);
    EXPECT_EQ(Depth(), 7);
    EXPECT_EQ(Layer_pixels(), before.pixels);
    Move_to(56, 50);
    Press(1);
    Release(1);
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 7u);
    End_with_right_click();
    Expect_one_undo_step(before);
}

} // namespace
} // namespace tool_tests
