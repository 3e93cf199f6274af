/*
 * Tests reading and writing of the settings file tess.ini against the real template tessdef.ini.
 * The fixture makes a configuration and a data folder, puts the template in the second and points
 * the two directory globals at them. Loading uses the user's file or, without one, the template;
 * saving takes the template's lines, fills in the current values and replaces tess.ini. Part of
 * the state lies outside T_Config, in Pixel_ratio, Video_modes and Menu_bars, so tests that load
 * more than once reset what matters to them in between.
 */
#include "config/saveini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"
#include "shell/directories.h"
#include "shell/errors.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

TEST(Normalise_ini_line, StripsBlanksCommentsAndCase) {
    // Before the first '=' blanks go and letters become capitals; after it only the ends are
    // trimmed, so 'a b = c = d' gives 'AB=c = d'. A ';' or '#' starts a comment unless text_mode
    // is set, which keeps a path such as /home/me/#art;old whole.
    const struct {
        const char *line;
        bool text_mode;
        const char *normal;
    } cases[] = {
        {"  Undo_pages\t = \t 10  ; ten\r\n", false, "UNDO_PAGES=10"},
        {"Light_color = 63, 32, 0\n", false, "LIGHT_COLOR=63, 32, 0"},
        {"; a comment = 3\n", false, ""},
        {"[Mouse] # section\n", false, "[MOUSE]"},
        {"Bookmark_directory = /home/me/#art;old  \n", true, "BOOKMARK_DIRECTORY=/home/me/#art;old"},
        {"Bookmark_directory = /home/me/#art\n", false, "BOOKMARK_DIRECTORY=/home/me/"},
        {"Skin_file =\n", false, "SKIN_FILE="},
        {"a b = c = d\n", false, "AB=c = d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Normalise_ini_line(c.line, c.text_mode), c.normal);
    }
}

// A final newline adds no empty line, and a carriage return before a newline stays part of its
// line.
std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A configuration folder and a data folder holding the real template.
class Ini_file : public ::testing::Test {
  protected:
    harness::Dummy_video video;
    harness::Temp_dir config, data;
    // Read when the fixture is built, before SetUp points the globals at the temporary folders, so
    // TearDown can restore them.
    std::string saved_config = Config_directory, saved_data = Data_directory;
    std::string template_text;

    void SetUp() override {
        template_text = harness::Read_file(fs::path(TESSEL_SOURCE_DIR) / "data/share/tessel/tessdef.ini");
        ASSERT_FALSE(template_text.empty());
        harness::Write_file(data.path / "tessdef.ini", template_text);
        Config_directory = config.path.string() + "/";
        Data_directory = data.path.string() + "/";
        // A load can change the size of video mode 0 and Pixel_ratio, so both start fresh for each
        // test.
        Build_video_modes();
        Pixel_ratio = 0;
    }
    void TearDown() override {
        // A load writes Menubars_visible into these global bars, and a hidden one would carry over
        // into the next test.
        for (Menu_bar &bar : Menu_bars)
            bar.visible = 1;
        Config_directory = saved_config;
        Data_directory = saved_data;
        Pixel_ratio = 0;
    }
    // The template with the line of `key` replaced (or removed when `replacement` is empty).
    std::string edited(const std::string &key, const std::string &replacement, const std::string &text = {}) {
        // A line has to start with the key and ' =' to match, so a key mentioned inside another
        // line is passed over, and only the first match changes. Passing earlier output as text
        // chains several edits.
        std::string out;
        bool done = false;
        for (const auto &line : lines_of(text.empty() ? template_text : text)) {
            if (!done && line.rfind(key + " =", 0) == 0) {
                done = true;
                if (!replacement.empty()) out += replacement + "\n";
                continue;
            }
            out += line + "\n";
        }
        EXPECT_TRUE(done) << key;
        return out;
    }
    // Counts from 1, as Ini_error_line does; -1 means that no line starts this way.
    int line_of(const std::string &text, const std::string &start) {
        const auto lines = lines_of(text);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i) + 1;
        return -1;
    }
    int load(const std::string &ini, T_Config &settings) {
        harness::Write_file(config.path / "tess.ini", ini);
        return Load_ini(settings);
    }
};

