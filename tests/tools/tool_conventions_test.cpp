/*
 * Checks the coordinate text that a line stroke puts in the status line, and the drag step that
 * moves a stroke's second point. The first two tests send pointer events through the main loop,
 * with relative and then absolute coordinates. The last fills the operation stack by hand and
 * calls the drag step directly.
 */
#include "tool_fixture.h"

namespace tool_tests {
namespace {

struct Status_text_test : Tool_test {};

// Relative coordinates: zeros when the shape starts, back to the absolute line when it ends.
TEST_F(Status_text_test, LineShowsRelativeCoordinatesFromItsStart) {
    Start_operation(OP_LINE);
    Press_at(1, 40, 40);
    EXPECT_TRUE(Status_shows("X:\261   0   Y:\261   0", 0));
    Move_to(37, 45);
    EXPECT_TRUE(Status_shows("X:-   3   Y:+   5", 0));
    Release(1);
    // The absolute text is two characters shorter than the relative one, so the trailing blanks
    // prove that no end of the old text remains.
    EXPECT_TRUE(Status_shows("X:  37   Y:  45         ", 0));
}

TEST_F(Status_text_test, AbsoluteSettingKeepsTheCoordinateLine) {
    Settings.Coordinates = 0;
    Start_operation(OP_LINE);
    const std::vector<byte> status = Screen_rows(Status_line_y, 8);
    Press_at(1, 40, 40);
    EXPECT_EQ(Screen_rows(Status_line_y, 8), status) << "no start text";
    Move_to(37, 45);
    Release(1);
    EXPECT_TRUE(Status_shows("  37", 2));
    EXPECT_TRUE(Status_shows("  45", 11));
}

// The drag step keeps what lies under its two points and redraws only when the pointer moved.
TEST_F(Tool_test, TheSecondPointFollowsThePointerAndTheColourUnderItStays) {
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "still");
        Operation_stack_size = 0;
        Push_operation_value(7); // the stroke's colour
        Push_point({3, 4});
        Push_point({10, 11});
        Picture_x = moved ? 20 : 10;
        Picture_y = moved ? 21 : 11;
        Display_cursor();
        int redraws = 0;
        Drag_second_point_in_colour([&](Tool_point s, Tool_point e, Tool_point p, byte c) {
            ++redraws;
            EXPECT_FALSE(Cursor_shown());
            EXPECT_EQ(s, (Tool_point{3, 4}));
            EXPECT_EQ(e, (Tool_point{10, 11}));
            EXPECT_EQ(p, (Tool_point{20, 21}));
            EXPECT_EQ(c, 7);
        });
        EXPECT_EQ(redraws, moved ? 1 : 0);
        EXPECT_TRUE(Cursor_shown());
        // Points come off in reverse order, the second one first. It equals the pointer in both
        // runs, as the still run puts the pointer on the old point (10, 11).
        EXPECT_EQ(Pop_point(), (Tool_point{Picture_x, Picture_y}));
        EXPECT_EQ(Pop_point(), (Tool_point{3, 4}));
        EXPECT_EQ(Pop_operation_value(), 7);
        EXPECT_EQ(Operation_stack_size, 0);
        Hide_cursor();
    }
}

} // namespace
} // namespace tool_tests
