/*
 * Opens the pop-up lists of the bars button and the magnifier button with a right press and checks
 * what a release over an entry, or outside, leaves behind. Choose queues the drag, presses the
 * button and runs the main handler. The tests then read the globals that the menus change: bar
 * visibility, Menu_top, the magnifier's state and factor, and the buttons' pressed flags. As this
 * state outlives a test, TearDown releases the magnifier and shows hidden bars before the base
 * fixture cleans up.
 */
#include "engine/view.h"
#include "input/input.h"
#include "menu_windows_fixture.h"
#include "screen/menu_bars.h"

namespace menus_tests {
namespace {

constexpr int RIGHT = 2;
// The zoom factors' rows are spaced apart; the bars menu has the choice lists' rows.
constexpr int ZOOM_ROW = 10, BARS_ROW = 8;

class Popup_menus_test : public Menu_windows_test {
  protected:
    void TearDown() override {
        // The operation is checked as well as the flag, because a test may end while the
        // magnifier's region is still to be placed.
        if (Magnifier_on || Current_operation == OP_MAGNIFIER_CHOICE) Unselect_button(BUTTON_MAGNIFIER);
        for (int bar : {MENUBAR_LAYERS, MENUBAR_TOOLS})
            if (!Menu_bars[bar].visible) Set_bar_visible(bar, true);
        Menu_windows_test::TearDown();
    }

    // A right press on the button held while the pointer goes to the entry of the pop-up (-1: outside
    // it) and is released there, with a key typed just before the release when given.
    bool Choose(int button, int entry, SDLKey before_release = SDLK_UNKNOWN,
                const std::function<void()> &while_open = {}) {
        // The step has to be queued before the press: it runs while the pop-up is open, inside the
        // handler passes below, when Window_x and Window_y belong to the list.
        Then([=] {
            if (while_open) while_open();
            const int row = button == BUTTON_MAGNIFIER ? ZOOM_ROW : BARS_ROW;
            // Aims inside the row: entry 3 of the zoom list gives 10 * 3 + 5 + 1 = 36, entry 1 of
            // the bars list 8 + 4 + 1 = 13, both before scaling by the menu factor.
            int x = entry < 0 ? -20 : 10, y = entry < 0 ? -20 : row * entry + row / 2 + 1;
            int sx = std::max(0, Window_x + x * Menu_factor_x),
                sy = std::max(0, Window_y + y * Menu_factor_y);
            if (entry < 0) sx = sy = 0;
            harness::Push_mouse_motion(sx, sy, 0, 0, SDL_BUTTON(SDL_BUTTON_RIGHT));
            // The key goes in ahead of the release, so the list meets it while the button is still
            // held.
            if (before_release != SDLK_UNKNOWN) harness::Push_key_press(before_release);
            harness::Push_mouse_button(SDL_BUTTON_RIGHT, false, sx, sy);
        });
        SDL_Rect p = Point_in(button);
        Move_to(p.x, p.y);
        harness::Push_mouse_button(SDL_BUTTON_RIGHT, true, p.x, p.y);
        try {
            Main_handler_pass();
            Main_handler_pass();
        } catch (const Stuck_window &) {
            return false;
        }
        // An unused step means that no pop-up opened; without this check such a press would pass
        // for a choice that changed nothing.
        return Window_depth == 0 && Window_steps.empty();
    }
};

TEST_F(Popup_menus_test, BarsMenuTogglesTheChosenBarOnly) {
    ASSERT_TRUE(Choose(BUTTON_MENUBARS, 0));
    EXPECT_EQ(Menu_bars[MENUBAR_TOOLS].visible, 0);
    EXPECT_EQ(Menu_bars[MENUBAR_LAYERS].visible, 1);
    EXPECT_EQ(Menu_buttons[BUTTON_MENUBARS].pressed, 0);
    int top_without_tools = Menu_top;

    ASSERT_TRUE(Choose(BUTTON_MENUBARS, 1));
    EXPECT_EQ(Menu_bars[MENUBAR_LAYERS].visible, 0);
    EXPECT_GT(Menu_top, top_without_tools) << "the menu is laid out again";

    ASSERT_TRUE(Choose(BUTTON_MENUBARS, 0));
    EXPECT_EQ(Menu_bars[MENUBAR_TOOLS].visible, 1) << "a hidden bar comes back";
    EXPECT_EQ(Menu_bars[MENUBAR_LAYERS].visible, 0);
}

TEST_F(Popup_menus_test, ReleasingOutsideOrWithEscapeChangesNothing) {
    int top = Menu_top;
    ASSERT_TRUE(Choose(BUTTON_MENUBARS, -1));
    ASSERT_TRUE(Choose(BUTTON_MENUBARS, -1, SDLK_ESCAPE));
    ASSERT_TRUE(Choose(BUTTON_MAGNIFIER, -1, SDLK_ESCAPE));
    EXPECT_EQ(Menu_bars[MENUBAR_TOOLS].visible, 1);
    EXPECT_EQ(Menu_bars[MENUBAR_LAYERS].visible, 1);
    EXPECT_EQ(Menu_top, top);
    EXPECT_EQ(Magnifier_on, 0);
    EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 0);
    EXPECT_EQ(Current_operation, OP_FREEHAND_CONTINUOUS);
}

TEST_F(Popup_menus_test, ZoomMenuSetsTheFactorAndPlacesAnOffMagnifierByHand) {
    // Fast zoom is on so that the placement by hand below cannot come from the setting being off.
    Settings.Fast_zoom = 1;
    ASSERT_TRUE(Choose(BUTTON_MAGNIFIER, 4));
    EXPECT_EQ(Magnifier_factor, ZOOM_FACTORS[4]);
    EXPECT_EQ(Current_operation, OP_MAGNIFIER_CHOICE) << "placed by hand even with fast zoom";
    EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 1);
    EXPECT_FALSE(Magnifier_pressed_by_zoom_menu) << "the flag is for one press";
}