TEST_F(Ini_file, TheTemplateHoldsTheRecordDefaults) {
    T_Config settings;
    // Both values differ from the defaults, so the comparison with a fresh record shows that the
    // load sets them. There is no tess.ini here, so the template is what gets read.
    settings.Undo_pages = 50;
    settings.Skin_file = "other.png";
    ASSERT_EQ(Load_ini(settings), INI_OK);
    EXPECT_EQ(settings, T_Config{});
    EXPECT_EQ(settings.Auto_save, 1);
    EXPECT_EQ(Video_modes[0].width, 640);
    EXPECT_EQ(Video_modes[0].height, 480);
    EXPECT_EQ(Pixel_ratio, 0);
}

TEST_F(Ini_file, NeitherFileGivesThree) {
    fs::remove(data.path / "tessdef.ini");
    T_Config settings;
    EXPECT_EQ(Load_ini(settings), INI_MISSING);
}

TEST_F(Ini_file, ValuesAreCheckedAndConverted) {
    // Accepted values are not always stored as written. Cursor_aspect counts from 1 in the file
    // and from 0 in the record, so 3 is kept as 2 and 0 is refused. Merge_movement may be up to
    // 1000 but is kept modulo 256, as 232. The nine characters of 'Pictures!' are cut to seven and
    // an end mark.
    const struct {
        const char *key, *line;
        int result;
        void (*check)(const T_Config &);
    } cases[] = {
        {"X_sensitivity", "X_sensitivity = 9", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.X_sensitivity, 1); }},
        {"Y_sensitivity", "Y_sensitivity = 4", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.Y_sensitivity, 4); }},
        {"Cursor_aspect", "Cursor_aspect = 0", INI_CORRUPT, nullptr},
        {"Cursor_aspect", "Cursor_aspect = 3", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.Cursor_aspect, 2); }},
        {"X_correction_factor", "X_correction_factor = 5", INI_CORRUPT, nullptr},
        {"Light_color", "Light_color = 63, 32, 0", INI_OK,
         [](const T_Config &s) {
             // Colour parts have six bits in the file and are widened to eight: 63 becomes 63 * 4
             // + 3 = 255 and 32 becomes 32 * 4 + 2 = 130.
             EXPECT_EQ(s.Menu_colors[2], (T_Components{255, 130, 0}));
         }},
        {"Light_color", "Light_color = 63, 32", INI_CORRUPT, nullptr},
        {"Light_color", "Light_color = 63, 32, 0, 1", INI_CORRUPT, nullptr},
        {"Dark_color", "Dark_color = 64, 0, 0", INI_CORRUPT, nullptr},
        {"Menu_ratio", "Menu_ratio = -4", INI_OK, [](const T_Config &s) { EXPECT_EQ(s.Menu_ratio, -4); }},
        {"Menu_ratio", "Menu_ratio = 3", INI_CORRUPT, nullptr},
        {"Show_hidden_files", "Show_hidden_files = YES", INI_CORRUPT, nullptr},
        {"Show_hidden_files", "Show_hidden_files = y", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.Show_hidden_files, -1); }},
        {"Clear_palette", "Clear_palette = n", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.Clear_palette, 0); }},
        {"Coordinates", "Coordinates = 2", INI_OK, [](const T_Config &s) { EXPECT_EQ(s.Coordinates, 0); }},
        {"Undo_pages", "Undo_pages = $1F ; hex", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.Undo_pages, 31); }},
        {"Undo_pages", "Undo_pages = 100", INI_CORRUPT, nullptr},
        {"Undo_pages", "Undo_pages = 12x", INI_CORRUPT, nullptr},
        {"Undo_pages", "Undo_pages =", INI_CORRUPT, nullptr},
        {"Undo_pages", "Undo_pages = 99999999999999999999", INI_CORRUPT, nullptr},
        {"Merge_movement", "Merge_movement = 1000", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.Merge_movement, 1000 % 256); }},
        {"Merge_movement", "Merge_movement = 1001", INI_CORRUPT, nullptr},
        {"Grid_XOR_color", "Grid_XOR_color = 0", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.Grid_XOR_color, 255); }},
        {"Default_video_mode", "Default_video_mode = 800X600", INI_OK,
         [](const T_Config &s) { EXPECT_STREQ(Video_mode_name(s.Default_video_mode), "800x600"); }},
        {"Default_video_mode", "Default_video_mode = 9x9", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.Default_video_mode, 0); }},
        {"Bookmark_label", "Bookmark_label = Pictures!", INI_OK,
         [](const T_Config &s) { EXPECT_STREQ(s.Bookmark_label[0].data(), "Picture\x85"); }},
        {"Bookmark_directory", "Bookmark_directory = /srv/art #1; old", INI_OK,
         [](const T_Config &s) { EXPECT_EQ(s.Bookmark_directory[0], "/srv/art #1; old"); }},
        {"Window_position", "Window_position = -5, 30", INI_OK,
         [](const T_Config &s) {
             EXPECT_EQ(s.Window_position, (std::array<int, 2>{-5, 30}));
         }},
        {"Pixel_ratio", "Pixel_ratio = 3", INI_OK, [](const T_Config &) { EXPECT_EQ(Pixel_ratio, 3); }},
        {"Pixel_ratio", "Pixel_ratio = 4", INI_OK, [](const T_Config &) { EXPECT_EQ(Pixel_ratio, 0); }},
        {"Pixel_ratio", "Pixel_ratio = x", INI_CORRUPT, nullptr},
        {"Menubars_visible", "Menubars_visible = 2", INI_OK,
         [](const T_Config &) {
             // The layers bar has the bit of value 2 and the tools bar that of value 4. With 2
             // alone the tools bar is hidden, while the status bar stays visible although its bit
             // is not set.
             EXPECT_EQ(Menu_bars[MENUBAR_LAYERS].visible, 1);
             EXPECT_EQ(Menu_bars[MENUBAR_TOOLS].visible, 0);
             EXPECT_EQ(Menu_bars[MENUBAR_STATUS].visible, 1);
         }},
        {"Menubars_visible", "Menubars_visible = 253", INI_OK,
         [](const T_Config &) {
             EXPECT_EQ(Menu_bars[MENUBAR_LAYERS].visible, 0);
             EXPECT_EQ(Menu_bars[MENUBAR_TOOLS].visible, 1);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        T_Config settings;
        // Pixel_ratio and the bars are globals that a load writes, so values left by the previous
        // case must not satisfy this one.
        Pixel_ratio = 0;
        for (Menu_bar &bar : Menu_bars)
            bar.visible = 1;
        const std::string ini = edited(c.key, c.line);
        ASSERT_EQ(load(ini, settings), c.result);
        // A refused value is reported by its own line in the edited file.
        if (c.result == INI_CORRUPT) {
            EXPECT_EQ(Ini_error_line, line_of(ini, c.line));
        }
        if (c.check) c.check(settings);
    }
}

