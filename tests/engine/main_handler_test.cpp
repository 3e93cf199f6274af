/*
 * Feeds key, mouse, resize and quit events to the main handler, runs it a pass at a time and
 * checks the globals, menu state and screen pixels it leaves. Events are pushed first and take
 * effect in a later Main_handler_pass, so the number of passes between a push and a check matters.
 * Some tests skip the loop and call the button, drawing and coordinate functions directly. The
 * fixture supplies the screen and picture, and the tests reset shared globals by hand where a
 * leftover value would spoil a count.
 */
#include "engine_fixture.h"

#include "brush/brush_state.h"
#include "menus/special_shortcuts.h"
#include "screen/gui.h"
#include "tools/paintbrush.h"
#include "tools/pipette_state.h"

namespace engine_tests {
namespace {

// Kept at namespace scope so that handler lambdas can count calls without capturing anything.
int Left_calls = 0, Right_calls = 0, Button_calls = 0;

class Main_handler_test : public Engine_test {
  protected:
    void SetUp() override {
        Engine_test::SetUp();
        // These counters outlive a test, so they are cleared before each one.
        Left_calls = Right_calls = Button_calls = 0;
        // The palette button as the menu lays it out.
        Menu_button &palette = Menu_buttons[BUTTON_CHOOSE_COLOR];
        // Positions are relative to the menu bar. Pointer x 257 is 2 pixels into the palette and
        // reads colour 0, while x 266 is 11 pixels in and reads colour 8.
        palette.x = 255;
        palette.y = 2;
        palette.width = static_cast<short>(Palette_button_width);
        palette.height = static_cast<short>(Palette_button_height);
        palette.shape = BUTTON_NO_FRAME;
        palette.hint = "Color #";
        // Only the tested buttons are anywhere: the others sit out of reach.
        for (int i = 0; i < BUTTON_CHOOSE_COLOR; ++i)
            Menu_buttons[i].shape = 4;
        // Start over the picture, away from the menu. The mouse tests press at this same point, so
        // their clicks involve no movement.
        Move_to(50, 50);
    }

