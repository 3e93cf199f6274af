// The "Picture transform" window on the right click of the Adjust button, and the whole-picture
// transforms it applies to every layer as one undo step.
#include "brush/picture_transform.h"
#include "engine/help.h"
#include "engine/help_texts.h"
#include "menu_windows_fixture.h"
#include "menus/menu_windows.h"
#include "picture/pages.h"
#include "shell/alloc.h"

namespace menus_tests {
namespace {

constexpr int RIGHT = 2;
constexpr int W = 320, H = 200, LAYERS = 3;
// Window points inside the controls.
constexpr int CANCEL_X = 180, CANCEL_Y = 147;
constexpr int TURN_RIGHT_X = 87, TURN_LEFT_X = 125, TURN_Y = 132;
constexpr int RESIZE_X = 110, RESIZE_Y = 93;
constexpr int LOCK_X = 34, LOCK_Y = 78;
constexpr int UNIT_X = 128, UNIT_Y = 50, UNIT_H = 11;
constexpr int NEW_X = 60, OLD_X = 104, X_ROW = 48, Y_ROW = 63;

// Neighbours differ by 7 across, 13 down and 31 between layers, so a shift by one or a mixed-up
// layer changes the value. The byte wraps at 256 and values repeat, as at (13, 0) and (0, 7), both
// 91 in layer 0; the proof lies in comparing whole layers.
byte Pixel_of(int layer, int x, int y) {
    return static_cast<byte>(x * 7 + y * 13 + layer * 31);
}

class Picture_transform_test : public Menu_windows_test {
  protected:
    // Taken when the fixture object is built, before SetUp overwrites both globals; the window
    // itself changes them too, so TearDown puts them back.
    Transform_unit saved_unit = Picture_transform_unit;
    bool saved_lock = Picture_transform_lock;
    dword history_before = 0;
    const Picture_page *page_before = nullptr;

    void SetUp() override {
        Menu_windows_test::SetUp();
        Picture_transform_unit = UNIT_PIXELS;
        Picture_transform_lock = true;
        ASSERT_TRUE(Backup_with_new_dimensions(true, LAYERS, W, H));
        for (int i = 0; i < LAYERS; ++i)
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    Main_history.current->layers[i][y * W + x] = Pixel_of(i, x, y);
        Visible_layers = 0x7;
        Redraw_composite();
        End_of_modification();
        Picture_modified = 0;
        Mark_start();
    }
    // Sets the baseline for Expect_one_undo_restores and Expect_unchanged. Loops that undo call it
    // again after each case, so that the next one is measured from the state the undo left.
    void Mark_start() {
        Picture_modified = 0;
        history_before = Main_history.count;
        page_before = Main_history.current;
    }
    void TearDown() override {
        Picture_transform_unit = saved_unit;
        Picture_transform_lock = saved_lock;
        Menu_windows_test::TearDown();
    }

    static int Screen_x(int x) { return Window_x + x * Menu_factor_x; }
    static int Screen_y(int y) { return Window_y + y * Menu_factor_y; }

    // Opens the unit list and lets go over the unit's row.
    static void Then_choose_unit(Transform_unit unit) {
        Then([=] {
            const int x = Screen_x(UNIT_X + 20);
            harness::Push_mouse_motion(x, Screen_y(UNIT_Y + 5));
            harness::Push_mouse_button(SDL_BUTTON_LEFT, true, x, Screen_y(UNIT_Y + 5));
            // Unit values count from 1, list rows from 0: unit 1 is at 50 + 11 + 0 + 5 = 66 and
            // each further one 8 lower.
            const int y = Screen_y(UNIT_Y + UNIT_H + 8 * (unit - 1) + 5);
            harness::Push_mouse_motion(x, y, 0, 0, SDL_BUTTON(SDL_BUTTON_LEFT));
            harness::Push_mouse_button(SDL_BUTTON_LEFT, false, x, y);
        });
    }
    // A right click empties the field before typing.
    static void Then_enter(int x, int y, const std::string &value) {
        Then_click(x, y, RIGHT);
        // The Return at the end finishes the edit before the next queued step.
        Then_type(value + "\r");
    }

