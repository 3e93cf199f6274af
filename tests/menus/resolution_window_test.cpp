// The "Picture & screen sizes" window: the picture resize that keeps what fits, the mode list with its
// rows and ratings, and the mode change that falls back to the old mode when the display refuses.
#include <array>
#include <cstring>
#include <string>

#include "engine/mode_change.h"
#include "files/load_picture.h"
#include "menu_windows_fixture.h"
#include "menus/file_commands.h"
#include "menus/menu_windows.h"
#include "picture/page_resize.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"
#include "shell/errors.h"
#include "support/window_layout.h"

namespace menus_tests {
namespace {

constexpr int LEFT = 1, RIGHT = 2;
// Window points inside the controls.
constexpr int OK_X = 240, OK_Y = 24, CANCEL_X = 240, CANCEL_Y = 41;
constexpr int WIDTH_X = 70, HEIGHT_X = 178, SIZE_Y = 40;
constexpr int BOX_X = 43, ROW_X = 80, ROWS_Y = 88;

// Rows are 8 pixels high and the 3 lands inside one: row 7 gives 88 + 56 + 3 = 147. A row number
// equals a mode index only while the list is not scrolled, and only rows 0 to 9 are on screen.
int Row_y(int row) {
    return ROWS_Y + 8 * row + 3;
}

int flashes = 0;
void Count_flash() {
    ++flashes;
}

// 0 is the window; the rest are full-screen modes, more than the ten rows the list shows.
const std::array<Video_mode, 14> Test_modes{{{320, 200, 0, 0, 0x80},
                                             {320, 200, 0, 1, 1},
                                             {320, 240, 0, 1, 1},
                                             {360, 240, 0, 1, 1},
                                             {384, 290, 0, 1, 1},
                                             {400, 256, 0, 1, 1},
                                             {640, 350, 0, 1, 1},
                                             {640, 400, 0, 1, 1},
                                             {640, 480, 0, 1, 1},
                                             {800, 480, 0, 1, 1},
                                             {800, 600, 0, 1, 3},
                                             {1024, 768, 0, 1, 1},
                                             {1280, 720, 0, 1, 1},
                                             {1280, 1024, 0, 1, 1}}};
// Indexes into Test_modes. 10 and 11 lie below the ten rows shown at first, so the tests reach
// them with keys instead of a click on Row_y.
constexpr int MODE_640x400 = 7, MODE_800x600 = 10, MODE_1024x768 = 11;

// Runs the window against the fixed mode table above and counts screen flashes instead of showing
// them. A test queues its clicks and keys with the Then functions first and calls Open_window
// last, because that call runs the window until it closes.
class Resolution_window_test : public Menu_windows_test {
  protected:
    // These copies are taken when the fixture object is built, which is before SetUp overwrites
    // the globals.
    std::array<Video_mode, MAX_VIDEO_MODES> saved_modes = Video_modes;
    int saved_count = Video_mode_count, saved_index = Current_mode_index;
    Error_hooks saved_errors = Error_hook;
    const Picture_page *page_before = nullptr;

    void SetUp() override {
        Menu_windows_test::SetUp();
        // Only the first 14 entries are replaced; the count set next keeps the older entries
        // behind them out of the list.
        std::copy(Test_modes.begin(), Test_modes.end(), Video_modes.begin());
        Video_mode_count = static_cast<int>(Test_modes.size());
        Current_mode_index = 0;
        flashes = 0;
        Error_hook.flash_screen = Count_flash;
        Picture_modified = 0;
        // Kept as an address: a test that expects no change compares it with the current page,
        // which also shows that no new page was made.
        page_before = Main_history.current;
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT may leave its own opener in place, so the real one
        // is put back here whatever happened. The modes and the hook follow, and the base fixture
        // then cleans up with the real ones.
        Open_video_surface = SDL_SetVideoMode;
        Error_hook = saved_errors;
        Video_modes = saved_modes;
        Video_mode_count = saved_count;
        Current_mode_index = saved_index;
        Menu_windows_test::TearDown();
    }

    // The right click starts the field afresh, so the value replaces the old number instead of
    // being added to it. The \r ends the field's input only; the window stays open for the next
    // step.
    static void Then_enter(int x, int y, const std::string &value) {
        Then_click(x, y, RIGHT);
        Then_type(value + "\r");
    }
    bool Open_window() { return Run_button(BUTTON_RESOLUTION, LEFT); }

