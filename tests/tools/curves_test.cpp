#include <cmath>

#include "drawing/trace.h"
#include "shape_fixture.h"
#include "tools/curves.h"

namespace tool_tests {
namespace {

using Points = std::vector<std::pair<int, int>>;

// The point stored at slots (index, index + 1) of the operation stack.
Tool_point Stacked(int index) {
    return {static_cast<short>(Operation_stack[index]), static_cast<short>(Operation_stack[index + 1])};
}

struct Curve_test : Shape_test {
    // The points the curve through k covers, traced with the pixel recorder.
    static Points Traced_curve(const Curve_points &k) {
        static Points recorded;
        recorded.clear();
        Shape_pixel = [](short x, short y, byte) { recorded.emplace_back(x, y); };
        Trace_curve(k[0].x, k[0].y, k[1].x, k[1].y, k[2].x, k[2].y, k[3].x, k[3].y, 0);
        std::sort(recorded.begin(), recorded.end(), [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        recorded.erase(std::unique(recorded.begin(), recorded.end()), recorded.end());
        return recorded;
    }
};

TEST_F(Curve_test, FourPointCurvePlacesItsControlsAndMovesTheNearerOne) {
    Start_operation(OP_CURVE_4_POINTS);
    Undo_mark before;
    Press_at(1, 20, 20);
    EXPECT_EQ(Depth(), 5);
    EXPECT_EQ(Paintbrush_hidden, 1);
    Move_to(29, 23);
    Release(1);
    ASSERT_EQ(Depth(), 9);
    EXPECT_EQ(Stacked(2), (Tool_point{20, 20}));
    EXPECT_EQ(Stacked(4), (Tool_point{23, 21}));
    EXPECT_EQ(Stacked(6), (Tool_point{26, 22}));
    EXPECT_EQ(Stacked(8), (Tool_point{29, 23}));
    EXPECT_EQ(Layer_pixels(), before.pixels) << "only previews so far";

    struct Step {
        int x, y;
        int moved_slot; // 4 for P2, 6 for P3
    };
    // (22, 19) is nearer to P2; (24, 24) lies at the rounded distance 3 from both, which moves P3.
    for (const Step &s : {Step{22, 19, 4}, Step{24, 24, 6}}) {
        SCOPED_TRACE(s.moved_slot);
        Press_at(1, s.x, s.y);
        EXPECT_EQ(Depth(), 9);
        EXPECT_EQ(Stacked(s.moved_slot), (Tool_point{static_cast<short>(s.x), static_cast<short>(s.y)}));
        Release(1);
        EXPECT_EQ(Depth(), 9) << "no button: coordinates only";
    }
    const Curve_points k{{{20, 20}, {22, 19}, {24, 24}, {29, 23}}};
    Click_waited(2, 100, 100);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Paintbrush_hidden, 0);
    EXPECT_EQ(Points_of(15), Traced_curve(k));
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST_F(Curve_test, FourPointCurveShowsTheCursorWhileItsControlsAreSet) {
    Cursor_hidden = 1;
    Start_operation(OP_CURVE_4_POINTS);
    Press_at(1, 20, 20);
    Move_to(40, 20);
    Release(1);
    EXPECT_EQ(Cursor_hidden, 0);
    Click_waited(2, 30, 30);
    EXPECT_EQ(Cursor_hidden, 1);
}

TEST_F(Curve_test, ThreePointCurveThroughTheMidpointIsStraight) {
    Start_operation(OP_CURVE_3_POINTS);
    Undo_mark before;
    Press_at(2, 20, 20);
    Move_to(28, 24);
    Release(2);
    ASSERT_EQ(Depth(), 11);
    Move_to(24, 22);
    ASSERT_EQ(Depth(), 11);
    EXPECT_EQ(Stacked(4), (Tool_point{22, 21}));
    EXPECT_EQ(Stacked(6), (Tool_point{26, 23}));
    EXPECT_EQ(Layer_pixels(), before.pixels);
    Click_waited(1, 24, 22); // either button ends it, in the starting button's colour
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Points_of(7), Traced_curve({{{20, 20}, {22, 21}, {26, 23}, {28, 24}}}));
    for (auto [x, y] : Points_of(7))
        EXPECT_LT(std::abs(4 * (x - 20) - 8 * (y - 20)) / std::sqrt(80.0), 1.0)
            << "off the line at " << x << ", " << y;
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST(Curve3_controls, PullBothControlsTowardsThePoint) {
    struct Case {
        Tool_point p1, p4, p, p2, p3;
    };
    const Case cases[] = {
        {{0, 0}, {8, 4}, {4, 2}, {2, 1}, {6, 3}},
        {{0, 0}, {8, 0}, {4, 3}, {2, 4}, {6, 4}}, // t = (4, 8): halves (2, 4) and (6, 4)
        {{0, 0}, {3, 0}, {1, 0}, {0, 0}, {2, 0}}, // t.x = 1.5 - 0.5 * 2.67 = 0.167: halves 0.08, 1.58
    };
    for (const Case &c : cases) {
        const Curve_points k = Curve3_controls(c.p1, c.p4, c.p);
        EXPECT_EQ(k[1], c.p2) << c.p.x << "," << c.p.y;
        EXPECT_EQ(k[2], c.p3) << c.p.x << "," << c.p.y;
    }
}

TEST(Curve4_controls, ThirdsInEitherDirection) {
    EXPECT_EQ(Curve4_controls({0, 0}, {9, 3}), (Curve_points{{{0, 0}, {3, 1}, {6, 2}, {9, 3}}}));
    EXPECT_EQ(Curve4_controls({9, 3}, {0, 0}), (Curve_points{{{9, 3}, {6, 2}, {3, 1}, {0, 0}}}));
}

} // namespace
} // namespace tool_tests