    bool Open_window() { return Run_button(BUTTON_ADJUST, RIGHT); }

    // The size and every layer against the source pixel each destination pixel must come from.
    template <typename Source> void Expect_layers(int width, int height, Source source) {
        // The size comes first because the index below uses width. A failed ASSERT leaves this
        // helper alone; the calling test goes on.
        ASSERT_EQ(Picture_width, width);
        ASSERT_EQ(Picture_height, height);
        ASSERT_EQ(Main_history.current->layer_count, LAYERS);
        for (int i = 0; i < LAYERS; ++i) {
            SCOPED_TRACE(testing::Message() << "layer " << i);
            int wrong = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    auto [sx, sy] = source(x, y);
                    // Wrong pixels are all counted but just the first three of a layer are
                    // reported; a broken resize to 9999 x 200 could otherwise produce nearly two
                    // million messages.
                    if (Main_history.current->layers[i][y * width + x] != Pixel_of(i, sx, sy) && ++wrong < 4)
                        ADD_FAILURE() << "pixel " << x << "," << y << " is not source " << sx << "," << sy;
                }
            EXPECT_EQ(wrong, 0);
        }
    }

    // One undo step gives back the picture as it was, every layer.
    void Expect_one_undo_restores() {
        // Flag and history are checked before the undo, which works on the same state. Pointer
        // equality afterwards means that the old page itself was kept, not rebuilt.
        EXPECT_EQ(Picture_modified, 1);
        EXPECT_EQ(Main_history.count, history_before + 1) << "one undo step";
        ASSERT_TRUE(Undo_step());
        End_of_modification();
        EXPECT_EQ(Main_history.current, page_before);
        Expect_layers(W, H, [](int x, int y) { return std::pair{x, y}; });
    }
    void Expect_unchanged() {
        EXPECT_EQ(Picture_modified, 0);
        EXPECT_EQ(Main_history.count, history_before);
        EXPECT_EQ(Main_history.current, page_before);
        Expect_layers(W, H, [](int x, int y) { return std::pair{x, y}; });
    }
};

TEST_F(Picture_transform_test, QuarterTurnsMoveRowsIntoColumns) {
    struct Turn_case {
        const char *name;
        int x;
        std::pair<int, int> (*source)(int x, int y);
    };
    const Turn_case cases[] = {
        // The top row becomes the left column read upwards.
        {"+90", TURN_LEFT_X,
         [](int x, int y) {
             // Pixel (0, 0) comes from (319, 0): the old top right corner becomes the top left
             // one, a turn to the left.
             return std::pair{W - 1 - y, x};
         }},
        // The top row becomes the right column read downwards.
        {"-90", TURN_RIGHT_X,
         [](int x, int y) {
             // Pixel (0, 0) comes from (0, 199), the old bottom left corner, a turn to the right.
             return std::pair{y, H - 1 - x};
         }},
    };
    for (const Turn_case &c : cases) {
        SCOPED_TRACE(c.name);
        Then_click(c.x, TURN_Y);
        ASSERT_TRUE(Open_window());
        Expect_layers(H, W, c.source);
        EXPECT_EQ(Menu_buttons[BUTTON_ADJUST].pressed, 0) << "the right click leaves the tool as it was";
        Expect_one_undo_restores();
        Mark_start();
    }
}

TEST_F(Picture_transform_test, ResizesInEachUnit) {
    struct Resize_case {
        const char *name;
        // Kept as a function and not run while the table is built: its steps are to be queued
        // after the loop has reset unit and lock.
        std::function<void()> script;
        int width, height;
        Transform_unit unit_after;
    };
    const Resize_case cases[] = {
        {"Percent 50 with lock",
         [] {
             Then_choose_unit(UNIT_PERCENT);
             Then_enter(NEW_X, X_ROW, "50");
         },
         160, 100, UNIT_PERCENT},
        {"Ratio 1:1 then 3 with lock",
         [] {
             Then_choose_unit(UNIT_RATIO);
             Then_enter(NEW_X, X_ROW, "3");
         },
         960, 600, UNIT_RATIO},
        {"Pixels without lock are independent",
         [] {
             Then_click(LOCK_X, LOCK_Y);
             Then_enter(NEW_X, X_ROW, "100");
             Then_enter(NEW_X, Y_ROW, "30");
             Then_enter(OLD_X, X_ROW, "5"); // not editable in pixels: no edit starts, the typing is lost
         },
         100, 30, UNIT_PIXELS},
        {"Pixels with lock follow the proportions", [] { Then_enter(NEW_X, Y_ROW, "100"); }, 160, 100,
         UNIT_PIXELS},
        {"Pixels 640 to Ratio 2:1, then Percent",
         [] {
             // 640 of 320 becomes 2:1 and then 200 %; both conversions are exact, so the size
             // stays 640 x 400.
             Then_enter(NEW_X, X_ROW, "640");
             Then_choose_unit(UNIT_RATIO);
             Then_choose_unit(UNIT_PERCENT);
         },
         640, 400, UNIT_PERCENT},
        {"Ratio 1 : 4 in Old X with the lock off",
         [] {
             Then_click(LOCK_X, LOCK_Y);
             Then_choose_unit(UNIT_RATIO);
             // 1:4 divides the width, 320 / 4 = 80; the unlocked height stays 200.
             Then_enter(OLD_X, X_ROW, "4");
         },
         80, 200, UNIT_RATIO},
        {"Percent above 9999 is limited",
         [] {
             Then_click(LOCK_X, LOCK_Y);
             Then_choose_unit(UNIT_PERCENT);
             // 320 x 90 = 28800, over the limit; the unlocked height keeps its 200.
             Then_enter(NEW_X, X_ROW, "9000");
         },
         9999, 200, UNIT_PERCENT},
        {"Ratio above 9999 is limited",
         [] {
             Then_click(LOCK_X, LOCK_Y);
             Then_choose_unit(UNIT_RATIO);
             Then_enter(NEW_X, Y_ROW, "60");
         },
         320, 9999, UNIT_RATIO},
        {"Zero becomes one", [] { Then_enter(NEW_X, X_ROW, "0"); }, 1, 1, UNIT_PIXELS},
    };
    for (const Resize_case &c : cases) {
        SCOPED_TRACE(c.name);
        Picture_transform_unit = UNIT_PIXELS;
        Picture_transform_lock = true;
        c.script();
        Then_click(RESIZE_X, RESIZE_Y);
        ASSERT_TRUE(Open_window());
        EXPECT_EQ(Picture_transform_unit, c.unit_after);
        // Nearest neighbour in 16.16 steps.
        const long long step_x = (W << 16) / c.width, step_y = (H << 16) / c.height;
        // A halved picture has step 131072, so x = 5 reads source 10. At width 9999 the step is
        // 2097, rounded down, and the last x, 9998, gives 20965806 >> 16 = 319, still inside the
        // picture.
        Expect_layers(c.width, c.height, [=](int x, int y) {
            return std::pair{static_cast<int>(x * step_x >> 16), static_cast<int>(y * step_y >> 16)};
        });
        Expect_one_undo_restores();
        Mark_start();
    }
}

TEST_F(Picture_transform_test, SwitchingFromPixelsToPercentClampsTheFactor) {
    // 9999 pixels of a 20-wide picture would be 49995 %, more than 16 bits hold.
    ASSERT_TRUE(Backup_with_new_dimensions(true, LAYERS, 20, 20));
    Mark_start();
    Picture_transform_lock = false;
    // Without the limit the factor would lead back to 9999 pixels; with it the width is 9999 * 20
    // / 100 = 1999, the fraction dropped.
    Then_enter(NEW_X, X_ROW, "9999");
    Then_choose_unit(UNIT_PERCENT);
    // Through Ratio and back, the percentage sets the size.
    Then_choose_unit(UNIT_RATIO);
    Then_choose_unit(UNIT_PERCENT);
    Then_click(RESIZE_X, RESIZE_Y);
    ASSERT_TRUE(Open_window());
    EXPECT_EQ(Picture_width, 9999 * 20 / 100) << "9999 % of 20, not the 49995 % asked for";
    EXPECT_EQ(Picture_height, 20);
}

TEST_F(Picture_transform_test, CancelKeepsThePictureAndTheNewUnit) {
    for (bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "Escape" : "Cancel");
        Picture_transform_unit = UNIT_PIXELS;
        Then_choose_unit(UNIT_RATIO);
        Then_click(LOCK_X, LOCK_Y);
        Then_enter(NEW_X, X_ROW, "3");
        if (by_key)
            Then_key(SDLK_ESCAPE);
        else
            Then_click(CANCEL_X, CANCEL_Y);
        ASSERT_TRUE(Open_window());
        Expect_unchanged();
        EXPECT_EQ(Picture_transform_unit, UNIT_RATIO);
        EXPECT_FALSE(Picture_transform_lock);
        // A click on the lock toggles it, so it must be on again for the Escape pass to end with
        // it off.
        Picture_transform_lock = true;
    }
}

