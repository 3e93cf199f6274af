// The "Settings" window: its toggles, the undo-page count and the trim of both histories on closing,
// the sensitivity sliders, and the reload and save of the settings files.
#include <filesystem>
#include <string>

#include "config/saveini.h"
#include "menu_windows_fixture.h"
#include "menus/menu_windows.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"
#include "shell/config_file.h"
#include "shell/directories.h"
#include "shell/errors.h"
#include "support/window_layout.h"

namespace menus_tests {
namespace {

namespace fs = std::filesystem;

constexpr int CLOSE_X = 270, RELOAD_X = 20, SAVE_X = 200, BOTTOM_Y = 168;
constexpr int UNDO_X = 150, UNDO_Y = 55;

int flashes = 0;
void Count_flash() {
    ++flashes;
}

// Points the configuration and data directories at temporary folders, so that saving and reloading
// never touch the user's own files, and counts flashes as the sign of a failed read or write.
class Settings_window_test : public Menu_windows_test {
  protected:
    harness::Temp_dir config, data;
    std::string saved_config = Config_directory, saved_data = Data_directory;
    Error_hooks saved_errors = Error_hook;

    void SetUp() override {
        Menu_windows_test::SetUp();
        // The data folder starts empty, so the template of the settings file is copied in from the
        // source tree.
        harness::Write_file(data.path / "tessdef.ini", harness::Read_file(fs::path(TESSEL_SOURCE_DIR) /
                                                                          "data/share/tessel/tessdef.ini"));
        // The closing slash belongs to the value, as file names are appended to the directory
        // directly.
        Config_directory = config.path.string() + "/";
        Data_directory = data.path.string() + "/";
        flashes = 0;
        Error_hook.flash_screen = Count_flash;
        // The configuration folder starts empty too. A missing file is reported as CFG_OK so that
        // a reload with only tess.ini present does not count as an error; other results pass
        // through unchanged.
        Configuration_file_hooks = {[] {
                                        const int read = Load_configuration_file(true);
                                        return read == CFG_MISSING ? CFG_OK : read;
                                    },
                                    Save_configuration_file};
    }
    void TearDown() override {
        Error_hook = saved_errors;
        Configuration_file_hooks = {};
        Config_directory = saved_config;
        Data_directory = saved_data;
        Menu_windows_test::TearDown();
    }

    static void Then_close() { Then_click(CLOSE_X, BOTTOM_Y); }
    bool Open_window() { return Run_button(BUTTON_SETTINGS, 1); }

