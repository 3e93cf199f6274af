// The drawing effects in a real window: Shade switched on through the Shade window that a right click
// in the effects window opens, then a stroke over a colour series and a save give the next colours of
// the series; a 2 x 2 sieve makes a filled rectangle a checkerboard. Skipped without Xvfb or PIL.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/file_fixtures.h"
#include "support/e2e_pictures.h"
#include "support/e2e_session.h"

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
    harness::Session session;
    int width = 0, height = 0;

    void SetUp() override {
        if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
            GTEST_SKIP() << missing;
        const std::string failed =
            harness::Write_pil_gif(picture, {.pixels = "20", .keep_unused_entries = true});
        if (!failed.empty()) GTEST_SKIP() << failed;
        session.pause_ms = 60;
        // Without feedback a pixel the stroke covers twice is still shaded once.
        ASSERT_TRUE(session.Start(
            {"Menu_ratio = 0", "Opening_message = no", "Merge_movement = 0", "FX_feedback = no"},
            {picture.string()}, session.tree.root))
            << session.Seen();
        const std::string first = std::string{char(20), char(235), char(10)};
        ASSERT_TRUE(session.Wait_for([&] { return session.shot.At(0, 0) == first; })) << session.Seen();
        width = session.shot.width;
        height = session.shot.height;
    }

    std::string Seen() const { return session.Seen(); }
    // A click at a point of the window, true once the window shows its effect.
    bool Click(int x, int y, const char *button = "1") {
        return session.Step([&] { session.Click(x, y, button); });
    }
    // The same at a point of a centred window of the given size.
    bool Click_in(int window_w, int window_h, int x, int y, const char *button = "1") {
        return Click((width - window_w) / 2 + x, (height - window_h) / 2 + y, button);
    }
    // A stroke from (x0, y0) to (x1, y1), true once it is drawn and the cursor is off the picture.
    bool Drag(int x0, int y0, int x1, int y1) {
        return session.Step([&] {
            session.Move(x0, y0);
            session.Xdo({"mousedown", "1"});
            session.Move((x0 + x1) / 2, (y0 + y1) / 2);
            session.Move(x1, y1);
            session.Xdo({"mouseup", "1"});
            session.Move(200, 200);
        });
    }
    std::string Saved(const std::string &check) {
        return Python("from PIL import Image\nim = Image.open('" + picture.string() + "')\n" + check);
    }
    void Quit() {
        session.Xdo({"key", "q"});
        EXPECT_EQ(session.run->Wait(10000), 0) << session.run->Output();
        EXPECT_EQ(session.failures, "") << "xdotool could not drive the window";
    }
};

TEST_F(Effects_session, ShadeFromTheEffectsWindowStepsAStrokeAlongTheSeries) {
    ASSERT_TRUE(Click(EFFECTS_X, height - MENU_HEIGHT + EFFECTS_Y)) << "the effects window opens\n" << Seen();
    // A right click on "Shade": the Shade window.
    ASSERT_TRUE(Click_in(270, 152, 15, 27, "3")) << "the Shade window opens\n" << Seen();
    ASSERT_TRUE(Click_in(310, 190, 280, 24)) << "OK: Shade is on\n" << Seen();

    ASSERT_TRUE(Drag(10, 10, 50, 10)) << Seen();
    ASSERT_TRUE(session.Save_over(picture)) << "the shaded picture is written\n" << Seen();
    // The stroke's pixels went one step along 16 .. 31; the rest kept colour 20.
    EXPECT_EQ(Saved("print(im.getpixel((10, 10)), im.getpixel((30, 10)), im.getpixel((50, 10)),"
                    " im.getpixel((30, 30)), sorted(set(im.getdata())))\n"),
              "21 21 21 20 [20, 21]\n");
    Quit();
}

TEST_F(Effects_session, ATwoByTwoSieveMakesAFilledRectangleACheckerboard) {
    constexpr int W = 290, H = 179;
    ASSERT_TRUE(session.Step([&] {
        session.Xdo({"key", "ctrl+shift+g"});
    })) // "Sieve menu"
        << "the Sieve window opens\n"
        << Seen();
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Click_in(W, H, 101, 131)) << "narrower\n" << Seen();
        ASSERT_TRUE(Click_in(W, H, 114, 118)) << "shorter\n" << Seen();
    }
    ASSERT_TRUE(Click_in(W, H, 114, 131)) << "new and cleared cells get 0\n" << Seen();
    ASSERT_TRUE(Click_in(W, H, 33, 164)) << "Clear\n" << Seen();
    ASSERT_TRUE(Click_in(W, H, 145, 71)) << "cell (0, 0)\n" << Seen();
    ASSERT_TRUE(Click_in(W, H, 150, 76)) << "cell (1, 1)\n" << Seen();
    ASSERT_TRUE(Click_in(W, H, 255, 164)) << "OK: Sieve is on\n" << Seen();

    session.Xdo({"key", "shift+r"}); // "Filled rectangle"
    ASSERT_TRUE(Drag(4, 6, 40, 30)) << Seen();
    ASSERT_TRUE(session.Save_over(picture)) << "the sieved picture is written\n" << Seen();
    EXPECT_EQ(Saved("inside = [(x, y) for y in range(6, 31) for x in range(4, 41)]\n"
                    "ink = im.getpixel((4, 6))\n"
                    "print(ink != 20, all(im.getpixel(p) == (ink if (p[0] + p[1]) % 2 == 0 else 20)"
                    " for p in inside), im.getpixel((3, 6)), im.getpixel((42, 31)))\n"),
              "True True 20 20\n");
    Quit();
}

} // namespace
