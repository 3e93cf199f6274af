/*
 * Presses the menu buttons with both mouse buttons and with their shortcuts, and checks the
 * operation, the pressed states and the paintbrush shape that follow. One table holds the expected
 * result of every single press: Reset restores the freehand state, Click or Type_key makes the
 * press and Expect_after compares. The other tests follow sequences in which a press depends on
 * the ones before, such as cycling kinds or leaving a grab. The state lives in globals, so the
 * order of clicks within a test matters.
 */
#include <cstring>

#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "menus_fixture.h"
#include "tools/pipette_state.h"

namespace menus_tests {
namespace {

constexpr int LEFT = 1, RIGHT = 2;
constexpr int OP_SAME = -1; // the freehand tool the case started with

// What one button is expected to leave after a left and after a right click. Button 10, for
// example, stays pressed with OP_ADJUST_PICTURE after the left click, while its right click opens
// a window and, once that is closed, leaves the freehand tool as it was.
struct Press_case {
    int button;
    int left_operation;
    bool left_pressed;
    int right_operation;
    bool right_pressed;
};

// Every button from a state where the continuous freehand tool is chosen and nothing else is pressed.
constexpr Press_case Press_cases[] = {
    {0, OP_SAME, false, OP_SAME, false},
    {1, OP_SAME, false, OP_SAME, false},
    {2, OP_SAME, false, OP_SAME, false},
    {3, OP_SAME, false, OP_SAME, false},
    {4, OP_SAME, false, OP_SAME, false},
    {5, OP_SAME, false, OP_SAME, false},
    {6, OP_SAME, false, OP_SAME, false},
    {7, OP_SAME, false, OP_SAME, false},
    {8, OP_SAME, false, OP_SAME, false},
    {9, OP_SAME, false, OP_SAME, false},
    {10, OP_ADJUST_PICTURE, true, OP_SAME, false},
    {11, OP_FREEHAND_CONTINUOUS, true, OP_FREEHAND_DISCONTINUOUS, true},
    {12, OP_CURVE_4_POINTS, true, OP_CURVE_3_POINTS, true},
    {13, OP_LINE, true, OP_KNOTTED_LINES, true},
    {14, OP_SPRAY, true, OP_SPRAY, true},
    {15, OP_FLOODFILL, true, OP_REPLACE_COLOR, true},
    {16, OP_POLYGON, true, OP_POLYFORM, true},
    {17, OP_FILLED_POLYGON, true, OP_FILLED_POLYFORM, true},
    {18, OP_EMPTY_RECTANGLE, true, OP_EMPTY_RECTANGLE, true},
    {19, OP_FILLED_RECTANGLE, true, OP_FILLED_RECTANGLE, true},
    {20, OP_EMPTY_CIRCLE, true, OP_EMPTY_ELLIPSE, true},
    {21, OP_FILLED_CIRCLE, true, OP_FILLED_ELLIPSE, true},
    {22, OP_GRADIENT_RECTANGLE, true, OP_SAME, false},
    {23, OP_GRADIENT_SPHERE, true, OP_GRADIENT_ELLIPSE, true},
    {24, OP_BRUSH_GRAB, true, OP_SAME, false},
    {25, OP_LASSO, true, OP_SAME, false},
    {26, OP_SAME, false, OP_SAME, false},
    {27, OP_SAME, false, OP_SAME, false},
    {28, OP_SAME, false, OP_SAME, false},
    {29, OP_MAGNIFIER_CHOICE, true, OP_SAME, false},
    {30, OP_PIPETTE, true, OP_SAME, false},
    {31, OP_SAME, false, OP_SAME, false},
    {32, OP_SAME, false, OP_SAME, false},
    {33, OP_SAME, false, OP_SAME, false},
    {34, OP_SAME, false, OP_SAME, false},
    {35, OP_SAME, false, OP_SAME, false},
    {36, OP_SAME, false, OP_SAME, false},
    {37, OP_SAME, false, OP_SAME, false},
    {38, OP_SAME, false, OP_SAME, false},
    {39, OP_SAME, false, OP_SAME, false},
    {40, OP_SAME, false, OP_SAME, false},
    {41, OP_SAME, false, OP_SAME, false},
    {42, OP_SAME, false, OP_SAME, false},
    {43, OP_SAME, false, OP_SAME, false},
    {44, OP_SAME, false, OP_SAME, false},
};
// A new button without a row stops the build here. Only the number of rows is checked, not that
// their button numbers are right.
static_assert(std::size(Press_cases) == MENU_BUTTON_COUNT);

// The clicks that open a window, which Escape closes again. The pop-ups of the right clicks on 0 and
// 29 need nothing: the click's own release, away from their entries, closes them.
bool Opens_window(int button, int click) {
    struct Window_click {
        int button, click;
    };
    constexpr Window_click windows[] = {{1, LEFT},   {1, RIGHT},  {9, LEFT},   {10, RIGHT}, {14, RIGHT},
                                        {22, RIGHT}, {26, LEFT},  {26, RIGHT}, {27, LEFT},  {27, RIGHT},
                                        {31, LEFT},  {32, RIGHT}, {35, LEFT},  {35, RIGHT}, {37, LEFT},
                                        {37, RIGHT}, {39, LEFT},  {39, RIGHT}, {41, LEFT},  {41, RIGHT}};
    for (const Window_click &w : windows)
        if (w.button == button && w.click == click) return true;
    // For a click not listed the caller queues no Escape, so a new button with a window needs its
    // entry here.
    return false;
}

class Buttons_test : public Menus_test {
  protected:
    harness::Temp_dir files;
    int saves = 0;

