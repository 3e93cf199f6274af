/*
 * Runs the palette editor, and the window on the same button's right click, with scripted input
 * and checks the palette, the pixels and the undo history they leave. Tests queue steps with the
 * Then_ helpers; Open_editor or Run_button opens the window and plays them in order, so
 * expectations after that call see the final state, while those inside a step see the open window.
 * Pixels are compared as raw indexes or, through Look, as the colours they show, since renumbering
 * may change the first but not the second.
 */
#include <string>
#include <vector>

#include "engine/picture_colors.h"
#include "menu_windows_fixture.h"
#include "menus/menu_windows.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "shell/alloc.h"
#include "support/screen_check.h"
#include "support/window_layout.h"

namespace menus_tests {
namespace {

constexpr int LEFT = 1;
constexpr int GRID_X = 5, GRID_Y = 79;
constexpr int REDUCE_X = 240, REDUCE_Y = 17, REDUCE_H = 13;
struct Point {
    int x, y;
};
constexpr Point CANCEL{80, 175}, OK{140, 175}, X_SWAP{30, 53}, SPREAD{30, 38}, COPY{80, 38}, X_INVERT{30, 68},
    INVERT{80, 68}, USED{206, 31}, UNDO{30, 175}, LIGHTER{272, 79}, HSL{110, 38};

class Palette_editor_test : public Menu_windows_test {
  protected:
    void SetUp() override {
        Menu_windows_test::SetUp();
        Rgb_scale = 256;
        // Red equals the index, so all 256 entries differ and a moved or swapped entry can be
        // recognised. The scale of 256 set just before keeps rounding out of the results.
        for (int i = 0; i < 256; ++i)
            Current_palette[i] = {static_cast<byte>(i), static_cast<byte>(255 - i),
                                  static_cast<byte>(i * 7 % 256)};
        Settings.Safety_colors = 0;
        Palette_slider_mode = PALETTE_SLIDERS_RGB;
        Fore_color = 15;
    }
    void TearDown() override {
        Rgb_scale = 256;
        Menu_windows_test::TearDown();
    }

    static std::vector<byte> Picture() {
        const byte *layer = Main_history.current->layers[0];
        return std::vector<byte>(layer, layer + PICTURE_W * PICTURE_H);
    }
    // The colour every pixel shows.
    static std::vector<T_Components> Look() {
        std::vector<T_Components> look;
        // Goes through the palette current at the time of the call: a pixel renumbered from 16 to
        // 18 looks the same if the colour moved along.
        for (byte p : Picture())
            look.push_back(Current_palette[p]);
        return look;
    }

    static void Then_at(Point p) { Then_click(p.x, p.y); }
    static void Then_pick(int colour) { Then_click(Grid_x(GRID_X, colour), Grid_y(GRID_Y, colour)); }
    // Press on one colour, drag to another, release.
    static void Then_drag(int from, int to) {
        // Window_x and Window_y are read when the step runs, because the window is not open yet
        // while the script is being queued. Of the three motions, the middle one alone reports the
        // button as held.
        auto at = [](int colour, bool down, bool up) {
            int sx = Window_x + Grid_x(GRID_X, colour), sy = Window_y + Grid_y(GRID_Y, colour);
            harness::Push_mouse_motion(sx, sy, 0, 0, down || up ? 0 : SDL_BUTTON(SDL_BUTTON_LEFT));
            if (down) harness::Push_mouse_button(SDL_BUTTON_LEFT, true, sx, sy);
            if (up) harness::Push_mouse_button(SDL_BUTTON_LEFT, false, sx, sy);
        };
        // Three separate steps let the editor handle the press, the drag and the release one after
        // another. The lambdas copy their captures, as they run after this function has returned.
        Then([=] { at(from, true, false); });
        Then([=] { at(to, false, false); });
        Then([=] { at(to, false, true); });
    }
    // Opens the Reduce list and lets go over its row.
    static void Then_reduce(int row) {
        Then([=] {
            const int x = Window_x + REDUCE_X, y0 = Window_y + REDUCE_Y + 5;
            harness::Push_mouse_motion(x, y0);
            harness::Push_mouse_button(SDL_BUTTON_LEFT, true, x, y0);
            // Rows are 8 high and begin below the closed list's box: row 6 is at 17 + 13 + 48 + 5
            // = 83 from the window's top.
            const int y = Window_y + REDUCE_Y + REDUCE_H + 8 * row + 5;
            harness::Push_mouse_motion(x, y, 0, 0, SDL_BUTTON(SDL_BUTTON_LEFT));
            harness::Push_mouse_button(SDL_BUTTON_LEFT, false, x, y);
        });
    }
    bool Open_editor() { return Run_button(BUTTON_PALETTE_MENU, LEFT); }

