/*
 * Drives the spray settings window through its real controls and checks the program's spray
 * variables afterwards. Each test first queues its clicks, keys and checks, then opens the window
 * with a right click on the spray button, which works through the queue until OK, Cancel or Escape
 * closes it. Steps must therefore be queued before Run_button, and each queue has to end by
 * closing the window. The flow table has one entry per colour, where 0 means that the colour does
 * not spray.
 */
#include <algorithm>

#include "drawing/spray.h"
#include "menu_windows_fixture.h"
#include "menus/menu_windows.h"
#include "support/window_layout.h"

namespace menus_tests {
namespace {

// Mouse buttons as the click helpers and Run_button take them.
constexpr int LEFT = 1, RIGHT = 2;
// Window points of the controls.
constexpr int GRID_X = 7, GRID_Y = 56;
constexpr int CANCEL_X = 130, OK_X = 190, BOTTOM_Y = 154;
constexpr int SIZE_X = 60, SIZE_Y = 20, MODE_X = 160, MODE_Y = 46;
constexpr int FLOW_BUTTONS_X = 206, PLUS_Y = 62, MINUS_Y = 80, DOUBLE_Y = 98, HALVE_Y = 116;
constexpr int CLEAR_X = 30;

class Spray_menu_test : public Menu_windows_test {
  protected:
    // Each test starts from the same values, in mono mode and with no colour spraying, so the
    // expected results below can be fixed numbers.
    void SetUp() override {
        Menu_windows_test::SetUp();
        Spray_size = 31;
        Spray_mono = 1;
        Spray_mono_flow = 10;
        Spray_delay = 0;
        Spray_init_flow = 10;
        Spray_multi_flow.fill(0);
    }
    // Clicks the cell of a colour in the window's grid. A left click makes the colour spray and a
    // right click sets its flow to 0; either way it becomes the selected one.
    static void Pick(int colour, int click) {
        Then_click(Grid_x(GRID_X, colour), Grid_y(GRID_Y, colour), click);
    }
};

TEST_F(Spray_menu_test, OkKeepsTheValuesAndCancelGivesEveryOneBack) {
    // The same steps run twice and only the closing button differs, so a value that Cancel forgets
    // to restore shows up against the OK pass.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Spray_multi_flow[200] = 7;
        Then_click(SIZE_X, SIZE_Y, RIGHT); // a right click starts with an empty field
        Then_type("50\r");
        Then_click(MODE_X, MODE_Y);
        Pick(20, LEFT);  // flow 0: takes the Init value
        Pick(200, LEFT); // already spraying: keeps its flow
        // Raises both spraying colours, not just the selected 200: 20 goes from 10 to 11 and 200
        // from 7 to 8.
        Then_click(FLOW_BUTTONS_X, PLUS_Y);
        Pick(30, LEFT);
        Pick(30, RIGHT); // back to 0
        Then_click(ok ? OK_X : CANCEL_X, BOTTOM_Y);
        ASSERT_TRUE(Run_button(BUTTON_SPRAY, RIGHT));
        if (ok) {
            EXPECT_EQ(Spray_size, 50);
            EXPECT_EQ(Spray_mono, 0);
            EXPECT_EQ(Spray_multi_flow[20], 11);
            EXPECT_EQ(Spray_multi_flow[200], 8);
            EXPECT_EQ(Spray_multi_flow[30], 0);
        } else {
            EXPECT_EQ(Spray_size, 31);
            EXPECT_EQ(Spray_mono, 1);
            EXPECT_EQ(Spray_multi_flow[20], 0);
            EXPECT_EQ(Spray_multi_flow[200], 7);
        }
        EXPECT_EQ(Current_operation, OP_SPRAY) << "the right click chooses the spray either way";
        EXPECT_EQ(Pressed_tool(), BUTTON_SPRAY);
        // Start again from the same state.
        Spray_size = 31;
        Spray_mono = 1;
        Spray_multi_flow.fill(0);
    }
}

TEST_F(Spray_menu_test, EscapeCancels) {
    Then_click(SIZE_X, SIZE_Y, RIGHT); // a right click starts with an empty field
    // The return ends the typing in the field, so the Escape that follows reaches the window.
    Then_type("7\r");
    Then_key(SDLK_ESCAPE);
    ASSERT_TRUE(Run_button(BUTTON_SPRAY, RIGHT));
    EXPECT_EQ(Spray_size, 31);
}

TEST_F(Spray_menu_test, FieldsKeepTheirRanges) {
    struct Field_case {
        int x, y;
        const char *typed;
        int expected_size, expected_delay, expected_mono_flow, expected_init;
    };
    // The size is held within 1 to 256, the mono flow is at least 1 and the Init flow at most 49;
    // a delay of 99 is accepted as typed.
    const Field_case cases[] = {
        {SIZE_X, SIZE_Y, "999\r", 256, 0, 10, 10}, {SIZE_X, SIZE_Y, "0\r", 1, 0, 10, 10},
        {60, 34, "99\r", 31, 99, 10, 10},          {188, 20, "0\r", 31, 0, 1, 10},
        {188, 34, "80\r", 31, 0, 10, 49},
    };
    for (const Field_case &c : cases) {
        SCOPED_TRACE(c.typed);
        // OK keeps what was typed, so the values are set again before each case.
        Spray_size = 31;
        Spray_delay = 0;
        Spray_mono_flow = 10;
        Spray_init_flow = 10;
        Then_click(c.x, c.y, RIGHT);
        Then_type(c.typed);
        Then_click(OK_X, BOTTOM_Y);
        ASSERT_TRUE(Run_button(BUTTON_SPRAY, RIGHT));
        EXPECT_EQ(Spray_size, c.expected_size);
        EXPECT_EQ(Spray_delay, c.expected_delay);
        EXPECT_EQ(Spray_mono_flow, c.expected_mono_flow);
        EXPECT_EQ(Spray_init_flow, c.expected_init);
    }
}

TEST_F(Spray_menu_test, FlowButtonsChangeOnlySprayingColoursWithin1To49) {
    struct Flow_case {
        int y;
        int from, to;
    };
    // Doubling 30 gives 60, held at 49. Halving 9 drops the remainder and gives 4, and halving 1
    // stays at 1, so these buttons do not stop a colour from spraying.
    const Flow_case cases[] = {
        {PLUS_Y, 49, 49},   {PLUS_Y, 3, 4},    {MINUS_Y, 1, 1}, {MINUS_Y, 9, 8},
        {DOUBLE_Y, 30, 49}, {DOUBLE_Y, 5, 10}, {HALVE_Y, 1, 1}, {HALVE_Y, 9, 4},
    };
    for (const Flow_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " from " << c.from);
        Spray_multi_flow.fill(0);
        Spray_multi_flow[100] = static_cast<byte>(c.from);
        Then_click(FLOW_BUTTONS_X, c.y);
        Then_click(OK_X, BOTTOM_Y);
        ASSERT_TRUE(Run_button(BUTTON_SPRAY, RIGHT));
        EXPECT_EQ(Spray_multi_flow[100], c.to);
        // The 255 other colours had no flow and must not gain one.
        EXPECT_EQ(std::count(Spray_multi_flow.begin(), Spray_multi_flow.end(), 0), 255);
    }
}

