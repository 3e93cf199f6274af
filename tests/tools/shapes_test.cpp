/*
 * Drags out rectangles, circles and ellipses through the main handler. During the drag the layer
 * must stay untouched while the status line and the preview follow the mouse; at the release the
 * shape is painted as one undo step and the view must show the picture alone. Depth() reads 5
 * during the drag and 0 afterwards. The loops over cases redraw the views before the next case
 * starts.
 */
#include <cmath>

#include "drawing/trace.h"
#include "shape_fixture.h"

namespace tool_tests {
namespace {

using Points = std::vector<std::pair<int, int>>;

// The box outline between two corners, in row order.
Points Outline(int x0, int y0, int x1, int y1) {
    Points p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (y == y0 || y == y1 || x == x0 || x == x1) p.emplace_back(x, y);
    return p;
}

TEST_F(Shape_test, RectangleTakesItsBackupAtReleaseFromEitherCorner) {
    Start_operation(OP_EMPTY_RECTANGLE);
    struct Case {
        int x0, y0, x1, y1;
    };
    // The two cases run between the same corners in opposite directions, so both must give the
    // same outline and sizes.
    for (const Case &c : {Case{10, 10, 5, 20}, Case{5, 20, 10, 10}}) {
        SCOPED_TRACE(c.x0);
        Undo_mark before;
        Press_at(1, c.x0, c.y0);
        EXPECT_EQ(Depth(), 5);
        EXPECT_TRUE(Status_shows("\035:   1   \022:   1", 0));
        Move_to(c.x1, c.y1);
        EXPECT_EQ(Depth(), 5);
        // Sizes count both end pixels: from x = 10 to 5 is 6 wide, and from y = 10 to 20 is 11
        // high.
        EXPECT_TRUE(Status_shows("   6", 2));
        EXPECT_TRUE(Status_shows("  11", 11));
        EXPECT_EQ(Main_history.count, before.pages) << "no backup while dragging";
        EXPECT_EQ(Layer_pixels(), before.pixels);
        Release(1);
        EXPECT_EQ(Depth(), 0);
        EXPECT_EQ(Points_of(15), Outline(5, 10, 10, 20));
        Expect_view_shows_picture(); // the start-corner marker is gone
        Expect_one_undo_step(before);
        Redisplay();
    }
}

TEST_F(Shape_test, FilledRectangleUsesTheCornerAtRelease) {
    Start_operation(OP_FILLED_RECTANGLE);
    Undo_mark before;
    Press_at(2, 30, 30);
    Move_to(40, 40);
    harness::Push_mouse_motion(32, 31); // the release comes with a last motion
    Release(2);
    Points expected;
    for (int y = 30; y <= 31; ++y)
        for (int x = 30; x <= 32; ++x)
            expected.emplace_back(x, y);
    // (30, 30) to (32, 31) is 3 by 2 pixels; the corner passed before it, (40, 40), would give 11
    // by 11.
    EXPECT_EQ(Points_of(7), expected);
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST_F(Shape_test, RectangleThatCannotBeBackedUpLeavesThePicture) {
    Start_operation(OP_FILLED_RECTANGLE);
    Undo_mark before;
    Press_at(1, 30, 30);
    Move_to(35, 35);
    std::string out = harness::Capture_stdout([] {
        // The failure covers the release alone, because that is when the backup is taken; the drag
        // before it runs normally.
        Allocation_failure_scope scope(0);
        Release(1);
    });
    EXPECT_NE(out.find("Error number 0"), std::string::npos);
    EXPECT_EQ(Depth(), 0);
    Expect_no_modification(before);
    Expect_view_shows_picture();
}

TEST_F(Shape_test, CircleRadiusIsTheRootOfTheExactSquaredDistance) {
    struct Case {
        int dx, dy;
        int limit;
        Points painted; // relative to the centre, among the checked ones
    };
    // A drag of (3, 4) gives 9 + 16 = 25, a radius of exactly 5. A drag of (1, 1) gives 2, shown
    // as radius 1, yet the diagonal pixels at squared distance 2 must be painted, which the
    // rounded radius squared, 1, would leave out.
    const Case cases[] = {
        {3, 4, 25, {{0, -5}, {5, 0}, {0, 5}, {-5, 0}}},
        {1, 1, 2, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, -1}, {1, 0}}},
    };
    Start_operation(OP_EMPTY_CIRCLE);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.limit);
        Undo_mark before;
        Press_at(1, 50, 50);
        EXPECT_EQ(Depth(), 5);
        EXPECT_EQ(Paintbrush_shape, SHAPE_POINT);
        EXPECT_TRUE(Status_shows("Radius:   0    ", 0));
        Move_to(50 + c.dx, 50 + c.dy);
        EXPECT_EQ(Circle_limit, c.limit);
        char radius[8];
        std::snprintf(radius, sizeof radius, "%4d", static_cast<int>(std::lround(std::sqrt(c.limit))));
        EXPECT_TRUE(Status_shows(radius, 7));
        EXPECT_EQ(Layer_pixels(), before.pixels) << "the preview is only on screen";
        EXPECT_EQ(Screen(50 + c.painted[0].first, 50 + c.painted[0].second), 15);
        Release(1);
        EXPECT_EQ(Depth(), 0);
        EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
        for (auto [x, y] : c.painted)
            EXPECT_EQ(Pixel(50 + x, 50 + y), 15) << x << ", " << y;
        EXPECT_EQ(Pixel(50, 50), BACKGROUND);
        Expect_view_shows_picture();
        Expect_one_undo_step(before);
        Redisplay();
    }
}