TEST_F(Ini_file, WindowSizeDecidesThePixelRatio) {
    T_Config settings;
    std::string ini = edited("Default_window_size", "Default_window_size = 1280, 800");
    ASSERT_EQ(load(edited("Pixel_ratio", "Pixel_ratio = 7", ini), settings), INI_OK);
    EXPECT_EQ(Pixel_ratio, 7);
    EXPECT_EQ(Video_modes[0].width, 1280);
    // Drops the 1280 x 800 set by the first load; otherwise the refused 300 x 150 would leave 1280
    // in mode 0 and the check for 640 would fail.
    Build_video_modes();
    ini = edited("Default_window_size", "Default_window_size = 300, 150");
    ASSERT_EQ(load(edited("Pixel_ratio", "Pixel_ratio = 1", ini), settings), INI_OK);
    EXPECT_EQ(Video_modes[0].width, 640); // sizes below 320 x 200 are not taken
    EXPECT_EQ(Pixel_ratio, 1);
}

TEST_F(Ini_file, OptionalKeysMayBeMissingRequiredOnesMayNot) {
    // Keeps the template up to the end of the line that first mentions Palette_cells_Y. The keys
    // after it are optional, so their absence is no error.
    const std::string ini =
        template_text.substr(0, template_text.find("\n", template_text.find("Palette_cells_Y")) + 1);
    T_Config settings;
    // These values show that a missing optional key brings back its default and does not keep what
    // the record held.
    settings.Skin_file = "other.png";
    settings.Window_position = {3, 4};
    settings.Bookmark_directory[1] = "/tmp";
    ASSERT_EQ(load(ini, settings), INI_OK);
    EXPECT_EQ(settings.Skin_file, "skin_classic.png");
    EXPECT_EQ(settings.Font_file, "font_classic.png");
    EXPECT_EQ(settings.Window_position, (std::array<int, 2>{9999, 9999}));
    EXPECT_EQ(settings.Bookmark_directory[1], "");

    // Here a required key is gone. No existing line holds the bad value, so the error line is the
    // last line of the file.
    const std::string cut = template_text.substr(0, template_text.find("Auto_nb_colors_used"));
    EXPECT_EQ(load(cut, settings), INI_CORRUPT);
    EXPECT_EQ(Ini_error_line, static_cast<int>(lines_of(cut).size()));
}