TEST_F(Picture_transform_test, TheHelpKeyOpensTheHelpOnTheWindow) {
    int section = -1, title_line = -1;
    Then_key(SDLK_F1);
    Then([&] {
        // The values are taken while the help is open. Its Escape returns to the transform window,
        // which needs the second Escape queued below.
        section = Help_section;
        title_line = Help_first_line;
        harness::Push_key_press(SDLK_ESCAPE); // leaves the help
    });
    Then_key(SDLK_ESCAPE);
    ASSERT_TRUE(Open_window());
    // Must hold before the section serves as an index; it starts at -1, and a negative number
    // converted to size_t would reach far outside.
    ASSERT_EQ(section, HELP_FIRST_BUTTON + int{BUTTON_ADJUST});
    const auto lines = Help_sections[static_cast<std::size_t>(section)];
    EXPECT_STREQ(lines[static_cast<std::size_t>(title_line)].text, "PICTURE TRANSFORM");
    Expect_unchanged();
}

TEST_F(Picture_transform_test, ShortMemoryShowsTheMessageAndChangesNothing) {
    // Refused first for the composite blocks, then for a layer of the new page. Each refusal flashes.
    for (int successes : {0, 3}) {
        SCOPED_TRACE(testing::Message() << successes << " allocations succeed");
        int message_seen = 0;
        Then_click(TURN_LEFT_X, TURN_Y);
        // The memory message waits for a key.
        Then([&] {
            // Depth 1 while the message is up: the transform window has already closed and the
            // message stands alone.
            message_seen = Window_depth;
            harness::Push_key_press(SDLK_RETURN);
        });
        {
            // The scope limits the failures to the run, so the checks after it are not affected.
            Allocation_failure_scope failing(successes);
            ASSERT_TRUE(Open_window());
        }
        EXPECT_EQ(message_seen, 1) << "the \"Not enough memory!\" window";
        Expect_unchanged();
        EXPECT_EQ(Main_history.current->layer_count, LAYERS);
    }
}

