// The real binary in a real X window: its title, the black picture area above the grey menu bars.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/xvfb.h"

namespace {

TEST(Real_window, ShowsThePictureAboveTheMenu) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    harness::Xvfb_display display;
    ASSERT_TRUE(display.ok());
    harness::Runnable_tree tree;
    harness::Background_run run(tree.binary, {}, display);
    const std::string window = harness::Wait_for_window(display, "Tessel");
    ASSERT_FALSE(window.empty()) << run.Output();
    harness::Sleep_ms(500); // the first frame
    const harness::fs::path shot = tree.root / "shot.png";
    ASSERT_TRUE(harness::Screenshot(display, window, shot));
    // The new picture is colour 0 of the skin's palette (black); the status bar is the light grey.
    EXPECT_EQ(harness::Screenshot_pixel(shot, 320, 100), 0x000000);
    const long status_bar = harness::Screenshot_pixel(shot, 200, 474);
    ASSERT_GE(status_bar, 0);
    EXPECT_GT(status_bar & 0xFF, 0x80) << std::hex << status_bar;
}

} // namespace
