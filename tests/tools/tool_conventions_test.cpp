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

} // namespace
} // namespace tool_tests