TEST_F(Ini_file, SavingKeepsTheTemplateAndReadsBack) {
    T_Config settings;
    settings.Undo_pages = 42;
    settings.Show_hidden_files = -1;
    settings.Menu_colors[1] = {40, 80, 120};
    settings.Menu_colors[2] = {252, 200, 8};
    settings.Skin_file = "skin_modern.png";
    settings.Bookmark_label[2] = {'A', 'r', 't', 0};
    settings.Bookmark_directory[2] = "/home/me/art #2";
    settings.Window_position = {10, 20};
    settings.Cursor_aspect = 2;
    settings.Coordinates = 0;
    settings.Menu_ratio = -3;
    settings.Default_video_mode = static_cast<byte>(Find_video_mode("1024x768"));
    Video_modes[0].width = 800;
    Video_modes[0].height = 700;
    Pixel_ratio = 3;
    Menu_bars[MENUBAR_TOOLS].visible = 0;
    harness::Write_file(config.path / "tess.ini", "old");
    ASSERT_EQ(Save_INI(settings), INI_OK);
    // The new text goes to tess.$$$ before it takes the place of tess.ini, so no temporary file
    // may remain.
    EXPECT_FALSE(fs::exists(config.path / "tess.$$$"));

    const std::string saved = harness::Read_file(config.path / "tess.ini");
    const auto before = lines_of(template_text), after = lines_of(saved);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Lines must match up to and including the '='; lines without one must match whole. The
        // npos test is needed because npos + 1 wraps to 0 and would compare two empty strings.
        const auto eq = before[i].find('=');
        EXPECT_EQ(after[i].substr(0, eq == std::string::npos ? std::string::npos : eq + 1),
                  before[i].substr(0, eq == std::string::npos ? std::string::npos : eq + 1));
    }
    EXPECT_NE(saved.find("\nUndo_pages = 42\n"), std::string::npos);
    EXPECT_NE(saved.find("\nSkin_file = skin_modern.png\n"), std::string::npos);
    EXPECT_NE(saved.find("\nDark_color = 10, 20, 30\n"), std::string::npos);
    EXPECT_NE(saved.find("\nDefault_video_mode = 1024x768\n"), std::string::npos);
    EXPECT_NE(saved.find("\nDefault_window_size = 800, 700\n"), std::string::npos);
    EXPECT_NE(saved.find("\nShow_hidden_files = yes\n"), std::string::npos);
    // The tools bar is hidden, so its bit is missing: 255 - 4 = 251.
    EXPECT_NE(saved.find("\nMenubars_visible = 251\n"), std::string::npos);

    T_Config reread;
    // The globals are moved away from the saved values, so the checks below pass only if the load
    // restores them.
    Pixel_ratio = 0;
    Build_video_modes();
    Menu_bars[MENUBAR_TOOLS].visible = 1;
    ASSERT_EQ(Load_ini(reread), INI_OK);
    EXPECT_EQ(Pixel_ratio, 3);
    EXPECT_EQ(Menu_bars[MENUBAR_TOOLS].visible, 0);
    EXPECT_EQ(Video_modes[0].width, 800);
    // Components go through six bits.
    settings.Menu_colors[1] = {40 / 4 * 4 + 40 / 64, 80 / 4 * 4 + 80 / 64, 120 / 4 * 4 + 120 / 64};
    // 252 is stored as 63 and comes back as 63 * 4 + 3 = 255; 200 goes through 50 to 203; 8 goes
    // through 2 and survives. The expected record has to be adjusted before the whole is compared.
    settings.Menu_colors[2] = {255, 203, 8};
    EXPECT_EQ(reread, settings);
}