TEST_F(Shape_test, FilledCircleAndEllipseUseTheDefiningPointAndTheButtonColour) {
    struct Case {
        word operation;
        int button;
        byte colour;
        int x, y;     // released there, from the centre (60, 60)
        Points edge;  // painted
        Points clear; // left alone
    };
    // The circle's squared radius is 9, so (56, 60) at 16 and (63, 63) at 18 stay clear. The
    // ellipses take 64 - 60 = 4 and 62 - 60 = 2 as radii. The last case expects (60, 60) unpainted
    // although the one before fills it, so the picture has to be back at its background between
    // cases.
    const Case cases[] = {
        {OP_FILLED_CIRCLE, 2, 7, 63, 60, {{57, 60}, {60, 63}, {60, 60}}, {{56, 60}, {63, 63}}},
        {OP_FILLED_ELLIPSE, 1, 15, 64, 62, {{56, 60}, {60, 62}, {64, 60}, {60, 58}}, {{60, 63}, {65, 60}}},
        {OP_EMPTY_ELLIPSE, 1, 15, 64, 62, {{56, 60}, {60, 62}, {64, 60}, {60, 58}}, {{60, 60}, {60, 63}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        Start_operation(c.operation);
        Undo_mark before;
        Press_at(c.button, 60, 60);
        // A detour beyond the final point: the larger shape previewed here must leave nothing
        // behind.
        Move_to(70, 70);
        Move_to(c.x, c.y);
        Release(c.button);
        EXPECT_EQ(Depth(), 0);
        for (auto [x, y] : c.edge)
            EXPECT_EQ(Pixel(x, y), c.colour) << x << ", " << y;
        for (auto [x, y] : c.clear)
            EXPECT_EQ(Pixel(x, y), BACKGROUND) << x << ", " << y;
        Expect_view_shows_picture();
        Expect_one_undo_step(before);
        Redisplay();
    }
}

TEST_F(Shape_test, EllipseShowsItsRadiiRelativeToTheCentre) {
    Start_operation(OP_EMPTY_ELLIPSE);
    Press_at(1, 60, 60);
    EXPECT_TRUE(Status_shows("X:\261   0   Y:\261   0", 0));
    Move_to(57, 65);
    // 57 - 60 = -3 and 65 - 60 = +5: the sign takes the place of the \261 character, at columns 2
    // and 12.
    EXPECT_TRUE(Status_shows("-   3", 2));
    EXPECT_TRUE(Status_shows("+   5", 12));
    Release(1);
}

} // namespace
} // namespace tool_tests