TEST_F(Spray_menu_test, TheSliderSetsTheSelectedFlowUpsideDownAndClearEmptiesAll) {
    // Gives Clear a colour to empty besides the selected one.
    Spray_multi_flow[3] = 5;
    Pick(40, RIGHT); // selected, flow 0
    // The top of the track is the largest flow.
    Then_click(183, GRID_Y + 12);
    Then_click(OK_X, BOTTOM_Y);
    ASSERT_TRUE(Run_button(BUTTON_SPRAY, RIGHT));
    EXPECT_EQ(Spray_multi_flow[40], 49);

    // The window is opened a second time, with the flows that the first OK kept.
    Then_click(CLEAR_X, BOTTOM_Y);
    Then_click(OK_X, BOTTOM_Y);
    ASSERT_TRUE(Run_button(BUTTON_SPRAY, RIGHT));
    EXPECT_EQ(std::count(Spray_multi_flow.begin(), Spray_multi_flow.end(), 0), 256);
}

TEST_F(Spray_menu_test, ControlsAndTextsKeepApartInBothModes) {
    // Must exist before the window opens in order to record what is drawn there.
    harness::Window_layout_recorder recorder;
    // A flow of two digits takes the most room in print.
    Spray_multi_flow[Fore_color] = 49;
    // Queued as a step, so it looks at the window while it is still open, before the mode changes.
    Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
    Then_click(MODE_X, MODE_Y); // the other mode's label
    Pick(5, LEFT);              // the selected flow is printed again
    Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
    Then_key(SDLK_ESCAPE);
    ASSERT_TRUE(Run_button(BUTTON_SPRAY, RIGHT));
}

} // namespace
} // namespace menus_tests
