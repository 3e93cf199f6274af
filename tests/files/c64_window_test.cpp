// The "c64 settings" window the C64 writer opens.
#include "files/file_fixtures.h"
#include "files/formats/c64.h"
#include "menus/menu_windows_fixture.h"

namespace menus_tests {
namespace {

// Positions are in window units, before the menu scaling; Screen_x and Screen_y turn them into
// screen pixels.
constexpr int DATA_X = 10, ADDRESS_X = 110, CHOICE_Y = 28, CHOICE_H = 15;
constexpr int SAVE_X = 150, CANCEL_X = 50, BUTTONS_Y = 107;

class C64_window_test : public Menu_windows_test {
  protected:
    void SetUp() override {
        Menu_windows_test::SetUp();
        // C64_settings_chosen is not set here, so a save opens the window.
        C64_settings = {};
    }
    void TearDown() override {
        C64_settings = {};
        Menu_windows_test::TearDown();
    }

    // Aims at the middle of a scaled pixel: with a factor of 2 and the window at 100, x = 10 gives
    // 100 + 20 + 1 = 121.
    static int Screen_x(int x) { return Window_x + x * Menu_factor_x + Menu_factor_x / 2; }
    static int Screen_y(int y) { return Window_y + y * Menu_factor_y + Menu_factor_y / 2; }

    // Opens the choice button's list and lets go over item k.
    static void Then_choose(int button_x, int item) {
        // Captured by value, because the step runs after this function has returned. The window's
        // position is read only then, when the window is open.
        Then([=] {
            harness::Push_mouse_motion(Screen_x(button_x + 20), Screen_y(CHOICE_Y + 7));
            harness::Push_mouse_button(SDL_BUTTON_LEFT, true, Screen_x(button_x + 20),
                                       Screen_y(CHOICE_Y + 7));
            // The list starts under the button and has 8 units for each item, so item 3 is aimed
            // at 28 + 15 + 24 + 5 = 72.
            const int y = Screen_y(CHOICE_Y + CHOICE_H + 8 * item + 5);
            harness::Push_mouse_motion(Screen_x(button_x + 10), y, 0, 0, SDL_BUTTON(SDL_BUTTON_LEFT));
            harness::Push_mouse_button(SDL_BUTTON_LEFT, false, Screen_x(button_x + 10), y);
        });
    }

    bool Run_window() {
        // Turns a window that gets no more input into an ordinary failure, so the remaining checks
        // still run.
        try {
            return C64_settings_window();
        } catch (const Stuck_window &) {
            ADD_FAILURE() << "the window waited for nothing";
            return false;
        }
    }
};

TEST_F(C64_window_test, SaveKeepsTheChoicesAndCancelDropsThem) {
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "Save" : "Cancel");
        C64_settings = {};
        // The pointer must be gone before the copy is taken, or its pixels would count as a
        // difference later.
        Hide_cursor();
        const std::vector<byte> before(static_cast<byte *>(video.surface->pixels),
                                       static_cast<byte *>(video.surface->pixels) +
                                           video.surface->pitch * video.surface->h);
        // The window is 200 x 120, and nothing is drawn past its edge.
        Then([&] {
            EXPECT_EQ(Window_width, 200);
            EXPECT_EQ(Window_height, 120);
            Cursor_hidden_scope hidden; // the pointer may be anywhere
            const auto *pixels = static_cast<const byte *>(video.surface->pixels);
            for (int y = 0; y < video.surface->h; ++y)
                for (int x = 0; x < video.surface->w; ++x) {
                    const bool inside = x >= Window_x && x < Window_x + 200 * Menu_factor_x &&
                                        y >= Window_y && y < Window_y + 120 * Menu_factor_y;
                    // Rows are pitch bytes apart, which may be more than the width, and each pixel
                    // is one byte.
                    const std::size_t at = static_cast<std::size_t>(y) * video.surface->pitch + x;
                    if (!inside && pixels[at] != before[at]) {
                        ADD_FAILURE() << "drawn outside at " << x << "," << y;
                        // One report is enough; a stray line would otherwise fail once for each
                        // pixel.
                        return;
                    }
                }
        });
        Then_choose(DATA_X, 3);    // "Color"
        Then_choose(ADDRESS_X, 3); // "$6000"
        Then_click(save ? SAVE_X : CANCEL_X, BUTTONS_Y);
        EXPECT_EQ(Run_window(), save);
        // Both ways out must close the window.
        EXPECT_EQ(Window_depth, 0);
        EXPECT_EQ(C64_settings.Data, save ? C64_DATA_COLOR : C64_DATA_ALL);
        EXPECT_EQ(C64_settings.Address, save ? 0x60 : 0x00);
    }
}

TEST_F(C64_window_test, KeysAnswerIt) {
    C64_settings = {C64_DATA_SCREEN, 0xE0};
    Then_key(SDLK_RETURN);
    // Return answers like Save and Escape like Cancel.
    EXPECT_TRUE(Run_window());
    EXPECT_EQ(C64_settings.Data, C64_DATA_SCREEN) << "the window starts from the last choices";
    EXPECT_EQ(C64_settings.Address, 0xE0);
    Then_key(SDLK_ESCAPE);
    EXPECT_FALSE(Run_window());
}

// The writer asks before it writes: Cancel writes nothing, Save writes what the window chose.
TEST_F(C64_window_test, TheWriterAsksFirst) {
    harness::Temp_dir dir;
    const std::string file = (dir.path / "asked.c64").string();
    files_test::Image image = files_test::Pattern(160, 200, 4);
    // The key is queued first, because the save doesn't return before the window is answered.
    Then_key(SDLK_ESCAPE);
    EXPECT_EQ(files_test::Save_as_brush(file, FORMAT_C64, image), 1);
    EXPECT_FALSE(Path_exists(file));
    Then_choose(DATA_X, 1); // "Bitmap"
    Then_key(SDLK_RETURN);
    EXPECT_EQ(files_test::Save_as_brush(file, FORMAT_C64, image), 0);
    // The bitmap alone, without the two address bytes, as the address was left at 0.
    EXPECT_EQ(Size_of_file(file), 8000);
}

} // namespace
} // namespace menus_tests
