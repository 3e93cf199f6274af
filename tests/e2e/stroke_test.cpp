// The real program in a real X window: a stroke dragged with xdotool shows in the picture where the
// pointer went. Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/e2e_session.h"

namespace {

TEST(Stroke_in_a_window, DraggedStrokeLandsWhereThePointerWent) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    harness::Session session;
    harness::Temp_dir home;
    // Every motion in its own pass, so a busy machine cannot merge the corner away; the drag is for
    // the picture, not for the opening message.
    ASSERT_TRUE(
        session.Start({"Merge_movement = 0", "Opening_message = no"}, {}, {}, {"HOME=" + home.path.string()}))
        << "no Tessel window appeared:\n"
        << session.Seen();

    // An L-shaped drag in window coordinates, each move a separate pass of the main loop.
    struct Point {
        int x, y;
    };
    const Point path[] = {{40, 40}, {60, 40}, {90, 40}, {90, 60}, {90, 80}};
    auto move = [&](Point p) { session.Move(p.x, p.y); };
    // Driven once the first screen is up (the light status bar); from then on X keeps the order of the
    // commands and each motion is a pass of its own, so no pauses are needed.
    const harness::Rgb_image &shot = session.shot;
    session.Wait_for([&] {
        const std::string status_bar = shot.At(200, 474);
        return status_bar.size() == 3 && static_cast<unsigned char>(status_bar[2]) > 0x80;
    });
    move({40, 40});
    session.Xdo({"mousedown", "1"});
    for (const Point &p : path)
        move(p);
    session.Xdo({"mouseup", "1"});
    move({200, 150}); // the cursor away from the stroke
    ASSERT_EQ(session.failures, "") << "xdotool could not drive the window";

    // Done when the stroke's last point shows in its ink (the cursor has left it).
    std::string background, ink;
    session.Wait_for([&] {
        background = shot.At(20, 20);
        ink = shot.At(40, 40);
        return ink != background && shot.At(90, 80) == ink;
    });
    ASSERT_EQ(session.run->Wait(0), -1) << "the program ended during the stroke:\n" << session.Seen();
    ASSERT_NE(ink, background) << "the stroke's first point\n" << session.Seen();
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
    EXPECT_TRUE(wrong.empty()) << "wrong pixels at" << listed << "\n" << session.Seen();
}

} // namespace
