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
    // The opening message would cover the first screen.
    std::string settings = harness::Read_file(tree.data() / "tessdef.ini");
    const auto opening = settings.find("Opening_message = yes");
    ASSERT_NE(opening, std::string::npos);
    settings.replace(opening, 21, "Opening_message = no");
    harness::Write_file(tree.root / "tess.ini", settings);
    harness::Background_run run(tree.binary, {}, display);
    const std::string window = harness::Wait_for_window(display, "Tessel");
    ASSERT_FALSE(window.empty()) << run.Output();
    harness::Sleep_ms(500); // the first frame
    harness::Rgb_image shot;
    ASSERT_TRUE(harness::Window_image(display, window, shot));
    // The new picture is colour 0 of the skin's palette (black); the status bar is the light grey.
    EXPECT_EQ(shot.At(320, 100), std::string(3, '\0'));
    const std::string status_bar = shot.At(200, 474);
    ASSERT_EQ(status_bar.size(), 3u);
    EXPECT_GT(static_cast<unsigned char>(status_bar[2]), 0x80);
}

} // namespace
