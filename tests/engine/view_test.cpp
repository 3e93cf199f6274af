/*
 * Checks how the normal view and the magnified view, split by a separator bar, map the picture to
 * the screen and the pointer back to the picture. The tests set the engine's global view
 * variables, call the functions that derive other globals from them, then read back those globals
 * or the screen's pixels. Where a test turns the magnifier on by hand, Compute_magnifier_size runs
 * before Zoom_x is used, because the size, the separator and the start of the magnified view come
 * from the same computation.
 */
#include "engine_fixture.h"

#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"

namespace engine_tests {
namespace {

using View_test = Engine_test;

// Separator and zoom are screen columns, width counts magnified pixels. First row: 96 + 56 × 4 =
// 320, the screen's width.
struct Separator_case {
    float ratio;
    short factor;
    short separator, zoom, width;
};

TEST_F(View_test, SeparatorAndMagnifierWidthFollowRatioAndFactor) {
    const Separator_case cases[] = {
        {0.3f, 4, 90, 96, 56},   {0.3f, 32, 90, 96, 7}, {0.3f, 2, 106, 112, 104},
        {0.95f, 2, 298, 304, 8}, {0.3f, 3, 89, 95, 75},
    };
    for (const Separator_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratio << " x" << c.factor);
        Separator_ratio = c.ratio;
        Magnifier_factor = c.factor;
        // Whole magnified pixels win over the exact ratio: 0.3 of 320 is 96, but at factor 3 the
        // view starts at 95, so that 75 × 3 = 225 columns fill the rest.
        Compute_magnifier_size();
        EXPECT_EQ(Separator_x, c.separator);
        EXPECT_EQ(Zoom_x, c.zoom);
        EXPECT_EQ(Magnifier_width, c.width);
        EXPECT_EQ(Zoom_x, Separator_x + SEPARATOR_WIDTH * Menu_factor_x);
        // The magnified view ends at the screen's edge, a whole number of magnified pixels wide.
        EXPECT_EQ(Zoom_x + Magnifier_width * c.factor, Screen_width);
    }
    // Rows: the menu cuts the last magnified row.
    Magnifier_factor = 32;
    // Height rounds up: adding 31 before dividing by 32 turns a remainder into one more row.
    Compute_magnifier_size();
    EXPECT_EQ(Magnifier_height, (Menu_top + 31) / 32);
}

TEST_F(View_test, PicturePositionThroughBothViews) {
    Scroll_x = 10;
    Scroll_y = 20;
    Mouse_x = 50;
    Mouse_y = 60;
    Compute_picture_position();
    EXPECT_EQ(Picture_x, 60);
    EXPECT_EQ(Picture_y, 80);

    Magnifier_on = 1;
    Compute_magnifier_size();
    Magnifier_x = 100;
    Magnifier_y = 40;
    // At factor 4, 9 columns into the view are 2 whole picture pixels, giving 102; row 13 gives 40
    // + 3 = 43. The scroll plays no part here.
    Mouse_x = static_cast<word>(Zoom_x + 9);
    Mouse_y = 13;
    Compute_picture_position();
    EXPECT_EQ(Picture_x, 100 + 9 / 4);
    EXPECT_EQ(Picture_y, 40 + 13 / 4);
    // The separator bar maps through the normal view.
    Mouse_x = static_cast<word>(Separator_x + 1);
    Compute_picture_position();
    EXPECT_EQ(Picture_x, Separator_x + 1 + Scroll_x);
}

TEST_F(View_test, GridSnapsToTheNearestIntersection) {
    Grid_mode = 1;
    Grid_width = Grid_height = 16;
    Grid_offset_x = Grid_offset_y = 0;
    // Halfway goes up: 7 is nearer 0, but 8 already snaps to 16, and 24 to 32.
    const std::pair<int, int> cases[] = {{7, 0}, {8, 16}, {23, 16}, {24, 32}, {0, 0}};
    for (auto [from, to] : cases) {
        Mouse_x = static_cast<word>(from);
        Mouse_y = static_cast<word>(from);
        Compute_picture_position();
        EXPECT_EQ(Picture_x, to) << from;
        EXPECT_EQ(Picture_y, to) << from;
    }
    // These are globals, so the values set here would outlive the test body.
    Grid_mode = 0;
    Grid_width = Grid_height = 8;
}

TEST_F(View_test, ShiftLocksTheAxisOfTheFirstMove) {
    Mouse_x = 40;
    Mouse_y = 50;
    // The first computation with Shift down fixes no axis yet: state 1 means that the start (40,
    // 50) is noted and a move is awaited.
    SDL_SetModState(KMOD_LSHIFT);
    Compute_picture_position();
    EXPECT_EQ(Axis_lock, 1);
    Mouse_x = 45;
    Mouse_y = 52;
    // The move is 5 across and 2 down, so the row is kept (state 2). The choice then stands, even
    // when the pointer later goes to row 90.
    Compute_picture_position();
    EXPECT_EQ(Axis_lock, 2);
    EXPECT_EQ(Picture_x, 45);
    EXPECT_EQ(Picture_y, 50) << "the row stays where Shift was pressed";
    Mouse_y = 90;
    Compute_picture_position();
    EXPECT_EQ(Picture_y, 50);

    // Releasing Shift unlocks it (the input pass reports the release).
    SDL_SetModState(KMOD_NONE);
    SDL_keysym shift{};
    shift.sym = SDLK_LSHIFT;
    On_key_up(shift);
    Compute_picture_position();
    EXPECT_EQ(Axis_lock, 0);
    EXPECT_EQ(Picture_y, 90);

    // A mostly vertical move locks the column.
    SDL_SetModState(KMOD_RSHIFT);
    Compute_picture_position();
    // From (45, 90) the move is 3 across and 5 down, so the column stays at 45.
    Mouse_x = 48;
    Mouse_y = 95;
    Compute_picture_position();
    EXPECT_EQ(Axis_lock, 3);
    EXPECT_EQ(Picture_x, 45);

    // Never with the classical line.
    Axis_lock = 0;
    // Right Shift is still down, so it is the operation alone that keeps the lock from starting.
    Start_operation(OP_LINE);
    Compute_picture_position();
    Mouse_x = 70;
    Compute_picture_position();
    EXPECT_EQ(Axis_lock, 0);
    EXPECT_EQ(Picture_x, 70);
}

TEST_F(View_test, ZoomKeepsThePixelUnderThePointerInTheMagnifiedView) {
    Magnifier_on = 1;
    Compute_magnifier_size();
    Magnifier_x = 120;
    Magnifier_y = 80;
    Mouse_x = static_cast<word>(Zoom_x + 101);
    Mouse_y = 57;
    Compute_picture_position();
    // At factor 4 the pointer is over picture point (120 + 101 / 4, 80 + 57 / 4) = (145, 94).
    // Changing the factor must move the magnifier's corner to hold it there.
    short x = Picture_x, y = Picture_y;
    // Two steps up and three down end one step below the starting factor of 4, which is 3.
    for (int step : {1, 1, -1, -1, -1}) {
        Zoom_step(step);
        ASSERT_TRUE(Pointer_in_magnifier());
        EXPECT_EQ(Picture_x, x) << Magnifier_factor;
        EXPECT_EQ(Picture_y, y) << Magnifier_factor;
    }
    EXPECT_EQ(Magnifier_factor, 3);
    // The normal view keeps the whole magnified region in sight.
    EXPECT_LE(Scroll_x, Magnifier_x);
    EXPECT_GE(Scroll_x + Separator_x, Magnifier_x + Magnifier_width);
}

TEST_F(View_test, ZoomStopsAtBothEndsOfTheFactors) {
    for (auto [factor, step] : {std::pair{32, 1}, std::pair{2, -1}}) {
        Magnifier_factor = static_cast<short>(factor);
        Compute_magnifier_size();
        // Empties the pending update first, so that a maximum of 0 afterwards proves that the
        // refused step queued nothing.
        Reset_update();
        Zoom_step(step);
        EXPECT_EQ(Magnifier_factor, factor);
        EXPECT_EQ(Update_max_x, 0) << "nothing redrawn";
    }
}

TEST_F(View_test, ScrollingStaysInsideThePicture) {
    Scroll_view(-50, -50);
    EXPECT_EQ(Scroll_x, 0);
    EXPECT_EQ(Scroll_y, 0);
    // The offsets are relative and cut to the picture: the last scroll still fills the view, so
    // its right limit is the picture's last column. Limits are picture coordinates and inclusive.
    Scroll_view(1000, 1000);
    EXPECT_EQ(Scroll_x, PICTURE_W - Screen_width);
    EXPECT_EQ(Scroll_y, PICTURE_H - Menu_top);
    EXPECT_EQ(Limit_left, Scroll_x);
    EXPECT_EQ(Limit_right, PICTURE_W - 1);
    EXPECT_EQ(Limit_bottom, PICTURE_H - 1);
    // The screen shows the composite from the new corner.
    EXPECT_EQ(Get_screen_pixel(3, 4), Composite_image[(Scroll_y + 4) * PICTURE_W + Scroll_x + 3]);
}

TEST_F(View_test, MagnifierSwitchesOnAtThePointerAndOffBackToTheOldScroll) {
    // The button gets both actions here, since the test expects the zoom calls to switch the
    // magnifier and the button's pressed state together.
    Menu_buttons[BUTTON_MAGNIFIER].family = FAMILY_INTERRUPTING;
    Menu_buttons[BUTTON_MAGNIFIER].left_action = Magnifier_switch_on;
    Menu_buttons[BUTTON_MAGNIFIER].unselect_action = Magnifier_switch_off;
    Scroll_view(30, 10);
    Mouse_x = 200;
    Mouse_y = 70;
    Settings.Fast_zoom = 1;
    Zoom_to_index(Zoom_factor_index(8));
    ASSERT_TRUE(Magnifier_on);
    EXPECT_EQ(Magnifier_factor, 8);
    EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 1);
    EXPECT_EQ(Preview_pixel, Preview_pixel_magnified);
    // Centred on the pointer's picture point.
    EXPECT_EQ(Magnifier_x, 200 + 30 - Magnifier_width / 2);
    EXPECT_EQ(Magnifier_y, 70 + 10 - Magnifier_height / 2);
    EXPECT_LE(Scroll_x, Magnifier_x);
    // The magnified view shows the region.
    byte expected = Composite_image[Magnifier_y * PICTURE_W + Magnifier_x];
    EXPECT_EQ(Get_screen_pixel(static_cast<word>(Zoom_x), 0), expected);
    // At factor 8 this is the opposite corner of the block that starts at Zoom_x, so both checks
    // must find the same picture pixel.
    EXPECT_EQ(Get_screen_pixel(static_cast<word>(Zoom_x + 7), 7), expected);

