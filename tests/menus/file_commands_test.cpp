/*
 * Checks the save, reload and quit commands against real files in a temporary folder. The fixture
 * names the current picture picture.gif there, and a test then clicks a button together with the
 * keys that answer its questions. Results are read from the folder, from the current page and from
 * the modified flags. Answers are queued with the click, so their number and order must match the
 * questions the command asks.
 */
#include <fstream>

#include "../files/file_fixtures.h"
#include "engine/main_handler.h"
#include "menus/file_commands.h"
#include "menus_fixture.h"

namespace menus_tests {
namespace {

namespace fs = std::filesystem;
constexpr int LEFT = 1, RIGHT = 2;

class File_commands_test : public Menus_test {
  protected:
    harness::Temp_dir files;

    void SetUp() override {
        Menus_test::SetUp();
        Name_picture("picture.gif");
        // Backups are off unless a test asks for them, so a plain save leaves no second file.
        Settings.Backup = 0;
    }

    // The format is GIF whatever the name's extension, so callers should pass a .gif name to keep
    // both in step.
    void Name_picture(const std::string &name) {
        Copy_bounded(Main_history.current->directory, files.path.string());
        Copy_bounded(Main_history.current->file_name, name);
        Main_history.current->format = FORMAT_GIF;
    }

    fs::path File(const std::string &name) const { return files.path / name; }

