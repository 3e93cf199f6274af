// The dialogs in a real window: "Picture & screen sizes" makes the picture 100 x 80 and the saved GIF is
// that size; "Copy to spare page" with "Palette and remap" gives the spare the main palette, and one undo
// on the spare brings its file back exactly; "Skins" switches to the other skin and the menu shows its
// colours. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "files/file_fixtures.h"
#include "support/e2e_pictures.h"
#include "support/e2e_session.h"

namespace {

namespace fs = std::filesystem;

using files_test::Python;

// Interface pixels are screen pixels with the smallest menus.
constexpr int MENU_HEIGHT = 54; // tools, layers and status bars

// A session on one or two pictures, with the helpers that drive it.
struct Session : harness::Session {
    int width = 0, height = 0;

    bool Start(const std::vector<std::string> &pictures) {
        pause_ms = 60;
        if (!harness::Session::Start({"Menu_ratio = 0", "Opening_message = no"}, pictures)) return false;
        // Drawn once the menu shows: its rows hold more than one colour.
        auto menu_shown = [&] {
            const std::size_t menu = static_cast<std::size_t>(3 * shot.width * (shot.height - MENU_HEIGHT));
            return shot.height > MENU_HEIGHT &&
                   shot.rgb.find_first_not_of(shot.rgb.substr(menu, 1), menu) != std::string::npos;
        };
        if (!Wait_for(menu_shown)) return false;
        width = shot.width;
        height = shot.height;
        return true;
    }
    // A menu button's point, from its place in the tools bar; the screen changes when its window opens.
    bool Open_from_tools_bar(int x, int y, const char *button) {
        return Step([&] { Click(x, height - MENU_HEIGHT + y, button); });
    }
    // A click in a centred window of the given size; true once the window shows its effect.
    bool Click_in_window(int window_w, int window_h, int x, int y, const char *button = "1") {
        return Step([&] { Click((width - window_w) / 2 + x, (height - window_h) / 2 + y, button); });
    }
    bool Keys(const std::vector<std::string> &keys) {
        return Step([&] {
            std::vector<std::string> args{"key"};
            args.insert(args.end(), keys.begin(), keys.end());
            Xdo(args);
        });
    }
    int Quit() {
        Xdo({"key", "q"});
        // "Discard (Quit)" for whatever page is still unsaved.
        int status = -1;
        for (int i = 0; i < 3 && (status = run->Wait(2000)) < 0; ++i)
            Xdo({"key", "d"});
        return status;
    }
};

TEST(Dialogs_session, PictureSizesResizesTheSavedPicture) {
    if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
        GTEST_SKIP() << missing;
    harness::Temp_dir work;
    const fs::path picture = work.path / "start.gif", original = work.path / "original.gif";
    const std::string failed = harness::Write_pil_gif(
        picture, {.pixels = "(x * 3 + y * 5) % 220 + 20", .keep_unused_entries = true});
    if (!failed.empty()) GTEST_SKIP() << failed;
    fs::copy_file(picture, original);
    Session s;
    ASSERT_TRUE(s.Start({picture.string()})) << s.Seen();

    constexpr int W = 299, H = 190;
    ASSERT_TRUE(s.Open_from_tools_bar(169, 9, "1")) << "the window opens\n" << s.Seen();
    ASSERT_TRUE(s.Click_in_window(W, H, 70, 40, "3")) << "a right click starts the width empty\n" << s.Seen();
    ASSERT_TRUE(s.Keys({"1", "0", "0", "Return"})) << s.Seen();
    ASSERT_TRUE(s.Click_in_window(W, H, 178, 40, "3")) << s.Seen();
    ASSERT_TRUE(s.Keys({"8", "0", "Return"})) << s.Seen();
    ASSERT_TRUE(s.Click_in_window(W, H, 240, 24)) << "OK\n" << s.Seen();
    ASSERT_TRUE(s.Save_over(picture)) << "the resized picture is written\n" << s.Seen();
    EXPECT_EQ(Python("from PIL import Image\nim = Image.open('" + picture.string() +
                     "')\nwas = Image.open('" + original.string() +
                     "')\nprint(im.size, all(im.getpixel((x, y)) == was.getpixel((x, y)) for y in range(48)"
                     " for x in range(64)), im.getpixel((64, 47)), im.getpixel((10, 79)))\n"),
              "(100, 80) True 0 0\n")
        << "the old pixels where they fit, colour 0 beyond";
    EXPECT_EQ(s.Quit(), 0) << s.run->Output();
    EXPECT_EQ(s.failures, "") << "xdotool could not drive the window";
}

TEST(Dialogs_session, PaletteAndRemapThenOneUndoGivesTheSpareBack) {
    if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
        GTEST_SKIP() << missing;
    harness::Temp_dir work;
    const fs::path main_picture = work.path / "main.gif", spare_picture = work.path / "spare.gif",
                   original = work.path / "original.gif";
    // The spare's palette is the main one in reverse order, so the remap turns c into 255 - c.
    for (const std::string &failed :
         {harness::Write_pil_gif(main_picture, {.keep_unused_entries = true}),
          harness::Write_pil_gif(spare_picture, {.palette = "(255 - i, i, (255 - i) // 2)",
                                                .pixels = "(x * 7 + y * 3) % 256",
                                                .keep_unused_entries = true})})
        if (!failed.empty()) GTEST_SKIP() << failed;
    fs::copy_file(spare_picture, original);
    Session s;
    ASSERT_TRUE(s.Start({main_picture.string(), spare_picture.string()})) << s.Seen();

    ASSERT_TRUE(s.Open_from_tools_bar(169, 26, "3")) << "the window opens\n" << s.Seen();
    ASSERT_TRUE(s.Click_in_window(168, 137, 80, 97)) << "Palette and remap\n" << s.Seen();
    ASSERT_TRUE(s.Keys({"Tab"})) << "to the spare page\n" << s.Seen();
    ASSERT_TRUE(s.Save_over(spare_picture)) << "the remapped spare is written\n" << s.Seen();
    const std::string compare = "from PIL import Image\nnow = Image.open('" + spare_picture.string() +
                                "')\nwas = Image.open('" + original.string() + "')\n";
    EXPECT_EQ(Python(compare + "print(now.getpalette()[:9], "
                               "list(now.getdata()) == [255 - p for p in was.getdata()],"
                               "list(now.convert('RGB').getdata()) == list(was.convert('RGB').getdata()))\n"),
              "[0, 255, 0, 1, 254, 0, 2, 253, 1] True True\n")
        << "the main palette, and every pixel showing the colour it showed";

    ASSERT_TRUE(s.Keys({"u"})) << "the undo shows\n" << s.Seen();
    ASSERT_TRUE(s.Save_over(spare_picture)) << "the spare after one undo is written\n" << s.Seen();
    EXPECT_EQ(Python(compare + "print(now.getpalette() == was.getpalette(), "
                               "list(now.getdata()) == list(was.getdata()))\n"),
              "True True\n")
        << "one undo brings the spare's palette and pixels back";
    EXPECT_EQ(s.Quit(), 0) << s.run->Output();
    EXPECT_EQ(s.failures, "") << "xdotool could not drive the window";
}

// The interface colour `role` (0 black .. 3 white) of a skin, as the art's theme line names it.
std::string Theme_colour(const harness::Runnable_tree &tree, const std::string &theme, int role) {
    std::ifstream art(fs::path(TESSEL_SOURCE_DIR) / "tools/art/palette.txt");
    int index = -1;
    for (std::string line; std::getline(art, line);) {
        std::istringstream words(line);
        std::string word, name;
        if (words >> word >> name && word == "theme" && name == theme)
            for (int i = 0; i <= role; ++i)
                words >> index;
    }
    if (index < 0) return {};
    const std::string said =
        Python("from PIL import Image\np = Image.open('" +
               (tree.data() / "skins" / ("skin_" + theme + ".png")).string() + "').getpalette()\nprint(*p[" +
               std::to_string(3 * index) + ":" + std::to_string(3 * index + 3) + "])\n");
    std::istringstream in(said);
    int r = -1, g = -1, b = -1;
    if (!(in >> r >> g >> b)) return {};
    return std::string{char(r), char(g), char(b)};
}

TEST(Dialogs_session, SkinsSwitchesToTheOtherSkinsColours) {
    if (const std::string missing = harness::Missing_session_tools(); !missing.empty())
        GTEST_SKIP() << missing;
    Session s;
    ASSERT_TRUE(s.Start({})) << s.Seen();
    const std::string slate_light = Theme_colour(s.tree, "slate", 2);
    ASSERT_EQ(slate_light.size(), 3u) << "the slate skin's light colour";
    ASSERT_NE(slate_light, Theme_colour(s.tree, "classic", 2));
    auto in_menu = [&](const std::string &colour) {
        int n = 0;
        for (int y = s.height - MENU_HEIGHT; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                n += s.shot.At(x, y) == colour;
        return n;
    };
    EXPECT_EQ(in_menu(slate_light), 0) << "the classic skin at start";

    constexpr int W = 290, H = 140;
    ASSERT_TRUE(s.Open_from_tools_bar(186, 26, "3")) << "the window opens\n" << s.Seen();
    // skin_slate.png, after skin_classic.png, is shown at once; then "OK".
    ASSERT_TRUE(s.Click_in_window(W, H, 40, 35 + 8 + 3)) << s.Seen();
    s.Click((s.width - W) / 2 + 20, (s.height - H) / 2 + 125);
    EXPECT_TRUE(s.Wait_for([&] { return in_menu(slate_light) > 1000; }))
        << "the menu in the slate skin's light colour\n"
        << s.Seen();
    EXPECT_EQ(s.Quit(), 0) << s.run->Output();
    EXPECT_EQ(s.failures, "") << "xdotool could not drive the window";
}

} // namespace