    // An index of -1 stands for no magnification, and the scroll from before the magnifier comes
    // back.
    Zoom_to_index(-1);
    EXPECT_FALSE(Magnifier_on);
    EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 0);
    EXPECT_EQ(Scroll_x, 30);
    EXPECT_EQ(Scroll_y, 10);
    EXPECT_EQ(Old_mouse_x, -1);
    EXPECT_EQ(Preview_pixel, Preview_pixel_normal);
}

TEST_F(View_test, WithoutFastZoomTheMagnifierButtonStartsTheAreaChoice) {
    Settings.Fast_zoom = 0;
    Start_operation(OP_FILLED_POLYGON);
    Mouse_y = 10;
    Magnifier_switch_on();
    EXPECT_FALSE(Magnifier_on);
    EXPECT_EQ(Current_operation, OP_MAGNIFIER_CHOICE);
    EXPECT_EQ(Cursor_shape, 9);
    // Releasing the button while choosing goes back to the tool.
    Magnifier_switch_off();
    EXPECT_EQ(Current_operation, OP_FILLED_POLYGON);
}

TEST_F(View_test, SmallPictureLeavesTransparentColourAndDottedLimits) {
    Free_pages();
    ASSERT_TRUE(Init_pages(40, 30));
    // One byte per pixel: colour 7 fills the 40 x 30 layer, so a 9 on the screen can come only
    // from outside the picture.
    std::memset(Main_history.current->layers[0], 7, 40 * 30);
    Main_history.current->transparent_color = 9;
    Redraw_composite();
    Settings.Draw_limits = 1;
    Gui_white = 4;
    Gui_black = 0;
    Compute_view_limits();
    Display_all_screen();
    EXPECT_EQ(Get_screen_pixel(39, 29), 7);
    EXPECT_EQ(Get_screen_pixel(100, 10), 9);
    EXPECT_EQ(Get_screen_pixel(10, 100), 9);
    EXPECT_EQ(Get_screen_pixel(static_cast<word>(Screen_width - 1), static_cast<word>(Menu_top - 1)), 9);
    // Dots just right of and just below the picture, alternating by the parity of height + position.
    for (int y = 0; y <= 30; ++y)
        EXPECT_EQ(Get_screen_pixel(40, static_cast<word>(y)), (30 + y) % 2 ? Gui_white : Gui_black) << y;
    // The corner dot (40, 30) belongs to the column checked above, so this row stops at 39.
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(Get_screen_pixel(static_cast<word>(x), 30), (30 + x) % 2 ? Gui_white : Gui_black) << x;
    EXPECT_EQ(Get_screen_pixel(41, 5), 9);

    // Both views with the magnifier.
    Magnifier_on = 1;
    Magnifier_factor = 4;
    Compute_magnifier_size();
    Magnifier_x = Magnifier_y = 0;
    Compute_view_limits();
    Display_all_screen();
    EXPECT_EQ(Get_screen_pixel(static_cast<word>(Zoom_x + 3), 3), 7);
    // Picture column 40, just past the picture, starts 160 screen columns into the magnified view.
    // A dot fills its whole magnified pixel.
    EXPECT_EQ(Get_screen_pixel(static_cast<word>(Zoom_x + 40 * 4 + 1), 1), Gui_black); // row 0: 30 + 0 even
    EXPECT_EQ(Get_screen_pixel(static_cast<word>(Zoom_x + 40 * 4 + 1), 5), Gui_white);
    EXPECT_EQ(Get_screen_pixel(static_cast<word>(Zoom_x + 41 * 4 + 1), 1), 9);
    EXPECT_EQ(Get_screen_pixel(static_cast<word>(Zoom_x + 1), static_cast<word>(31 * 4 + 1)), 9);
    EXPECT_EQ(Get_screen_pixel(static_cast<word>(Separator_x), 10), Gui_black);
}

