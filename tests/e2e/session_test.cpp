// A newcomer's first session in a real window: a GIF named on the command line, a stroke, undo, redo,
// Shift+F2 to save over the file and q to quit; the file then holds the stroke. Skipped without Xvfb.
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

TEST(First_session, DrawUndoRedoSaveAndQuit) {
    if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
        GTEST_SKIP() << missing;
    harness::Temp_dir work;
    const fs::path picture = work.path / "start.gif";
    const fs::path original = work.path / "original.png";
    // A 64 x 48 grey gradient on a grey-ramp palette; the reader may renumber the colours, so the
    // checks below compare colours, not indexes.
    const std::string failed = harness::Write_pil_gif(
        picture, {.palette = "(i, i, i)", .pixels = "(x * 2 + y) % 200 + 40"}, original);
    if (!failed.empty()) GTEST_SKIP() << failed;

    harness::Session session;
    // Each motion of the stroke in its own pass: a release merged with the motions before it would
    // end the stroke short of them.
    ASSERT_TRUE(session.Start({"Merge_movement = 0"}, {picture.string()})) << session.Seen();
    auto xdo = [&](const std::vector<std::string> &args) { session.Xdo(args); };
    const harness::Rgb_image &shot = session.shot;
    // Row 10 of the picture, shown one to one at the window's corner, at a few points along the stroke.
    auto row = [&] {
        std::string pixels;
        for (int x : {20, 30, 40, 50})
            pixels += shot.At(x, 10);
        return pixels;
    };
    auto wait_for = [&](const std::function<bool()> &seen) { return session.Wait_for(seen); };

    // The cursor away from the picture; the picture shown when its gradient is there.
    xdo({"mousemove", "--window", session.window, "300", "200"});
    const std::string grey = std::string(3, static_cast<char>((30 * 2 + 10) % 200 + 40));
    ASSERT_TRUE(wait_for([&] { return shot.At(30, 10) == grey; })) << session.Seen();
    const std::string before = row();

    // A horizontal stroke along row 10; done when those points all show one new colour.
    xdo({"mousemove", "--window", session.window, "10", "10"});
    xdo({"mousedown", "1"});
    for (int x : {20, 30, 40, 50})
        xdo({"mousemove", "--window", session.window, std::to_string(x), "10"});
    xdo({"mouseup", "1"});
    xdo({"mousemove", "--window", session.window, "300", "200"});
    std::string ink;
    EXPECT_TRUE(wait_for([&] {
        const std::string ink_at_30 = shot.At(30, 10);
        ink = row();
        return ink_at_30 != before.substr(3, 3) && ink == ink_at_30 + ink_at_30 + ink_at_30 + ink_at_30;
    })) << "the stroke is shown\n"
        << session.Seen();

    xdo({"key", "u"});
    EXPECT_TRUE(wait_for([&] { return row() == before; })) << "undo removed the stroke\n" << session.Seen();
    xdo({"key", "shift+u"});
    EXPECT_TRUE(wait_for([&] { return row() == ink; })) << "redo brought it back\n" << session.Seen();
    // "Erase old file ?" (the picture came from that file): answered once it shows, then the file is
    // written before the program is asked to quit.
    const std::string editing = shot.rgb;
    const std::string old_file = harness::Read_file(picture);
    xdo({"key", "shift+F2"});
    EXPECT_TRUE(wait_for([&] { return shot.rgb != editing; })) << "the question shows\n" << session.Seen();
    xdo({"key", "y"});
    EXPECT_TRUE(harness::Wait_until(10000, [&] { return harness::Read_file(picture) != old_file; }))
        << "the file is written\n"
        << session.Seen();
    xdo({"key", "q"});
    EXPECT_EQ(session.run->Wait(10000), 0) << session.run->Output();
    EXPECT_EQ(session.failures, "") << "xdotool could not drive the window";

    // The file now holds the picture with the stroke along row 10, and nothing else changed.
    const std::string report =
        Python("from PIL import Image\n"
               "now = Image.open('" +
               picture.string() +
               "').convert('RGB')\n"
               "was = Image.open('" +
               original.string() +
               "')\n"
               "changed = sorted({(x, y) for x in range(64) for y in range(48)"
               " if now.getpixel((x, y)) != was.getpixel((x, y))})\n"
               "stroke = all((x, 10) in changed for x in range(10, 51))\n"
               "print(now.size, stroke, all(9 <= y <= 11 and 8 <= x <= 52 for x, y in changed))\n");
    EXPECT_EQ(report, "(64, 48) True True\n");
    EXPECT_FALSE(fs::exists(work.path / "start.BAK")) << "no backup copy unless the setting asks";
}

} // namespace
