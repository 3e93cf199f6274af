/*
 * Works the brush effects window through queued input and checks what each control leaves in the
 * brush, the paintbrush shape and the current operation. Input is queued first with Then_press,
 * Then_click or Then_key, and Run_button then presses the menu button whose window takes it.
 * Brush_state and the other globals carry over from one loop round to the next, so a round that
 * depends on a starting value sets it again.
 */
#include <cstring>
#include <vector>

#include "brush/brush_state.h"
#include "menu_windows_fixture.h"
#include "palette/colors.h"
#include "tools/paintbrush.h"

namespace menus_tests {
namespace {

// Control numbers of the window: "Cancel" first, then the effects in their order.
enum {
    CANCEL = 1,
    MIRROR_X,
    MIRROR_Y,
    TURN_90,
    TURN_180,
    ANY_ANGLE,
    STRETCH,
    DISTORT,
    OUTLINE,
    NIBBLE,
    RECOLORIZE,
    GET_COLORS,
    HANDLE_TL,
    HANDLE_TR,
    HANDLE_C,
    HANDLE_BL,
    HANDLE_BR,
};

class Brush_effects_test : public Menu_windows_test {
  protected:
    // A 3 x 2 brush 1 2 3 / 4 5 6 with its handle at the top-left; the paintbrush a disc.
    void SetUp() override {
        Menu_windows_test::SetUp();
        Reset_brush();
    }
    void Reset_brush() {
        Back_color = 0;
        Fore_color = 9;
        ASSERT_EQ(Realloc_brush(3, 2), 0);
        // The values 1 to 6 all differ, and none is the Back_color 0, so each pixel can be
        // followed to its new place.
        for (int i = 0; i < 6; ++i)
            Brush_state.Pixels[i] = static_cast<byte>(i + 1);
        Brush_state.Handle_x = Brush_state.Handle_y = 0;
        Paintbrush_shape = SHAPE_DISC;
    }

    static std::vector<byte> Pixels() {
        return {Brush_state.Pixels.get(), Brush_state.Pixels.get() + Brush_state.Width * Brush_state.Height};
    }

    // Clicks the window's control of that number in the middle.
    static void Then_press(int number) {
        // The step runs after this function has returned, so the number is captured by value, and
        // the control is looked up only then, in the window open at that time. A number without a
        // control gives no click.
        Then([=] {
            for (const Push_button &b : Top_window().buttons)
                if (b.number == number) Click_in_window(b.x + b.width / 2, b.y + b.height / 2);
        });
    }
};

TEST_F(Brush_effects_test, ReshapesMakeTheBrushThePaintbrush) {
    struct Case {
        int control;
        word width, height;
        std::vector<byte> pixels;
    };
    // Expected pixels are listed row by row. TURN_90 goes counter-clockwise: the right column 3 6
    // becomes the top row and the left column 1 4 the bottom one. OUTLINE adds one pixel on each
    // side, so 3 x 2 grows to 5 x 4.
    const Case cases[] = {
        {MIRROR_X, 3, 2, {3, 2, 1, 6, 5, 4}},
        {MIRROR_Y, 3, 2, {4, 5, 6, 1, 2, 3}},
        {TURN_180, 3, 2, {6, 5, 4, 3, 2, 1}},
        {TURN_90, 2, 3, {3, 6, 2, 5, 1, 4}},
        {OUTLINE, 5, 4, {}},
        {NIBBLE, 1, 0, {}}, // too thin to keep a border: only the kind is checked
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        // The case before reshaped the brush and changed the paintbrush shape, so each case starts
        // afresh.
        Reset_brush();
        Then_press(c.control);
        ASSERT_TRUE(Run_button(BUTTON_BRUSH_EFFECTS, 1));
        if (c.height != 0) {
            EXPECT_EQ(Brush_state.Width, c.width);
            EXPECT_EQ(Brush_state.Height, c.height);
        }
        if (!c.pixels.empty()) {
            EXPECT_EQ(Pixels(), c.pixels);
        }
        EXPECT_EQ(Paintbrush_shape, SHAPE_COLOR_BRUSH);
        EXPECT_EQ(Menu_buttons[BUTTON_BRUSH_EFFECTS].pressed, 0);
        EXPECT_EQ(Current_operation, OP_FREEHAND_CONTINUOUS);
    }
}

TEST_F(Brush_effects_test, HandleButtonsMoveTheHandleOnly) {
    struct Case {
        int control;
        word x, y;
    };
    constexpr Case cases[] = {
        {HANDLE_TL, 0, 0}, {HANDLE_TR, 2, 0}, {HANDLE_C, 1, 1}, {HANDLE_BL, 0, 1}, {HANDLE_BR, 2, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        // 7 lies outside the 3 x 2 brush and matches no expected value, so a button that left
        // either coordinate alone would show.
        Brush_state.Handle_x = Brush_state.Handle_y = 7;
        Then_press(c.control);
        ASSERT_TRUE(Run_button(BUTTON_BRUSH_EFFECTS, 1));
        EXPECT_EQ(Brush_state.Handle_x, c.x);
        EXPECT_EQ(Brush_state.Handle_y, c.y);
        EXPECT_EQ(Pixels(), (std::vector<byte>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    }
}

TEST_F(Brush_effects_test, HandOperationsStartAfterTheWindowCloses) {
    for (auto [control, operation] :
         {std::pair{ANY_ANGLE, OP_ROTATE_BRUSH}, std::pair{STRETCH, OP_STRETCH_BRUSH},
          std::pair{DISTORT, OP_DISTORT_BRUSH}}) {
        SCOPED_TRACE(control);
        Select_button(BUTTON_FREEHAND, 1);
        Then_press(control);
        ASSERT_TRUE(Run_button(BUTTON_BRUSH_EFFECTS, 1));
        EXPECT_EQ(Current_operation, operation);
        EXPECT_EQ(Pixels(), (std::vector<byte>{1, 2, 3, 4, 5, 6})) << "nothing reshaped yet";
    }
}

TEST_F(Brush_effects_test, CancelEscapeAndOutsideClicksChangeNothing) {
    // Each entry only queues its input. The outside clicks are expected to leave the window open,
    // so the third entry needs Escape to close it.
    const std::vector<std::function<void()>> closings = {
        [] { Then_press(CANCEL); },
        [] { Then_key(SDLK_ESCAPE); },
        [] {
            Then_click(-20, -20);
            Then_click(400, 300);
            Then_key(SDLK_ESCAPE);
        },
    };
    for (std::size_t i = 0; i < closings.size(); ++i) {
        SCOPED_TRACE(i);
        closings[i]();
        ASSERT_TRUE(Run_button(BUTTON_BRUSH_EFFECTS, 1));
        EXPECT_EQ(Pixels(), (std::vector<byte>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(Brush_state.Handle_x, 0);
        EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
        EXPECT_EQ(Current_operation, OP_FREEHAND_CONTINUOUS);
        EXPECT_EQ(Menu_buttons[BUTTON_BRUSH_EFFECTS].pressed, 0);
    }
}

} // namespace
} // namespace menus_tests