    // Every component of the screen's palette is one of the levels of the RGB scale.
    static ::testing::AssertionResult Shown_at_scale() {
        for (int i = 0; i < 256; ++i) {
            const SDL_Color shown = Screen_surface->format->palette->colors[i];
            // An int prints as a number in the failure message; the components' own byte type
            // would print as a character. A value that rounding changes is not a level of the
            // scale.
            for (int c : {shown.r, shown.g, shown.b})
                if (Round_to_rgb_scale(static_cast<byte>(c)) != c)
                    return ::testing::AssertionFailure() << "entry " << i << " shows " << c;
        }
        return ::testing::AssertionSuccess();
    }

    // The characters the window shows from (x, y): row 0 of each glyph spells its code.
    static std::string Text_at(int x, int y, int n) {
        std::string text;
        for (int c = 0; c < n; ++c) {
            // Column i of the glyph's top row is bit i, lowest bit leftmost: 'U' is 85, so columns
            // 0, 2, 4 and 6 are black.
            int code = 0;
            for (int i = 0; i < 8; ++i)
                if (Get_screen_pixel(Window_x + (x + 8 * c + i) * Menu_factor_x,
                                     Window_y + y * Menu_factor_y) == Gui_black)
                    code |= 1 << i;
            text += static_cast<char>(code);
        }
        return text;
    }
};

TEST_F(Palette_editor_test, CancelWithoutChangesLeavesEverything) {
    const std::vector<byte> picture = Picture();
    const T_Palette palette = Current_palette;
    const dword pages = Main_history.count;
    // Invert is applied to the range before Cancel, so equality below means the change was taken
    // back, with no undo step left behind.
    Then_drag(20, 30);
    Then_at(INVERT);
    Then_at(CANCEL);
    ASSERT_TRUE(Open_editor());
    EXPECT_EQ(Current_palette, palette);
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(Main_history.count, pages);
    EXPECT_EQ(Menu_buttons[BUTTON_PALETTE_MENU].pressed, 0);
    EXPECT_TRUE(harness::Screen_matches_redraw());
}

TEST_F(Palette_editor_test, XSwapRotatesOverlappingBlocksAndThePictureKeepsItsLook) {
    const std::vector<T_Components> look = Look();
    const std::vector<byte> picture = Picture();
    const T_Palette palette = Current_palette;
    const dword pages = Main_history.count;
    // The block 16..19 goes to 18, overlapping itself by two. Entries 18..21 receive the old
    // 16..19, the displaced 20 and 21 fill 16 and 17, and 22 is the first one out of reach.
    Then_drag(16, 19);
    Then_at(X_SWAP);
    Then_pick(18);
    Then_at(OK);
    ASSERT_TRUE(Open_editor());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Current_palette[18 + i], palette[16 + i]) << i;
    EXPECT_EQ(Current_palette[16], palette[20]);
    EXPECT_EQ(Current_palette[17], palette[21]);
    EXPECT_EQ(Current_palette[22], palette[22]);
    EXPECT_TRUE(Look() == look) << "every pixel shows the colour it showed";
    EXPECT_EQ(Main_history.count, pages + 1) << "one undo step";
    EXPECT_TRUE(harness::Screen_matches_redraw());
    ASSERT_TRUE(Undo_step());
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(Current_palette, palette);
}

TEST_F(Palette_editor_test, SpreadOkGivesTheMixAndLeavesThePixels) {
    const std::vector<byte> picture = Picture();
    const dword pages = Main_history.count;
    // The ends are set before the copy is taken. Over four intervals each step is a quarter of the
    // difference: (100, 200, 40) / 4 = (25, 50, 10).
    Current_palette[20] = {0, 0, 0};
    Current_palette[24] = {100, 200, 40};
    const T_Palette palette = Current_palette;
    Then_drag(20, 24);
    Then_at(SPREAD);
    Then_at(OK);
    ASSERT_TRUE(Open_editor());
    EXPECT_EQ(Current_palette[21], (T_Components{25, 50, 10}));
    EXPECT_EQ(Current_palette[22], (T_Components{50, 100, 20}));
    EXPECT_EQ(Current_palette[23], (T_Components{75, 150, 30}));
    EXPECT_EQ(Current_palette[19], palette[19]);
    EXPECT_EQ(Current_palette[25], palette[25]);
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(Main_history.count, pages + 1);
}

TEST_F(Palette_editor_test, CopyOfAFourColourBlockTo254CopiesTwo) {
    const T_Palette palette = Current_palette;
    Then_drag(16, 19);
    Then_at(COPY);
    // Entries 16 and 17 land on 254 and 255; 18 and 19 would need 256 and 257, which do not exist,
    // and are dropped.
    Then_pick(254);
    Then_at(OK);
    ASSERT_TRUE(Open_editor());
    EXPECT_EQ(Current_palette[253], palette[253]);
    EXPECT_EQ(Current_palette[254], palette[16]);
    EXPECT_EQ(Current_palette[255], palette[17]);
}

TEST_F(Palette_editor_test, CancelAfterReduceBringsBackPictureAndPaletteWithTheUndoRingFull) {
    // One backup fills the ring at this setting, which the ASSERT confirms; the test means nothing
    // unless the editor's own backup has to push out a state.
    Settings.Undo_pages = 1;
    ASSERT_TRUE(Backup_layers(1));
    End_of_modification();
    ASSERT_EQ(Main_history.count, History_limit());
    const std::vector<byte> picture = Picture();
    const T_Palette palette = Current_palette;
    const Picture_page *page = Main_history.current;
    Then_reduce(6); // "to 2"
    Then_at(CANCEL);
    ASSERT_TRUE(Open_editor());
    // Cancel must return to the very page that was current, not to an equal copy. It removes the
    // backup, but the evicted state is gone, hence one less than the limit below.
    EXPECT_EQ(Main_history.current, page);
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(Current_palette, palette);
    EXPECT_EQ(Main_history.count, History_limit() - 1) << "the oldest state made room for the backup";
    EXPECT_TRUE(harness::Screen_matches_redraw());
}

TEST_F(Palette_editor_test, ReduceOkLeavesTwoColoursThatTheLookFollows) {
    Then_reduce(6);
    Then_at(OK);
    ASSERT_TRUE(Open_editor());
    Color_usage usage;
    EXPECT_EQ(Count_used_colors(usage), 2);
    EXPECT_NE(usage[0], 0u);
    EXPECT_NE(usage[1], 0u);
}

TEST_F(Palette_editor_test, RenumberingDoesNothingWhenTheBackupFails) {
    const std::vector<byte> picture = Picture();
    const T_Palette palette = Current_palette;
    Then_drag(16, 19);
    // The limit is set inside a step, with the editor already open, so that X-Invert meets it and
    // not the opening. The next step lifts it with -1 before OK, and since the editor is left by
    // OK, an unchanged picture cannot be Cancel's doing.
    Then([] {
        Allocations_before_failure = 0;
        Click_in_window(X_INVERT.x, X_INVERT.y);
    });
    Then([] {
        Allocations_before_failure = -1;
        Click_in_window(OK.x, OK.y);
    });
    ASSERT_TRUE(Open_editor());
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(Current_palette, palette);
}

TEST_F(Palette_editor_test, LighterMovesEveryComponentOneLevelAndHslSlidersKeepTheColour) {
    Rgb_scale = 64;
    // Starts on levels of the scale, since a value between two levels would be rounded and spoil
    // the difference of 4. Entry 15 is the fore colour, which the editor works on.
    Current_palette[15] = {Round_to_rgb_scale(16), Round_to_rgb_scale(100), 255};
    const T_Components before = Current_palette[15];
    Then([] { EXPECT_TRUE(Shown_at_scale()) << "the editor shows its copy at 64 levels"; });
    Then_at(HSL);
    Then_at(HSL); // there and back: the colour stays
    Then_at(LIGHTER);
    Then([] { EXPECT_TRUE(Shown_at_scale()); });
    Then_at(OK);
    ASSERT_TRUE(Open_editor());
    const T_Components now = Current_palette[15];
    EXPECT_EQ(now.R, before.R + 4) << "one of 64 levels";
    EXPECT_EQ(now.G, before.G + 4);
    EXPECT_EQ(now.B, 255) << "the top stays the top";
}

TEST_F(Palette_editor_test, UndoAfterXSwapPutsPaletteAndPixelsBack) {
    const std::vector<byte> picture = Picture();
    const T_Palette palette = Current_palette;
    Then_drag(16, 19);
    Then_at(X_SWAP);
    Then_pick(40);
    Then_at(UNDO);
    // Leaving with OK shows that it was the editor's Undo that restored the state.
    Then_at(OK);
    ASSERT_TRUE(Open_editor());
    EXPECT_EQ(Current_palette, palette);
    EXPECT_EQ(Picture(), picture);
}

TEST_F(Palette_editor_test, BackspacePutsTheInterfaceColoursIntoTheLeastUsedEntries) {
    // One pixel of every colour at the start of the picture: the four least used are 252..255 (ties go
    // to the highest), and their pixels move to the nearest colour of the new palette.
    byte *layer = Main_history.current->layers[0];
    for (int i = 0; i < 256; ++i)
        layer[i] = static_cast<byte>(i);
    Redraw_composite();
    const std::vector<byte> picture = Picture();
    const T_Palette palette = Current_palette;
    Then_key(SDLK_BACKSPACE);
    Then_at(OK);
    ASSERT_TRUE(Open_editor());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Current_palette[252 + k], Settings.Menu_colors[k]) << k;
    const std::vector<byte> now = Picture();
    for (int i = 252; i < 256; ++i) {
        const T_Components was = palette[i];
        EXPECT_EQ(now[i], Best_color_in(Current_palette, nullptr, was.R, was.G, was.B)) << i;
    }
    ASSERT_EQ(now.size(), picture.size());
    for (std::size_t i = 0; i < now.size(); ++i)
        if (i < 252 || i > 255) {
            ASSERT_EQ(now[i], picture[i]) << i;
        }
}