    // The pattern expected of the fixture's picture. It runs from 16 to 112 and so is never 0,
    // which keeps a surviving pixel apart from the 0 that fills added area. It counts with the
    // original PICTURE_W even after a resize.
    static byte Pixel_of(int x, int y) { return static_cast<byte>(16 + (y * PICTURE_W + x) % 97); }
};

TEST(Mode_rows, ShowTheSizeAndTheFirstRatioThatHoldsExactly) {
    struct Row_case {
        Video_mode mode;
        const char *text;
    };
    // A ratio is shown only where it holds exactly: 640 x 400 is 16:10, 384 x 290 is 192:145, and
    // 640 x 350, which reduces to 64:35, gets blanks.
    const Row_case cases[] = {
        {{320, 240, 0, 1, 1}, " 320  240 Fullscreen     4:3"},
        {{640, 400, 0, 1, 1}, " 640  400 Fullscreen   16:10"},
        {{1280, 720, 0, 1, 1}, "1280  720 Fullscreen    16:9"},
        {{384, 290, 0, 1, 1}, " 384  290 Fullscreen 192:145"},
        {{360, 240, 0, 1, 1}, " 360  240 Fullscreen     3:2"},
        {{800, 480, 0, 1, 1}, " 800  480 Fullscreen     5:3"},
        {{1280, 1024, 0, 1, 1}, "1280 1024 Fullscreen     5:4"},
        {{400, 256, 0, 1, 1}, " 400  256 Fullscreen   25:16"},
        {{640, 350, 0, 1, 1}, " 640  350 Fullscreen        "},
        {{720, 400, 0, 0, 0x80}, " 720  400   Window          "},
    };
    for (const Row_case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Mode_row_text(c.mode), c.text);
        // The 28 are four characters for each size with a space between, a space, ten for the kind
        // and eight for the ratio: 4 + 1 + 4 + 1 + 10 + 8.
        EXPECT_EQ(Mode_row_text(c.mode).size(), 28u) << "every row fills the list's width";
    }
}

TEST_F(Resolution_window_test, OpensWithItsControlsApartAndCancelChangesNothing) {
    // The recorder has to exist before the window is drawn, and the check is the first step so
    // that it sees the window as it opens, before any edit.
    harness::Window_layout_recorder recorder;
    Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
    Then_enter(WIDTH_X, SIZE_Y, "100");
    Then_click(BOX_X, Row_y(2));
    // A right click both selects the mode and takes its size for the picture, so Cancel has a
    // typed size, a picked size and a mode to drop.
    Then_click(ROW_X, Row_y(MODE_640x400), RIGHT);
    Then_click(CANCEL_X, CANCEL_Y);
    ASSERT_TRUE(Open_window());
    EXPECT_EQ(Main_history.current, page_before);
    EXPECT_EQ(Picture_width, PICTURE_W);
    EXPECT_EQ(Screen_width, 320);
    EXPECT_EQ(Menu_buttons[BUTTON_RESOLUTION].pressed, 0);
    // The left click on the box took the rating from 1 to 2. It goes straight into Video_modes,
    // unlike the sizes and the mode, which wait for OK.
    EXPECT_EQ(Video_modes[2].state, 2) << "a rating is kept whatever closes the window";
}

TEST_F(Resolution_window_test, OkResizesKeepingWhatFitsAsOneUndoStep) {
    struct Size_case {
        const char *name;
        const char *width, *height;
        int expected_w, expected_h;
    };
    const Size_case cases[] = {
        {"smaller", "100", "80", 100, 80}, {"wider and shorter", "450", "0", 450, 1}, // 0 gives 1
    };
    for (const Size_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each case, as the undo at the end of the loop brings the first picture
        // back and both cases start from it.
        const Picture_page *before = Main_history.current;
        const dword count = Main_history.count;
        Then_enter(WIDTH_X, SIZE_Y, c.width);
        Then_enter(HEIGHT_X, SIZE_Y, c.height);
        Then_click(OK_X, OK_Y);
        ASSERT_TRUE(Open_window());
        ASSERT_EQ(Picture_width, c.expected_w);
        ASSERT_EQ(Picture_height, c.expected_h);
        EXPECT_EQ(Main_history.count, count + 1);
        // The new layer is packed with expected_w bytes to a row, so the index below uses the new
        // width, while Pixel_of uses the old one.
        const byte *layer = Main_history.current->layers[0];
        int wrong = 0;
        for (int y = 0; y < c.expected_h; ++y)
            for (int x = 0; x < c.expected_w; ++x) {
                // Pixels inside both the old and the new size keep their place from the top left
                // corner; the rest must be 0. For 450 x 1 that means one row, with zeros from the
                // old width up to column 449.
                const byte want = x < before->width && y < before->height ? Pixel_of(x, y) : 0;
                wrong += layer[y * c.expected_w + x] != want;
            }
        EXPECT_EQ(wrong, 0);
        // The composite is held against the layer byte by byte, so a resize that left the old
        // composite behind would fail here.
        EXPECT_EQ(std::memcmp(Composite_image, layer, Page_area(Main_history.current)), 0);
        ASSERT_TRUE(Undo_step());
        EXPECT_EQ(Main_history.current, before);
        EXPECT_EQ(Picture_width, PICTURE_W);
    }
}

TEST_F(Resolution_window_test, ASizeTheMemoryCannotHoldShowsTheMessageAndChangesNothing) {
    // One layer of 9999 x 9999 at a byte per pixel takes 99,980,001 bytes, far over this limit.
    Settings.Max_picture_memory = 1; // megabytes
    int message_depth = 0;
    Then_enter(WIDTH_X, SIZE_Y, "9999");
    Then_enter(HEIGHT_X, SIZE_Y, "9999");
    // A mode is selected too, so that the Screen_width check below shows that the failed resize
    // also stops the mode change.
    Then_click(ROW_X, Row_y(MODE_640x400));
    Then_click(OK_X, OK_Y);
    // The depth is noted from inside the step because the message is gone once Open_window
    // returns; Return closes it. A depth of 1 means that the message is the only window open by
    // then.
    Then([&] {
        message_depth = Window_depth;
        harness::Push_key_press(SDLK_RETURN);
    });
    ASSERT_TRUE(Open_window());
    EXPECT_EQ(message_depth, 1) << "the \"Not enough memory!\" window";
    EXPECT_EQ(Main_history.current, page_before);
    EXPECT_EQ(Picture_width, PICTURE_W);
    EXPECT_EQ(Screen_width, 320) << "nor the mode";
}

// A left click steps the rating up and a right click down, both wrapping between 3 and 0. Each of
// the rows 1 to 3 needs its own number of clicks, which checks the wrap in both directions.
TEST_F(Resolution_window_test, StateBoxesRateFullScreenModesRoundTheFourValues) {
    Then_click(BOX_X, Row_y(1), LEFT);  // 1 -> 2
    Then_click(BOX_X, Row_y(1), LEFT);  // 2 -> 3
    Then_click(BOX_X, Row_y(1), LEFT);  // 3 -> 0
    Then_click(BOX_X, Row_y(2), RIGHT); // 1 -> 0
    Then_click(BOX_X, Row_y(3), RIGHT); // 1 -> 0
    Then_click(BOX_X, Row_y(3), RIGHT); // 0 -> 3
    Then_click(BOX_X, Row_y(0), LEFT);  // the window is not rated
    Then_click(CANCEL_X, CANCEL_Y);
    ASSERT_TRUE(Open_window());
    EXPECT_EQ(Video_modes[1].state, 0);
    EXPECT_EQ(Video_modes[2].state, 0);
    EXPECT_EQ(Video_modes[3].state, 3);
    EXPECT_EQ(Video_modes[0].state, 0x80);
}

TEST_F(Resolution_window_test, OkSetsTheSelectedModeWithTheChosenPixelSize) {
    Then_click(ROW_X, Row_y(MODE_640x400));
    // The pixel-size list opens under its button; "Double" is its fourth row.
    Then([] {
        // Press and release are queued together in one step. The offsets are added without a menu
        // factor, so they fit a window drawn at scale 1.
        const int x = Window_x + 150, y = Window_y + 66;
        harness::Push_mouse_motion(x, y);
        harness::Push_mouse_button(SDL_BUTTON_LEFT, true, x, y);
        // The row is found from the list's top: 74 + 2 + 8 * 3 + 3 = 103 pixels below the window's
        // top, inside the fourth row.
        const int row = Window_y + 74 + 2 + 8 * 3 + 3;
        // The motion carries the left button's mask, so that the pointer counts as dragging over
        // the open list.
        harness::Push_mouse_motion(x, row, 0, 0, SDL_BUTTON(SDL_BUTTON_LEFT));
        harness::Push_mouse_button(SDL_BUTTON_LEFT, false, x, row);
    });
    Then_click(OK_X, OK_Y);
    ASSERT_TRUE(Open_window());
    ASSERT_NE(Screen_surface, nullptr);
    EXPECT_EQ(Screen_surface->w, 640);
    // Pixel_ratio holds the row's index, 3, and not a multiplier. Double pixels halve the 640 x
    // 400 surface to the 320 x 200 checked below.
    EXPECT_EQ(Pixel_ratio, 3);
    EXPECT_EQ(Screen_width, 320);
    EXPECT_EQ(Screen_height, 200);
    EXPECT_EQ(Current_mode_index, MODE_640x400);
    EXPECT_EQ(flashes, 0);
}

TEST_F(Resolution_window_test, RightClickTakesTheModeSizeInPicturePixels) {
    // One right click is enough for both results below: the picture's new size and the screen
    // mode.
    Then_click(ROW_X, Row_y(MODE_640x400), RIGHT);
    Then_click(OK_X, OK_Y);
    ASSERT_TRUE(Open_window());
    EXPECT_EQ(Picture_width, 640);
    EXPECT_EQ(Picture_height, 400);
    EXPECT_EQ(Screen_surface->w, 640);
}

TEST_F(Resolution_window_test, KeysMoveTheSelectionAndScrollTheList) {
    // Down twice, then a page of nine: mode 11, scrolled into view; End and Up: the one before the last.
    struct Key_case {
        const char *name;
        std::vector<SDLKey> keys;
        int mode;
    };
    const Key_case cases[] = {
        {"down and a page", {SDLK_DOWN, SDLK_DOWN, SDLK_PAGEDOWN}, MODE_1024x768},
        {"end then up", {SDLK_END, SDLK_UP}, 12},
        {"home", {SDLK_DOWN, SDLK_HOME}, 0},
    };
    for (const Key_case &c : cases) {
        SCOPED_TRACE(c.name);
        // The selection starts at the current mode, so each case has to begin from row 0 for its
        // keys to add up.
        Current_mode_index = 0;
        for (SDLKey key : c.keys)
            Then_key(key);
        Then_click(OK_X, OK_Y);
        ASSERT_TRUE(Open_window());
        EXPECT_EQ(Screen_surface->w, Test_modes[static_cast<std::size_t>(c.mode)].width);
        EXPECT_EQ(Screen_surface->h, Test_modes[static_cast<std::size_t>(c.mode)].height);
        // Goes back to the 320 x 200 window before the next case; 0 is the result for success.
        ASSERT_EQ(Change_video_mode(320, 200, 0, 0), 0);
    }
}

TEST_F(Resolution_window_test, AModeTheDisplayCannotTakeFlashesAndKeepsTheOldOne) {
    struct Refusal_case {
        const char *name;
        int mode;
        bool display_refuses;
    };
    // 800 x 600 carries rating 3 and is turned down with the real opener in place. 1024 x 768 is
    // rated 1, so there the refusal has to come from the opener.
    const Refusal_case cases[] = {
        {"rated unsupported", MODE_800x600, false},
        {"refused by the display", MODE_1024x768, true},
    };
    for (const Refusal_case &c : cases) {
        SCOPED_TRACE(c.name);
        flashes = 0;
        if (c.display_refuses)
            Open_video_surface = [](int w, int h, int bpp, Uint32 flags) {
                // Only the width 1024 fails. The same function still opens the old 320 x 200 mode,
                // which the fall back depends on.
                return w == 1024 ? nullptr : SDL_SetVideoMode(w, h, bpp, flags);
            };
        // Both modes lie below the visible rows, so the selection walks down from row 0, one key
        // for each row.
        for (int i = 0; i < c.mode; ++i)
            Then_key(SDLK_DOWN);
        Then_click(OK_X, OK_Y);
        ASSERT_TRUE(Open_window());
        EXPECT_EQ(flashes, 1);
        ASSERT_NE(Screen_surface, nullptr) << "never a window without a surface";
        EXPECT_EQ(Screen_surface->w, 320);
        EXPECT_EQ(Screen_surface->h, 200);
        EXPECT_EQ(Screen_width, 320);
        EXPECT_EQ(Current_mode_index, 0);
        // The next case and the fall back to a normal display need the real opener; TearDown
        // repeats this for a case that stops early.
        Open_video_surface = SDL_SetVideoMode;
    }
}

TEST_F(Resolution_window_test, ALoadedPictureSetsTheModeWhenAutoSetResolutionIsOn) {
    harness::Temp_dir files;
    // Each picture is made by giving the page new dimensions and saving it, and both files are
    // written before the first case changes the mode.
    ASSERT_TRUE(Backup_with_new_dimensions(true, 1, 500, 300));
    ASSERT_EQ(Save_picture(files.path.string(), "big.gif", 3), 0);
    ASSERT_TRUE(Backup_with_new_dimensions(true, 1, 50, 30));
    ASSERT_EQ(Save_picture(files.path.string(), "small.gif", 3), 0);
    struct Load_case {
        const char *name;
        byte auto_set;
        int current;
        const char *file;
        int surface_w, surface_h;
    };
    // In full screen the 500 x 300 picture skips 384 x 290 and 400 x 256, and 640 x 350 is the
    // first mode that holds both sides. In a window the surface takes the picture's own size, but
    // 50 x 30 is raised to 320 x 200.
    const Load_case cases[] = {
        {"off", 0, 0, "big.gif", 320, 200},
        {"window follows the picture", 1, 0, "big.gif", 500, 300},
        {"window no smaller than the minimum", 1, 0, "small.gif", 320, 200},
        {"full screen: the smallest mode that holds it", 1, 2, "big.gif", 640, 350},
    };
    for (const Load_case &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left another surface size, so each one sets its starting mode
        // before the load.
        ASSERT_EQ(Change_video_mode(Test_modes[static_cast<std::size_t>(c.current)].width,
                                    Test_modes[static_cast<std::size_t>(c.current)].height,
                                    Test_modes[static_cast<std::size_t>(c.current)].fullscreen, 0),
                  0);
        Settings.Auto_set_resolution = c.auto_set;
        ASSERT_TRUE(Load_picture_from(files.path.string(), c.file, 3));
        ASSERT_NE(Screen_surface, nullptr);
        EXPECT_EQ(Screen_surface->w, c.surface_w);
        EXPECT_EQ(Screen_surface->h, c.surface_h);
        EXPECT_EQ(flashes, 0);
    }
}

TEST(Mode_fitting, ThePictureSizePicksTheSmallestModeThatHoldsIt) {
    // This test has no fixture, so it saves and restores the globals itself. The loop uses EXPECT
    // only: a failed ASSERT would return before the table is put back.
    const auto saved_modes = Video_modes;
    const int saved_count = Video_mode_count, saved_index = Current_mode_index, saved_ratio = Pixel_ratio;
    std::copy(Test_modes.begin(), Test_modes.end(), Video_modes.begin());
    Video_mode_count = static_cast<int>(Test_modes.size());
    struct Fit_case {
        const char *name;
        int current, ratio, width, height;
        int fit_w, fit_h, fullscreen;
    };
    // 700 x 500 would fit 800 x 600, but rating 3 rules that out and 1024 x 768 follows. When
    // nothing holds the picture, the largest mode is taken. With ratio 3 the pixels are doubled,
    // so 320 x 240 needs 640 x 480.
    const Fit_case cases[] = {
        {"full screen, exact", 1, 0, 640, 480, 640, 480, 1},
        {"full screen, the next larger", 1, 0, 700, 500, 1024, 768, 1}, // 800 x 600 is unsupported
        {"full screen, too big for all", 1, 0, 4000, 4000, 1280, 1024, 1},
        {"full screen, double pixels", 1, 3, 320, 240, 640, 480, 1},
        {"window follows the picture", 0, 0, 500, 300, 500, 300, 0},
        {"window no larger than the display", 0, 0, 4000, 300, 1280, 300, 0},
    };
    for (const Fit_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Mode_fitting takes only the picture size as arguments; whether it answers for a window
        // or for full screen, and at which pixel size, depends on these two globals.
        Current_mode_index = c.current;
        Pixel_ratio = c.ratio;
        const Video_mode m = Mode_fitting(c.width, c.height);
        EXPECT_EQ(m.width, c.fit_w);
        EXPECT_EQ(m.height, c.fit_h);
        EXPECT_EQ(m.fullscreen, c.fullscreen);
    }
    Video_modes = saved_modes;
    Video_mode_count = saved_count;
    Current_mode_index = saved_index;
    Pixel_ratio = saved_ratio;
}

} // namespace
} // namespace menus_tests