TEST_F(View_test, SeparatorDragMovesInStepsOfTheFactor) {
    Magnifier_on = 1;
    Magnifier_factor = 4;
    Compute_magnifier_size();
    Centre_view_on_magnifier();
    Compute_view_limits();
    short zoom = Zoom_x;
    Mouse_x = static_cast<word>(Separator_x + 2);
    Mouse_y = 50;
    // The drag starts as if the press had already been read; the pushed motion and release are
    // what it has left to consume.
    Mouse_buttons = Pending_buttons = 1;
    harness::Push_mouse_motion(Mouse_x - 30, 50);
    harness::Push_mouse_button(SDL_BUTTON_LEFT, false, Mouse_x - 30, 50);
    Drag_separator();
    EXPECT_EQ(Mouse_buttons, 0);
    // A pull of 30 columns cannot be followed exactly in steps of 4, so the bounds below accept 24
    // to 36.
    EXPECT_EQ((zoom - Zoom_x) % 4, 0);
    EXPECT_GT(zoom - Zoom_x, 20);
    EXPECT_LT(zoom - Zoom_x, 40);
    EXPECT_EQ(Zoom_x + Magnifier_width * 4, Screen_width);
    EXPECT_EQ(Window_depth, 0);
    EXPECT_EQ(Cursor_shape, 1);
}