TEST(Picture_transform_sizes, ClampedRatioAndLowestTerms) {
    // The result is value times numerator over denominator, kept within 1 and 9999: 320 * 3 = 960,
    // 320 * 100 = 32000 becomes 9999, and 1 / 320, which is 0 in whole numbers, becomes 1.
    EXPECT_EQ(Clamped_ratio(320, 3, 1), 960);
    EXPECT_EQ(Clamped_ratio(320, 100, 1), 9999);
    EXPECT_EQ(Clamped_ratio(1, 1, 320), 1);
    EXPECT_EQ(Clamped_ratio(65535, 9999, 1), 9999) << "no wrapping past 32 bits";
    struct Fraction {
        int n, d, lowest_n, lowest_d;
    };
    for (const Fraction &f : {Fraction{640, 320, 2, 1}, {320, 320, 1, 1}, {100, 150, 2, 3}, {7, 5, 7, 5}}) {
        // Lowest_terms writes its results into its arguments, so it gets copies of the constant
        // case.
        int n = f.n, d = f.d;
        Lowest_terms(n, d);
        // Packs both terms into one number, so one comparison covers the pair: 100/150 gives 2 *
        // 10000 + 3 = 20003.
        EXPECT_EQ(n * 10000 + d, f.lowest_n * 10000 + f.lowest_d) << f.n << "/" << f.d;
    }
}

} // namespace
} // namespace menus_tests