    // Back to the freehand tool alone, with every bar shown and the kinds at their start; the picture
    // saved under a name not taken yet, so that no command has a question to ask.
    void Reset() {
        Copy_bounded(Main_history.current->directory, files.path.string());
        Copy_bounded(Main_history.current->file_name, "picture" + std::to_string(++saves) + ".gif");
        Picture_modified = Spare_modified = 0;
        if (Magnifier_on) Unselect_button(BUTTON_MAGNIFIER);
        for (int b = 0; b < MENU_BUTTON_COUNT; ++b)
            if (Menu_buttons[b].family == FAMILY_INTERRUPTING) Unselect_button(b);
        if (!Menu_bars[MENUBAR_LAYERS].visible) Set_bar_visible(MENUBAR_LAYERS, true);
        if (!Menu_bars[MENUBAR_TOOLS].visible) Set_bar_visible(MENUBAR_TOOLS, true);
        // The kinds go back before the freehand button is selected, because a left press takes the
        // kind chosen last, and right clicks in the case before may have moved it on.
        Selected_freehand_mode = OP_FREEHAND_CONTINUOUS;
        Selected_curve_mode = OP_CURVE_4_POINTS;
        Selected_line_mode = OP_LINE;
        Select_button(BUTTON_FREEHAND, LEFT);
        Quit_program = false;
        // Keyboard shortcuts act wherever the pointer is: keep it on the status line, away from buttons.
        Move_to(150, Screen_height - 2);
    }

