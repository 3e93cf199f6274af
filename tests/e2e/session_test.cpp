// A newcomer's first session in a real window: a GIF named on the command line, a stroke, undo, redo,
// Shift+F2 to save over the file and q to quit; the file then holds the stroke. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/harness.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;

std::string Python(const std::string &script) {
    harness::Temp_dir dir;
    const fs::path file = dir.path / "script.py";
    harness::Write_file(file, script);
    std::string out;
    if (FILE *p = popen(("/usr/bin/python3 " + file.string() + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        pclose(p);
    }
    return out;
}

TEST(First_session, DrawUndoRedoSaveAndQuit) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 with PIL missing";
    harness::Temp_dir work;
    const fs::path picture = work.path / "start.gif";
    const fs::path original = work.path / "original.png";
    // A 64 x 48 grey gradient on a grey-ramp palette; the reader may renumber the colours, so the
    // checks below compare colours, not indexes.
    const std::string made =
        Python("from PIL import Image\n"
               "im = Image.new('P', (64, 48))\n"
               "im.putpalette([v for i in range(256) for v in (i, i, i)])\n"
               "im.putdata([(x * 2 + y) % 200 + 40 for y in range(48) for x in range(64)])\n"
               "im.save('" +
               picture.string() +
               "')\n"
               "im.convert('RGB').save('" +
               original.string() + "')\nprint('ok')\n");
    if (made.find("ok") == std::string::npos) GTEST_SKIP() << "PIL could not write the GIF: " << made;

    harness::Xvfb_display display;
    ASSERT_TRUE(display.ok());
    harness::Runnable_tree tree;
    harness::Background_run run(tree.binary, {picture.string()}, display);
    const std::string window = harness::Wait_for_window(display, "Tessel");
    ASSERT_FALSE(window.empty()) << run.Output();
    harness::Sleep_ms(500);

    int failures = 0;
    auto xdo = [&](std::vector<std::string> args) {
        int status = 0;
        harness::Xdotool(display, args, &status);
        failures += status != 0;
        harness::Sleep_ms(150);
    };
    auto shot_at = [&](int x, int y) {
        harness::Rgb_image shot;
        return harness::Window_image(display, window, shot) ? shot.At(x, y) : std::string("none");
    };

    xdo({"mousemove", "--window", window, "300", "200"});
    const std::string before = shot_at(30, 10);
    // A horizontal stroke along row 10 of the picture, shown one to one at the window's corner.
    xdo({"mousemove", "--window", window, "10", "10"});
    xdo({"mousedown", "1"});
    for (int x : {20, 30, 40, 50})
        xdo({"mousemove", "--window", window, std::to_string(x), "10"});
    xdo({"mouseup", "1"});
    xdo({"mousemove", "--window", window, "300", "200"});
    const std::string ink = shot_at(30, 10);
    EXPECT_NE(ink, before) << "the stroke is shown";

    xdo({"key", "u"});
    EXPECT_EQ(shot_at(30, 10), before) << "undo removed the stroke";
    xdo({"key", "shift+u"});
    EXPECT_EQ(shot_at(30, 10), ink) << "redo brought it back";
    xdo({"key", "shift+F2"});
    xdo({"key", "y"}); // "Erase old file ?": the picture came from that file
    harness::Sleep_ms(300);
    xdo({"key", "q"});
    EXPECT_EQ(run.Wait(10000), 0) << run.Output();
    EXPECT_EQ(failures, 0) << "xdotool could not drive the window";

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
