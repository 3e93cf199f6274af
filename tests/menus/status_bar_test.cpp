// The status bar as the pointer goes from the picture to the buttons and as windows close: what it
// shows equals a redraw, and the file name stays at its right.
#include <cstring>

#include "menu_windows_fixture.h"
#include "support/screen_check.h"

namespace menus_tests {
namespace {

class Status_bar_test : public Menu_windows_test {
  protected:
    void SetUp() override {
        Menu_windows_test::SetUp();
        std::strcpy(Main_history.current->file_name, "FLOWERS.GIF");
        Hide_cursor();
        Display_all_screen();
        Display_menu();
        Display_cursor();
    }

    // Printing the file name again changes nothing on the screen.
    static bool File_name_shown() {
        std::vector<byte> before = Screen_rows(Status_line_y, 8);
        Hide_cursor();
        Display_file_name();
        Display_cursor();
        return Screen_rows(Status_line_y, 8) == before;
    }
};

TEST_F(Status_bar_test, AHintCoversTheWholeTextBeforeIt) {
    // From the coordinates and from a longer hint to a short one.
    const int paths[][2] = {{-1, BUTTON_TEXT},
                            {BUTTON_UNDO, BUTTON_TEXT},
                            {-1, BUTTON_ADD_LAYER},
                            {BUTTON_PALETTE_MENU, BUTTON_QUIT}};
    for (const auto &path : paths) {
        SCOPED_TRACE(testing::Message() << "from " << path[0] << " to " << path[1]);
        if (path[0] < 0) {
            Move_to(100, 100);
            Move_to(101, 100);
        } else {
            SDL_Rect p = Point_in(path[0]);
            Move_to(p.x, p.y);
        }
        SDL_Rect p = Point_in(path[1]);
        Move_to(p.x, p.y);
        EXPECT_TRUE(harness::Screen_matches_redraw());
        EXPECT_TRUE(File_name_shown());
    }
}

TEST_F(Status_bar_test, FileNameStaysAfterAWindowClosesWithEscape) {
    struct Case {
        const char *name;
        int button, click;
    };
    const Case cases[] = {
        {"paintbrush", BUTTON_PAINTBRUSHES, 1},      {"spray", BUTTON_SPRAY, 2},
        {"gradation", BUTTON_GRADIENT_RECTANGLE, 2}, {"brush effects", BUTTON_BRUSH_EFFECTS, 1},
        {"zoom factor", BUTTON_MAGNIFIER, 2},        {"menu bars", BUTTON_MENUBARS, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Then_key(SDLK_ESCAPE);
        ASSERT_TRUE(Run_button(c.button, c.click));
        Main_handler_pass();
        EXPECT_TRUE(File_name_shown());
        EXPECT_TRUE(harness::Screen_matches_redraw());
    }
}

} // namespace
} // namespace menus_tests

namespace menus_tests {
namespace {

class Quit_window_test : public Menu_windows_test {
  protected:
    // The text of `length` characters centred on the name row of the top window.
    static std::string Name_row(int length) {
        std::string text;
        const int x0 = (Window_width - 8 * length) / 2;
        for (int i = 0; i < length; ++i) {
            int c = 0;
            for (int b = 0; b < 8; ++b)
                if (Get_screen_pixel(static_cast<word>(Window_x + x0 + 8 * i + b),
                                     static_cast<word>(Window_y + 15)) == Gui_black)
                    c |= 1 << b;
            text += static_cast<char>(c);
        }
        return text;
    }
};

TEST_F(Quit_window_test, EachQuestionNamesThePageItIsAbout) {
    std::strcpy(Main_history.current->file_name, "MAIN.GIF");
    std::strcpy(Spare_history.current->file_name, "SPARE.PKM");
    Picture_modified = Spare_modified = 1;
    Settings.Gauges_scrolling_speed_Right = 0;
    std::vector<std::string> seen;
    Then([&] {
        seen.push_back(Name_row(8));
        harness::Push_key_press(SDLK_d);
    });
    Then([&] {
        seen.push_back(Name_row(9));
        harness::Push_key_press(SDLK_t);
    });
    ASSERT_TRUE(Run_button(BUTTON_QUIT, 1));
    EXPECT_EQ(seen, (std::vector<std::string>{"MAIN.GIF", "SPARE.PKM"}));
    EXPECT_FALSE(Quit_program) << "stayed on the spare page";
    Exchange_pages();
}

} // namespace
} // namespace menus_tests