    // n strokes' worth of pages in a history.
    static void Fill_history(Page_history &h, int pages) {
        // The two histories grow through different calls, so the address of h decides which one is
        // used. Only Main_history and Spare_history make sense as arguments.
        for (int i = 0; i < pages; ++i) {
            if (&h == &Main_history)
                ASSERT_TRUE(Backup_current_layer());
            else
                ASSERT_TRUE(Backup_the_spare(1));
        }
    }
};

TEST_F(Settings_window_test, EachToggleFlipsItsSettingOnClose) {
    struct Toggle_case {
        const char *name;
        int x, y;
        std::function<int()> value;
        int before, after;
    };
    // The before values are the defaults of T_Config. The two hidden-file settings switch between
    // 0 and -1, not 0 and 1, so a test for 1 would miss them.
    const Toggle_case cases[] = {
        {"Hidden files", 20, 22, [] { return Settings.Show_hidden_files; }, 0, -1},
        {"Hidden dir.", 20, 38, [] { return Settings.Show_hidden_directories; }, 0, -1},
        {"Safe. colors", 20, 70, [] { return int{Settings.Safety_colors}; }, 1, 0},
        {"AdjBrushPick", 20, 86, [] { return int{Settings.Adjust_brush_pick}; }, 0, 1},
        {"Auto-set res", 20, 102, [] { return int{Settings.Auto_set_resolution}; }, 0, 1},
        {"Coords", 20, 118, [] { return int{Settings.Coordinates}; }, 1, 0},
        {"Clear pal", 180, 22, [] { return int{Settings.Clear_palette}; }, 1, 0},
        {"Max prev.", 180, 38, [] { return int{Settings.Maximize_preview}; }, 0, 1},
        {"Backup", 180, 54, [] { return int{Settings.Backup}; }, 0, 1},
        {"Auto-save", 180, 70, [] { return int{Settings.Auto_save}; }, 1, 0},
    };
    for (const Toggle_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the defaults keeps the flip of one case out of the next.
        Settings = T_Config{};
        Settings.Gauges_scrolling_speed_Right = 0;
        ASSERT_EQ(c.value(), c.before);
        Then_click(c.x, c.y);
        // Checked between the click and the close: the setting must still hold its old value while
        // the window is open.
        Then([&] { EXPECT_EQ(c.value(), c.before) << "the window edits a copy"; });
        Then_close();
        ASSERT_TRUE(Open_window());
        EXPECT_EQ(c.value(), c.after);
        EXPECT_EQ(Menu_buttons[BUTTON_SETTINGS].pressed, 0);
    }
}

TEST_F(Settings_window_test, ControlsAndValuesKeepApart) {
    harness::Window_layout_recorder recorder;
    Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
    Then_click(20, 118); // "Relative" becomes "Absolute", the longest value
    Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
    Then_key(SDLK_ESCAPE);
    ASSERT_TRUE(Open_window());
}

TEST_F(Settings_window_test, TheUndoCountIsKeptWithinOneToNinetyNineAndTrimsBothHistories) {
    struct Count_case {
        const char *typed;
        int undo_pages;
    };
    for (const Count_case &c : {Count_case{"0", 1}, {"150", 99}, {"3", 3}}) {
        SCOPED_TRACE(c.typed);
        // The limit is raised first, so that the pages added below are not cut down to the count
        // left by the case before.
        Settings.Undo_pages = 99;
        Fill_history(Main_history, 6);
        Fill_history(Spare_history, 6);
        const dword main_before = Main_history.count, spare_before = Spare_history.count;
        Then_click(UNDO_X, UNDO_Y, 2); // a right click empties the field
        Then_type(std::string(c.typed) + "\r");
        // The \r above only ended the number field; this Return closes the window, and the new
        // count takes effect then.
        Then_key(SDLK_RETURN);
        ASSERT_TRUE(Open_window());
        EXPECT_EQ(Settings.Undo_pages, c.undo_pages);
        // The current page is kept on top of the undo pages: a count of 3 leaves 4 pages, and the
        // 0 that becomes 1 leaves 2. For 99 the limit is 100, so a shorter history keeps its
        // length.
        const auto kept = static_cast<dword>(c.undo_pages) + 1;
        EXPECT_EQ(Main_history.count, std::min(kept, main_before));
        EXPECT_EQ(Spare_history.count, std::min(kept, spare_before));
    }
}

TEST_F(Settings_window_test, SensitivitySlidersGiveOneToFour) {
    // The tracks run from y 111 to 143; the bottom end is 4, the top 1.
    Settings.X_sensitivity = 2;
    Settings.Y_sensitivity = 2;
    // Both sliders start at 2, so each click has to move its own: near the bottom at x 270 for X,
    // near the top at x 284 for Y.
    Then_click(270, 142);
    Then_click(284, 112);
    Then_close();
    ASSERT_TRUE(Open_window());
    EXPECT_EQ(Settings.X_sensitivity, 4);
    EXPECT_EQ(Settings.Y_sensitivity, 1);
}

TEST_F(Settings_window_test, SaveWritesBothFilesAndAFailedWriteFlashesKeepingTheOldOnes) {
    Settings.Undo_pages = 42;
    Then_click(SAVE_X, BOTTOM_Y);
    Then_close();
    ASSERT_TRUE(Open_window());
    EXPECT_EQ(flashes, 0);
    const std::string ini = harness::Read_file(config.path / "tess.ini");
    EXPECT_NE(ini.find("Undo_pages = 42"), std::string::npos);
    EXPECT_TRUE(fs::exists(config.path / "tess.cfg"));

    harness::Write_file(config.path / "tess.ini", "previous");
    harness::Write_file(config.path / "tess.cfg", "previous");
    // Folders bearing the names of the temporary files make both writes fail before the finished
    // files are replaced.
    fs::create_directory(config.path / "tess.$$$");
    fs::create_directory(config.path / "tess.cfg.tmp");
    Then_click(SAVE_X, BOTTOM_Y);
    // A depth of 1 is the settings window itself, still open after the failed save.
    Then([] { EXPECT_EQ(Window_depth, 1) << "the window stays"; });
    Then_close();
    ASSERT_TRUE(Open_window());
    // Two files fail, but the screen flashes once for the whole save.
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(harness::Read_file(config.path / "tess.ini"), "previous");
    EXPECT_EQ(harness::Read_file(config.path / "tess.cfg"), "previous");
}

TEST_F(Settings_window_test, ReloadReadsTheFilesButLeavesTheDisplayAsItIs) {
    // The file gets 42 from a copy while the live setting is made 7, so a 42 after the reload can
    // only come from the file.
    T_Config saved = Settings;
    saved.Undo_pages = 42;
    saved.Gauges_scrolling_speed_Right = 3; // the fixture's 0 is outside what the file accepts
    ASSERT_EQ(Save_INI(saved), INI_OK);
    Settings.Undo_pages = 7;
    const int ratio = Pixel_ratio;
    const short window_w = Video_modes[0].width;
    Video_modes[0].width = 999; // the settings file says 640 (or the template's size)
    Then_click(RELOAD_X, BOTTOM_Y);
    Then_close();
    ASSERT_TRUE(Open_window());
    EXPECT_EQ(flashes, 0);
    EXPECT_EQ(Settings.Undo_pages, 42);
    EXPECT_EQ(Pixel_ratio, ratio);
    EXPECT_EQ(Video_modes[0].width, 999);
    // Put back by hand, since this fixture keeps no copy of the mode table.
    Video_modes[0].width = window_w;
}

} // namespace
} // namespace menus_tests
