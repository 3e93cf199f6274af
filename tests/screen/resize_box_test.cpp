/*
 * Checks what happens when a window size below the ratio's minimum keeps being forced on the
 * program. A case presets Resize_count, queues a step in later and calls Init_mode_video once. If
 * the message box opens, the step runs while the box waits for input, records what it shows and
 * closes it with Return. The ratio and screen size left behind are then compared with the case.
 */
#include <gtest/gtest.h>

#include <string>

#include "../engine/window_fixture.h"
#include "engine/mode_change.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"
#include "support/case_names.h"

namespace {

using harness::PrintTo;

using namespace window_fixture;

struct Forced_resize {
    const char *name;
    int resize_count, ratio;
    int width, height; // the size the window manager forces
    bool box;          // the message box is shown and the ratio drops to 0
    int screen_w, screen_h;
};

class Forced_resizes : public Window_test, public ::testing::WithParamInterface<Forced_resize> {
  protected:
    void SetUp() override {
        Window_test::SetUp();
        ASSERT_TRUE(Init_pages(40, 30));
        Build_video_modes();
        Current_mode_index = 0;
        Use_screen(GetParam().ratio, 1, 1);
        Video_modes[0].width = 640;
        Video_modes[0].height = 400;
    }
    void TearDown() override {
        Resize_count = 0;
        Free_pages();
        Window_test::TearDown();
        Pixel_ratio = 0;
        Pixel_width = Pixel_height = 1;
    }
};

TEST_P(Forced_resizes, TheTwentyFirstInARowDropsTheRatioWithAMessage) {
    const Forced_resize &c = GetParam();
    Resize_count = c.resize_count;
    bool shown = false;
    std::string first_line;
    word width = 0;
    // Queued before the call because Init_mode_video returns only after the box has been answered.
    later.push_back([&] {
        shown = Window_depth == 1;
        width = Window_width;
        for (int i = 0; i < 35; ++i)
            first_line += static_cast<char>(Char_at(10 + 8 * i, 20, BLACK));
        Type(SDLK_RETURN, 13);
    });
    // Without the box nothing waits for events: the pushed step stays unused.
    ASSERT_EQ(Init_mode_video(c.width, c.height, 0, c.ratio), 0);
    EXPECT_EQ(shown, c.box);
    if (c.box) {
        EXPECT_EQ(width, 300);
        EXPECT_EQ(first_line, "Your WM is forcing Tessel to resize");
    }
    EXPECT_EQ(Window_depth, 0);
    EXPECT_EQ(Pixel_ratio, c.box ? 0 : c.ratio);
    EXPECT_EQ(Screen_width, c.screen_w);
    EXPECT_EQ(Screen_height, c.screen_h);
}

// Ratio 3 has 2 x 2 pixels and needs 640 x 400. At count 20, 500 x 300 is raised to that and gives
// a 320 x 200 screen; at 21 the ratio falls to 0, where 500 x 300 is large enough to stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, Forced_resizes,
    ::testing::Values(Forced_resize{"twenty_first_with_double_pixels", 21, 3, 500, 300, true, 500, 300},
                      Forced_resize{"twentieth_raises_the_size", 20, 3, 500, 300, false, 320, 200},
                      Forced_resize{"simple_ratio_only_raises", 21, 0, 300, 150, false, 320, 200},
                      Forced_resize{"large_enough_is_no_forcing", 30, 3, 700, 420, false, 350, 210}),
    harness::Case_name());

} // namespace
