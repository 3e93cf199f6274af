// The drawing effects in a real window: Shade switched on through the Shade window that a right click
// in the effects window opens, then a stroke over a colour series and a save give the next colours of
// the series; a 2 x 2 sieve makes a filled rectangle a checkerboard. Skipped without Xvfb or PIL.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/file_fixtures.h"
#include "support/harness.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;

using files_test::Python;

// Interface pixels are screen pixels with the smallest menus.
constexpr int MENU_HEIGHT = 54;               // tools, layers and status bars
constexpr int EFFECTS_X = 131, EFFECTS_Y = 9; // inside button 27, from the top of the tools bar

// One program on a 64 x 48 picture of colour 20 (in the default shade series 16 .. 31), driven by
// xdotool. The GIF keeps its palette as given: an optimised one would renumber colour 20.
class Effects_session : public ::testing::Test {
  protected:
    harness::Temp_dir work;
    fs::path picture = work.path / "start.gif";
    std::unique_ptr<harness::Xvfb_display> display;
    std::unique_ptr<harness::Runnable_tree> tree;
    std::unique_ptr<harness::Background_run> run;
    std::string window, failures;
    harness::Rgb_image shot;
    int width = 0, height = 0;

    void SetUp() override {
        if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
        if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 with PIL missing";
        const std::string made =
            Python("from PIL import Image\n"
                   "im = Image.new('P', (64, 48), 20)\n"
                   "im.putpalette([v for i in range(256) for v in (i, 255 - i, i // 2)])\n"
                   "im.save('" +
                   picture.string() + "', optimize=False)\nprint('ok')\n");
        if (made.find("ok") == std::string::npos) GTEST_SKIP() << "PIL could not write the GIF: " << made;
        display = std::make_unique<harness::Xvfb_display>();
        ASSERT_TRUE(display->ok()) << display->error;
        tree = std::make_unique<harness::Runnable_tree>();
        // Without feedback a pixel the stroke covers twice is still shaded once.
        ASSERT_TRUE(tree->Write_settings(
            {"Menu_ratio = 0", "Opening_message = no", "Merge_movement = 0", "FX_feedback = no"}));
        run = std::make_unique<harness::Background_run>(
            tree->binary, std::vector<std::string>{picture.string()}, *display, tree->root);
        window = harness::Wait_for_window(*display, "Tessel");
        ASSERT_FALSE(window.empty()) << harness::What_was_seen(*display, {}, *run);
        const std::string first = std::string{char(20), char(235), char(10)};
        ASSERT_TRUE(Wait_for([&] { return shot.At(0, 0) == first; })) << Seen();
        width = shot.width;
        height = shot.height;
    }

    std::string Seen() { return harness::What_was_seen(*display, window, *run); }
    bool Wait_for(const std::function<bool()> &seen) {
        return harness::Wait_for_program_image(*display, window, shot, seen);
    }
    bool Wait_for_change() {
        const std::string before = shot.rgb;
        return Wait_for([&] { return shot.rgb != before; });
    }
    void Xdo(const std::vector<std::string> &args) {
        int status = 0;
        const std::string said = harness::Xdotool(*display, args, &status);
        if (status != 0) failures += args[0] + ": " + said + "\n";
        harness::Sleep_ms(60);
    }
    void Move(int x, int y) { Xdo({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}); }
    void Click(int x, int y, const char *button = "1") {
        Move(x, y);
        Xdo({"click", button});
    }
    // A point of a centred window of the given size.
    void Click_in(int window_w, int window_h, int x, int y, const char *button = "1") {
        Click((width - window_w) / 2 + x, (height - window_h) / 2 + y, button);
    }
    void Drag(int x0, int y0, int x1, int y1) {
        Move(x0, y0);
        Xdo({"mousedown", "1"});
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        Move(x1, y1);
        Xdo({"mouseup", "1"});
        Move(200, 200); // the cursor off the picture
    }
    // Saves over the file, answering the question once it shows.
    bool Save() {
        const std::string editing = shot.rgb;
        const std::string old_file = harness::Read_file(picture);
        Xdo({"key", "shift+F2"});
        if (!Wait_for([&] { return shot.rgb != editing; })) return false;
        Xdo({"key", "y"});
        return harness::Wait_until(10000, [&] { return harness::Read_file(picture) != old_file; });
    }
    std::string Saved(const std::string &check) {
        return Python("from PIL import Image\nim = Image.open('" + picture.string() + "')\n" + check);
    }
    void Quit() {
        Xdo({"key", "q"});
        EXPECT_EQ(run->Wait(10000), 0) << run->Output();
        EXPECT_EQ(failures, "") << "xdotool could not drive the window";
    }
};

TEST_F(Effects_session, ShadeFromTheEffectsWindowStepsAStrokeAlongTheSeries) {
    Click(EFFECTS_X, height - MENU_HEIGHT + EFFECTS_Y);
    ASSERT_TRUE(Wait_for_change()) << "the effects window opens\n" << Seen();
    Click_in(270, 152, 15, 27, "3"); // right click on "Shade": the Shade window
    ASSERT_TRUE(Wait_for_change()) << "the Shade window opens\n" << Seen();
    Click_in(310, 190, 280, 24); // OK: Shade is on
    ASSERT_TRUE(Wait_for_change()) << Seen();

    Drag(10, 10, 50, 10);
    harness::Sleep_ms(300);
    ASSERT_TRUE(Save()) << "the shaded picture is written\n" << Seen();
    // The stroke's pixels went one step along 16 .. 31; the rest kept colour 20.
    EXPECT_EQ(Saved("print(im.getpixel((10, 10)), im.getpixel((30, 10)), im.getpixel((50, 10)),"
                    " im.getpixel((30, 30)), sorted(set(im.getdata())))\n"),
              "21 21 21 20 [20, 21]\n");
    Quit();
}

TEST_F(Effects_session, ATwoByTwoSieveMakesAFilledRectangleACheckerboard) {
    constexpr int W = 290, H = 179;
    Xdo({"key", "ctrl+shift+g"}); // "Sieve menu"
    ASSERT_TRUE(Wait_for_change()) << "the Sieve window opens\n" << Seen();
    for (int i = 0; i < 14; ++i) {
        Click_in(W, H, 101, 131); // narrower
        Click_in(W, H, 114, 118); // shorter
    }
    Click_in(W, H, 114, 131); // new and cleared cells get 0
    Click_in(W, H, 33, 164);  // "Clear"
    Click_in(W, H, 145, 71);  // cell (0, 0)
    Click_in(W, H, 150, 76);  // cell (1, 1)
    Click_in(W, H, 255, 164); // OK: Sieve is on
    ASSERT_TRUE(Wait_for_change()) << Seen();

    Xdo({"key", "shift+r"}); // "Filled rectangle"
    Drag(4, 6, 40, 30);
    harness::Sleep_ms(300);
    ASSERT_TRUE(Save()) << "the sieved picture is written\n" << Seen();
    EXPECT_EQ(Saved("inside = [(x, y) for y in range(6, 31) for x in range(4, 41)]\n"
                    "ink = im.getpixel((4, 6))\n"
                    "print(ink != 20, all(im.getpixel(p) == (ink if (p[0] + p[1]) % 2 == 0 else 20)"
                    " for p in inside), im.getpixel((3, 6)), im.getpixel((42, 31)))\n"),
              "True True 20 20\n");
    Quit();
}

} // namespace
