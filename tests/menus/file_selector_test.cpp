// The file selector driven with pushed events: picking, typing, formats, deletions, bookmarks, previews,
// and the picture and brush commands that open it.
#include "menus/file_selector.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../files/file_fixtures.h"
#include "brush/brush_state.h"
#include "files/preview.h"
#include "input/shortcuts.h"
#include "menu_windows_fixture.h"
#include "menus/file_commands.h"
#include "menus/special_shortcuts.h"
#include "picture/pages.h"
#include "support/case_names.h"
#include "support/window_layout.h"

namespace menus_tests {
namespace {

namespace fs = std::filesystem;
using harness::PrintTo;
constexpr int LEFT = 1, RIGHT = 2;
// Window points inside the controls.
constexpr int CONFIRM_X = 220, CANCEL_X = 275, DELETE_X = 30, BUTTONS_Y = 186;
constexpr int LIST_X = 50, LIST_Y = 95;
constexpr int FORMAT_X = 90, FORMAT_Y = 33;
constexpr int NAME_X = 120, NAME_Y = 50;
constexpr int DRIVES_X = 30, DRIVES_Y = 28;
constexpr int BOOKMARK_X = 150, BOOKMARK_Y = 23;

// Gives the tests a folder with one GIF, one PCX, a text file and a subfolder, and opens the
// selector on it with scripted input. The helpers turn window points into clicks and read the
// drawn text back from the screen, so the tests check what is shown as well as what is returned.
class File_selector_test : public Menu_windows_test {
  protected:
    harness::Temp_dir dir;
    // TearDown goes back to this directory before the temporary folder is destroyed with the
    // fixture, so the process is not left inside a deleted folder.
    std::string saved_cwd = fs::current_path().string();
    Selector_state saved_main = Main_selector, saved_spare = Spare_selector;

    void SetUp() override {
        Menu_windows_test::SetUp();
        // No delay by default, so a few idle passes are enough to bring up a preview.
        Settings.Preview_delay = 0;
        Init_file_selector(dir.path.string());
        // The files differ in size, 12 x 7 and 9 x 4, so a test can tell from the picture's size
        // which one was loaded.
        Save_picture_file("ship.gif", FORMAT_GIF, 12, 7);
        Save_picture_file("rock.pcx", FORMAT_PCX, 9, 4);
        harness::Write_file(dir.path / "notes.txt", "text");
        fs::create_directory(dir.path / "sub");
        Save_picture_file("sub/deep.gif", FORMAT_GIF, 5, 3);
    }
    void TearDown() override {
        fs::current_path(saved_cwd);
        Main_selector = saved_main;
        Spare_selector = saved_spare;
        Menu_windows_test::TearDown();
    }

    // The ASSERT only leaves this helper; it marks the test as failed but does not stop the
    // caller.
    void Save_picture_file(const std::string &name, byte format, int width, int height) {
        files_test::Image image = files_test::Pattern(width, height, 16);
        ASSERT_EQ(files_test::Save_as_brush((dir.path / name).string(), format, image), 0) << name;
    }

    // Runs the selector with the scripted steps; false when it was cancelled or got stuck.
    static bool Run(bool load, File_selection &selection) {
        // Both a cancelled and a stuck selector return false, so the stuck one also adds a
        // failure. Otherwise, tests that expect a cancel would pass for the wrong reason.
        try {
            return Button_Load_or_Save(load, selection);
        } catch (const Stuck_window &) {
            ADD_FAILURE() << "the selector waited for events that never came";
            return false;
        }
    }
    File_selection Picture_selection(const std::string &name = "") const {
        File_selection s;
        s.Directory = dir.path.string();
        s.File_name = name;
        s.Format = FORMAT_GIF;
        return s;
    }

