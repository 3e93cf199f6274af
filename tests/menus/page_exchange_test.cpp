// Pages of different sizes: after an exchange, an undo or a redo the views and the drawing limits
// follow the picture now shown, and what the screen shows equals a redraw.
#include <algorithm>
#include <ostream>

#include "menus_fixture.h"
#include "support/screen_check.h"

namespace menus_tests {
namespace {

struct Size {
    int width, height;
};

struct Exchange_case {
    const char *name;
    Size main, spare;
    bool magnifier; // of the spare picture
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages; without it the parameter would be shown as raw bytes.
void PrintTo(const Exchange_case &c, std::ostream *os) {
    *os << c.name;
}

constexpr Exchange_case Exchange_cases[] = {
    {"large_to_small", {400, 300}, {60, 40}, false},
    {"small_to_large", {60, 40}, {400, 300}, false},
    {"large_to_small_magnified", {400, 300}, {60, 40}, true},
    {"small_to_large_magnified", {60, 40}, {400, 300}, true},
};

class Page_exchange_test : public Menus_test, public ::testing::WithParamInterface<Exchange_case> {
  protected:
    void SetUp() override {
        Menus_test::SetUp();
        Paintbrush_shape = SHAPE_SQUARE;
        Build_paintbrush(1, 1);
    }

    // Writes straight into layer 0, so the composite has to be rebuilt afterwards. With base 20
    // the pixels run from 20 to 26 and start over, which makes a shifted row or column visible.
    static void Fill_main(byte base) {
        Picture_page *page = Main_history.current;
        for (int i = 0; i < page->width * page->height; ++i)
            page->layers[0][i] = static_cast<byte>(base + i % 7);
        Redraw_composite();
    }

    // The limits a fresh computation gives for the picture shown now.
    static void Expect_limits_follow_the_picture() {
        int view = Magnifier_on ? Separator_x : Screen_width;
        // Limits are inclusive, hence both subtractions: a 60-wide picture at scroll 0 in a wider
        // view gives 59, while a view narrower than the picture stops at its own last column.
        EXPECT_EQ(Limit_right, std::min(Scroll_x + view - 1, Picture_width - 1));
        EXPECT_EQ(Limit_bottom, std::min(Scroll_y + Menu_top - 1, Picture_height - 1));
        if (Magnifier_on) {
            EXPECT_EQ(Zoom_limit_right, std::min(Magnifier_x + Magnifier_width - 1, Picture_width - 1));
            EXPECT_EQ(Zoom_limit_bottom, std::min(Magnifier_y + Magnifier_height - 1, Picture_height - 1));
            // The zoomed part may not run past the picture's right edge. Where the picture is
            // narrower than the magnifier, the bound becomes the magnifier's width, which leaves
            // no room for a Magnifier_x above 0.
            EXPECT_LE(Magnifier_x + Magnifier_width, std::max<int>(Picture_width, Magnifier_width));
        }
    }

    // A dot with the left button at the normal view's bottom-right corner, drawn only inside the picture.
    static void Draw_at_view_corner() {
        int x = (Magnifier_on ? Separator_x : Screen_width) - 1, y = Menu_top - 1;
        Move_to(x, y);
        harness::Push_mouse_button(SDL_BUTTON_LEFT, true, x, y);
        Main_handler_pass();
        harness::Push_mouse_button(SDL_BUTTON_LEFT, false, x, y);
        Main_handler_pass();
        Main_handler_pass();
        // The scroll turns the screen position into a picture position. In a small picture the
        // corner may lie outside; then no pixel is read here and the caller's redraw comparison
        // still covers the screen.
        int px = x + Scroll_x, py = y + Scroll_y;
        if (px < Picture_width && py < Picture_height) {
            EXPECT_EQ(Main_history.current->layers[Current_layer][py * Picture_width + px], Fore_color)
                << "drawing reaches the whole picture";
        }
    }
};

TEST_P(Page_exchange_test, ViewsAndLimitsFollowThePictureShown) {
    const Exchange_case &c = GetParam();
    ASSERT_TRUE(Backup_with_new_dimensions(true, 1, c.main.width, c.main.height));
    Fill_main(20);
    ASSERT_TRUE(Backup_and_resize_the_spare(c.spare.width, c.spare.height));
    // The spare page's view is set by hand, starting from default values; the exchange has to
    // bring it into effect along with the picture.
    Spare_view = T_View_state{};
    Spare_view.Magnifier_on = c.magnifier ? 1 : 0;
    Spare_view.Magnifier_factor = 4;
    Hide_cursor();
    Display_all_screen();
    Display_menu();
    Display_cursor();
    // The same click serves both ways: round 0 shows the spare, round 1 the main picture again,
    // whose limits must once more match its own size.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "to the spare" : "back");
        Click(BUTTON_SPARE_PAGE, 1);
        const Size &shown = round == 0 ? c.spare : c.main;
        ASSERT_EQ(Picture_width, shown.width);
        Expect_limits_follow_the_picture();
        EXPECT_TRUE(harness::Screen_matches_redraw());
        Draw_at_view_corner();
        EXPECT_TRUE(harness::Screen_matches_redraw());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Page_exchange_test, ::testing::ValuesIn(Exchange_cases),
                         [](const auto &test) { return std::string(test.param.name); });

TEST_F(Menus_test, UndoAndRedoAcrossAResizeFollowThePictureSize) {
    Zoom_to_index(2);
    ASSERT_EQ(Magnifier_on, 1);
    ASSERT_TRUE(Backup_with_new_dimensions(true, 1, 50, 30));
    for (const char *step : {"undo", "redo", "undo"}) {
        SCOPED_TRACE(step);
        // Button 1 undoes and button 2 redoes. The undos return to the size before the resize, the
        // redo to 50 x 30, so the limits are computed anew from the current globals at each step.
        Click(BUTTON_UNDO, step[0] == 'u' ? 1 : 2);
        int view = Magnifier_on ? Separator_x : Screen_width;
        EXPECT_EQ(Limit_right, std::min(Scroll_x + view - 1, Picture_width - 1));
        EXPECT_EQ(Limit_bottom, std::min(Scroll_y + Menu_top - 1, Picture_height - 1));
        EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, Magnifier_on);
        EXPECT_TRUE(harness::Screen_matches_redraw());
    }
}

} // namespace
} // namespace menus_tests
