/*
 * Checks how the opening message window draws its logo and which events close it: a key, a click,
 * the release of a button already held, or a quit request. The window is called directly and
 * returns once closed, so the steps must be queued beforehand. If it never closes, the fixture
 * throws Stuck_window out of the test.
 */
#include "menu_windows_fixture.h"
#include "menus/menu_windows.h"

namespace menus_tests {
namespace {

using Opening_message_test = Menu_windows_test;

TEST_F(Opening_message_test, ShowsTheLogoAndClosesAtTheFirstKeyOrClick) {
    // Marks the first and last logo bytes, so finding both on screen at opposite corners checks
    // the position and the size together.
    Current_skin->logo_menu[0] = 77;
    Current_skin->logo_menu[LOGO_MENU_WIDTH * LOGO_MENU_HEIGHT - 1] = 78;
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "key" : "click");
        byte first = 0, last = 0;
        // Starts at 0 so that a step that never ran fails the depth check.
        int depth = 0;
        Then([&] {
            depth = Window_depth;
            first = Get_screen_pixel(static_cast<word>(Window_x + 14), static_cast<word>(Window_y + 23));
            last = Get_screen_pixel(static_cast<word>(Window_x + 14 + LOGO_MENU_WIDTH - 1),
                                    static_cast<word>(Window_y + 23 + LOGO_MENU_HEIGHT - 1));
            if (way == 0)
                harness::Push_key_press(SDLK_SPACE);
            else
                Click_in_window(100, 100);
        });
        Opening_message_window();
        EXPECT_EQ(depth, 1);
        EXPECT_EQ(first, 77);
        EXPECT_EQ(last, 78);
        EXPECT_EQ(Window_depth, 0);
        EXPECT_EQ(Mouse_buttons, 0) << "the click does not reach the picture";
    }
}

TEST_F(Opening_message_test, AButtonHeldAtTheStartClosesItWhenReleased) {
    // Makes the button count as already down when the window opens.
    Mouse_buttons = Pending_buttons = 1;
    bool open_after_key = false;
    Then([] { harness::Push_key_press(SDLK_SPACE); });
    Then([&] {
        // Recorded one step after the key press and before the release, so it shows whether the
        // key alone closed the window.
        open_after_key = Window_depth == 1;
        harness::Push_mouse_button(SDL_BUTTON_LEFT, false, 10, 10);
    });
    Opening_message_window();
    EXPECT_TRUE(open_after_key) << "keys wait for the release";
    EXPECT_EQ(Window_depth, 0);
}

TEST_F(Opening_message_test, AQuitRequestClosesIt) {
    Then([] { harness::Push_quit(); });
    Opening_message_window();
    EXPECT_EQ(Window_depth, 0);
    EXPECT_TRUE(Quit_requested) << "the main loop still sees it";
    // Clears the global flag so that it does not reach later tests.
    Quit_requested = false;
}

} // namespace
} // namespace menus_tests
