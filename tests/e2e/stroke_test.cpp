// The real program in a real X window: a stroke dragged with xdotool shows in the picture where the
// pointer went. Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "support/xvfb.h"

namespace {

TEST(Stroke_in_a_window, DraggedStrokeLandsWhereThePointerWent) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    harness::Xvfb_display display;
    ASSERT_TRUE(display.ok());

    harness::Runnable_tree tree;
    // Every motion in its own pass, so a busy machine cannot merge the corner away.
    std::string settings = harness::Read_file(tree.data() / "tessdef.ini");
    const auto merge = settings.find("Merge_movement = 100");
    ASSERT_NE(merge, std::string::npos);
    settings.replace(merge, 20, "Merge_movement = 0");
    // The drag is for the picture, not for the opening message.
    const auto opening = settings.find("Opening_message = yes");
    ASSERT_NE(opening, std::string::npos);
    settings.replace(opening, 21, "Opening_message = no");
    harness::Write_file(tree.root / "tess.ini", settings);
    harness::Temp_dir home;
    harness::Background_run program(tree.binary, {}, display, tree.root, {"HOME=" + home.path.string()});
    const std::string window = harness::Wait_for_window(display, "Tessel");
    ASSERT_FALSE(window.empty()) << "no Tessel window appeared:\n" << program.Output();

    // An L-shaped drag in window coordinates, each move a separate pass of the main loop.
    struct Point {
        int x, y;
    };
    const Point path[] = {{40, 40}, {60, 40}, {90, 40}, {90, 60}, {90, 80}};
    int failed_commands = 0;
    auto xdo = [&](const std::vector<std::string> &args) {
        int status = 0;
        harness::Xdotool(display, args, &status);
        failed_commands += status != 0;
    };
    auto move = [&](Point p) {
        xdo({"mousemove", "--window", window, std::to_string(p.x), std::to_string(p.y)});
    };
    move({40, 40});
    harness::Sleep_ms(100);
    xdo({"mousedown", "1"});
    for (const Point &p : path) {
        harness::Sleep_ms(p.x == 90 && p.y == 60 ? 200 : 50);
        move(p);
    }
    harness::Sleep_ms(50);
    xdo({"mouseup", "1"});
    move({200, 150}); // the cursor away from the stroke
    harness::Sleep_ms(300);
    ASSERT_EQ(program.Wait(0), -1) << "the program ended during the stroke:\n" << program.Output();
    ASSERT_EQ(failed_commands, 0) << "xdotool could not drive the window";

    harness::Rgb_image shot;
    ASSERT_TRUE(harness::Window_image(display, window, shot));
    const std::string background = shot.At(20, 20);
    const std::string ink = shot.At(40, 40);
    ASSERT_NE(ink, background) << "the stroke's first point";
    std::vector<Point> wrong;
    for (int wx = 40; wx <= 90; ++wx)
        if (shot.At(wx, 40) != ink) wrong.push_back({wx, 40});
    for (int wy = 40; wy <= 80; ++wy)
        if (shot.At(90, wy) != ink) wrong.push_back({90, wy});
    // Nothing off the path: inside the corner, beside it and beyond both ends.
    for (Point p : {Point{60, 60}, Point{39, 40}, Point{91, 40}, Point{90, 81}, Point{65, 41}})
        if (shot.At(p.x, p.y) != background) wrong.push_back(p);
    std::string listed;
    for (Point p : wrong)
        listed += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    EXPECT_TRUE(wrong.empty()) << "wrong pixels at" << listed;
}

} // namespace
