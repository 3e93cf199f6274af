#include "tool_fixture.h"

namespace tool_tests {
namespace {

using Points = std::vector<std::pair<int, int>>;

struct Freehand_test : Tool_test {
    void SetUp() override {
        Tool_test::SetUp();
        Back_color = 7;
    }
};

TEST_F(Freehand_test, ContinuousStrokeFollowsThePointerAsOneUndoStep) {
    struct Case {
        int button;
        byte colour;
        const std::array<byte, 256> *shade_table;
    };
    for (const Case &c : {Case{1, 15, &Left_shade_table}, Case{2, 7, &Right_shade_table}}) {
        SCOPED_TRACE(c.button);
        Undo_mark before;
        Press_at(c.button, 10, 10);
        EXPECT_EQ(Depth(), 2);
        EXPECT_EQ(Active_shade_table, c.shade_table);
        EXPECT_EQ(Points_of(c.colour), (Points{{10, 10}}));
        Move_to(14, 10);
        Move_to(14, 12);
        EXPECT_EQ(Depth(), 2);
        Release(c.button);
        EXPECT_EQ(Depth(), 0);
        EXPECT_EQ(Points_of(c.colour),
                  (Points{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {14, 11}, {14, 12}}));
        Expect_one_undo_step(before);
    }
}

TEST_F(Freehand_test, ContinuousStrokeStampsEveryPointOnce) {
    Count_stamps();
    Undo_mark before;
    Press_at(1, 30, 30);
    for (int i = 0; i < 5; ++i)
        Idle_pass(); // held still: nothing more
    EXPECT_EQ(Pixel(30, 30), BACKGROUND + 1);
    Move_to(33, 30);
    Move_to(33, 30);
    Move_to(30, 33);
    Release(1);
    for (auto [x, y] : Points_of(BACKGROUND + 2))
        ADD_FAILURE() << "stamped twice at " << x << ", " << y;
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 7u); // 4 along the row, 3 back along the diagonal
    Expect_one_undo_step(before);
}

TEST_F(Freehand_test, ContinuousStrokeSeesEveryQueuedMotion) {
    // Three motions queued before one pass: the stroke turns at the corner instead of cutting it.
    Press_at(1, 40, 40);
    harness::Push_mouse_motion(44, 40);
    harness::Push_mouse_motion(44, 44);
    harness::Push_mouse_motion(40, 44);
    for (int i = 0; i < 3; ++i)
        Main_handler_pass();
    Release(1);
    EXPECT_EQ(Pixel(44, 40), 15);
    EXPECT_EQ(Pixel(44, 44), 15);
    EXPECT_EQ(Pixel(42, 42), BACKGROUND);
}

TEST_F(Freehand_test, DotByDotStampsOncePerClick) {
    Start_operation(OP_FREEHAND_DOT);
    Count_stamps();
    Undo_mark before;
    Press_at(1, 20, 20);
    EXPECT_EQ(Depth(), 1);
    Move_to(25, 20); // held and moved: no line, no stamp
    Idle_pass();
    EXPECT_EQ(Depth(), 1);
    Release(1);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Points_of(BACKGROUND + 1), (Points{{20, 20}}));
    EXPECT_EQ(Pixel(25, 20), BACKGROUND);
    Expect_one_undo_step(before);

    Undo_mark second;
    Click_at(2, 30, 20);
    EXPECT_EQ(Pixel(30, 20), BACKGROUND + 2);
    Expect_one_undo_step(second);
}

// Stamps with Spray_delay 5 (50 ms), the clock set before each pass with a move to a new column.
TEST_F(Freehand_test, DiscontinuousStampsWhenTheDeadlinePassedAndCatchesUp) {
    Start_operation(OP_FREEHAND_DISCONTINUOUS);
    Spray_delay = 5;
    Undo_mark before;
    Fake_now = 1000;
    Press_at(1, 10, 50); // stamps; next stamp after 1050
    EXPECT_EQ(Depth(), 2);
    struct Step {
        Uint32 now;
        bool stamped;
    };
    const Step steps[] = {
        {1030, false}, {1050, false}, {1051, true}, // deadline 1100
        {1090, false}, {1200, true},                // 1150: fallen behind
        {1201, true},                               // 1200
        {1202, true},                               // 1250: caught up
        {1203, false},
    };
    int x = 10;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.now);
        Fake_now = s.now;
        Move_to(++x, 50);
        EXPECT_EQ(Pixel(x, 50), s.stamped ? 15 : BACKGROUND);
    }
    // Held still past the deadline: only a move stamps.
    Fake_now = 1400;
    Idle_pass();
    EXPECT_EQ(Points_of(15).size(), 5u);
    EXPECT_EQ(Depth(), 2);
    Release(1);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Pixel(10, 50), 15);
    Expect_one_undo_step(before);
}

TEST_F(Freehand_test, DiscontinuousWithoutDelayStampsAtEveryMove) {
    Start_operation(OP_FREEHAND_DISCONTINUOUS);
    Spray_delay = 0;
    Fake_now = 2000; // the clock does not move: every pass is in the same millisecond
    Press_at(2, 10, 60);
    for (int x = 12; x <= 20; x += 2)
        Move_to(x, 60);
    Release(2);
    EXPECT_EQ(Points_of(7), (Points{{10, 60}, {12, 60}, {14, 60}, {16, 60}, {18, 60}, {20, 60}}));
}

TEST_F(Freehand_test, StrokeThatCannotBeBackedUpDrawsNothing) {
    Undo_mark before;
    harness::Push_mouse_motion(10, 10);
    harness::Push_mouse_button(SDL_BUTTON_LEFT, true, 10, 10);
    harness::Push_mouse_button(SDL_BUTTON_LEFT, false, 10, 10);
    std::string out = harness::Capture_stdout([] {
        Allocation_failure_scope scope(0);
        Main_handler_pass();
    });
    EXPECT_NE(out.find("Error number 0"), std::string::npos) << out;
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Mouse_buttons, 0); // the press was waited out, not retried at every pass
    EXPECT_EQ(Main_history.count, before.pages);
    EXPECT_EQ(Change_counter, before.changes);
    EXPECT_EQ(Layer_pixels(), before.pixels);
}

} // namespace
} // namespace tool_tests
