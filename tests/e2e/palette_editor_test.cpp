// The palette editor in a real window, opened by a double click on the fore colour in the menu palette:
// a range spread and kept with OK reaches the saved GIF's palette; "X-Inv." then Cancel leaves the
// saved file byte for byte as it was. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/file_fixtures.h"
#include "support/harness.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;

using files_test::Python;

constexpr int MENU_HEIGHT = 54; // tools, layers and status bars with the smallest menus
constexpr int EDITOR_W = 299, EDITOR_H = 188;
constexpr int PICKED = 50; // the colour double-clicked in the menu palette
// Places in the editor window.
constexpr int SPREAD_X = 30, SPREAD_Y = 38, X_INVERT_X = 30, X_INVERT_Y = 68;
constexpr int CANCEL_X = 80, OK_X = 140, BUTTONS_Y = 175;

int Grid_x(int colour) {
    return 5 + 10 * (colour / 16) + 7;
}
int Grid_y(int colour) {
    return 79 + 5 * (colour % 16) + 5;
}

// One run of the editor on a GIF whose palette is (i, 255 - i, i * i mod 256).
class Palette_editor_session : public ::testing::Test {
  protected:
    harness::Temp_dir work;
    fs::path picture = work.path / "start.gif";
    std::string failures;
    std::unique_ptr<harness::Xvfb_display> display;
    std::unique_ptr<harness::Runnable_tree> tree;
    std::unique_ptr<harness::Background_run> run;
    std::string window;
    harness::Rgb_image shot;
    int wx = 0, wy = 0;

    void SetUp() override {
        if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
        if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 with PIL missing";
        const std::string made =
            Python("from PIL import Image\n"
                   "im = Image.new('P', (64, 48))\n"
                   "im.putpalette([v for i in range(256) for v in (i, 255 - i, i * i % 256)])\n"
                   "im.putdata([(x * 3 + y * 5) % 200 + 10 for y in range(48) for x in range(64)])\n"
                   "im.save('" +
                   picture.string() + "', optimize=False)\nprint('ok')\n");
        if (made.find("ok") == std::string::npos) GTEST_SKIP() << "PIL could not write the GIF: " << made;
        display = std::make_unique<harness::Xvfb_display>();
        ASSERT_TRUE(display->ok()) << display->error;
        tree = std::make_unique<harness::Runnable_tree>();
        ASSERT_TRUE(tree->Write_settings({"Menu_ratio = 0", "Opening_message = no"}));
        run = std::make_unique<harness::Background_run>(tree->binary,
                                                        std::vector<std::string>{picture.string()}, *display);
        window = harness::Wait_for_window(*display, "Tessel");
        ASSERT_FALSE(window.empty()) << harness::What_was_seen(*display, {}, *run);
        // The picture shown at the corner: colour 10.
        const std::string first{char(10), char(245), char(100)};
        ASSERT_TRUE(Wait_for([&] { return shot.At(0, 0) == first; })) << Seen();
        wx = (shot.width - EDITOR_W) / 2;
        wy = (shot.height - EDITOR_H) / 2;
    }

    void TearDown() override {
        if (!run) return;
        Xdo({"key", "q"});
        EXPECT_EQ(run->Wait(10000), 0) << run->Output();
        EXPECT_EQ(failures, "") << "xdotool could not drive the window";
    }

    std::string Seen() { return harness::What_was_seen(*display, window, *run); }
    bool Wait_for(const std::function<bool()> &seen) {
        return harness::Wait_for_program_image(*display, window, shot, seen);
    }
    void Xdo(const std::vector<std::string> &args) {
        int status = 0;
        const std::string said = harness::Xdotool(*display, args, &status);
        if (status != 0) failures += args[0] + ": " + said + "\n";
        harness::Sleep_ms(60);
    }
    void Move(int x, int y) { Xdo({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}); }
    bool Changed_after(const std::function<void()> &act) {
        const std::string before = shot.rgb;
        act();
        return Wait_for([&] { return shot.rgb != before; });
    }

