// The tool fixture with the normal view drawn from the picture, so that previews and markers can be
// checked on the screen and their removal seen.
#pragma once
#include "engine/view.h"
#include "tool_fixture.h"

namespace tool_tests {

struct Shape_test : Tool_test {
    void SetUp() override {
        Tool_test::SetUp();
        Back_color = 7;
        Redisplay();
    }

    // The views drawn again from the picture, around the cursor (whose XOR shapes would be left over).
    static void Redisplay() {
        const bool shown = Cursor_shown();
        Hide_cursor();
        Display_all_screen();
        if (shown) Display_cursor();
    }

    static byte Screen(int x, int y) {
        return Get_screen_pixel(static_cast<word>(x - Scroll_x), static_cast<word>(y - Scroll_y));
    }
    // Every pixel of the normal view shows the picture: no preview or marker is left behind. The cursor
    // is hidden to look, then shown again.
    static void Expect_view_shows_picture() {
        const bool shown = Cursor_shown();
        Hide_cursor();
        int wrong = 0;
        for (int y = Limit_top; y <= Limit_bottom; ++y)
            for (int x = Limit_left; x <= Limit_right; ++x)
                if (Screen(x, y) != Composite_image[y * PICTURE_W + x] && ++wrong <= 3)
                    ADD_FAILURE() << "view differs at " << x << ", " << y;
        if (shown) Display_cursor();
    }
    static void Expect_no_modification(const Undo_mark &before) {
        EXPECT_EQ(Main_history.count, before.pages);
        EXPECT_EQ(Change_counter, before.changes);
        EXPECT_EQ(Layer_pixels(), before.pixels);
    }
    // A press whose handler waits for the release: the release is queued behind it, for the wait.
    static void Click_waited(int button, int x, int y) {
        harness::Push_mouse_motion(x, y);
        harness::Push_mouse_button(Sdl_button(button), true, x, y);
        harness::Push_mouse_button(Sdl_button(button), false, x, y);
        Main_handler_pass();
    }
    static void Drag(int button, int x0, int y0, int x1, int y1) {
        Press_at(button, x0, y0);
        Move_to(x1, y1);
        Release(button);
    }
};

} // namespace tool_tests
