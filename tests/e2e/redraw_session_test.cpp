// A session under a real X display that sprays, hovers the menu buttons, closes windows with Escape
// and jumps between pages of different sizes: what the window shows must then equal a redraw of the
// same state, which two jumps to the spare page and back draw. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <string>

#include "support/e2e_pictures.h"
#include "support/e2e_session.h"

namespace {

namespace fs = std::filesystem;

std::string Make_gif(const fs::path &path, int width, int height, int base) {
    return harness::Write_pil_gif(path, {.width = width,
                                         .height = height,
                                         .palette = "(i, 255 - i, (i * 7) % 256)",
                                         .pixels = "(x + y) % 100 + " + std::to_string(base)});
}

TEST(Redraw_session, SprayHoverEscapeAndPageJumpsLeaveTheScreenAsARedrawWouldDrawIt) {
    if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
        GTEST_SKIP() << missing;
    harness::Temp_dir work;
    const fs::path small = work.path / "small.gif", large = work.path / "large.gif";
    for (const std::string &failed : {Make_gif(small, 60, 40, 20), Make_gif(large, 300, 220, 120)})
        if (!failed.empty()) GTEST_SKIP() << failed;

    harness::Session session;
    session.pause_ms = 60;
    ASSERT_TRUE(session.Start({"Merge_movement = 0"}, {small.string(), large.string()})) << session.Seen();
    auto xdo = [&](const std::vector<std::string> &args) { session.Xdo(args); };
    auto move = [&](int x, int y) { session.Move(x, y); };
    const harness::Rgb_image &shot = session.shot;
    ASSERT_TRUE(session.Wait_for([] { return true; })) << session.Seen();
    const int width = shot.width, height = shot.height;

    auto spray_at = [&](int x, int y) {
        xdo({"key", "a"});
        move(x, y);
        xdo({"mousedown", "1"});
        for (int step = 1; step <= 6; ++step)
            move(x + 2 * step, y + step);
        xdo({"mouseup", "1"});
    };
    // Over the status bar and the tools bar, from the picture, with longer and shorter hints.
    auto hover_menu = [&] {
        move(20, 20);
        for (int x = 10; x < width && x < 500; x += 37)
            move(x, height - 24);
        for (int x = 10; x < width && x < 500; x += 53)
            move(x, height - 4);
    };
    auto escape_windows = [&] {
        for (const char *key : {"shift+a", "F4", "shift+m"}) {
            move(width / 2, height - 24);
            // The window (when the key opens one) shown before it is closed.
            session.Wait_for([] { return true; });
            const std::string before = shot.rgb;
            xdo({"key", key});
            session.Wait_for([&] { return shot.rgb != before; }, 2000);
            xdo({"key", "Escape"});
        }
    };

    spray_at(30, 20);
    hover_menu();
    escape_windows();
    xdo({"key", "Tab"}); // to the large page
    spray_at(250, 150);
    hover_menu();
    xdo({"key", "Tab"});
    spray_at(40, 30);
    escape_windows();
    move(20, 20);

    // The pointer leaves the window (the cursor with it); then two jumps draw the same state anew.
    xdo({"mousemove", std::to_string(width + 200), std::to_string(height + 200)});
    ASSERT_TRUE(session.Wait_for([] { return true; })) << session.Seen();
    const harness::Rgb_image shown = shot;
    // Each jump waited for, so that the picture compared is the one drawn after both.
    xdo({"key", "Tab"});
    ASSERT_TRUE(session.Wait_for([&] { return shot.rgb != shown.rgb; })) << "the large page\n"
                                                                         << session.Seen();
    const std::string on_large = shot.rgb;
    xdo({"key", "Tab"});
    ASSERT_TRUE(session.Wait_for([&] { return shot.rgb != on_large; })) << "the small page\n"
                                                                        << session.Seen();
    const harness::Rgb_image redrawn = shot;
    ASSERT_EQ(shown.width, redrawn.width);
    int differ = 0, first = -1;
    for (std::size_t i = 0; i < shown.rgb.size(); i += 3)
        if (shown.rgb.compare(i, 3, redrawn.rgb, i, 3) != 0) {
            if (first < 0) first = static_cast<int>(i / 3);
            ++differ;
        }
    EXPECT_EQ(differ, 0) << "first at (" << first % shown.width << ", " << first / shown.width << ")\n"
                         << session.Seen();
    EXPECT_EQ(session.failures, "") << "xdotool could not drive the window";
}

} // namespace