    // Press and release get a pass each, so the key's action has run and the key is up again
    // before the caller checks anything.
    static void Press_key(SDLKey sym) {
        harness::Push_key(sym, true);
        Main_handler_pass();
        harness::Push_key(sym, false);
        Main_handler_pass();
    }
};

TEST_F(Main_handler_test, BothButtonsHeldCallTheLeftHandlers) {
    // The arguments are operation, button state, stack size, handler, hide_cursor and
    // merge_motion. Both handlers therefore answer only while the operation's stack is empty.
    Register_operation(
        OP_FREEHAND_CONTINUOUS, 1, 0, [] { ++Left_calls; }, 0, 1);
    Register_operation(
        OP_FREEHAND_CONTINUOUS, 2, 0, [] { ++Right_calls; }, 0, 1);
    // The right button goes down first, so adding the left one must take the calls away from a
    // handler that is already running.
    harness::Push_mouse_button(SDL_BUTTON_RIGHT, true, 50, 50);
    Main_handler_pass();
    EXPECT_EQ(Right_calls, 1);
    harness::Push_mouse_button(SDL_BUTTON_LEFT, true, 50, 50);
    Main_handler_pass();
    ASSERT_EQ(Mouse_buttons, 3);
    // The passes that delivered the presses may have called handlers too. Clearing here makes the
    // next two passes account for exactly two calls.
    Left_calls = Right_calls = 0;
    // Held still: the handler still runs on every pass (time-driven tools rely on it).
    Main_handler_pass();
    Main_handler_pass();
    EXPECT_EQ(Left_calls, 2);
    EXPECT_EQ(Right_calls, 0);
    // Let both buttons go so that the test does not end with them held.
    harness::Push_mouse_button(SDL_BUTTON_LEFT, false, 50, 50);
    harness::Push_mouse_button(SDL_BUTTON_RIGHT, false, 50, 50);
    Main_handler_pass();
    Main_handler_pass();
}

TEST_F(Main_handler_test, AKeyBoundTwiceRunsBoth) {
    Special_shortcuts[SPECIAL_NEXT_FORECOLOR] = {SDLK_a, 0};
    Button_shortcuts[5][SIDE_LEFT] = {SDLK_a, 0};
    Menu_buttons[5].left_action = [] { ++Button_calls; };
    Press_key(SDLK_a);
    // One step from colour 15. Finding the special shortcut must not stop the search, or the
    // button bound to the same key would stay at zero calls.
    EXPECT_EQ(Fore_color, 16);
    EXPECT_EQ(Button_calls, 1);
    EXPECT_EQ(Menu_buttons[5].pressed, 1);
}

TEST_F(Main_handler_test, KeysAreDiscardedWhileAnOperationThatRefusesThemIsBusy) {
    Special_shortcuts[SPECIAL_NEXT_FORECOLOR] = {SDLK_a, 0};
    Special_shortcuts[SPECIAL_ZOOM_IN] = {SDLK_z, 0};
    Start_operation(OP_KNOTTED_LINES);
    // An operation counts as busy while its stack holds a value. Starting an operation empties the
    // stack, so the value has to be pushed afterwards.
    Push_operation_value(1);
    Press_key(SDLK_a);
    EXPECT_EQ(Fore_color, 15);

    // A continuous freehand stroke takes colour keys between its lines, but no others.
    Start_operation(OP_FREEHAND_CONTINUOUS);
    Push_operation_value(1);
    Press_key(SDLK_a);
    // 16 and not 17: the press refused during the knotted lines was dropped, not kept for later.
    EXPECT_EQ(Fore_color, 16);
    Press_key(SDLK_z);
    EXPECT_EQ(Magnifier_factor, 4);
    // Emptying the stack ends the stroke, and the same key that was just ignored now moves the
    // factor from 4 to 5.
    Operation_stack_size = 0;
    Press_key(SDLK_z);
    EXPECT_EQ(Magnifier_factor, 5);
}

TEST_F(Main_handler_test, PaletteHintShowsTheColourUnderThePointer) {
    Current_palette[0] = {1, 2, 3};
    Current_palette[8] = {10, 200, 30};
    Move_to(257, Menu_top + 3);
    EXPECT_TRUE(Status_hint_shown);
    // The text is padded to 24 characters so that a shorter hint wipes out the tail of a longer
    // one.
    EXPECT_TRUE(Status_shows("Color #0 (1,2,3)        ", 0));
    EXPECT_FALSE(Status_shows("Color #1 (1,2,3)        ", 0)) << "the check tells texts apart";
    Move_to(266, Menu_top + 3);
    EXPECT_TRUE(Status_shows("Color #8 (10,200,30)    ", 0));
    // A gap between buttons clears the status area.
    Move_to(100, Menu_top + 14);
    // The area is 24 characters of 8 pixels, 192 in all. A step of 7 shifts one column per
    // character, so the samples do not keep hitting the same blank column of the glyphs.
    for (int x = 18; x < 18 + 192; x += 7)
        EXPECT_EQ(Get_screen_pixel(static_cast<word>(x), static_cast<word>(Status_line_y + 3)), Gui_light)
            << x;
}

TEST_F(Main_handler_test, ButtonHintAndPressFromTheMenu) {
    Menu_button &b = Menu_buttons[13];
    // The box starts at x 34, y 1 of the menu bar, so the pointer at 40, 5 is inside it.
    b = {34, 1, 15,      15,          0,     BUTTON_RECTANGLE, [] { ++Button_calls; }, nullptr,
         0,  0, nullptr, FAMILY_TOOL, "Line"};
    Move_to(40, Menu_top + 5);
    EXPECT_TRUE(Status_shows("Line", 0));
    // Both edges are queued before a single pass. A click that short must be neither lost nor
    // counted twice.
    harness::Push_mouse_button(SDL_BUTTON_LEFT, true, 40, Menu_top + 5);
    harness::Push_mouse_button(SDL_BUTTON_LEFT, false, 40, Menu_top + 5);
    Main_handler_pass();
    EXPECT_EQ(Button_calls, 1);
    EXPECT_EQ(b.pressed, 1);
    // Row 1, column 34 is the button's top left corner, which is Gui_white when released.
    EXPECT_EQ(Current_skin->menu_bar_image[1 * MENU_BAR_WIDTH + 34], Gui_dark) << "drawn pressed";
}

TEST_F(Main_handler_test, CoordinateLineIsPrintedOnceOnReentry) {
    // Showing a hint first replaces the coordinate line, so coming back to the picture has to
    // print it in full.
    Move_to(100, Menu_top + 14);
    ASSERT_TRUE(Status_hint_shown);
    Move_to(50, 60);
    EXPECT_FALSE(Status_hint_shown);
    EXPECT_TRUE(Status_shows("X:", 0));
    EXPECT_TRUE(Status_shows("  50", 2));
    EXPECT_TRUE(Status_shows("  60", 11));
    // Mark the line; moving over the picture updates the numbers but does not print the line again.
    Fill_screen_rect(18, static_cast<word>(Status_line_y), 16, 8, 77);
    Move_to(51, 60);
    // Text column 0 starts at x 18. The 16 by 8 mark covers the two characters of "X:" and stops
    // short of the number at column 2, so the number can change while the mark stays.
    EXPECT_EQ(Get_screen_pixel(18, static_cast<word>(Status_line_y)), 77);
    EXPECT_TRUE(Status_shows("  51", 2));
}

TEST_F(Main_handler_test, CoordinatesPrintedUnderTheCursorSurviveItsHiding) {
    // With only the status bar shown, the cursor just above the menu reaches the status line.
    Menu_bars[MENUBAR_TOOLS].visible = Menu_bars[MENUBAR_LAYERS].visible = 0;
    // The bars' positions depend on which are visible, so Menu_top is only right after this call.
    Compute_menu_layout();
    Move_to(100, Menu_top + 3);
    // The cursor's vertical arm crosses the X digits.
    Move_to(60, Menu_top - 1);
    // This second move changes just the digits, while the cursor is already drawn over them.
    Move_to(61, Menu_top - 1);
    // Hiding puts back the pixels saved under the cursor. If those dated from before the digits
    // changed, parts of the old 60 would reappear.
    Hide_cursor();
    EXPECT_TRUE(Status_shows("  61", 2));
    // The pointer is one pixel above the menu, so 190 also tells that Menu_top is 191 in this
    // layout.
    EXPECT_TRUE(Status_shows(" 190", 11));
    Menu_bars[MENUBAR_TOOLS].visible = Menu_bars[MENUBAR_LAYERS].visible = 1;
}

TEST_F(Main_handler_test, PipetteLineShowsTheColourUnderThePointer) {
    Start_operation(OP_REPLACE_COLOR);
    Move_to(100, Menu_top + 14);
    Move_to(3, 4);
    // Pixels are stored row by row, so picture position 3, 4 is four full rows plus 3.
    byte c = Composite_image[4 * PICTURE_W + 3];
    EXPECT_EQ(Pipette_color, c);
    char text[8];
    std::snprintf(text, sizeof text, "%3d", c);
    EXPECT_TRUE(Status_shows(text, 20));
    // The swatch lies just left of the number, whose column 20 starts at x 18 + 20 * 8 = 178.
    EXPECT_EQ(Get_screen_pixel(172, static_cast<word>(Status_line_y + 2)), c) << "the swatch";
}

TEST_F(Main_handler_test, RelativeCoordinatesShowSignAndMagnitude) {
    Settings.Coordinates = 1;
    Picture_x = 20;
    Picture_y = 30;
    Print_relative_coordinates(20, 30);
    // \261 is the plus-minus sign in Latin-1, used when the distance is zero. The sign makes the
    // field five characters wide instead of four, which moves the Y value from column 11 to 12.
    EXPECT_TRUE(Status_shows("\261   0", 2));
    EXPECT_TRUE(Status_shows("\261   0", 12));
    Picture_x = 17;
    Picture_y = 142;
    Print_relative_coordinates(20, 30);
    // 17 - 20 gives minus 3 and 142 - 30 gives plus 112. The sign stands in front and the
    // magnitude is aligned right.
    EXPECT_TRUE(Status_shows("-   3", 2));
    EXPECT_TRUE(Status_shows("+ 112", 12));
    // Absolute coordinates instead with the other setting.
    Settings.Coordinates = 0;
    Print_relative_coordinates(20, 30);
    EXPECT_TRUE(Status_shows("  17", 2));
}

TEST_F(Main_handler_test, IdlePassSleepsToTheNextTickAndDrawsNothing) {
    // Let pending drawing finish first, so that the next pass is truly idle.
    Main_handler_pass();
    Fake_now = 1234;
    Main_handler_pass();
    // Ticks fall on multiples of 10, so a pass begun at 1234 sleeps 6.
    EXPECT_EQ(Fake_now, 1240u);
    EXPECT_EQ(Update_max_x, 0) << "nothing queued for the display";
    Fake_now = 1240;
    Main_handler_pass();
    // A pass that begins exactly on a tick waits for the following one. Returning at once would
    // turn the idle loop into a busy one.
    EXPECT_EQ(Fake_now, 1250u);
}

TEST_F(Main_handler_test, WindowCloseEndsTheLoop) {
    // Queued beforehand because Main_handler returns only when the program is to quit.
    harness::Push_quit();
    Main_handler();
    EXPECT_TRUE(Quit_program);
    // The request is consumed once it has been turned into Quit_program.
    EXPECT_FALSE(Quit_requested);
}

TEST_F(Main_handler_test, ResizeRequestSwitchesTheScreenSize) {
    harness::Push_resize(400, 300);
    Main_handler_pass();
    // The first pass only records the request. The second applies it and sets it back to 0, which
    // means none is pending.
    EXPECT_EQ(Resize_request_width, 400);
    Main_handler_pass();
    EXPECT_EQ(Screen_width, 400);
    EXPECT_EQ(Screen_height, 300);
    EXPECT_EQ(Resize_request_width, 0);
}

TEST_F(Main_handler_test, ResizeRequestToTheSizeInUseIsConsumedAndTheLoopGoesIdle) {
    // Window managers also report the size the window already has.
    harness::Push_resize(Screen_width, Screen_height);
    Main_handler_pass();
    Main_handler_pass();
    EXPECT_EQ(Resize_request_width, 0);
    EXPECT_EQ(Resize_request_height, 0);
    // A mark on the screen survives the next pass: the picture is not drawn again at every pass.
    Put_screen_pixel(100, 50, 250);
    Main_handler_pass();
    EXPECT_EQ(Get_screen_pixel(100, 50), 250);
}

// A point relative to the menu bar and the button expected there, or -1 for none.
struct Hit_case {
    int x, y, button;
};

TEST_F(Main_handler_test, TrianglesSplitTheirBoxOnTheDiagonal) {
    // Sizes are inclusive, so a 14 wide box spans 51 to 65. With offsets dx and dy from its
    // corner, the top left triangle takes dx + dy up to 14 and the bottom right one takes 14 and
    // more. Point 58, 25 gives 7 + 7 = 14 and hits button 16. Point 65, 19 gives 15 for button 16
    // and 13 for button 17, so it hits neither.
    Menu_buttons[16] = {51, 18, 14, 14, 0, BUTTON_TRIANGLE_TOP_LEFT};
    Menu_buttons[17] = {52, 19, 14, 14, 0, BUTTON_TRIANGLE_BOTTOM_RIGHT};
    Menu_buttons[18] = {10, 18, 4, 4, 0, 4}; // shape 4 and above is never hit
    const Hit_case cases[] = {
        {51, 18, 16}, {65, 18, 16}, {51, 32, 16}, {58, 25, 16}, {65, 19, -1}, {66, 19, 17},
        {66, 33, 17}, {52, 33, 17}, {59, 26, 17}, {52, 32, -1}, {12, 20, -1}, {67, 20, -1},
    };
    for (const Hit_case &c : cases)
        EXPECT_EQ(Button_at(9, 44, c.x, c.y), c.button) << c.x << ", " << c.y;
    // Through the pointer: bar 2 starts at Menu_top.
    Mouse_x = 58;
    Mouse_y = static_cast<word>(Menu_top + 25);
    EXPECT_EQ(Button_under_mouse(), 16);
    Menu_bars[MENUBAR_TOOLS].visible = 0;
    Compute_menu_layout();
    // The same screen point must stop hitting the button once its bar is hidden.
    EXPECT_NE(Button_under_mouse(), 16);
}

TEST_F(Main_handler_test, SelectingAButtonReleasesItsFamily) {
    static int unselected = 0;
    // A static keeps its value if the test is repeated in one run, so it is cleared here.
    unselected = 0;
    for (int b : {10, 11, 13, 22})
        Menu_buttons[b].family = FAMILY_TOOL;
    for (int b : {24, 29, 30}) {
        Menu_buttons[b].family = FAMILY_INTERRUPTING;
        Menu_buttons[b].unselect_action = [] { ++unselected; };
    }
    Menu_buttons[27].family = FAMILY_EFFECTS;
    Select_button(11, 1);
    Select_button(24, 1);
    EXPECT_EQ(Menu_buttons[11].pressed, 1) << "an interrupting button leaves the tool";
    Select_button(13, 1);
    EXPECT_EQ(Menu_buttons[11].pressed, 0);
    EXPECT_EQ(Menu_buttons[24].pressed, 0);
    // Only button 24 was pressed, so its action alone runs. Buttons 29 and 30 share the family but
    // were already up.
    EXPECT_EQ(unselected, 1);
    // The right clicks of buttons 10 and 22 open windows and keep the tool.
    Select_button(22, 2);
    EXPECT_EQ(Menu_buttons[13].pressed, 1);
    Select_button(22, 1);
    EXPECT_EQ(Menu_buttons[13].pressed, 0);
    // The magnifier button stays pressed while the magnifier is on.
    Magnifier_on = 1;
    Menu_buttons[29].pressed = 1;
    // Button 30 is in the same family as 29 and would normally release it.
    Select_button(30, 1);
    EXPECT_EQ(Menu_buttons[29].pressed, 1);
    Select_button(27, 1);
    EXPECT_EQ(Menu_buttons[29].pressed, 1);
    // An effects button does release 30, which shows that only the magnifier button is exempt.
    EXPECT_EQ(Menu_buttons[30].pressed, 0);
    Magnifier_on = 0;
}

TEST_F(Main_handler_test, MenuButtonFramesPressedAndReleased) {
    // The box is inclusive here as well: columns 17 to 32 and rows 18 to 33.
    Menu_buttons[12] = {17, 18, 15, 15, 0, BUTTON_RECTANGLE};
    const byte *image = Current_skin->menu_bar_image;
    auto at = [image](int x, int y) { return image[y * MENU_BAR_WIDTH + x]; };
    // Pressed comes first, so the second round proves that releasing repaints the whole frame.
    for (bool pressed : {true, false}) {
        SCOPED_TRACE(pressed);
        Draw_menu_button(12, pressed);
        // The top right and bottom left corners, where the lit and shaded edges meet, have a
        // colour of their own when released.
        EXPECT_EQ(at(32, 18), pressed ? Gui_dark : Gui_light);
        EXPECT_EQ(at(17, 33), pressed ? Gui_dark : Gui_light);
        EXPECT_EQ(at(17, 18), pressed ? Gui_dark : Gui_white);
        EXPECT_EQ(at(17, 25), pressed ? Gui_dark : Gui_white);
        EXPECT_EQ(at(32, 25), pressed ? Gui_black : Gui_dark);
        EXPECT_EQ(at(32, 33), pressed ? Gui_black : Gui_dark);
        // The button is drawn both into the skin's menu image and onto the screen, and the two
        // must agree.
        EXPECT_EQ(Get_screen_pixel(32, static_cast<word>(Menu_top + 25)), at(32, 25));
    }
}

TEST_F(Main_handler_test, ShortcutsForCursorPaintbrushAndBrushHandle) {
    Special_shortcuts[SPECIAL_SHOW_HIDE_CURSOR] = {SDLK_h, 0};
    Special_shortcuts[SPECIAL_BIGGER_PAINTBRUSH] = {SDLK_b, 0};
    Special_shortcuts[SPECIAL_DOT_PAINTBRUSH] = {SDLK_d, 0};
    Special_shortcuts[SPECIAL_BOTTOM_RIGHT_ATTACHMENT] = {SDLK_r, 0};
    Press_key(SDLK_h);
    EXPECT_EQ(Cursor_hidden, 1);
    Set_paintbrush_shape(SHAPE_SQUARE);
    Build_paintbrush(3, 3);
    Press_key(SDLK_b);
    EXPECT_EQ(Paintbrush_width, 4);
    Press_key(SDLK_d);
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    EXPECT_EQ(Paintbrush_width, 1);
    Brush_state.Width = 5;
    Brush_state.Height = 3;
    Press_key(SDLK_r);
    // The handle counts from 0, so the bottom right pixel of a 5 by 3 brush is 4, 2.
    EXPECT_EQ(Brush_state.Handle_x, 4);
    EXPECT_EQ(Brush_state.Handle_y, 2);
}

} // namespace
} // namespace engine_tests