TEST_F(Ini_file, RewrittenLinesKeepCommentsHexAndEndings) {
    // 42 is 2A in hexadecimal, so the number keeps its $ form, and the comment and carriage return
    // stay. In the Skin_file line below, the three blanks after '=' stay and the tab behind the
    // old value goes.
    std::string text = edited("Undo_pages", "Undo_pages = $0A ; steps\r");
    text = edited("Skin_file", "Skin_file =   skin_classic.png\t", text);
    harness::Write_file(data.path / "tessdef.ini", text);
    T_Config settings;
    settings.Undo_pages = 42;
    settings.Skin_file = "mine.png";
    ASSERT_EQ(Save_INI(settings), INI_OK);
    const std::string saved = harness::Read_file(config.path / "tess.ini");
    EXPECT_NE(saved.find("\nUndo_pages = $2A ; steps\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\nSkin_file =   mine.png\n"), std::string::npos);
}

TEST_F(Ini_file, FailedSavesLeaveThePreviousFile) {
    harness::Write_file(config.path / "tess.ini", "previous");
    T_Config settings;
    // trace is text expected in the printed output; with nullptr the output is not looked at. In
    // the last case a section line stands where the Cursor_aspect key was.
    const struct {
        const char *what;
        std::string template_text;
        int result;
        const char *trace;
    } cases[] = {
        {"key missing", edited("Fast_zoom", ""), INI_CORRUPT, "saveini "},
        {"pixel ratio missing", edited("Pixel_ratio", ""), INI_CORRUPT,
         "Save_INI | saving pixel ratio : 0###\n"},
        {"section missing", edited("Cursor_aspect", "[LOADING]"), INI_CORRUPT, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(data.path / "tessdef.ini", c.template_text);
        int result = -1;
        const std::string out = harness::Capture_stdout([&] { result = Save_INI(settings); });
        EXPECT_EQ(result, c.result);
        if (c.trace) {
            EXPECT_NE(out.find(" Save_INI_set_values | END OF FILE : 0###\n"), std::string::npos) << out;
            EXPECT_NE(out.find(c.trace), std::string::npos) << out;
        }
        EXPECT_EQ(harness::Read_file(config.path / "tess.ini"), "previous");
        EXPECT_FALSE(fs::exists(config.path / "tess.$$$"));
    }
    harness::Write_file(data.path / "tessdef.ini", template_text);
    // A directory with the temporary file's name keeps that file from being opened, so the save
    // fails on writing.
    fs::create_directory(config.path / "tess.$$$");
    EXPECT_EQ(Save_INI(settings), INI_WRITE_ERROR);
    EXPECT_EQ(harness::Read_file(config.path / "tess.ini"), "previous");
    // Saving needs the template even though tess.ini exists. The blocking directory is still
    // there, so the missing template has to be noticed first.
    fs::remove(data.path / "tessdef.ini");
    EXPECT_EQ(Save_INI(settings), INI_MISSING);
}

} // namespace
