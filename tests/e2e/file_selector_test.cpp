// The file selector in a real window, driven with keys and the mouse: a picture opened from a subfolder
// by quick search and Return, saved under a new name in a format chosen in the list, a bookmark set and
// used, a file deleted after the question, and a cancel that changes nothing. The files are checked with
// PIL. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "files/file_fixtures.h"
#include "support/e2e_pictures.h"
#include "support/e2e_session.h"

namespace {

namespace fs = std::filesystem;

using files_test::Python;

constexpr int SELECTOR_W = 310, SELECTOR_H = 200;
// Interface pixels are screen pixels with the smallest menus; the buttons from the top of the tools bar.
constexpr int MENU_HEIGHT = 54;
constexpr int SAVE_AS_X = 181, SAVE_AS_Y = 4; // the top-left half of the Save button
constexpr int LOAD_X = 190, LOAD_Y = 14;      // the bottom-right half of the Load button
// Window points inside the selector's controls.
constexpr int FORMAT_X = 90, FORMAT_Y = 33, FORMAT_ENTRY_Y = 45; // the first entry; + 8 per entry
constexpr int NAME_X = 120, NAME_Y = 50;
constexpr int BOOKMARK_X = 150, BOOKMARK_Y = 23, BOOKMARK_ENTRY_Y = 35;

std::set<std::string> Names_in(const fs::path &folder) {
    std::set<std::string> names;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

TEST(File_selector_session, OpenSaveBookmarkDeleteAndCancel) {
    if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
        GTEST_SKIP() << missing;
    harness::Temp_dir work;
    fs::create_directory(work.path / "pics");
    fs::create_directory(work.path / "other");
    const fs::path boat = work.path / "pics" / "boat.gif";
    const std::string failed =
        harness::Write_pil_gif(boat, {.width = 32, .height = 24, .pixels = "(x * 3 + y * 5) % 220 + 20"});
    if (!failed.empty()) GTEST_SKIP() << failed;
    harness::Write_file(work.path / "pics" / "notes.txt", "not a picture");

    harness::Session session;
    session.pause_ms = 80;
    ASSERT_TRUE(session.Start({"Menu_ratio = 0", "Opening_message = no", "Preview_delay = 2"}, {}, work.path))
        << session.Seen();
    auto xdo = [&](const std::vector<std::string> &args) { session.Xdo(args); };
    const harness::Rgb_image &shot = session.shot;
    auto wait_for = [&](const std::function<bool()> &seen) { return session.Wait_for(seen); };
    ASSERT_TRUE(wait_for([&] { return shot.width > 0; })) << session.Seen();
    const int wx = (shot.width - SELECTOR_W) / 2, wy = (shot.height - SELECTOR_H) / 2;
    auto seen = [&] { return session.Seen(); };
    // One user action, once the screen has settled, and true when the screen shows its effect: every
    // action waits for the program, however slow the machine.
    auto step = [&](const std::function<void()> &action) { return session.Step(action); };
    auto move = [&](int x, int y) { session.Move(wx + x, wy + y); };
    auto click = [&](int x, int y, const char *button = "1") {
        return step([&] { session.Click(wx + x, wy + y, button); });
    };
    // Opens a choice list, points at an entry and lets go there.
    auto choose = [&](int x, int y, int entry_y) {
        return step([&] {
                   move(x, y);
                   xdo({"mousedown", "1"});
               }) &&
               step([&] { move(x, entry_y); }) && step([&] {
                   xdo({"mouseup", "1"});
               });
    };
    auto type = [&](const std::string &text) {
        return step([&] {
            for (char c : text)
                xdo({"type", std::string(1, c)});
        });
    };
    auto key = [&](const char *name) { return step([&] { xdo({"key", name}); }); };
    // The menu buttons rather than their keys: a key held long on a busy machine repeats.
    auto press_button = [&](int x, int y) {
        return step([&] { session.Click(x, shot.height - MENU_HEIGHT + y); });
    };

    // Open: quick search "pi" picks the folder, Return enters it, "bo" and Return load the picture.
    ASSERT_TRUE(press_button(LOAD_X, LOAD_Y)) << "the Load selector opens\n" << seen();
    ASSERT_TRUE(type("pi")) << seen();
    ASSERT_TRUE(key("Return")) << seen();
    ASSERT_TRUE(type("bo")) << seen();
    xdo({"key", "Return"});
    const std::string boat_corner{char(20), char(235), char(10)};
    ASSERT_TRUE(wait_for([&] { return shot.At(0, 0) == boat_corner; })) << "the picture is shown\n" << seen();

    // Save as: PNG from the format list (gif, png, ...), a new name typed without its extension.
    ASSERT_TRUE(press_button(SAVE_AS_X, SAVE_AS_Y)) << "the Save selector opens\n" << seen();
    ASSERT_TRUE(choose(FORMAT_X, FORMAT_Y, FORMAT_ENTRY_Y + 8)) << seen();
    ASSERT_TRUE(click(NAME_X, NAME_Y, "3")) << seen(); // a right click starts the field empty
    ASSERT_TRUE(type("copy")) << seen();
    xdo({"key", "Return"});
    const fs::path copy = work.path / "pics" / "copy.png";
    ASSERT_TRUE(harness::Wait_until(10000, [&] { return fs::exists(copy); })) << seen();
    ASSERT_TRUE(wait_for([&] { return shot.At(0, 0) == boat_corner; })) << seen();
    EXPECT_EQ(Python("from PIL import Image\n"
                     "a = Image.open('" +
                     copy.string() + "')\nb = Image.open('" + boat.string() +
                     "')\n"
                     "print(a.format, a.size, list(a.convert('RGB').getdata()) == "
                     "list(b.convert('RGB').getdata()))\n"),
              "PNG (32, 24) True\n");

    // A bookmark set in "pics", the parent entered with Backspace, the bookmark clicked to come back,
    // and there the new file deleted after its question: the file gone proves the bookmark led there.
    ASSERT_TRUE(press_button(LOAD_X, LOAD_Y)) << seen();
    ASSERT_TRUE(choose(BOOKMARK_X, BOOKMARK_Y, BOOKMARK_ENTRY_Y)) << "Set\n" << seen();
    ASSERT_TRUE(key("BackSpace")) << seen();
    ASSERT_TRUE(click(BOOKMARK_X, BOOKMARK_Y)) << seen();
    ASSERT_TRUE(type("co")) << seen();
    ASSERT_TRUE(fs::exists(copy));
    ASSERT_TRUE(key("Delete")) << "the question shows\n" << seen();
    xdo({"key", "y"});
    ASSERT_TRUE(harness::Wait_until(10000, [&] { return !fs::exists(copy); })) << seen();

    // Cancel: nothing on disk or in the picture changes.
    const std::set<std::string> files_before = Names_in(work.path);
    const std::string boat_bytes = harness::Read_file(boat);
    ASSERT_TRUE(key("Escape")) << "the selector closes\n" << seen();
    EXPECT_EQ(shot.At(0, 0), boat_corner);
    EXPECT_EQ(Names_in(work.path), files_before);
    EXPECT_EQ(harness::Read_file(boat), boat_bytes);

    xdo({"key", "q"});
    EXPECT_EQ(session.run->Wait(10000), 0) << session.run->Output();
    EXPECT_EQ(session.failures, "") << "xdotool could not drive the window";
}

} // namespace
