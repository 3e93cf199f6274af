// The text tool in a real window: the Text window takes a typed word and one of our fonts, OK makes
// it the brush, a click stamps it on the picture, and the saved GIF holds the word's pixels as PIL
// reads them from the font image. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/file_fixtures.h"
#include "support/e2e_pictures.h"
#include "support/e2e_session.h"

namespace {

namespace fs = std::filesystem;

using files_test::Python;

// Interface pixels are screen pixels with the smallest menus.
constexpr int MENU_HEIGHT = 54;          // tools, layers and status bars
constexpr int TEXT_X = 131, TEXT_Y = 26; // inside the Text button, from the top of the tools bar
constexpr int WINDOW_W = 288, WINDOW_H = 180;
constexpr int TINY_ROW = 3; // the fonts by label: Bold_8x16, Gilded_18x34, Tessel_8x8, Tiny_5x7
constexpr int STAMP_X = 30, STAMP_Y = 20;

TEST(Text_tool_session, TypedWordInOurFontIsStampedAndSaved) {
    if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
        GTEST_SKIP() << missing;
    harness::Temp_dir work;
    const fs::path picture = work.path / "start.gif";
    // Black, on a grey ramp whose last entry is the white of the font's ink; the last row uses every
    // entry, so that the GIF keeps the whole ramp.
    const std::string failed = harness::Write_pil_gif(
        picture, {.width = 256, .height = 40, .palette = "(i, i, i)", .pixels = "x if y == 39 else 0"});
    if (!failed.empty()) GTEST_SKIP() << failed;

    harness::Session session;
    session.pause_ms = 60;
    ASSERT_TRUE(session.Start({"Menu_ratio = 0", "Opening_message = no"}, {picture.string()}))
        << session.Seen();
    const harness::Rgb_image &shot = session.shot;
    const std::string black(3, '\0');
    ASSERT_TRUE(session.Wait_for([&] { return shot.At(0, 0) == black; })) << session.Seen();
    const int width = shot.width, height = shot.height;
    const int wx = (width - WINDOW_W) / 2, wy = (height - WINDOW_H) / 2;
    // Each action done once the window has settled, and waited for until the window shows it.
    auto click_in_window = [&](int x, int y, const char *button = "1") {
        return session.Step([&] { session.Click(wx + x, wy + y, button); });
    };

    ASSERT_TRUE(session.Step([&] { session.Click(TEXT_X, height - MENU_HEIGHT + TEXT_Y); }))
        << "the Text window opens\n"
        << session.Seen();
    ASSERT_TRUE(click_in_window(60, 22, "3")) << "a right click starts the field empty\n" << session.Seen();
    ASSERT_TRUE(session.Step([&] {
        session.Xdo({"type", "Hi"});
        session.Xdo({"key", "Return"});
    })) << "the word is typed\n"
        << session.Seen();
    ASSERT_TRUE(click_in_window(20, 35 + 8 * TINY_ROW + 4)) << "the font is chosen\n" << session.Seen();
    session.Click(wx + 20, wy + 166); // OK
    ASSERT_TRUE(session.Wait_for([&] { return shot.At(wx + 20, wy + 20) == black; })) << "the window closes\n"
                                                                                      << session.Seen();
    // The brush follows the pointer onto the picture; the stamp is drawn before the save key is read.
    ASSERT_TRUE(session.Step([&] { session.Move(STAMP_X, STAMP_Y); })) << "the brush is shown\n"
                                                                       << session.Seen();
    session.Xdo({"click", "1"});
    ASSERT_TRUE(session.Save_over(picture)) << session.Seen();

    // The word as the font image draws it: its ink trimmed to its box, against the saved picture's
    // white pixels trimmed the same way.
    const std::string font = (session.tree.data() / "fonts" / "Tiny_5x7.png").string();
    EXPECT_EQ(
        Python(
            "from PIL import Image\n"
            "f = Image.open('" +
            font +
            "').convert('RGB')\n"
            "w, h = f.size\n"
            "runs, x = [], 0\n"
            "while x < w:\n"
            "    if f.getpixel((x, 0)) == (255, 0, 255):\n"
            "        a = x\n"
            "        while x < w and f.getpixel((x, 0)) == (255, 0, 255): x += 1\n"
            "        runs += [a, x]\n"
            "    else: x += 1\n"
            "key = f.getpixel((0, h - 1))\n"
            "ink, pen = set(), 0\n"
            "for c in 'Hi':\n"
            "    k = 2 * (ord(c) - 33) + 1\n"
            "    for gx in range(runs[k + 2] - runs[k]):\n"
            "        for y in range(1, h):\n"
            "            if f.getpixel((runs[k] + gx, y)) != key: ink.add((pen + gx, y - 1))\n"
            "    pen += runs[k + 1] - runs[k]\n"
            "p = Image.open('" +
            picture.string() +
            "').convert('L')\n"
            "rows = [(x, y) for y in range(p.size[1] - 1) for x in range(p.size[0])]\n"
            "white = {q for q in rows if p.getpixel(q) == 255}\n"
            "others = {p.getpixel(q) for q in rows} - {0, 255}\n"
            "trim = lambda s: {(x - min(a for a, b in s), y - min(b for a, b in s)) for x, y in s} if s else "
            "set()\n"
            "print(len(ink) > 10, trim(ink) == trim(white), sorted(others))\n"),
        "True True []\n");

    session.Xdo({"key", "q"});
    EXPECT_EQ(session.run->Wait(10000), 0) << session.run->Output();
    EXPECT_EQ(session.failures, "") << "xdotool could not drive the window";
}

} // namespace