TEST_F(View_test, PictureRectangleRefreshIsCutToEachView) {
    Reset_update();
    Update_picture_rect(-5, -5, 3, 3);
    EXPECT_EQ(Update_max_x, 0) << "off-screen rectangle queues nothing (not the whole screen)";
    // A negative width extends to the left: 12 - 4 = 8. The maximum is the end past the last
    // pixel, 10 + 5 = 15 for the rows.
    Update_picture_rect(12, 10, -4, 5);
    EXPECT_EQ(Update_min_x, 8);
    EXPECT_EQ(Update_max_x, 12);
    EXPECT_EQ(Update_max_y, 15);

    Magnifier_on = 1;
    Compute_magnifier_size();
    Magnifier_x = 100;
    Magnifier_y = 0;
    Scroll_x = 0;
    Compute_view_limits();
    Reset_update();
    Update_picture_rect(101, 2, 2, 1);
    // Column 101 lies right of the normal view: only the magnified view is refreshed.
    EXPECT_EQ(Update_min_x, Zoom_x + 4);
    // Columns 101 and 102 are the second and third magnified ones, so the end is 3 × 4 past
    // Zoom_x; row 2 likewise ends at 12.
    EXPECT_EQ(Update_max_x, Zoom_x + 3 * 4);
    EXPECT_EQ(Update_max_y, 3 * 4);
}

TEST_F(View_test, ClipToViewShrinksToTheLimits) {
    Compute_view_limits();
    // The arguments are changed in place. Cutting three columns off the left moves x to 0 and
    // takes the same three from the width, 10 - 3 = 7.
    int x = -3, y = 190, w = 10, h = 20;
    Clip_to_view(x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(y, 190);
    EXPECT_EQ(h, Limit_bottom - 190 + 1);
    // A rectangle wholly outside comes back with a width of zero or less, which callers have to
    // read as nothing to draw.
    x = 500;
    w = 3;
    Clip_to_view(x, y, w, h);
    EXPECT_LE(w, 0);
}

} // namespace
} // namespace engine_tests