    static void Then_line(int line, int click = LEFT) { Then_click(LIST_X, LIST_Y + 8 * line + 4, click); }
    // Opens a choice list at (x, y) and lets go over its entry.
    static void Then_choose(int x, int y, int entry, Uint8 button = SDL_BUTTON_LEFT) {
        // Captures by value because the step runs after this function has returned and its
        // parameters are gone.
        Then([=] {
            // Window points are multiplied by the menu factors and moved by the window's origin,
            // because pushed events take screen positions.
            const int sx = Window_x + x * Menu_factor_x, sy = Window_y + y * Menu_factor_y;
            harness::Push_mouse_motion(sx, sy);
            harness::Push_mouse_button(button, true, sx, sy);
            // The list opens under the 11-pixel button; its entries are 8 pixels from 2 below its top.
            const int ey = Window_y + (y - 5 + 11 + 2 + 8 * entry + 4) * Menu_factor_y;
            // The motion carries the held button, so that it counts as a drag over the open list.
            // For the format list at y = 33, entry 3 is at 33 - 5 + 11 + 2 + 24 + 4 = 69.
            harness::Push_mouse_motion(sx, ey, 0, 0, SDL_BUTTON(button));
            harness::Push_mouse_button(button, false, sx, ey);
        });
    }
    // Types into the field under edit, then Return.
    static void Then_name(const std::string &text) {
        Then_click(NAME_X, NAME_Y, RIGHT); // a right click starts from an empty field
        Then_type(text + "\r");
    }
    // An empty step pushes no event, so the window goes through a pass with no input. Previews
    // need such passes to appear.
    static void Then_idle(int passes) {
        for (int i = 0; i < passes; ++i)
            Then([] {});
    }

