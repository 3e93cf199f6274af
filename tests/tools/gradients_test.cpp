#include "drawing/gradient.h"
#include "drawing/trace.h"
#include "engine/cursor.h"
#include "shape_fixture.h"

namespace tool_tests {
namespace {

using Points = std::vector<std::pair<int, int>>;

struct Gradient_test : Shape_test {
    void SetUp() override {
        Shape_test::SetUp();
        Gradient_lower = 32;
        Gradient_upper = 47;
        Gradient_count = 16;
        Gradient_mix = 1;
        Gradient_inverted = 0;
        Gradient_function = Gradient_no_dithering;
    }
    static bool In_range(byte c) { return c >= 32 && c <= 47; }
};

TEST_F(Gradient_test, SphereAndEllipseTakeTheHighlightAtTheSecondClick) {
    struct Case {
        word operation;
        Points inside, outside; // from the centre (80, 80), released at (85, 80)
    };
    const Case cases[] = {
        {OP_GRADIENT_SPHERE, {{75, 80}, {80, 75}, {84, 83}}, {{80, 74}, {85, 84}}},
        {OP_GRADIENT_ELLIPSE, {{75, 80}, {85, 80}}, {{80, 81}, {80, 79}}}, // ry = 0: one row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        Start_operation(c.operation);
        Undo_mark before;
        Press_at(1, 80, 80);
        EXPECT_EQ(Depth(), 6);
        EXPECT_EQ(Paintbrush_hidden, 1);
        Move_to(85, 80);
        Release(1);
        ASSERT_EQ(Depth(), 8);
        EXPECT_EQ(Cursor_shape, CURSOR_FULL_CROSS);
        Move_to(78, 79);
        EXPECT_EQ(Depth(), 8);
        EXPECT_EQ(Layer_pixels(), before.pixels);
        Click_waited(1, 78, 80);
        EXPECT_EQ(Depth(), 0);
        EXPECT_EQ(Cursor_shape, CURSOR_TARGET);
        EXPECT_EQ(Pixel(78, 80), 32) << "the highlight is the first colour";
        for (auto [x, y] : c.inside)
            EXPECT_TRUE(In_range(Pixel(x, y))) << x << ", " << y;
        for (auto [x, y] : c.outside)
            EXPECT_EQ(Pixel(x, y), BACKGROUND) << x << ", " << y;
        Expect_view_shows_picture();
        Expect_one_undo_step(before);
        Redisplay();
    }
}

TEST_F(Gradient_test, SphereStartedWithTheRightButtonFillsInTheBackColour) {
    Start_operation(OP_GRADIENT_SPHERE);
    Undo_mark before;
    Press_at(2, 80, 80);
    Move_to(83, 84);
    Release(2);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Paintbrush_hidden, 1) << "the saved toggle is back";
    EXPECT_EQ(Pixel(80, 75), 7);
    EXPECT_EQ(Pixel(80, 80), 7);
    EXPECT_EQ(Pixel(80, 74), BACKGROUND);
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST_F(Gradient_test, OtherButtonCancelsTheSphereWithAnEmptyUndoStep) {
    Start_operation(OP_GRADIENT_SPHERE);
    Undo_mark before;
    Press_at(1, 80, 80);
    Move_to(86, 80);
    Release(1);
    Click_waited(2, 90, 90);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Layer_pixels(), before.pixels);
    EXPECT_EQ(Main_history.count, before.pages + 1);
    EXPECT_EQ(Change_counter, before.changes + 1);
    Expect_view_shows_picture();
}

TEST_F(Gradient_test, RectangleDrawsAlongItsVector) {
    Start_operation(OP_GRADIENT_RECTANGLE);
    Undo_mark before;
    Press_at(1, 10, 10);
    EXPECT_EQ(Depth(), 5);
    Move_to(25, 14);
    Release(1);
    ASSERT_EQ(Depth(), 7);
    EXPECT_NE(Screen(17, 10), BACKGROUND) << "the outline is shown";
    Move_to(12, 12);
    Press(1);
    ASSERT_EQ(Depth(), 9);
    Move_to(27, 12);
    EXPECT_EQ(Depth(), 9);
    EXPECT_EQ(Layer_pixels(), before.pixels);
    Release(1);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(Pixel(12, 12), 32);
    EXPECT_EQ(Pixel(25, 10), 45) << "13 of 15 pixels along";
    EXPECT_EQ(Pixel(26, 12), BACKGROUND);
    EXPECT_EQ(Pixel(10, 15), BACKGROUND);
    Expect_view_shows_picture();
    Expect_one_undo_step(before);
}

TEST_F(Gradient_test, RectangleAbandonedStillEndsItsModification) {
    struct Case {
        const char *name;
        void (*run)();
    };
    const Case cases[] = {
        {"zero vector",
         [] {
             Drag(1, 10, 10, 20, 20);
             Move_to(15, 15);
             Press(1);
             Release(1);
         }},
        {"other button",
         [] {
             Drag(1, 10, 10, 20, 20);
             Click_waited(2, 15, 15);
         }},
        {"right of the picture",
         [] {
             Scroll_x = 100;
             Compute_view_limits();
             Redisplay();
             Drag(1, 310, 10, 300, 20); // picture x 410 and 400: the top-left corner is outside
         }},
    };
    Start_operation(OP_GRADIENT_RECTANGLE);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Undo_mark before;
        c.run();
        EXPECT_EQ(Depth(), 0);
        EXPECT_EQ(Layer_pixels(), before.pixels);
        EXPECT_EQ(Main_history.count, before.pages + 1);
        EXPECT_EQ(Change_counter, before.changes + 1);
        Expect_view_shows_picture();
    }
}

} // namespace
} // namespace tool_tests
