// The picture transform window in a real window: a right click on the Adjust button, "+90°" and a save
// give the picture PIL turns by 90°; then a 200 % resize saved gives twice the size. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "files/file_fixtures.h"
#include "support/e2e_pictures.h"
#include "support/e2e_session.h"

namespace {

namespace fs = std::filesystem;

using files_test::Python;

// Interface pixels are screen pixels with the smallest menus.
constexpr int MENU_HEIGHT = 54;            // tools, layers and status bars
constexpr int ADJUST_X = 8, ADJUST_Y = 26; // inside the Adjust button, from the top of the tools bar
constexpr int WINDOW_W = 215, WINDOW_H = 165;

TEST(Picture_transform_session, TurnThenResizeAndSave) {
    if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
        GTEST_SKIP() << missing;
    harness::Temp_dir work;
    const fs::path picture = work.path / "start.gif";
    const fs::path original = work.path / "original.png";
    // Every pixel of its row and column different, so a wrong turn shows.
    const std::string failed =
        harness::Write_pil_gif(picture, {.pixels = "(x * 3 + y * 5) % 220 + 20"}, original);
    if (!failed.empty()) GTEST_SKIP() << failed;

    harness::Session session;
    session.pause_ms = 60;
    ASSERT_TRUE(session.Start({"Menu_ratio = 0", "Opening_message = no"}, {picture.string()}))
        << session.Seen();
    auto xdo = [&](const std::vector<std::string> &args) { session.Xdo(args); };
    auto move = [&](int x, int y) { session.Move(x, y); };
    const harness::Rgb_image &shot = session.shot;
    auto wait_for = [&](const std::function<bool()> &seen) { return session.Wait_for(seen); };
    // The picture shown at the corner.
    const std::string first = std::string{char(20), char(235), char(10)};
    ASSERT_TRUE(wait_for([&] { return shot.At(0, 0) == first; })) << session.Seen();
    const int width = shot.width, height = shot.height;
    const int wx = (width - WINDOW_W) / 2, wy = (height - WINDOW_H) / 2;

    auto open_transform = [&] {
        const std::string before = shot.rgb;
        move(ADJUST_X, height - MENU_HEIGHT + ADJUST_Y);
        xdo({"click", "3"});
        return wait_for([&] { return shot.rgb != before; });
    };
    auto click_in_window = [&](int x, int y, const char *button = "1") {
        move(wx + x, wy + y);
        xdo({"click", button});
    };
    // Saves over the file, answering the question once it shows.
    auto save = [&] {
        const std::string editing = shot.rgb;
        const std::string old_file = harness::Read_file(picture);
        xdo({"key", "shift+F2"});
        if (!wait_for([&] { return shot.rgb != editing; })) return false;
        xdo({"key", "y"});
        return harness::Wait_until(10000, [&] { return harness::Read_file(picture) != old_file; });
    };
    auto report = [&](const std::string &check) {
        return Python("from PIL import Image\n"
                      "now = Image.open('" +
                      picture.string() + "').convert('RGB')\nwas = Image.open('" + original.string() +
                      "')\n" + check);
    };

    ASSERT_TRUE(open_transform()) << "the window opens\n" << session.Seen();
    const std::string in_window = shot.rgb;
    click_in_window(125, 132); // "+90°"
    ASSERT_TRUE(wait_for([&] { return shot.rgb != in_window; })) << session.Seen();
    ASSERT_TRUE(save()) << "the turned picture is written\n" << session.Seen();
    EXPECT_EQ(report("print(now.size, list(now.getdata()) == list(was.rotate(90, expand=True).getdata()))\n"),
              "(48, 64) True\n");

    ASSERT_TRUE(open_transform()) << session.Seen();
    // The unit list: Percent is its second row; then 200 in New X, the lock giving New Y the same.
    // Each step done once the window shows it.
    auto changes = [&](const std::function<void()> &act) {
        wait_for([] { return true; });
        const std::string before = shot.rgb;
        act();
        return wait_for([&] { return shot.rgb != before; });
    };
    ASSERT_TRUE(changes([&] {
        move(wx + 150, wy + 55);
        xdo({"mousedown", "1"});
        move(wx + 150, wy + 50 + 11 + 8 + 5);
        xdo({"mouseup", "1"});
    })) << "the unit list\n"
        << session.Seen();
    // A right click starts the field empty.
    ASSERT_TRUE(changes([&] { click_in_window(60, 48, "3"); })) << "the field\n" << session.Seen();
    ASSERT_TRUE(changes([&] { xdo({"key", "2", "0", "0", "Return"}); })) << "typed\n" << session.Seen();
    ASSERT_TRUE(changes([&] { click_in_window(110, 93); })) << "RESIZE\n" << session.Seen();
    ASSERT_TRUE(save()) << "the resized picture is written\n" << session.Seen();
    EXPECT_EQ(report("turned = was.rotate(90, expand=True)\n"
                     "print(now.size, now.getpixel((0, 0)) == turned.getpixel((0, 0)),"
                     " now.getpixel((95, 127)) == turned.getpixel((47, 63)))\n"),
              "(96, 128) True True\n");

    xdo({"key", "q"});
    EXPECT_EQ(session.run->Wait(10000), 0) << session.run->Output();
    EXPECT_EQ(session.failures, "") << "xdotool could not drive the window";
}

} // namespace
