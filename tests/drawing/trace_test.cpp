/*
 * Runs the shape tracers with a recording callback and compares the emitted points, in most tests
 * including their order. Trace_line, the circle, the ellipse and the curve all report through the
 * global Shape_pixel, so no picture or screen is needed. Limits for circles and ellipses are
 * global too and must be set before tracing or testing a point. The last test covers the snapping
 * of a line's end to a direction, which emits nothing.
 */
#include "drawing/trace.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;
// Global because the callback receives just a point and a colour and has no other way to reach the
// list.
Points Traced;

void Record(short x, short y, byte) {
    Traced.emplace_back(x, y);
}

// Clears the list before the run and returns a copy, so results do not mix between calls.
// Shape_pixel stays set to Record afterwards.
template <typename Body> Points Trace(Body body) {
    Traced.clear();
    Shape_pixel = Record;
    body();
    return Traced;
}

struct Line_case {
    short x1, y1, x2, y2;
    Points expected;
};

// A zero-length line emits nothing. From (0, 0) to (4, 1) the exact height at x = 2 is 0.5 and the
// point goes to row 1, which fixes how ties are rounded.
TEST(Trace_line, EmitsTheExactPointsWithoutTheStart) {
    const Line_case cases[] = {
        {0, 0, 0, 0, {}},
        {0, 0, 1, 0, {{1, 0}}},
        {0, 0, 3, 3, {{1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 4, 1, {{1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {3, 0, 0, 2, {{2, 1}, {1, 1}, {0, 2}}},
        {0, 0, 1, 3, {{0, 1}, {1, 2}, {1, 3}}},
        {2, 2, 0, 0, {{1, 1}, {0, 0}}},
        {5, 5, 5, 1, {{5, 4}, {5, 3}, {5, 2}, {5, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        EXPECT_EQ(Trace([&] { Trace_line(c.x1, c.y1, c.x2, c.y2, 7); }), c.expected);
    }
}

struct Circle_case {
    short r;
    int limit;
    Points expected; // around the centre (0, 0)
};

// A point belongs to the circle when x * x + y * y is within the limit. At radius 1 the corner
// (-1, -1) gives 2 > 1, so just the four cardinals remain. At radius 0 these fall together and the
// centre is emitted four times.
TEST(Trace_empty_circle, EmitsEachRowsOutlineWithItsMirrorsThenTheCardinals) {
    const Circle_case cases[] = {
        {0, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {1, 1, {{0, -1}, {-1, 0}, {1, 0}, {0, 1}}},
        {2, 4, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -2}, {-2, 0}, {2, 0}, {0, 2}}},
        {3,
         9,
         {{-2, -2},
          {2, -2},
          {2, 2},
          {-2, 2},
          {-1, -2},
          {1, -2},
          {1, 2},
          {-1, 2},
          {-2, -1},
          {2, -1},
          {2, 1},
          {-2, 1},
          {0, -3},
          {-3, 0},
          {3, 0},
          {0, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.r);
        Circle_limit = c.limit;
        EXPECT_EQ(Trace([&] { Trace_empty_circle(0, 0, c.r, 1); }), c.expected);
    }
}

TEST(Trace_empty_circle, IsCenteredOnItsCentre) {
    Circle_limit = 1;
    Points expected{{10, 19}, {9, 20}, {11, 20}, {10, 21}};
    EXPECT_EQ(Trace([] { Trace_empty_circle(10, 20, 1, 1); }), expected);
}

struct Ellipse_case {
    short rx, ry;
    Points expected;
};

// The cardinals come last, in the order top, left, right, bottom. With rx = 0 the left and right
// ones both fall on the centre, which gives the doubled (0, 0).
TEST(Trace_empty_ellipse, EmitsQuartersCentreLinesAndCardinals) {
    const Ellipse_case cases[] = {
        // rx = 0: the centre column closes the vertical segment.
        {0, 2, {{0, -1}, {0, 1}, {0, -2}, {0, 0}, {0, 0}, {0, 2}}},
        {2, 0, {{-1, 0}, {1, 0}, {0, 0}, {-2, 0}, {2, 0}, {0, 0}}},
        {2,
         1,
         {{-2, -1},
          {2, -1},
          {-2, 1},
          {2, 1},
          {-1, -1},
          {1, -1},
          {-1, 1},
          {1, 1},
          {0, -1},
          {-2, 0},
          {2, 0},
          {0, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rx << "x" << c.ry);
        EXPECT_EQ(Trace([&] { Trace_empty_ellipse(0, 0, c.rx, c.ry, 1); }), c.expected);
    }
}

TEST(Pixel_in_ellipse, UsesSixtyFourBitProducts) {
    // A * B is about 2^60 here: 32-bit arithmetic would wrap and call far pixels inside.
    Set_ellipse_limits(30000, 30000);
    EXPECT_TRUE(Pixel_in_ellipse(30000, 0));
    // At this corner both axes contribute a full share, twice what the ellipse allows.
    EXPECT_FALSE(Pixel_in_ellipse(30000, 30000));
}

// Unlike Trace_line, the curve emits its first point too, so four equal control points still give
// one pixel.
TEST(Trace_curve, CoincidentPointsEmitOnce) {
    EXPECT_EQ(Trace([] { Trace_curve(3, 4, 3, 4, 3, 4, 3, 4, 1); }), (Points{{3, 4}}));
}

TEST(Trace_curve, StraightCurveEmitsEveryPixelOnceInOrder) {
    Points expected;
    for (int x = 0; x <= 20; ++x)
        expected.emplace_back(x, 0);
    EXPECT_EQ(Trace([] { Trace_curve(0, 0, 0, 0, 20, 0, 20, 0, 1); }), expected);
}

TEST(Trace_curve, BentCurveIsConnectedAndEndsOnTheLastPoint) {
    Points p = Trace([] { Trace_curve(0, 0, 0, 30, 30, 30, 30, 0, 1); });
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), (std::pair{0, 0}));
    EXPECT_EQ(p.back(), (std::pair{30, 0}));
    // A set drops repeats, so equal sizes prove that no pixel was emitted twice.
    std::set<std::pair<int, int>> unique(p.begin(), p.end());
    EXPECT_EQ(unique.size(), p.size());
    for (size_t i = 1; i < p.size(); ++i) {
        // A step of at most one on both axes means the curve has no gaps; diagonal steps are
        // allowed.
        EXPECT_LE(std::abs(p[i].first - p[i - 1].first), 1) << i;
        EXPECT_LE(std::abs(p[i].second - p[i - 1].second), 1) << i;
    }
    // Symmetric control points give a curve symmetric about x = 15, peaking at 3/4 of the control height.
    EXPECT_TRUE(unique.count({15, 22}) || unique.count({15, 23}));
}

struct Snap_case {
    short bx, by; // relative to A = (100, 100)
    short ex, ey; // expected, relative
};

// Candidates include the axes, the diagonals and directions between them. (10, 1) is about 6
// degrees off the axis and drops to (10, 0), while (10, 3), at about 17 degrees, is nearer to the
// in-between direction and moves to (11, 5).
TEST(Snap_line_to_angle, MovesTheEndOntoTheNearestDirection) {
    const Snap_case cases[] = {
        {0, 7, 0, 7},      {5, 0, 5, 0},     {10, 1, 10, 0},    {10, 3, 11, 5},   {5, 4, 4, 4},
        {-10, -3, -9, -4}, {1, -10, 0, -10}, {-1, -10, 0, -10}, {3, -10, 4, -9},  {-4, 5, -4, 4},
        {1, 10, 0, 10},    {3, 10, 5, 11},   {-3, 10, -5, 11},  {-10, 1, -10, 0}, {-10, -9, -10, -10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bx << "," << c.by);
        // Working copies, because the call overwrites both coordinates with the snapped end.
        short bx = 100 + c.bx, by = 100 + c.by;
        Snap_line_to_angle(100, 100, bx, by);
        EXPECT_EQ(bx - 100, c.ex);
        EXPECT_EQ(by - 100, c.ey);
    }
}

} // namespace
