// The palette editor in a real window, opened by a double click on the fore colour in the menu palette:
// a range spread and kept with OK reaches the saved GIF's palette; "X-Inv." then Cancel leaves the
// saved file byte for byte as it was. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/file_fixtures.h"
#include "support/e2e_pictures.h"
#include "support/e2e_session.h"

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
    harness::Session session;
    const harness::Rgb_image &shot = session.shot;
    int wx = 0, wy = 0;

    void SetUp() override {
        if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
            GTEST_SKIP() << missing;
        const std::string failed = harness::Write_pil_gif(picture, {.palette = "(i, 255 - i, i * i % 256)",
                                                                    .pixels = "(x * 3 + y * 5) % 200 + 10",
                                                                    .keep_unused_entries = true});
        if (!failed.empty()) GTEST_SKIP() << failed;
        session.pause_ms = 60;
        ASSERT_TRUE(session.Start({"Menu_ratio = 0", "Opening_message = no"}, {picture.string()}))
            << session.Seen();
        // The picture shown at the corner: colour 10.
        const std::string first{char(10), char(245), char(100)};
        ASSERT_TRUE(session.Wait_for([&] { return shot.At(0, 0) == first; })) << Seen();
        wx = (shot.width - EDITOR_W) / 2;
        wy = (shot.height - EDITOR_H) / 2;
    }

    void TearDown() override {
        if (!session.run) return;
        session.Xdo({"key", "q"});
        EXPECT_EQ(session.run->Wait(10000), 0) << session.run->Output();
        EXPECT_EQ(session.failures, "") << "xdotool could not drive the window";
    }

    std::string Seen() const { return session.Seen(); }

    // The middle of the cell that shows the colour in the menu palette, found on the screen.
    bool Find_cell(int colour, int &x, int &y) const {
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
        session.Move(x, y);
        return session.Step([&] { session.Xdo({"click", "--repeat", "2", "--delay", "120", "1"}); });
    }
    bool Click_in_editor(int x, int y) {
        return session.Step([&] { session.Click(wx + x, wy + y); });
    }
    // A range chosen in the grid: true once the editor shows it.
    bool Drag_in_grid(int from, int to) {
        return session.Step([&] {
            session.Move(wx + Grid_x(from), wy + Grid_y(from));
            session.Xdo({"mousedown", "1"});
            session.Move(wx + Grid_x((from + to) / 2), wy + Grid_y((from + to) / 2));
            session.Move(wx + Grid_x(to), wy + Grid_y(to));
            session.Xdo({"mouseup", "1"});
        });
    }
};

TEST_F(Palette_editor_session, SpreadThenOkReachesTheSavedPalette) {
    ASSERT_TRUE(Open_editor()) << "a double click on the fore colour opens the editor\n" << Seen();
    ASSERT_TRUE(Drag_in_grid(60, 70)) << Seen();
    ASSERT_TRUE(Click_in_editor(SPREAD_X, SPREAD_Y)) << Seen();
    ASSERT_TRUE(Click_in_editor(OK_X, BUTTONS_Y)) << Seen();
    ASSERT_TRUE(session.Save_over(picture)) << Seen();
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
    ASSERT_TRUE(session.Save_over(picture)) << Seen();
    const std::string saved = harness::Read_file(picture);
    ASSERT_TRUE(Open_editor()) << Seen();
    ASSERT_TRUE(Drag_in_grid(20, 40)) << Seen();
    ASSERT_TRUE(Click_in_editor(X_INVERT_X, X_INVERT_Y)) << Seen();
    ASSERT_TRUE(Click_in_editor(CANCEL_X, BUTTONS_Y)) << Seen();
    ASSERT_TRUE(session.Save_over(picture)) << Seen();
    EXPECT_TRUE(harness::Read_file(picture) == saved) << "the picture and its palette come back whole";
}

} // namespace
