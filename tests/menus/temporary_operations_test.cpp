// The temporary operations started from the real menu buttons and shortcuts, driven pass by pass: each
// ends on the tool that was current, with that tool's button pressed and the interrupting one released.
#include <functional>

#include "brush/brush_state.h"
#include "engine/view.h"
#include "menus_fixture.h"
#include "tools/pipette_state.h"

namespace menus_tests {
namespace {

// Starts every test with the options that alter the outcome switched off. The helpers push input
// events and run the main handler's passes themselves, so a test can stop between a press and its
// release.
class Temporary_operations_test : public Menus_test {
  protected:
    void SetUp() override {
        Menus_test::SetUp();
        Settings.Fast_zoom = 0;
        // With this option on, a grab ends in discontinuous freehand instead of continuous, as the
        // last test shows.
        Settings.Auto_discontinuous = 0;
        Settings.Merge_movement = 0;
        Paintbrush_hidden = 0;
    }
    void TearDown() override {
        Menus_test::TearDown();
        // The freehand kind outlives the fixture: leave the one the program starts with.
        Selected_freehand_mode = OP_FREEHAND_CONTINUOUS;
    }

    // Button 1 is the left one; any other number counts as the right.
    static Uint8 Sdl(int button) { return button == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT; }
    // The pointer is moved first, so the pass that reads the press already finds it at the right
    // place. The button stays down on return, and the caller has to release it.
    static void Press_at(int button, int x, int y) {
        Move_to(x, y);
        harness::Push_mouse_button(Sdl(button), true, x, y);
        Main_handler_pass();
    }
    // The second pass lets an operation that finishes in several steps reach its end before the
    // caller checks the result.
    static void Release_at(int button, int x, int y) {
        harness::Push_mouse_button(Sdl(button), false, x, y);
        Main_handler_pass();
        Main_handler_pass();
    }
    // Pressed and released before the pass reads them, for handlers that wait for the release.
    static void Quick_click(int button, int x, int y) {
        Move_to(x, y);
        harness::Push_mouse_button(Sdl(button), true, x, y);
        harness::Push_mouse_button(Sdl(button), false, x, y);
        Main_handler_pass();
        Main_handler_pass();
    }
    // The pointer reaches the far corner while the button is still down, so the operation sees the
    // movement before the release.
    static void Drag(int button, int x0, int y0, int x1, int y1) {
        Press_at(button, x0, y0);
        Move_to(x1, y1);
        Release_at(button, x1, y1);
    }
    // The press and the release each get a pass of their own, so the key is up again when this
    // returns.
    static void Type(SDLKey key) {
        harness::Push_key(key, true);
        Main_handler_pass();
        harness::Push_key(key, false);
        Main_handler_pass();
    }
    // Looks at the four buttons that interrupt a tool. The flag leaves the magnifier out, since
    // its button rightly stays pressed while the magnifier is on.
    static bool Any_interrupting_pressed(bool but_magnifier) {
        for (int b : {BUTTON_BRUSH_GRAB, BUTTON_LASSO, BUTTON_MAGNIFIER, BUTTON_PIPETTE})
            if (Menu_buttons[b].pressed && !(but_magnifier && b == BUTTON_MAGNIFIER)) return true;
        return false;
    }
};

// A tool as the user picks it: the menu button, the mouse button used on it, and the operation
// this must lead to.
struct Tool_choice {
    const char *name;
    int button, click;
    word operation;
};
constexpr Tool_choice Tools[] = {
    {"freehand", BUTTON_FREEHAND, 1, OP_FREEHAND_CONTINUOUS},
    {"polygon", BUTTON_POLYGONS, 1, OP_POLYGON},
    {"filled polyform", BUTTON_POLYFILL, 2, OP_FILLED_POLYFORM},
    {"empty ellipse", BUTTON_CIRCLES, 2, OP_EMPTY_ELLIPSE},
};

// One interruption: start leads from the tool to the given operation, and finish carries it to its
// end. The flag tells whether a brush comes out of it, which decides where the program goes next.
struct Temporary_case {
    const char *name;
    word operation;
    std::function<void()> start, finish;
    bool new_brush;
};

// Crosses the four tools with the eight interruptions. State carries over from one case to the
// next, so each case picks its tool, brush and paintbrush again before it starts.
TEST_F(Temporary_operations_test, ANewBrushIsDrawnFreehandAndTheOthersReturnToTheTool) {
    const Temporary_case cases[] = {
        {"rectangle grab", OP_BRUSH_GRAB, [] { Click(BUTTON_BRUSH_GRAB, 1); },
         [] { Drag(1, 20, 20, 24, 23); }, true},
        {"rectangle cut", OP_BRUSH_GRAB, [] { Click(BUTTON_BRUSH_GRAB, 1); }, [] { Drag(2, 30, 20, 32, 22); },
         true},
        {"lasso", OP_LASSO, [] { Click(BUTTON_LASSO, 1); },
         [] {
             // The outline is drawn with the left button held, and the right click then closes it
             // and takes the brush.
             Press_at(1, 20, 20);
             Move_to(30, 20);
             Move_to(30, 30);
             Release_at(1, 30, 30);
             Quick_click(2, 30, 30);
         },
         true},
        {"pipette", OP_PIPETTE, [] { Click(BUTTON_PIPETTE, 1); }, [] { Drag(1, 40, 40, 41, 40); }, false},
        {"rotation", OP_ROTATE_BRUSH, [] { Type(SDLK_w); },
         [] {
             // The drag turns the brush and the right click accepts the result. In the cancelled
             // case below there is no drag before that click, so no new brush is made.
             Drag(1, 60, 40, 60, 30);
             Quick_click(2, 70, 40);
         },
         true},
        {"rotation cancelled", OP_ROTATE_BRUSH, [] { Type(SDLK_w); }, [] { Quick_click(2, 60, 40); }, false},
        {"stretch", OP_STRETCH_BRUSH, [] { Type(SDLK_s); },
         [] {
             Drag(1, 60, 40, 66, 44);
             Quick_click(2, 66, 44);
         },
         true},
        {"stretch cancelled", OP_STRETCH_BRUSH, [] { Type(SDLK_s); }, [] { Quick_click(2, 60, 40); }, false},
    };
    for (const Tool_choice &tool : Tools) {
        for (const Temporary_case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " from the " << tool.name);
            Click(tool.button, tool.click);
            ASSERT_EQ(Current_operation, tool.operation);
            // An earlier case may have left a grabbed brush of another size, and rotation and
            // stretch need one to work on.
            ASSERT_EQ(Realloc_brush(3, 2), 0);
            // A shape that no grab produces, so the check at the end can tell a paintbrush given
            // back from one replaced by the new brush.
            Paintbrush_shape = SHAPE_DISC;
            c.start();
            ASSERT_EQ(Current_operation, c.operation);
            EXPECT_EQ(Pressed_tool(), tool.button) << "an interruption keeps the tool's button pressed";
            c.finish();
            // With a new brush the user draws with it; otherwise the interrupted tool comes back.
            const word expected = c.new_brush ? word{OP_FREEHAND_CONTINUOUS} : tool.operation;
            EXPECT_EQ(Current_operation, expected);
            // Both operations agree and the stack is empty, so nothing is left to return to later.
            EXPECT_EQ(Previous_operation, expected);
            EXPECT_EQ(Operation_stack_size, 0);
            EXPECT_EQ(Pressed_tool(), c.new_brush ? BUTTON_FREEHAND : tool.button);
            EXPECT_FALSE(Menu_buttons[BUTTON_BRUSH_GRAB].pressed);
            EXPECT_FALSE(Menu_buttons[BUTTON_LASSO].pressed);
            EXPECT_FALSE(Any_interrupting_pressed(false));
            EXPECT_EQ(Mouse_buttons, 0);
            if (c.new_brush) {
                EXPECT_EQ(Paintbrush_shape, SHAPE_COLOR_BRUSH) << "the new brush is the paintbrush";
            } else {
                EXPECT_EQ(Paintbrush_shape, SHAPE_DISC) << "the paintbrush is given back";
            }
        }
    }
}

// The magnifier differs from the other interruptions in that its button stays pressed after the
// tool has come back, and shows whether the magnifier is on.
TEST_F(Temporary_operations_test, MagnifierChoiceReturnsAndLeavesTheMagnifierButtonPressed) {
    for (const Tool_choice &tool : Tools) {
        SCOPED_TRACE(tool.name);
        Click(tool.button, tool.click);
        Click(BUTTON_MAGNIFIER, 1);
        ASSERT_EQ(Current_operation, OP_MAGNIFIER_CHOICE);
        Quick_click(1, 80, 60);
        EXPECT_EQ(Magnifier_on, 1);
        EXPECT_EQ(Current_operation, tool.operation);
        EXPECT_EQ(Pressed_tool(), tool.button);
        EXPECT_TRUE(Menu_buttons[BUTTON_MAGNIFIER].pressed) << "pressed while the magnifier is on";

        // Another interruption leaves it pressed; the pipette returns to the tool again.
        Click(BUTTON_PIPETTE, 1);
        EXPECT_TRUE(Menu_buttons[BUTTON_MAGNIFIER].pressed);
        // Start and end are the same point, so this is a plain click with the pipette.
        Drag(1, 20, 20, 20, 20);
        EXPECT_EQ(Current_operation, tool.operation);
        // The magnifier is still on here, so only its button may be down.
        EXPECT_FALSE(Any_interrupting_pressed(true));

        // Clicked again it switches the magnifier off and the tool stays.
        Click(BUTTON_MAGNIFIER, 1);
        EXPECT_EQ(Magnifier_on, 0);
        EXPECT_FALSE(Menu_buttons[BUTTON_MAGNIFIER].pressed);
        EXPECT_EQ(Current_operation, tool.operation);

        // Clicked twice while placing, the choice is abandoned.
        Click(BUTTON_MAGNIFIER, 1);
        ASSERT_EQ(Current_operation, OP_MAGNIFIER_CHOICE);
        // No place was chosen yet, so the second click ends the choice with the magnifier still
        // off.
        Click(BUTTON_MAGNIFIER, 1);
        EXPECT_EQ(Magnifier_on, 0);
        EXPECT_EQ(Current_operation, tool.operation);
        EXPECT_FALSE(Menu_buttons[BUTTON_MAGNIFIER].pressed);
        EXPECT_EQ(Pressed_tool(), tool.button);
    }
}

// There are two ways out of a grab: its own button brings the interrupted tool back, while another
// tool's button replaces that tool.
TEST_F(Temporary_operations_test, GrabButtonClickedAgainOrAnotherToolAbandonsTheGrab) {
    Click(BUTTON_POLYGONS, 1);
    Click(BUTTON_BRUSH_GRAB, 1);
    Click(BUTTON_BRUSH_GRAB, 1);
    EXPECT_EQ(Current_operation, OP_POLYGON);
    EXPECT_FALSE(Menu_buttons[BUTTON_BRUSH_GRAB].pressed);

    // The lasso interrupts the polygon tool, yet the lines tool must be current afterwards and not
    // the polygon again.
    Click(BUTTON_LASSO, 1);
    Click(BUTTON_LINES, 1);
    EXPECT_EQ(Current_operation, OP_LINE);
    EXPECT_EQ(Pressed_tool(), BUTTON_LINES);
    EXPECT_FALSE(Menu_buttons[BUTTON_LASSO].pressed);
}

// The same drag ends in continuous freehand in the table above. The two kinds share one menu
// button, so only the operation tells them apart.
TEST_F(Temporary_operations_test, AutoDiscontinuousEndsAGrabInDiscontinuousFreehand) {
    Settings.Auto_discontinuous = 1;
    Click(BUTTON_POLYGONS, 1);
    Click(BUTTON_BRUSH_GRAB, 1);
    Drag(1, 20, 20, 24, 23);
    EXPECT_EQ(Current_operation, OP_FREEHAND_DISCONTINUOUS);
    EXPECT_EQ(Pressed_tool(), BUTTON_FREEHAND);
    EXPECT_FALSE(Menu_buttons[BUTTON_BRUSH_GRAB].pressed);
}

} // namespace
} // namespace menus_tests
