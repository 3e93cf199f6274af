/*
 * Runs the polygon tools from queued mouse events and checks the layer, the view, the tool's state
 * and the undo history as a figure grows and closes. Depth() reads 8 during a stroke, 8 or 9
 * between strokes depending on the tool, and 0 once the figure is closed. The painted pixels are
 * compared with point lists built here by tracing lines or filling boxes, so both sides must be in
 * the same row order. The left button paints 15 and the right one 7.
 */
#include "drawing/trace.h"
#include "shape_fixture.h"
#include "tools/polygon_tools.h"

namespace tool_tests {
namespace {

using Points = std::vector<std::pair<int, int>>;

// Orders points by row, then column, and drops repeats. The sort has to come first, since
// std::unique removes only neighbouring equals: (20, 10), (10, 10), (20, 10) ends as (10, 10),
// (20, 10).
Points Sorted(Points p) {
    std::sort(p.begin(), p.end(),
              [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
}

// The line's points with its start, as a permanent line and its start stamp cover them.
Points Line_points(int x0, int y0, int x1, int y1) {
    // The hook below captures nothing, so it reaches the list through static storage. Each call
    // assigns the list afresh, which keeps an earlier line's points out.
    static Points recorded;
    recorded = {{x0, y0}};
    Shape_pixel = [](short x, short y, byte) { recorded.emplace_back(x, y); };
    Trace_line(static_cast<short>(x0), static_cast<short>(y0), static_cast<short>(x1), static_cast<short>(y1),
               0);
    return Sorted(recorded);
}

// Both corners are included, so Box(10, 10, 20, 20) gives 121 points, and the row-by-row loops
// deliver them in the order Sorted() would.
Points Box(int x0, int y0, int x1, int y1) {
    Points p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            p.emplace_back(x, y);
    return p;
}

struct Polygon_test : Shape_test {
    // Both buttons' presses and releases queued behind one motion, for the handler that waits.
    static void Press_other_while_held(int held, int other, int x, int y) {
        harness::Push_mouse_motion(x, y);
        harness::Push_mouse_button(Sdl_button(other), true, x, y);
        harness::Push_mouse_button(Sdl_button(other), false, x, y);
        // The held button is released last, so the other one goes down and up while it is still
        // held.
        harness::Push_mouse_button(Sdl_button(held), false, x, y);
        Main_handler_pass();
    }
};

TEST_F(Polygon_test, EmptyPolygonDrawsEachSideAtReleaseAndClosesWithTheOtherButton) {
    Start_operation(OP_POLYGON);
    Count_stamps();
    Undo_mark before;
    Press_at(1, 10, 10);
    EXPECT_EQ(Depth(), 8);
    EXPECT_EQ(Paintbrush_shape, SHAPE_POINT);
    Move_to(20, 10);
    EXPECT_EQ(Layer_pixels(), before.pixels);
    Release(1);
    EXPECT_EQ(Depth(), 9);
    EXPECT_EQ(Points_of(BACKGROUND + 1), Line_points(10, 10, 20, 10)) << "A stamped once";
    Move_to(15, 30); // a rubber band only
    EXPECT_EQ(Points_of(BACKGROUND + 1).size(), 11u);
    Click_waited(2, 15, 30);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    // The closing side B to A is drawn over the first one.
    EXPECT_EQ(Points_of(BACKGROUND + 1), (Points{{20, 10}}));
    // The closing side stamps its pixels from x = 19 down to 10 a second time but not its start at
    // (20, 10), so the 11 pixels split into one and ten.
    EXPECT_EQ(Points_of(BACKGROUND + 2).size(), 10u);
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST_F(Polygon_test, EmptyPolygonContinuesFromTheLastVertex) {
    Start_operation(OP_POLYGON);
    Undo_mark before;
    Drag(2, 10, 10, 20, 10);
    Drag(2, 20, 10, 20, 20); // the press point does not matter: the side starts at the last vertex
    EXPECT_EQ(Depth(), 9);
    // The closing click adds no vertex at (0, 0): the last side runs from (20, 20) back to (10,
    // 10).
    Click_waited(1, 0, 0);
    EXPECT_EQ(Points_of(7), Sorted([] {
                  Points p = Line_points(10, 10, 20, 10);
                  for (auto q : Line_points(20, 10, 20, 20))
                      p.push_back(q);
                  for (auto q : Line_points(20, 20, 10, 10))
                      p.push_back(q);
                  return p;
              }()));
    Expect_one_undo_step(before);
}

TEST_F(Polygon_test, EmptyPolyformFollowsTheHandAndClosesWithAStraightSide) {
    Start_operation(OP_POLYFORM);
    Undo_mark before;
    Press_at(1, 10, 10);
    EXPECT_EQ(Depth(), 8);
    EXPECT_EQ(Pixel(10, 10), 15) << "the paintbrush is stamped at once";
    Move_to(14, 10);
    Move_to(14, 14);
    EXPECT_EQ(Pixel(14, 12), 15);
    Release(1);
    // Unlike the empty polygon, which goes to 9 between sides, the polyform stays at 8 after a
    // release.
    EXPECT_EQ(Depth(), 8);
    Move_to(10, 14); // rubber band
    EXPECT_EQ(Pixel(12, 14), BACKGROUND);
    Press(1); // the band becomes a side
    EXPECT_EQ(Pixel(12, 14), 15);
    Release(1);
    // Closing draws the side from (10, 14) to (10, 10); the click's own point (30, 30) stays out
    // of the figure.
    Click_waited(2, 30, 30);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Points_of(15).size(), 16u); // the 5 x 5 square outline
    EXPECT_EQ(Pixel(10, 12), 15);
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST_F(Polygon_test, FilledPolygonFillsWithTheStartingButtonsColour) {
    Start_operation(OP_FILLED_POLYGON);
    Undo_mark before;
    Press_at(2, 30, 30);
    EXPECT_EQ(Depth(), 8);
    EXPECT_EQ(Polygon_vertex_count, 1u);
    EXPECT_EQ(Paintbrush_hidden, 1);
    Move_to(40, 30);
    Release(2);
    EXPECT_EQ(Depth(), 9);
    // The press stored the first vertex and the release adds the second; a later side adds only
    // its end, so the triangle has three.
    EXPECT_EQ(Polygon_vertex_count, 2u);
    Press_at(2, 40, 30);
    EXPECT_EQ(Depth(), 8);
    Move_to(40, 40);
    Release(2);
    EXPECT_EQ(Polygon_vertex_count, 3u);
    EXPECT_EQ(Layer_pixels(), before.pixels) << "XOR outlines only";
    Click_waited(1, 0, 0);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Polygon_vertices, nullptr);
    EXPECT_EQ(Paintbrush_hidden, 0);
    // The triangle (30, 30), (40, 30), (40, 40) is the part where y is at most x: (38, 33) lies
    // inside it and (32, 38) outside.
    EXPECT_EQ(Pixel(38, 33), 7);
    EXPECT_EQ(Pixel(30, 30), 7);
    EXPECT_EQ(Pixel(40, 40), 7);
    EXPECT_EQ(Pixel(32, 38), BACKGROUND);
    EXPECT_EQ(Points_of(15).size(), 0u);
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST_F(Polygon_test, FullVertexListStopsGrowingAndFillsTheStoredVertices) {
    Settings.Vertices_per_polygon = 2;
    Start_operation(OP_FILLED_POLYGON);
    Undo_mark before;
    Drag(1, 10, 10, 20, 15);
    EXPECT_EQ(Polygon_vertex_count, 2u);
    // The list is full after the first side, so (10, 30) is not stored, yet the tool still goes on
    // to depth 9 and can be closed.
    Drag(1, 20, 15, 10, 30);
    EXPECT_EQ(Polygon_vertex_count, 2u);
    EXPECT_EQ(Depth(), 9);
    Click_waited(2, 0, 0);
    // The two-vertex polygon is its segment: the line's pixels, and none farther from it.
    const Points painted = Points_of(15);
    for (auto q : Line_points(10, 10, 20, 15))
        EXPECT_NE(std::find(painted.begin(), painted.end(), q), painted.end()) << q.first << ", " << q.second;
    // The expression is 10 times the vertical distance from the line through (10, 10) and (20,
    // 15), so a limit of 10 allows one pixel. (15, 12) gives 25 - 20 = 5, while the refused vertex
    // (10, 30) would give 200.
    for (auto [x, y] : painted)
        EXPECT_LE(std::abs(5 * (x - 10) - 10 * (y - 10)), 10) << x << ", " << y;
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST_F(Polygon_test, ContourFillFillsTheOutlineTracedInOneDrag) {
    Start_operation(OP_CONTOUR_FILL);
    Undo_mark before;
    Press_at(1, 10, 10);
    EXPECT_EQ(Depth(), 8);
    // Queued motions all reach the handler: none is merged.
    harness::Push_mouse_motion(20, 10);
    harness::Push_mouse_motion(20, 20);
    harness::Push_mouse_motion(10, 20);
    for (int i = 0; i < 3; ++i)
        Main_handler_pass();
    EXPECT_EQ(Polygon_vertex_count, 4u);
    EXPECT_EQ(Layer_pixels(), before.pixels);
    // Here the release itself closes the outline and fills it; no click of the other button is
    // needed.
    Release(1);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Points_of(15), Box(10, 10, 20, 20));
    Expect_view_shows_picture();
    Expect_one_undo_step(before);

    Undo_mark single;
    Click_at(2, 50, 50);
    EXPECT_EQ(Points_of(7), (Points{{50, 50}})) << "a one-vertex polygon is its pixel";
    Expect_one_undo_step(single);
}

TEST_F(Polygon_test, FilledPolyformClosedByTheOtherButtonOnlyWhenItChangesTheState) {
    Start_operation(OP_FILLED_POLYFORM);
    // Started with the right button, the left one pressed while the right is held fills at once.
    Undo_mark before;
    Press_at(2, 10, 10);
    Move_to(20, 10);
    Move_to(20, 20);
    Press_other_while_held(2, 1, 20, 20);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Mouse_buttons, 0);
    EXPECT_EQ(Pixel(18, 12), 7);
    Expect_view_shows_picture();
    Expect_one_undo_step(before);

    // Started with the left button, the right one pressed while the left is held is not seen.
    Redisplay();
    Press_at(1, 10, 10);
    Move_to(20, 10);
    harness::Push_mouse_button(SDL_BUTTON_RIGHT, true, 20, 10);
    Main_handler_pass();
    EXPECT_EQ(Depth(), 8);
    harness::Push_mouse_button(SDL_BUTTON_RIGHT, false, 20, 10);
    Release(1);
    EXPECT_EQ(Depth(), 8);
    Move_to(20, 20); // rubber band from the last vertex
    // This press turns the band into a side ending at (20, 20), the third vertex after (10, 10)
    // and (20, 10).
    Press(1);
    Release(1);
    EXPECT_EQ(Polygon_vertex_count, 3u);
    Click_waited(2, 0, 0);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Pixel(18, 12), 15);
    Expect_view_shows_picture();
}

TEST_F(Polygon_test, FilledShapeWhoseVerticesCannotBeAllocatedIsRefused) {
    for (word operation : {OP_FILLED_POLYFORM, OP_FILLED_POLYGON, OP_CONTOUR_FILL}) {
        SCOPED_TRACE(operation);
        Start_operation(operation);
        Undo_mark before;
        Move_to(10, 10);
        // The press, the key and the release are all queued beforehand, because a single pass has
        // to raise the warning, have it dismissed and take in the release.
        harness::Push_mouse_button(SDL_BUTTON_LEFT, true, 10, 10);
        harness::Push_key_press(SDLK_o); // closes the warning
        harness::Push_mouse_button(SDL_BUTTON_LEFT, false, 10, 10);
        std::string out = harness::Capture_stdout([] {
            Allocation_failure_scope scope(0);
            Main_handler_pass();
        });
        EXPECT_NE(out.find("Error number 0"), std::string::npos) << out;
        EXPECT_EQ(Depth(), 0);
        EXPECT_EQ(Mouse_buttons, 0);
        EXPECT_EQ(Polygon_vertices, nullptr);
        Expect_no_modification(before);
        Redisplay();
    }
}

} // namespace
} // namespace tool_tests
