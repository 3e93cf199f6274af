// The real binary in a real X window: its title, the black picture area above the grey menu bars.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/xvfb.h"

namespace {

TEST(Real_window, ShowsThePictureAboveTheMenu) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    harness::Xvfb_display display;
    ASSERT_TRUE(display.ok()) << display.error;
    harness::Runnable_tree tree;
    ASSERT_TRUE(tree.Write_settings({"Opening_message = no"})); // it would cover the first screen
    harness::Background_run run(tree.binary, {}, display);
    const std::string window = harness::Wait_for_window(display, "Tessel");
    ASSERT_FALSE(window.empty()) << harness::What_was_seen(display, {}, run);
    // The new picture is colour 0 of the skin's palette (black); the status bar is the light grey.
    const std::string black(3, '\0');
    auto light = [](const std::string &rgb) {
        return rgb.size() == 3 && static_cast<unsigned char>(rgb[2]) > 0x80;
    };
    harness::Rgb_image shot;
    harness::Wait_until(10000, [&] {
        return harness::Window_image(display, window, shot) && shot.At(320, 100) == black &&
               light(shot.At(200, 474));
    });
    EXPECT_EQ(shot.At(320, 100), black) << harness::What_was_seen(display, window, run);
    EXPECT_TRUE(light(shot.At(200, 474))) << harness::What_was_seen(display, window, run);
}

} // namespace
