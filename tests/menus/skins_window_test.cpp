// The "Skins" window: the skin and font lists of a skins folder, a skin previewed on its click and made
// current by OK only, the font, the cursor shape and the two check boxes.
#include <filesystem>
#include <string>

#include "menu_windows_fixture.h"
#include "menus/menu_windows.h"
#include "screen/font.h"
#include "screen/skin.h"
#include "shell/directories.h"
#include "support/window_layout.h"

namespace menus_tests {
namespace {

namespace fs = std::filesystem;

constexpr int RIGHT = 2;
constexpr int OK_X = 20, CANCEL_X = 80, BUTTONS_Y = 125;
constexpr int ROW_X = 40, LIST_Y = 35;
constexpr int FONT_X = 200, FONT_Y = 48, CURSOR_X = 200, CURSOR_Y = 74;

// A point inside a list row: row 2 gives 35 + 16 + 3 = 54.
int Row_y(int row) {
    return LIST_Y + 8 * row + 3;
}

// Builds a skins folder of its own from four built images and some files that are broken or
// wrongly named, so the rows clicked below do not depend on what is installed.
class Skins_window_test : public Menu_windows_test {
  protected:
    harness::Temp_dir data;
    std::string saved_data = Data_directory;

    void SetUp() override {
        Menu_windows_test::SetUp();
        const fs::path built = fs::path(TESSEL_BUILD_DIR) / "share/tessel/skins";
        fs::create_directories(data.path / "skins");
        for (const char *name : {"skin_classic.png", "skin_slate.png", "font_classic.png", "font_bold.png"})
            fs::copy_file(built / name, data.path / "skins" / name);
        // Listed but not images, and names the lists leave out.
        for (const char *name : {"SKIN_BROKEN.GIF", "font_verylongname.png", "_skin_hidden.png", "skin_.png",
                                 "skin_notes.txt", "font_other.gif"})
            harness::Write_file(data.path / "skins" / name, "not an image");
        // A folder with a skin's name and extension, which the skin list must leave out.
        fs::create_directory(data.path / "skins" / "skin_folder.png");
        Data_directory = data.path.string() + "/";
    }
    void TearDown() override {
        Data_directory = saved_data;
        Menu_windows_test::TearDown();
    }

    bool Open_window() { return Run_button(BUTTON_SETTINGS, RIGHT); }
    // Opens a drop-down and lets go over its row.
    static void Then_choose(int x, int y, int row) {
        Then([=] {
            const int sx = Window_x + x, sy = Window_y + y;
            harness::Push_mouse_motion(sx, sy);
            harness::Push_mouse_button(SDL_BUTTON_LEFT, true, sx, sy);
            // Counts from the press point to the list's row: for the font list, 48 - 5 + 13 + 2 +
            // 3 = 61 reaches row 0, and for the cursor list, 74 - 5 + 13 + 2 + 16 + 3 = 103
            // reaches row 2.
            const int ry = Window_y + y - 5 + 13 + 2 + 8 * row + 3;
            harness::Push_mouse_motion(sx, ry, 0, 0, SDL_BUTTON(SDL_BUTTON_LEFT));
            harness::Push_mouse_button(SDL_BUTTON_LEFT, false, sx, ry);
        });
    }
};

TEST_F(Skins_window_test, TheFolderGivesSortedSkinAndFontLists) {
    const Skin_files found = Find_skin_files(Data_directory + "skins");
    // The broken file is listed because only the name counts here, in either case. A GIF is
    // accepted as a skin but not as a font, and skin_.png has nothing after its prefix.
    EXPECT_EQ(found.skins,
              (std::vector<std::string>{"SKIN_BROKEN.GIF", "skin_classic.png", "skin_slate.png"}));
    EXPECT_EQ(found.fonts,
              (std::vector<std::string>{"font_bold.png", "font_classic.png", "font_verylongname.png"}));
    // The label loses the font_ prefix. The eleven characters of classic.png are too many, so nine
    // are kept and \x85 marks the cut.
    EXPECT_EQ(Font_label("font_bold.png"), "bold.png");
    EXPECT_EQ(Font_label("font_classic.png"), "classic.p\x85");
    EXPECT_EQ(Font_label("font_verylongname.png"), "verylongn\x85");
}

TEST_F(Skins_window_test, ControlsAndTextsKeepApart) {
    harness::Window_layout_recorder recorder;
    Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
    Then_key(SDLK_ESCAPE);
    ASSERT_TRUE(Open_window());
}

TEST_F(Skins_window_test, AClickedSkinBecomesCurrentOnlyWithOk) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // This address serves for comparison only and must not be followed later: after OK the
        // skin it pointed to may be gone.
        const Skin *before = Current_skin.get();
        Settings.Skin_file = "skin_classic.png";
        Then_click(ROW_X, Row_y(2)); // skin_slate.png
        Then_click(ok ? OK_X : CANCEL_X, BUTTONS_Y);
        ASSERT_TRUE(Open_window());
        EXPECT_EQ(Current_skin.get() != before, ok);
        EXPECT_EQ(Settings.Skin_file, ok ? "skin_slate.png" : "skin_classic.png");
        EXPECT_EQ(Menu_buttons[BUTTON_SETTINGS].pressed, 0);
    }
}

TEST_F(Skins_window_test, ASkinThatCannotBeReadShowsTheErrorAndKeepsTheSkin) {
    const Skin *before = Current_skin.get();
    int box_depth = 0;
    Then_click(ROW_X, Row_y(0)); // SKIN_BROKEN.GIF
    // This step stands between the two clicks because the box opens on the click in the list, not
    // on OK. The depth is noted before Return closes the box.
    Then([&] {
        box_depth = Window_depth;
        harness::Push_key_press(SDLK_RETURN);
    });
    Then_click(OK_X, BUTTONS_Y);
    ASSERT_TRUE(Open_window());
    EXPECT_EQ(box_depth, 2) << "the \"Error!\" box over the window";
    EXPECT_EQ(Current_skin.get(), before);
}

TEST_F(Skins_window_test, FontCursorAndCheckBoxesTakeTheirValuesOnOk) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Each pass sets the starting values again, so the OK pass does not depend on what Cancel
        // left.
        Settings.Font_file = "font_classic.png";
        Settings.Cursor_aspect = 0;
        Settings.Draw_limits = 1;
        Settings.Separate_colors = 1;
        const byte *font_before = System_font.get();
        Then_choose(FONT_X, FONT_Y, 0);     // bold.png
        Then_choose(CURSOR_X, CURSOR_Y, 2); // Thin
        Then_click(178, 93);
        Then_click(178, 113);
        Then_click(ok ? OK_X : CANCEL_X, BUTTONS_Y);
        ASSERT_TRUE(Open_window());
        EXPECT_EQ(Settings.Font_file, ok ? "font_bold.png" : "font_classic.png");
        // A new address shows that the font was really loaded again, beyond the change of its name
        // in the settings.
        EXPECT_EQ(System_font.get() != font_before, ok);
        EXPECT_EQ(Settings.Cursor_aspect, ok ? 2 : 0);
        EXPECT_EQ(Settings.Draw_limits, ok ? 0 : 1);
        EXPECT_EQ(Settings.Separate_colors, ok ? 0 : 1);
    }
}

} // namespace
} // namespace menus_tests