    void Expect_after(const Press_case &c, int click) {
        int op = click == LEFT ? c.left_operation : c.right_operation;
        bool pressed = click == LEFT ? c.left_pressed : c.right_pressed;
        EXPECT_EQ(Current_operation, op == OP_SAME ? OP_FREEHAND_CONTINUOUS : op);
        EXPECT_EQ(Menu_buttons[c.button].pressed, pressed ? 1 : 0);
        // Only tools replace the tool; the others leave the freehand button pressed.
        int tool = Menu_buttons[c.button].family == FAMILY_TOOL && pressed ? c.button : BUTTON_FREEHAND;
        // After a left click on the brush grab its button is pressed and yet the pressed tool is
        // still freehand; after one on button 13 it is 13.
        EXPECT_EQ(Pressed_tool(), tool);
    }
};

TEST_F(Buttons_test, EachButtonIsFoundUnderItsOwnShape) {
    for (int b = 0; b < MENU_BUTTON_COUNT; ++b) {
        // The pointer is set directly, without an event, so that only the lookup from position to
        // button is tested.
        SDL_Rect p = Point_in(b);
        Mouse_x = p.x;
        Mouse_y = p.y;
        EXPECT_EQ(Button_under_mouse(), b) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(Buttons_test, EveryButtonByBothClicksAndByItsShortcuts) {
    for (const Press_case &c : Press_cases) {
        for (int click : {LEFT, RIGHT}) {
            SCOPED_TRACE(testing::Message() << "button " << c.button << " click " << click);
            // Copying an initializer_list does not copy its elements. The two lists are therefore
            // named variables that live as long as the answers chosen from them, and both have the
            // one type that the conditional needs.
            std::initializer_list<SDLKey> escape = {SDLK_ESCAPE}, none = {};
            auto answers = Opens_window(c.button, click) ? escape : none;
            Reset();
            Click(c.button, click, answers);
            Expect_after(c, click);
            EXPECT_EQ(Window_depth, 0);

            // The click has changed the state, so the shortcut needs the same fresh start to be
            // held to the same expectations.
            Reset();
            word key = Button_shortcuts[c.button][click == LEFT ? SIDE_LEFT : SIDE_RIGHT].key;
            if (Type_key(key, answers)) {
                SCOPED_TRACE(testing::Message() << "key " << std::hex << key);
                Expect_after(c, click);
            }
        }
    }
}

TEST_F(Buttons_test, KindsCycleWithTheirIcons) {
    // Each sprite is filled with a value of its own, 100 plus its number, so one pixel of the
    // drawn menu bar tells which icon is there: 108 means icon 8.
    for (int s = 0; s < MENU_SPRITE_COUNT; ++s)
        std::memset(Current_skin->menu_sprites[s], 100 + s, sizeof Current_skin->menu_sprites[s]);
    auto icon = [](int button) {
        const Menu_button &b = Menu_buttons[button];
        return Current_skin->menu_bar_image[(b.y + 1) * MENU_BAR_WIDTH + b.x + 1] - 100;
    };
    struct Cycle {
        int button;
        std::vector<int> operations, icons;
    };
    // Each list goes one click past a full round to show the wrap: the lines give 5, 6, 4 and then
    // 5 again. The first right click already moves on from the starting kind, even for lines and
    // curves, which are not the pressed tool at that moment.
    const Cycle cycles[] = {
        {BUTTON_FREEHAND, {1, 2, 3, 0, 1}, {1, 2, 3, 0, 1}},
        {BUTTON_LINES, {5, 6, 4, 5}, {8, 9, 7, 8}},
        {BUTTON_CURVES, {19, 20, 19}, {6, 5, 6}},
    };
    for (const Cycle &c : cycles) {
        SCOPED_TRACE(c.button);
        for (std::size_t i = 0; i < c.operations.size(); ++i) {
            Click(c.button, RIGHT);
            EXPECT_EQ(Current_operation, c.operations[i]);
            EXPECT_EQ(icon(c.button), c.icons[i]);
        }
        // Another tool comes between, so the left click has to bring back the kind that was
        // remembered.
        Click(BUTTON_RECTANGLES, LEFT);
        Click(c.button, LEFT);
        EXPECT_EQ(Current_operation, c.operations.back()) << "the left click keeps the kind";
    }
}

TEST_F(Buttons_test, FillAndReplaceShowThePointedPixelUntilAnotherToolComes) {
    Click(BUTTON_FLOODFILL, LEFT);
    EXPECT_EQ(Paintbrush_shape, SHAPE_POINT);
    Click(BUTTON_FLOODFILL, RIGHT);
    EXPECT_EQ(Current_operation, OP_REPLACE_COLOR);
    // Had the second press saved the shape again, it would have saved SHAPE_POINT, and leaving the
    // tool at the end could not bring the disc back.
    EXPECT_EQ(Fill_saved_shape, SHAPE_DISC) << "switching between the two keeps the real shape";
    Click(BUTTON_FLOODFILL, RIGHT);
    EXPECT_EQ(Current_operation, OP_REPLACE_COLOR);
    Click(BUTTON_LINES, LEFT);
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    EXPECT_EQ(Menu_buttons[BUTTON_FLOODFILL].pressed, 0);
}

TEST_F(Buttons_test, AToolReleasesGrabAndPipetteAndGetsTheirStateBack) {
    Click(BUTTON_BRUSH_GRAB, LEFT);
    ASSERT_EQ(Current_operation, OP_BRUSH_GRAB);
    EXPECT_EQ(Menu_buttons[BUTTON_FREEHAND].pressed, 1) << "an interrupting button leaves the tool";
    Click(BUTTON_LINES, LEFT);
    EXPECT_EQ(Menu_buttons[BUTTON_BRUSH_GRAB].pressed, 0);
    EXPECT_EQ(Current_operation, OP_LINE);

    Click(BUTTON_PIPETTE, LEFT);
    EXPECT_EQ(Paintbrush_shape, SHAPE_POINT);
    EXPECT_EQ(Pipette_color, -1);
    Click(BUTTON_CURVES, LEFT);
    EXPECT_EQ(Menu_buttons[BUTTON_PIPETTE].pressed, 0);
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    EXPECT_EQ(Current_operation, OP_CURVE_4_POINTS);

    // A second click abandons the grab; the pipette is left the same way.
    for (int b : {BUTTON_BRUSH_GRAB, BUTTON_LASSO, BUTTON_PIPETTE}) {
        SCOPED_TRACE(b);
        // The first click starts the operation and the second ends it; the curve comes back
        // because it was the last tool chosen above.
        Click(b, LEFT);
        Click(b, LEFT);
        EXPECT_EQ(Menu_buttons[b].pressed, 0);
        EXPECT_EQ(Current_operation, OP_CURVE_4_POINTS);
        EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    }
}

TEST_F(Buttons_test, PreviousBrushBackEndsTheGrab) {
    Click(BUTTON_LASSO, LEFT);
    // The right click ends the lasso too, though it lands on another button, and the paintbrush
    // becomes the colour brush.
    Click(BUTTON_BRUSH_GRAB, RIGHT);
    EXPECT_EQ(Paintbrush_shape, SHAPE_COLOR_BRUSH);
    EXPECT_EQ(Menu_buttons[BUTTON_BRUSH_GRAB].pressed, 0);
    EXPECT_EQ(Menu_buttons[BUTTON_LASSO].pressed, 0);
    EXPECT_EQ(Current_operation, OP_FREEHAND_CONTINUOUS);
}

TEST_F(Buttons_test, MagnifierStaysPressedWhileOtherInterruptingButtonsCome) {
    Settings.Fast_zoom = 1;
    // The zoom starts at once only with the pointer over the picture, so the shortcut is used
    // here: Click would take the pointer to the button.
    Move_to(60, 60);
    ASSERT_TRUE(Type_key(Button_shortcuts[BUTTON_MAGNIFIER][SIDE_LEFT].key));
    ASSERT_EQ(Magnifier_on, 1) << "fast zoom over the picture switches it on at once";
    // The lines button comes last: as a tool it releases the other interrupting buttons, but the
    // magnifier must outlast it.
    for (int b : {BUTTON_PIPETTE, BUTTON_BRUSH_GRAB, BUTTON_LINES}) {
        Click(b, LEFT);
        EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 1) << b;
        EXPECT_EQ(Magnifier_on, 1) << b;
    }
    EXPECT_EQ(Menu_buttons[BUTTON_PIPETTE].pressed, 0);
    Click(BUTTON_MAGNIFIER, LEFT);
    EXPECT_EQ(Magnifier_on, 0);
    EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 0);
}

TEST_F(Buttons_test, SwapColours) {
    // Two different colours, so that a copy in one direction cannot pass for a swap.
    Fore_color = 15;
    Back_color = 3;
    Click(BUTTON_PIPETTE, RIGHT);
    EXPECT_EQ(Fore_color, 3);
    EXPECT_EQ(Back_color, 15);
}

} // namespace
} // namespace menus_tests
