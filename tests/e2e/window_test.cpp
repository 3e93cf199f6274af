// The real binary in a real X window: its title, the black picture area above the grey menu bars.
#include <gtest/gtest.h>

#include "support/e2e_session.h"

namespace {

TEST(Real_window, ShowsThePictureAboveTheMenu) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    harness::Session session;
    ASSERT_TRUE(session.Start({"Opening_message = no"})) << session.Seen(); // it would cover the first screen
    // The new picture is colour 0 of the skin's palette (black); the status bar is the light grey.
    const std::string black(3, '\0');
    auto light = [](const std::string &rgb) {
        return rgb.size() == 3 && static_cast<unsigned char>(rgb[2]) > 0x80;
    };
    const harness::Rgb_image &shot = session.shot;
    session.Wait_for([&] { return shot.At(320, 100) == black && light(shot.At(200, 474)); });
    EXPECT_EQ(shot.At(320, 100), black) << session.Seen();
    EXPECT_TRUE(light(shot.At(200, 474))) << session.Seen();
}

} // namespace