    static byte Window_pixel(int x, int y) {
        return Get_screen_pixel(static_cast<word>(Window_x + x * Menu_factor_x),
                                static_cast<word>(Window_y + y * Menu_factor_y));
    }
    // The character a cell shows, read from its first row: the fixture's font has the bits of c there.
    static int Char_at(int x, int y, byte fore) {
        // Pixel i of the row stands for bit i of the character code: 'A' is 65, so pixels 0 and 6
        // have the text colour and the others do not. A wrong fore colour would read as 0.
        int c = 0;
        for (int i = 0; i < 8; ++i)
            if (Window_pixel(x + i, y) == fore) c |= 1 << i;
        return c;
    }
    // The text of n cells at a window point, as the fixture's font shows it.
    static std::string Text_at(int x, int y, int n, byte fore = Gui_black) {
        std::string text;
        // Cells are 8 pixels wide, and n must cover the text to be compared, since no end is
        // looked for.
        for (int i = 0; i < n; ++i)
            text += static_cast<char>(Char_at(x + 8 * i, y, fore));
        return text;
    }
};

// The comment is edited and then the selector is cancelled, which must undo that edit as well. The
// list is checked while the window is open, since it is emptied on closing.
TEST_F(File_selector_test, OpensOnTheListAndCancelsWithoutChanges) {
    char comment[COMMENT_LENGTH + 1] = "kept";
    File_selection s = Picture_selection("ship.gif");
    s.Comment = comment;
    Then_click(45 + 8, 72); // the comment field
    Then_type("changed\r");
    Then([] {
        EXPECT_EQ(Text_at(10, 84, 3), Main_selector.Directory.substr(0, 3));
        // Save mode with a GIF filter: "..", "sub", then the GIF file only.
        EXPECT_EQ(Selector_list.Count, 3);
        EXPECT_EQ(Text_at(9, LIST_Y, 18, Gui_dark), "<-PARENT DIRECTORY");
    });
    Then_click(CANCEL_X, BUTTONS_Y);
    EXPECT_FALSE(Run(false, s));
    EXPECT_EQ(Window_depth, 0);
    EXPECT_STREQ(comment, "kept") << "a cancelled selector puts the comment back";
    EXPECT_EQ(Selector_list.Count, 0);
    EXPECT_TRUE(fs::exists(dir.path / "ship.gif"));
}

TEST_F(File_selector_test, ItsControlsAndTextsKeepApartInBothModes) {
    // Created before the selector opens and kept for both modes, so that the layout check inside
    // the window has what was drawn.
    harness::Window_layout_recorder recorder;
    for (bool load : {true, false}) {
        SCOPED_TRACE(load ? "load" : "save");
        char comment[COMMENT_LENGTH + 1] = "a comment";
        File_selection s = Picture_selection("ship.gif");
        s.Comment = comment;
        Then_idle(3); // the preview's texts too
        Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
        Then_click(CANCEL_X, BUTTONS_Y);
        EXPECT_FALSE(Run(load, s));
    }
}

// Typing the first letters highlights an entry, and Return enters it when it is a folder or picks
// it when it is a file. The same keys thus walk down into "sub" and choose deep.gif.
TEST_F(File_selector_test, QuickSearchAndReturnPickAFileInASubfolder) {
    Settings.Find_file_fast = 0;
    File_selection s = Picture_selection();
    Then_type("su");
    Then_key(SDLK_RETURN); // enters "sub"
    Then_type("de");
    Then_key(SDLK_RETURN);
    ASSERT_TRUE(Run(true, s));
    EXPECT_EQ(s.File_name, "deep.gif");
    // Compared in canonical form, because the path of a temporary folder may contain links that
    // the selector's path has resolved.
    EXPECT_EQ(fs::path(s.Directory), fs::canonical(dir.path / "sub"));
    EXPECT_EQ(Main_selector.Directory, s.Directory) << "the next selector opens there";
}

TEST_F(File_selector_test, TheListIsClickedAndTheParentIsLeftWithBackspace) {
    File_selection s = Picture_selection();
    Main_selector.Format = FORMAT_ALL;
    Then_line(1);
    Then_line(1); // the second click on a directory enters it
    Then_key(SDLK_BACKSPACE);
    // The highlighted item is found by adding the first line shown and the offset within the
    // visible part.
    Then([] {
        // Back in the folder, "sub" is highlighted: the directory just left.
        const File_item *item = Item_at(Selector_list, Main_selector.Position + Main_selector.Offset);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Full_name, "sub");
    });
    Then_key(SDLK_DOWN); // rock.pcx
    Then_line(2);        // the selected line again: confirmed
    ASSERT_TRUE(Run(true, s));
    EXPECT_EQ(s.File_name, "rock.pcx");
    EXPECT_EQ(fs::path(s.Directory), fs::canonical(dir.path));
}

TEST_F(File_selector_test, TypedNamesGetAnExtensionAndTheirFormat) {
    struct Case {
        const char *typed;
        byte filter;
        const char *saved;
        byte format;
    };
    // A name without an extension gets the one of the filter. A known extension decides the format
    // even against the filter, and an unknown one, such as "xyz", is kept while the format stays
    // that of the filter.
    for (const Case &c :
         {Case{"copy", FORMAT_GIF, "copy.gif", FORMAT_GIF}, Case{"copy", FORMAT_SCX, "copy.sc?", FORMAT_SCX},
          Case{"copy.png", FORMAT_GIF, "copy.png", FORMAT_PNG},
          Case{"copy.bmp", FORMAT_PCX, "copy.bmp", FORMAT_BMP},
          Case{"copy.xyz", FORMAT_PCX, "copy.xyz", FORMAT_PCX}}) {
        SCOPED_TRACE(c.typed);
        // Set for every case, because the case before left its own format as the filter.
        Main_selector.Format = c.filter;
        File_selection s = Picture_selection("ship.gif");
        Then_name(c.typed);
        ASSERT_TRUE(Run(false, s));
        EXPECT_EQ(s.File_name, c.saved);
        EXPECT_EQ(s.Format, c.format);
        EXPECT_EQ(Main_selector.Format, c.format) << "the format becomes the filter";
    }
}

TEST_F(File_selector_test, TheFormatListChangesTheFilterAndTheSavedFormat) {
    File_selection s = Picture_selection("ship.gif");
    // The filter drops to PCX while the list is open, and that choice then supplies both the
    // extension and the format for the bare name typed next.
    Then_choose(FORMAT_X, FORMAT_Y, 3); // gif, png, bmp, pcx
    Then([] {
        EXPECT_EQ(Main_selector.Format, FORMAT_PCX);
        EXPECT_EQ(Selector_list.File_count, 1) << "only rock.pcx";
    });
    Then_name("ship2");
    ASSERT_TRUE(Run(false, s));
    EXPECT_EQ(s.File_name, "ship2.pcx");
    EXPECT_EQ(s.Format, FORMAT_PCX);
}

// Goes through refusal, deletion and the parent entry in one visit. Later steps depend on the
// highlight the earlier ones left.
TEST_F(File_selector_test, DeletingAsksFirstAndKeepsTheSelectionInTheList) {
    Main_selector.Format = FORMAT_ANY;
    File_selection s = Picture_selection();
    Then_key(SDLK_END); // ship.gif, the last item
    Then_click(DELETE_X, BUTTONS_Y);
    Then_key(SDLK_n);
    Then([&] { EXPECT_TRUE(fs::exists(dir.path / "ship.gif")); });
    Then_click(DELETE_X, BUTTONS_Y);
    Then_key(SDLK_y);
    Then([&] {
        EXPECT_FALSE(fs::exists(dir.path / "ship.gif"));
        // ship.gif was the last item, so the highlight has to move up to the new last one instead
        // of pointing past the end.
        EXPECT_EQ(Main_selector.Position + Main_selector.Offset, Selector_list.Count - 1);
    });
    Then_key(SDLK_HOME);
    Then_click(DELETE_X, BUTTONS_Y); // ".." is never removed, and no question is asked
    Then_click(CANCEL_X, BUTTONS_Y);
    EXPECT_FALSE(Run(true, s));
    EXPECT_TRUE(fs::exists(dir.path / "sub"));
    EXPECT_TRUE(fs::exists(dir.path / "rock.pcx"));
}

TEST_F(File_selector_test, ABookmarkIsSetThenTakesTheSelectorBack) {
    // Empties the first bookmark, so that the label and the folder checked below come from this
    // test.
    Settings.Bookmark_directory[0].clear();
    Settings.Bookmark_label[0] = {};
    // The name has 12 characters and the button shows 8, so the label must be cut: seven letters
    // and the byte 0x85 in the eighth cell.
    fs::create_directory(dir.path / "sub" / "holidays2025");
    File_selection s = Picture_selection();
    Then_type("sub");
    Then_key(SDLK_RETURN);
    Then_type("hol");
    Then_key(SDLK_RETURN);
    Then_choose(BOOKMARK_X, BOOKMARK_Y, 0); // "Set"
    Then([] { EXPECT_EQ(Text_at(127 + 13, 18 + 2, 8), "holiday\x85"); });
    // Two steps up, from the bookmarked folder through "sub" to the start, so that the click on
    // the bookmark has somewhere to come back from.
    Then_key(SDLK_BACKSPACE);
    Then_key(SDLK_BACKSPACE);
    Then_click(BOOKMARK_X, BOOKMARK_Y); // a plain click goes there
    Then([&] {
        EXPECT_EQ(fs::path(Main_selector.Directory), fs::canonical(dir.path / "sub" / "holidays2025"));
    });
    // The list is opened with the right button here, as the left click above went to the folder.
    // Clearing asks for a confirmation, which the next key gives.
    Then_choose(BOOKMARK_X, BOOKMARK_Y, 2, SDL_BUTTON_RIGHT); // "Clear"
    Then_key(SDLK_y);
    Then([] { EXPECT_EQ(Text_at(127 + 13, 18 + 2, 8), "--------"); });
    Then_click(CANCEL_X, BUTTONS_Y);
    EXPECT_FALSE(Run(true, s));
    EXPECT_TRUE(Settings.Bookmark_directory[0].empty());
}

// The drive list takes the place of the file list. The root must come first, and the equal counts
// show that its entries are all treated as directories.
TEST_F(File_selector_test, TheDriveListShowsTheRootFirst) {
    File_selection s = Picture_selection();
    Then_click(DRIVES_X, DRIVES_Y);
    Then([] {
        ASSERT_GE(Selector_list.Count, 1);
        EXPECT_EQ(Item_at(Selector_list, 0)->Full_name, "/");
        EXPECT_EQ(Selector_list.Directory_count, Selector_list.Count);
    });
    // The first entry is highlighted when the list opens, so Return alone enters the root.
    Then_key(SDLK_RETURN);
    Then([] { EXPECT_EQ(Main_selector.Directory, "/"); });
    Then_click(CANCEL_X, BUTTONS_Y);
    EXPECT_FALSE(Run(true, s));
}

TEST_F(File_selector_test, NamesTheFontCannotShowKeepTheirBytes) {
    // The name holds a two-byte UTF-8 letter and is 70 bytes long. The list may show it altered or
    // shortened, but the selection must return the exact bytes, or the file could not be opened.
    const std::string name = "caf\xC3\xA9 " + std::string(60, 'x') + ".gif";
    Save_picture_file(name, FORMAT_GIF, 3, 3);
    Main_selector.Format = FORMAT_GIF;
    File_selection s = Picture_selection();
    // Only the plain letters before the accent are typed, which is enough to find the file.
    Then_type("caf");
    Then_key(SDLK_RETURN);
    ASSERT_TRUE(Run(true, s));
    EXPECT_EQ(s.File_name, name);
}

TEST_F(File_selector_test, VanishedDirectoriesWarnOrStillOfferTheParent) {
    File_selection s = Picture_selection();
    // The steps are queued and played inside the capture, because the warning is printed while the
    // selector runs.
    std::string out = harness::Capture_stdout([&] {
        Then_type("sub");
        // The folder is removed after it was highlighted, so the list still shows an entry that no
        // longer exists.
        Then([&] { fs::remove_all(dir.path / "sub"); });
        Then_key(SDLK_RETURN); // entering it fails with the warning; the selector stays
        Then([&] {
            EXPECT_EQ(fs::path(Main_selector.Directory), fs::canonical(dir.path));
            // Created again so that the next Return can enter it; it is then removed a second
            // time, now from under the selector.
            fs::create_directory(dir.path / "sub");
        });
        Then_key(SDLK_RETURN);
        Then([&] { fs::remove_all(dir.path / "sub"); });
        Then_choose(FORMAT_X, FORMAT_Y, 0); // read again: the folder shown is gone
        Then([] {
            // Nothing can be read from the vanished folder, but the parent entry has to be there,
            // or the user could not get out of it.
            ASSERT_EQ(Selector_list.Count, 1);
            EXPECT_EQ(Selector_list.Items[0].Full_name, "..");
            EXPECT_EQ(Main_selector.Position + Main_selector.Offset, 0);
        });
        Then_click(CANCEL_X, BUTTONS_Y);
        EXPECT_FALSE(Run(true, s));
    });
    EXPECT_NE(out.find("Error number 0"), std::string::npos);
}

// One file for the preview test. The extension is given apart from the case name, because the two
// can differ: the SCX case is saved as "sci" and the big one as "gif".
struct Preview_case {
    const char *name;
    byte format;
    int width, height;
    const char *extension;
};

class Previews : public File_selector_test, public testing::WithParamInterface<Preview_case> {};

// Every format with a reader and a writer: the small picture, its size and its first pixel.
TEST_P(Previews, ShowThePictureItsSizeAndComment) {
    const Preview_case &c = GetParam();
    const std::string file = std::string("picture.") + c.extension;
    files_test::Image image = files_test::Pattern(c.width, c.height, 16);
    image.comment = "hello";
    ASSERT_EQ(files_test::Save_as_brush((dir.path / file).string(), c.format, image), 0);
    // The expected size and pixels come from reading the file back, so the preview is compared
    // with what the format really stored and not with the image in memory.
    const files_test::Loaded loaded = files_test::Load_as_surface((dir.path / file).string());
    ASSERT_EQ(loaded.status, 0);
    Main_selector.Format = FORMAT_ANY;
    File_selection s = Picture_selection();
    Then_type("pic");
    // The preview is built when the window has no input to handle, so a few empty passes come
    // before the check.
    Then_idle(3);
    Then([&] {
        EXPECT_EQ(Text_at(143, 59, 9), Preview_size_text(loaded.image.width, loaded.image.height));
        EXPECT_EQ(Text_at(236, 59, 7),
                  Preview_file_size_text(static_cast<long long>(fs::file_size(dir.path / file))));
        // One pixel of each step x step block, the first of the block.
        const int w = loaded.image.width, h = loaded.image.height;
        // Both divisions round up, so the reduced picture fits the area in width and height. A
        // picture that already fits gives a step of 1 and is shown pixel for pixel.
        const int step =
            std::max((w + PREVIEW_WIDTH - 1) / PREVIEW_WIDTH, (h + PREVIEW_HEIGHT - 1) / PREVIEW_HEIGHT);
        EXPECT_EQ(Window_pixel(PREVIEW_X, PREVIEW_Y), loaded.image.pixels[0]);
        EXPECT_EQ(Window_pixel(PREVIEW_X + 1, PREVIEW_Y + 1), loaded.image.pixels[step * w + step]);
        // The last point shown comes from the last block started in each direction. Dividing by
        // step and multiplying again gives the first column and row of that block.
        EXPECT_EQ(Window_pixel(PREVIEW_X + (w - 1) / step, PREVIEW_Y + (h - 1) / step),
                  loaded.image.pixels[(h - 1) / step * step * w + (w - 1) / step * step]);
        // Formats that cannot store a comment have none to show, so the text is checked only for
        // the others.
        if (Find_format(c.format).Comment) {
            EXPECT_EQ(Text_at(45, 70, 5), "hello");
        }
    });
    Then_click(CANCEL_X, BUTTONS_Y);
    EXPECT_FALSE(Run(true, s));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Previews,
    testing::Values(
        Preview_case{"gif", FORMAT_GIF, 40, 30, "gif"}, Preview_case{"png", FORMAT_PNG, 40, 30, "png"},
        Preview_case{"bmp", FORMAT_BMP, 40, 30, "bmp"}, Preview_case{"pcx", FORMAT_PCX, 40, 30, "pcx"},
        Preview_case{"pkm", FORMAT_PKM, 40, 30, "pkm"}, Preview_case{"lbm", FORMAT_LBM, 40, 30, "lbm"},
        Preview_case{"img", FORMAT_IMG, 40, 30, "img"}, Preview_case{"cel", FORMAT_CEL, 40, 30, "cel"},
        Preview_case{"pi1", FORMAT_PI1, 320, 200, "pi1"}, Preview_case{"pc1", FORMAT_PC1, 320, 200, "pc1"},
        Preview_case{"neo", FORMAT_NEO, 320, 200, "neo"}, Preview_case{"scx", FORMAT_SCX, 320, 200, "sci"},
        Preview_case{"big", FORMAT_GIF, 1000, 20, "gif"}),
    harness::Case_name());

// A palette file has no picture to reduce, so the preview shows its colours as a grid of small
// blocks.
TEST_F(File_selector_test, PaletteFilesPreviewTheirColours) {
    for (byte format : {FORMAT_PAL, FORMAT_KCF}) {
        SCOPED_TRACE(std::string(Find_format(format).Label));
        const std::string file = "colours." + std::string(Find_format(format).Default_extension);
        files_test::Image image = files_test::Pattern(4, 4, 16);
        ASSERT_EQ(files_test::Save_as_brush((dir.path / file).string(), format, image), 0);
        Main_selector.Format = format;
        File_selection s = Picture_selection();
        // The filter leaves the palette file as the last item of the list, so End highlights it.
        Then_key(SDLK_END);
        Then_idle(3);
        // KiSS palettes hold 16 colours per group: the first two columns are enough to tell.
        Then([] {
            // Colours run down the columns, 16 to a column, with blocks 5 pixels high and columns
            // 7 apart. Row 3 of the first column is colour 3, and row 15 of the second is 16 + 15
            // = 31.
            EXPECT_EQ(Window_pixel(PREVIEW_X + 1, PREVIEW_Y + 5 * 3 + 1), 3);
            EXPECT_EQ(Window_pixel(PREVIEW_X + 7 + 4, PREVIEW_Y + 5 * 15 + 4), 31);
        });
        Then_click(CANCEL_X, BUTTONS_Y);
        EXPECT_FALSE(Run(true, s));
    }
}

TEST_F(File_selector_test, TrueColourFilesPreviewInTheColourCube) {
    // A red corner and a blue pixel at (1, 1): 3-3-2 indexes 0xE0 and 0x03.
    const std::string made =
        files_test::Python("from PIL import Image\n"
                           "im = Image.new('RGB', (40, 30), (0, 255, 0))\n"
                           "im.putpixel((0, 0), (255, 0, 0))\nim.putpixel((1, 1), (0, 0, 255))\n"
                           "im.save('" +
                           (dir.path / "true.png").string() +
                           "')\n"
                           "im.save('" +
                           (dir.path / "true.tga").string() + "')\nprint('ok')\n");
    if (made.find("ok") == std::string::npos) GTEST_SKIP() << "PIL missing: " << made;
    for (const char *file : {"true.png", "true.tga"}) {
        SCOPED_TRACE(file);
        Main_selector.Format = FORMAT_ANY;
        File_selection s = Picture_selection();
        // The whole name is typed because the two files differ only in their extension.
        Then_type(file);
        Then_idle(3);
        Then([] {
            EXPECT_EQ(Text_at(143, 59, 9), Preview_size_text(40, 30));
            EXPECT_EQ(Window_pixel(PREVIEW_X, PREVIEW_Y), 0xE0);
            EXPECT_EQ(Window_pixel(PREVIEW_X + 1, PREVIEW_Y + 1), 0x03);
            // The point (2, 2) has the green background: full green fills the middle three bits of
            // the 3-3-2 index, which is 0x1C.
            EXPECT_EQ(Window_pixel(PREVIEW_X + 2, PREVIEW_Y + 2), 0x1C);
        });
        Then_click(CANCEL_X, BUTTONS_Y);
        EXPECT_FALSE(Run(true, s));
    }
}

TEST_F(File_selector_test, ThePreviewComesOnceItsDelayHasPassed) {
    Settings.Preview_delay = 8; // 8 ticks of 55 ms: 440 ms, the idle passes of the window 20 ms each
    Main_selector.Format = FORMAT_GIF;
    File_selection s = Picture_selection();
    Then_type("sh");
    // 19 passes of 20 ms make 380 ms, which is short of the 440 ms delay. The 5 passes after the
    // check bring the total past it, to at least 480 ms.
    Then_idle(19);
    Then([] { EXPECT_NE(Text_at(143, 59, 9), Preview_size_text(12, 7)) << "too early"; });
    Then_idle(5);
    Then([] { EXPECT_EQ(Text_at(143, 59, 9), Preview_size_text(12, 7)); });
    Then_click(CANCEL_X, BUTTONS_Y);
    EXPECT_FALSE(Run(true, s));
}

// The file disappears between highlighting and Return. The selector must report that and stay
// open, which is why a Cancel follows, and the current picture must keep its size and name.
TEST_F(File_selector_test, AFileThatVanishesBeforeLoadingLeavesThePicture) {
    // With nothing modified, the load command has no changes to ask about, so the scripted keys
    // reach the selector.
    Picture_modified = 0;
    const word width = Picture_width;
    Main_selector.Format = FORMAT_ALL;
    const std::string out = harness::Capture_stdout([&] {
        Then_type("rock");
        Then([&] { fs::remove(dir.path / "rock.pcx"); });
        Then_key(SDLK_RETURN); // a name that is not there is a folder that cannot be entered
        Then_click(CANCEL_X, BUTTONS_Y);
        ASSERT_TRUE(Run_button(BUTTON_LOAD, LEFT));
    });
    EXPECT_NE(out.find("Error number 0"), std::string::npos);
    EXPECT_EQ(Picture_width, width);
    EXPECT_NE(std::string(Bounded_text(Main_history.current->file_name)), "rock.pcx");
}

TEST_F(File_selector_test, ADamagedFileWarnsAndLeavesTheSelectorUsable) {
    const std::string whole = harness::Read_file(dir.path / "ship.gif");
    // Half of a real GIF still begins like one, so the file is recognised and the failure comes
    // only while it is being read.
    harness::Write_file(dir.path / "broken.gif", whole.substr(0, whole.size() / 2));
    Main_selector.Format = FORMAT_GIF;
    File_selection s = Picture_selection();
    std::string out = harness::Capture_stdout([&] {
        Then_type("br");
        Then_idle(3);
        // Moves from the damaged file to ship.gif, the next in the list. Confirming it shows that
        // the selector goes on working after the warning.
        Then_key(SDLK_DOWN);
        Then_key(SDLK_RETURN);
        ASSERT_TRUE(Run(true, s));
    });
    EXPECT_NE(out.find("Error number 0"), std::string::npos);
    EXPECT_EQ(s.File_name, "ship.gif");
}

// The main and spare pages each have a selector state, and exchanging the pages must exchange
// these too. A second exchange brings the first arrangement back.
TEST_F(File_selector_test, TheSelectorStatesFollowThePages) {
    Main_selector.Format = FORMAT_PNG;
    Spare_selector.Format = FORMAT_BMP;
    Exchange_pages();
    EXPECT_EQ(Main_selector.Format, FORMAT_BMP);
    EXPECT_EQ(Spare_selector.Format, FORMAT_PNG);
    Exchange_pages();
    EXPECT_EQ(Main_selector.Format, FORMAT_PNG);
}

TEST_F(File_selector_test, TheLoadButtonOpensItAndLoadsThePicture) {
    Picture_modified = 0;
    // The picture to load is a PCX file, so the filter must let more than GIF files through.
    Main_selector.Format = FORMAT_ALL;
    Then_type("rock");
    Then_key(SDLK_RETURN);
    ASSERT_TRUE(Run_button(BUTTON_LOAD, LEFT));
    // The 9 x 4 size belongs to rock.pcx alone among the fixture's files, so it shows that the
    // chosen file was really loaded.
    EXPECT_EQ(Picture_width, 9);
    EXPECT_EQ(Picture_height, 4);
    EXPECT_EQ(std::string(Bounded_text(Main_history.current->file_name)), "rock.pcx");
}

TEST_F(File_selector_test, TheBrushIsSavedAndLoadedThroughTheSelector) {
    ASSERT_EQ(Realloc_brush(6, 5), 0);
    // The 6 x 5 = 30 pixels get their own index as colour, so the last one must read 29 after the
    // round trip.
    for (int i = 0; i < 30; ++i)
        Brush_state.Pixels[i] = static_cast<byte>(i);
    Brush_state.Directory = dir.path.string();
    Brush_state.File_name = "brush.pcx";
    Brush_state.Format = FORMAT_PCX;
    // The selector opens with the brush's name already in place, so Return alone accepts it.
    Then_key(SDLK_RETURN);
    // The shortcut is called directly and not through Run, so a stuck window has to be caught
    // here.
    try {
        Run_special_shortcut(SPECIAL_SAVE_BRUSH);
    } catch (const Stuck_window &) {
        FAIL() << "stuck";
    }
    ASSERT_EQ(files_test::Detected_format((dir.path / "brush.pcx").string()), FORMAT_PCX);

    // The brush shrinks to one pixel, so the size and pixels checked at the end can only come from
    // the file.
    ASSERT_EQ(Realloc_brush(1, 1), 0);
    Then_type("brush");
    Then_key(SDLK_RETURN);
    Then_key(SDLK_n); // the brush's palette is not taken
    try {
        Run_special_shortcut(SPECIAL_LOAD_BRUSH);
    } catch (const Stuck_window &) {
        FAIL() << "stuck";
    }
    EXPECT_EQ(Brush_state.Width, 6);
    EXPECT_EQ(Brush_state.Height, 5);
    EXPECT_EQ(Brush_state.Pixels[29], 29);
    EXPECT_EQ(Window_depth, 0);
}

// Does the same round trip as the shortcut test, but through the buttons of the brush effects
// window, which must close again after the selector is done.
TEST_F(File_selector_test, TheBrushEffectsWindowSavesAndLoadsTheBrush) {
    ASSERT_EQ(Realloc_brush(4, 3), 0);
    for (int i = 0; i < 12; ++i)
        Brush_state.Pixels[i] = static_cast<byte>(40 + i);
    Brush_state.Directory = dir.path.string();
    Brush_state.File_name = "effects.gif";
    Brush_state.Format = FORMAT_GIF;
    Then_click(84 + 35, 146 + 7); // "Save"
    Then_key(SDLK_RETURN);
    ASSERT_TRUE(Run_button(BUTTON_BRUSH_EFFECTS, LEFT));
    const files_test::Loaded saved = files_test::Load_as_surface((dir.path / "effects.gif").string());
    ASSERT_EQ(saved.status, 0);
    EXPECT_EQ(saved.image.width, 4);
    // The 12 pixels run from 40 to 51, so the last one, index 11, is 40 + 11 = 51.
    EXPECT_EQ(saved.image.pixels[11], 51);

    ASSERT_EQ(Realloc_brush(1, 1), 0);
    Then_click(8 + 35, 146 + 7); // "Load"
    Then_type("eff");
    Then_key(SDLK_RETURN);
    // Declines the question about the brush's palette, as in the shortcut test; without this key
    // the load would wait for an answer.
    Then_key(SDLK_n);
    ASSERT_TRUE(Run_button(BUTTON_BRUSH_EFFECTS, LEFT));
    EXPECT_EQ(Brush_state.Width, 4);
    EXPECT_EQ(Brush_state.Pixels[11], 51);
}

} // namespace
} // namespace menus_tests
