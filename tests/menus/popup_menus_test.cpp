#include "engine/view.h"
#include "input/input.h"
#include "menu_windows_fixture.h"
#include "screen/menu_bars.h"

namespace menus_tests {
namespace {

constexpr int RIGHT = 2;

class Popup_menus_test : public Menu_windows_test {
  protected:
    void TearDown() override {
        if (Magnifier_on || Current_operation == OP_MAGNIFIER_CHOICE) Unselect_button(BUTTON_MAGNIFIER);
        for (int bar : {MENUBAR_LAYERS, MENUBAR_TOOLS})
            if (!Menu_bars[bar].visible) Set_bar_visible(bar, true);
        Menu_windows_test::TearDown();
    }

    // A right press on the button held while the pointer goes to the entry of the pop-up (-1: outside
    // it) and is released there, with a key typed just before the release when given.
    bool Choose(int button, int entry, SDLKey before_release = SDLK_UNKNOWN) {
        Then([=] {
            int x = entry < 0 ? -20 : 10, y = entry < 0 ? -20 : 8 * entry + 5;
            int sx = std::max(0, Window_x + x * Menu_factor_x),
                sy = std::max(0, Window_y + y * Menu_factor_y);
            if (entry < 0) sx = sy = 0;
            harness::Push_mouse_motion(sx, sy, 0, 0, SDL_BUTTON(SDL_BUTTON_RIGHT));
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
    Settings.Fast_zoom = 1;
    ASSERT_TRUE(Choose(BUTTON_MAGNIFIER, 4));
    EXPECT_EQ(Magnifier_factor, ZOOM_FACTORS[4]);
    EXPECT_EQ(Current_operation, OP_MAGNIFIER_CHOICE) << "placed by hand even with fast zoom";
    EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 1);
    EXPECT_FALSE(Magnifier_pressed_by_zoom_menu) << "the flag is for one press";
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