// Row 0 of each glyph of the fixture's font spells its code: the first character of the zoom entry.
int Zoom_entry_mark(int entry) {
    // Reads eight pixels from left to right, the lowest bit first. The check mark, 22 = 2 + 4 +
    // 16, has pixels 1, 2 and 4 in black; a space, 32, has pixel 5 alone.
    int code = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (Get_screen_pixel(static_cast<word>(Window_x + (3 + bit) * Menu_factor_x),
                             static_cast<word>(Window_y + (ZOOM_ROW * entry + 3) * Menu_factor_y)) ==
            Gui_black)
            code |= 1 << bit;
    return code;
}

TEST_F(Popup_menus_test, ZoomMenuChecksTheCurrentFactorAndOpensAboveTheMenu) {
    Magnifier_factor = ZOOM_FACTORS[3];
    // The checks run as the while_open step, since the list's pixels and size can be read only
    // before the release closes it.
    ASSERT_TRUE(Choose(BUTTON_MAGNIFIER, -1, SDLK_UNKNOWN, [&] {
        EXPECT_EQ(Zoom_entry_mark(3), 22) << "a check mark before the current factor";
        for (int entry : {0, 2, 4, 14})
            EXPECT_EQ(Zoom_entry_mark(entry), ' ') << entry;
        EXPECT_EQ(Window_height, ZOOM_FACTORS.size() * ZOOM_ROW + 8);
        EXPECT_LT(Window_y + Window_height * Menu_factor_y, Screen_height)
            << "opened from the bottom menu, the list stays clear of the screen's bottom edge";
    }));
    EXPECT_EQ(Magnifier_factor, ZOOM_FACTORS[3]);
}

TEST_F(Popup_menus_test, ZoomMenuOnAnOpenMagnifierKeepsItOpen) {
    Click(BUTTON_MAGNIFIER, 1);
    Click_at(Screen_width / 4, 10, 1); // places the region
    ASSERT_EQ(Magnifier_on, 1);
    ASSERT_TRUE(Choose(BUTTON_MAGNIFIER, 14));
    EXPECT_EQ(Magnifier_on, 1);
    EXPECT_EQ(Magnifier_factor, 32);
    EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 1);
    ASSERT_TRUE(Choose(BUTTON_MAGNIFIER, -1));
    EXPECT_EQ(Magnifier_on, 1) << "an empty choice leaves the magnifier";
    EXPECT_EQ(Magnifier_factor, 32);
}

} // namespace
} // namespace menus_tests
