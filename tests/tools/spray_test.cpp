#include "tool_fixture.h"

namespace tool_tests {
namespace {

// A spray of diameter 1 with one stamp per burst: each burst adds one stamp at the pointer.
struct Spray_test : Tool_test {
    void SetUp() override {
        Tool_test::SetUp();
        Start_operation(OP_SPRAY);
        Spray_size = 1;
        Spray_mono = 1;
        Spray_mono_flow = 1;
        Count_stamps();
    }
};

TEST_F(Spray_test, KeepsSprayingWhileTheButtonIsHeldStill) {
    struct Case {
        int button;
        byte delay;
        int idle_passes;
        int bursts; // after the first one
        int step;   // added by one stamp of that button
    };
    // Idle passes wake every 10 ms; with a 30 ms delay a burst is due once the deadline is behind.
    const Case cases[] = {{1, 0, 6, 6, 1}, {2, 0, 4, 4, 2}, {1, 3, 10, 3, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " delay " << int(c.delay));
        Spray_delay = c.delay;
        Fake_now = 1000;
        Undo_mark before;
        Press_at(c.button, 30, 30);
        EXPECT_EQ(Depth(), 2);
        EXPECT_EQ(Pixel(30, 30), BACKGROUND + c.step);
        for (int i = 0; i < c.idle_passes; ++i)
            Idle_pass();
        EXPECT_EQ(Depth(), 2);
        EXPECT_EQ(Pixel(30, 30), BACKGROUND + c.step * (1 + c.bursts));
        Release(c.button);
        EXPECT_EQ(Depth(), 0);
        Expect_one_undo_step(before);
    }
}

TEST_F(Spray_test, BurstsFollowThePointer) {
    Press_at(1, 30, 40);
    Move_to(35, 40);
    Move_to(40, 40);
    Release(1);
    EXPECT_EQ(Pixel(30, 40), BACKGROUND + 1);
    EXPECT_EQ(Pixel(35, 40), BACKGROUND + 1);
    EXPECT_EQ(Pixel(40, 40), BACKGROUND + 1);
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 3u);
}

} // namespace
} // namespace tool_tests