TEST_F(Palette_editor_test, UsedShowsTheCountOfAOneColourPicture) {
    Settings.Auto_nb_colors_used = 0;
    std::fill_n(Main_history.current->layers[0], PICTURE_W * PICTURE_H, 9);
    Redraw_composite();
    std::string before, after;
    // This step reads the text before clicking, the next one reads the result. With automatic
    // counting off, the count appears after the click; both texts are nine characters wide.
    Then([&] {
        before = Text_at(134, 23, 9);
        Click_in_window(USED.x, USED.y);
    });
    Then([&] {
        after = Text_at(134, 23, 9);
        Click_in_window(CANCEL.x, CANCEL.y);
    });
    ASSERT_TRUE(Open_editor());
    EXPECT_EQ(before, "Used: ???");
    EXPECT_EQ(after, "Used:   1");
}

TEST_F(Palette_editor_test, ControlsAndTextsKeepApartInBothWindows) {
    {
        // The scope ends this recorder before the second one starts, so each window's layout is
        // recorded by itself.
        harness::Window_layout_recorder recorder;
        Then_drag(20, 30); // a range: the selection and the relative slider values
        Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
        Then_key(SDLK_ESCAPE);
        ASSERT_TRUE(Open_editor());
    }
    harness::Window_layout_recorder recorder;
    Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
    Then_key(SDLK_ESCAPE);
    ASSERT_TRUE(Run_button(BUTTON_PALETTE_MENU, 2));
}

