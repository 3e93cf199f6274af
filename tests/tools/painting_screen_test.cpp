// Every tool that paints while the cursor is shown leaves the screen as a redraw of the same state
// would draw it: nothing painted under the cursor is covered again when the cursor goes.
#include <ostream>

#include "engine/cursor.h"
#include "support/screen_check.h"
#include "tool_fixture.h"

namespace tool_tests {
namespace {

struct Painting_case {
    const char *name;
    word operation;
    int button;
    bool click; // pressed and released in one pass: the tool waits for the release
};
void PrintTo(const Painting_case &c, std::ostream *os) {
    *os << c.name;
}

constexpr Painting_case Painting_cases[] = {
    {"freehand", OP_FREEHAND_CONTINUOUS, 1, false},
    {"discontinuous", OP_FREEHAND_DISCONTINUOUS, 1, false},
    {"dots", OP_FREEHAND_DOT, 2, false},
    {"spray", OP_SPRAY, 1, false},
    {"spray_right", OP_SPRAY, 2, false},
    {"contour_fill", OP_CONTOUR_FILL, 1, false},
    {"line", OP_LINE, 1, false},
    {"filled_rectangle", OP_FILLED_RECTANGLE, 1, false},
    {"empty_rectangle", OP_EMPTY_RECTANGLE, 2, false},
    {"filled_circle", OP_FILLED_CIRCLE, 1, false},
    {"empty_ellipse", OP_EMPTY_ELLIPSE, 2, false},
    {"flood_fill", OP_FLOODFILL, 1, true},
    {"replace_colour", OP_REPLACE_COLOR, 2, true},
};

class Painting_screen_test : public Tool_test, public ::testing::WithParamInterface<Painting_case> {
  protected:
    void SetUp() override {
        Tool_test::SetUp();
        Spray_size = 31;
        Spray_mono = 1;
        Spray_mono_flow = 40;
        Build_paintbrush(3, 3);
        // A second colour in the picture, so that the fills and the replacement change something.
        for (int y = 20; y < 60; ++y)
            for (int x = 20; x < 60; ++x)
                Layer()[y * PICTURE_W + x] = 7;
        Redraw_composite();
        Hide_cursor();
        Display_all_screen();
        Display_menu();
    }
};

TEST_P(Painting_screen_test, ScreenEqualsARedrawWithTheCursorShown) {
    const Painting_case &c = GetParam();
    for (byte preview : {1, 0}) {
        SCOPED_TRACE(preview ? "paintbrush preview hidden" : "paintbrush preview shown");
        Paintbrush_hidden = preview;
        Start_operation(c.operation);
        Status_hint_shown = true; // as after the tool's button: the status line is printed anew
        Move_to(30, 30);
        Display_cursor();
        ASSERT_TRUE(Cursor_shown());
        if (c.click) {
            harness::Push_mouse_button(Sdl_button(c.button), true, 30, 30);
            Release(c.button);
        } else {
            Press_at(c.button, 30, 30);
        }
        for (int step = 1; step <= 4; ++step) {
            Move_to(30 + 3 * step, 30 + 2 * step);
            Idle_pass();
        }
        if (!c.click) Release(c.button);
        Idle_pass();
        Move_to(40, 41);
        EXPECT_TRUE(Cursor_shown());
        EXPECT_TRUE(harness::Screen_matches_redraw());
    }
}

TEST_F(Tool_test, TheFloodFillShowsTheBusyCursorWhileItWorks) {
    static bool busy_seen;
    busy_seen = false;
    Page_hooks.Note_change_for_backup = [] {
        busy_seen = Cursor_shown() && Cursor_shape_in_use() == CURSOR_BUSY;
    };
    Start_operation(OP_FLOODFILL);
    Display_all_screen();
    Display_menu();
    Move_to(30, 30);
    Display_cursor();
    harness::Push_mouse_button(SDL_BUTTON_LEFT, true, 30, 30);
    Release(1);
    EXPECT_TRUE(busy_seen);
    EXPECT_EQ(Pixel(30, 30), Fore_color);
    EXPECT_EQ(Cursor_shape_in_use(), CURSOR_TARGET) << "the tool's own cursor comes back";
    EXPECT_TRUE(harness::Screen_matches_redraw());
}

INSTANTIATE_TEST_SUITE_P(Tools, Painting_screen_test, ::testing::ValuesIn(Painting_cases),
                         [](const auto &test) { return std::string(test.param.name); });

} // namespace
} // namespace tool_tests