    // The middle of the cell that shows the colour in the menu palette, found on the screen.
    bool Find_cell(int colour, int &x, int &y) {
        const std::string rgb{char(colour), char(255 - colour), char(colour * colour % 256)};
        int n = 0, sx = 0, sy = 0;
        for (int py = shot.height - MENU_HEIGHT; py < shot.height; ++py)
            for (int px = 0; px < shot.width; ++px)
                if (shot.At(px, py) == rgb) ++n, sx += px, sy += py;
        if (n == 0) return false;
        x = sx / n;
        y = sy / n;
        return true;
    }

    bool Open_editor() {
        int x, y;
        if (!Find_cell(PICKED, x, y)) return false;
        Move(x, y);
        return Changed_after([&] { Xdo({"click", "--repeat", "2", "--delay", "120", "1"}); });
    }
    bool Click_in_editor(int x, int y) {
        return Changed_after([&] {
            Move(wx + x, wy + y);
            Xdo({"click", "1"});
        });
    }
    void Drag_in_grid(int from, int to) {
        Move(wx + Grid_x(from), wy + Grid_y(from));
        Xdo({"mousedown", "1"});
        Move(wx + Grid_x((from + to) / 2), wy + Grid_y((from + to) / 2));
        Move(wx + Grid_x(to), wy + Grid_y(to));
        Xdo({"mouseup", "1"});
        harness::Sleep_ms(200);
    }
    // Saves over the file, answering the question once it shows; true once a new file is in place.
    bool Save() {
        const auto old_time = fs::last_write_time(picture);
        if (!Changed_after([&] { Xdo({"key", "shift+F2"}); })) return false;
        Xdo({"key", "y"});
        return harness::Wait_until(10000, [&] { return fs::last_write_time(picture) != old_time; });
    }
};

TEST_F(Palette_editor_session, SpreadThenOkReachesTheSavedPalette) {
    ASSERT_TRUE(Open_editor()) << "a double click on the fore colour opens the editor\n" << Seen();
    Drag_in_grid(60, 70);
    ASSERT_TRUE(Click_in_editor(SPREAD_X, SPREAD_Y)) << Seen();
    ASSERT_TRUE(Click_in_editor(OK_X, BUTTONS_Y)) << Seen();
    ASSERT_TRUE(Save()) << Seen();
    EXPECT_EQ(Python("from PIL import Image\n"
                     "pal = Image.open('" +
                     picture.string() +
                     "').getpalette()\n"
                     "want = [(i, 255 - i, i * i % 256) for i in range(256)]\n"
                     "a, b = 60, 70\n"
                     "def mix(i, k):\n"
                     "    q = (i - a) * (want[b][k] - want[a][k])\n"
                     "    return want[a][k] + (abs(q) // (b - a)) * (1 if q >= 0 else -1)\n"
                     "for i in range(a + 1, b):\n"
                     "    want[i] = tuple(mix(i, k) for k in range(3))\n"
                     "print([i for i in range(256) if tuple(pal[3 * i:3 * i + 3]) != want[i]])\n"),
              "[]\n");
}

TEST_F(Palette_editor_session, XInvertThenCancelLeavesTheSavedFileAsItWas) {
    ASSERT_TRUE(Save()) << Seen();
    const std::string saved = harness::Read_file(picture);
    ASSERT_TRUE(Open_editor()) << Seen();
    Drag_in_grid(20, 40);
    ASSERT_TRUE(Click_in_editor(X_INVERT_X, X_INVERT_Y)) << Seen();
    ASSERT_TRUE(Click_in_editor(CANCEL_X, BUTTONS_Y)) << Seen();
    ASSERT_TRUE(Save()) << Seen();
    EXPECT_TRUE(harness::Read_file(picture) == saved) << "the picture and its palette come back whole";
}

} // namespace