TEST_F(Palette_editor_test, PalettesWindowSetsTheScaleAndTheLayout) {
    Then_click(150, 90); // "x2" from 256 stays 256
    Then_click(180, 90); // "/2": 128
    Then_click(180, 90); // 64
    Then_click(14, 112); // "Vertical"
    Then_click(160, 133);
    // Read before the run: the clicks above are still queued at this point and nothing has changed
    // yet.
    const byte vertical = Settings.Palette_vertical;
    ASSERT_TRUE(Run_button(BUTTON_PALETTE_MENU, 2));
    EXPECT_EQ(Rgb_scale, 64);
    EXPECT_NE(Settings.Palette_vertical, vertical);
    EXPECT_TRUE(Shown_at_scale());
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(Screen_surface->format->palette->colors[i].r, Current_palette[i].R) << i;
    EXPECT_TRUE(harness::Screen_matches_redraw());
}

TEST_F(Palette_editor_test, PalettesWindowLeadsToTheExclusionTagsAndTheShadeLists) {
    struct Way {
        int y;
        word width, height;
    };
    for (const Way way : {Way{23, 176, 150}, Way{38, 310, 190}}) {
        SCOPED_TRACE(way.y);
        word width = 0, height = 0;
        Then_click(100, way.y);
        // The size tells which window opened, and it has to be read while that window is up, so
        // the step records it before pressing Escape.
        Then([&] {
            width = Window_width;
            height = Window_height;
            harness::Push_key_press(SDLK_ESCAPE);
        });
        ASSERT_TRUE(Run_button(BUTTON_PALETTE_MENU, 2));
        EXPECT_EQ(width, way.width);
        EXPECT_EQ(height, way.height);
    }
}

} // namespace
} // namespace menus_tests