    // The saved picture read back matches the one in memory.
    static bool Holds_the_picture(const fs::path &path) {
        // A missing or unreadable file gives a status other than 0 and so counts as not holding
        // the picture. The size is checked before the pixels, because the comparison reads as many
        // bytes from the layer as the loaded image has.
        files_test::Loaded loaded = files_test::Load_as_surface(path.string());
        if (loaded.status != 0 || loaded.image.width != PICTURE_W || loaded.image.height != PICTURE_H)
            return false;
        const byte *layer = Main_history.current->layers[0];
        return std::equal(loaded.image.pixels.begin(), loaded.image.pixels.end(), layer);
    }
};

// One way through the overwrite question. SDLK_UNKNOWN as the answer means that no question is
// expected, so no key is queued.
struct Save_case {
    const char *name;
    bool exists, bak_exists, backup_setting;
    SDLKey answer;
    bool written;
};

TEST_F(File_commands_test, SaveAsksBeforeErasingAndMovesTheOldFileAside) {
    const Save_case cases[] = {
        {"new file: no question", false, false, false, SDLK_UNKNOWN, true},
        {"refused", true, false, true, SDLK_n, false},
        {"confirmed without backups", true, true, false, SDLK_y, true},
        {"confirmed with backups over an old BAK", true, true, true, SDLK_y, true},
        {"confirmed with backups", true, false, true, SDLK_y, true},
    };
    for (const Save_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go before each case, since the previous one may have written the picture or
        // made a backup.
        fs::remove_all(File("picture.gif"));
        fs::remove_all(File("picture.BAK"));
        if (c.exists) harness::Write_file(File("picture.gif"), "old");
        if (c.bak_exists) harness::Write_file(File("picture.BAK"), "older");
        Settings.Backup = c.backup_setting;
        Picture_modified = 1;
        if (c.answer != SDLK_UNKNOWN)
            Click(BUTTON_SAVE, RIGHT, {c.answer});
        else
            Click(BUTTON_SAVE, RIGHT);
        EXPECT_EQ(Window_depth, 0);
        EXPECT_EQ(Menu_buttons[BUTTON_SAVE].pressed, 0);
        // In the refused case the file still holds the text "old", which is no picture, so this is
        // false as expected.
        EXPECT_EQ(Holds_the_picture(File("picture.gif")), c.written);
        EXPECT_EQ(Picture_modified, c.written ? 0 : 1);
        if (!c.written) {
            EXPECT_EQ(harness::Read_file(File("picture.gif")), "old");
        }
        // The old file is moved aside only when there was one, the setting is on and the save went
        // ahead. Otherwise a BAK that was already there must keep its "older" text.
        bool moved = c.written && c.exists && c.backup_setting;
        std::string bak = fs::exists(File("picture.BAK")) ? harness::Read_file(File("picture.BAK")) : "";
        EXPECT_EQ(bak, moved ? "old" : c.bak_exists ? "older" : "");
    }
}

TEST_F(File_commands_test, ABackupThatCannotBeMadeStopsTheSave) {
    harness::Write_file(File("picture.gif"), "old");
    // A folder with something in it takes the backup's name, so the old picture cannot be renamed
    // to it.
    fs::create_directories(File("picture.BAK") / "inside");
    Settings.Backup = 1;
    Picture_modified = 1;
    // The error report is printed, so the output is captured around the click to look for it.
    std::string out = harness::Capture_stdout([] { Click(BUTTON_SAVE, RIGHT, {SDLK_y}); });
    EXPECT_NE(out.find("Error number 0"), std::string::npos);
    EXPECT_EQ(harness::Read_file(File("picture.gif")), "old");
    EXPECT_EQ(Picture_modified, 1);
}

// Only the text after the last dot is replaced, so "a.b.pkm" keeps its first dot, and a name
// without a dot has the extension added.
TEST_F(File_commands_test, BackupNamesReplaceTheExtension) {
    EXPECT_EQ(Backup_name_of("pic.gif"), "pic.BAK");
    EXPECT_EQ(Backup_name_of("a.b.pkm"), "a.b.BAK");
    EXPECT_EQ(Backup_name_of("noext"), "noext.BAK");
    EXPECT_EQ(Backup_name_of("old.BAK"), "old.BAK"); // the same name: nothing is moved
}

TEST_F(File_commands_test, SaveAsTakesTheChosenNameOnlyWhenTheFileHoldsEverything) {
    // Static locals can be used in the lambda without a capture, so the test can set the answer
    // after the selector has been replaced.
    static std::string chosen;
    static byte chosen_format;
    Button_windows.Select_file = [](bool saving, std::string &directory, std::string &name, byte &format) {
        EXPECT_TRUE(saving);
        EXPECT_EQ(name, "picture.gif") << "the selector starts at the picture's name";
        name = chosen;
        format = chosen_format;
        (void)directory;
        // True means that a file was chosen. The directory is left alone, so the copy goes into
        // the fixture's folder.
        return true;
    };
    chosen = "copy.pkm";
    chosen_format = FORMAT_PKM;
    Picture_modified = 1;
    // copy.pkm does not exist yet, so no overwrite question comes and no answer is queued.
    Click(BUTTON_SAVE, LEFT);
    EXPECT_TRUE(Holds_the_picture(File("copy.pkm")));
    EXPECT_EQ(std::string(Bounded_text(Main_history.current->file_name)), "copy.pkm");
    EXPECT_EQ(Main_history.current->format, FORMAT_PKM);
    EXPECT_EQ(Picture_modified, 0);
}

TEST_F(File_commands_test, ReloadAsksToDiscardChanges) {
    // Writes the file first, so that the reload has something to read.
    Click(BUTTON_SAVE, RIGHT);
    ASSERT_TRUE(fs::exists(File("picture.gif")));
    byte saved = Main_history.current->layers[0][0];
    ASSERT_TRUE(Backup_current_layer());
    // The page is looked up again through Main_history because the backup step may have put
    // another page in front.
    Main_history.current->layers[0][0] = static_cast<byte>(saved + 1);
    ASSERT_EQ(Picture_modified, 1);

    // Refusing keeps both the changed pixel and the modified flag; accepting brings back the pixel
    // from the file and clears the flag.
    Click(BUTTON_LOAD, RIGHT, {SDLK_n});
    EXPECT_EQ(Main_history.current->layers[0][0], saved + 1);
    EXPECT_EQ(Picture_modified, 1);
    Click(BUTTON_LOAD, RIGHT, {SDLK_y});
    EXPECT_EQ(Main_history.current->layers[0][0], saved);
    EXPECT_EQ(Picture_modified, 0);
    EXPECT_EQ(Window_depth, 0);
}

// The answers are given in the order of the questions: first for the page shown, then for the
// other one. spare_shown tells whether the pages end up exchanged.
struct Quit_case {
    const char *name;
    bool main_modified, spare_modified;
    std::vector<SDLKey> answers;
    bool quits, spare_shown;
};

TEST_F(File_commands_test, QuitAsksForEachModifiedPage) {
    // A key shortcut flashes its button while reading input: keys typed ahead would go into the flash.
    Settings.Gauges_scrolling_speed_Right = 0;
    const Quit_case cases[] = {
        {"nothing to save", false, false, {}, true, false},
        {"stay", true, false, {SDLK_t}, false, false},
        {"escape stays", true, false, {SDLK_ESCAPE}, false, false},
        {"discard", true, false, {SDLK_d}, true, false},
        {"save and quit", true, false, {SDLK_s}, true, false},
        {"spare only", false, true, {SDLK_d}, true, true},
        {"both, stay on the spare", true, true, {SDLK_d, SDLK_t}, false, true},
        {"both discarded", true, true, {SDLK_d, SDLK_d}, true, true},
    };
    for (const Quit_case &c : cases) {
        SCOPED_TRACE(c.name);
        // With the file gone, "save and quit" meets no overwrite question, for which no answer is
        // queued.
        fs::remove_all(File("picture.gif"));
        Picture_page *main_page = Main_history.current;
        Picture_modified = c.main_modified;
        Spare_modified = c.spare_modified;
        // Cases that quit leave this set, so it must be cleared before the next one.
        Quit_program = false;
        SDL_Rect p = Point_in(BUTTON_QUIT);
        Move_to(p.x, p.y);
        // The click and the answers all go into the queue first, because the single handler pass
        // below runs the button and its questions to the end.
        harness::Push_mouse_button(SDL_BUTTON_LEFT, true, p.x, p.y);
        harness::Push_mouse_button(SDL_BUTTON_LEFT, false, p.x, p.y);
        for (SDLKey k : c.answers)
            harness::Push_key_press(k);
        Main_handler_pass();
        EXPECT_EQ(Quit_program, c.quits);
        // The page pointer shows which page is in front: it differs from the one noted at the
        // start only when the spare page was brought up.
        EXPECT_EQ(Main_history.current != main_page, c.spare_shown);
        EXPECT_EQ(Window_depth, 0);
        EXPECT_EQ(Menu_buttons[BUTTON_QUIT].pressed, 0);
        if (c.answers.size() == 1 && c.answers[0] == SDLK_s) {
            EXPECT_TRUE(Holds_the_picture(File("picture.gif")));
        }
        // Returns to the page the case started with, so the next case sets its two modified flags
        // for the right pages.
        if (Main_history.current != main_page) Exchange_pages();
        Name_picture("picture.gif");
    }
}

} // namespace
} // namespace menus_tests
