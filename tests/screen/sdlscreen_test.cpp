/*
 * Tests how the mode list is built, how modes are switched under their minimum sizes, and the
 * helpers around them: colour rounding, palette upload, border clearing and the dirty rectangle.
 * All of this works on globals that outlive a test, so the Screen fixture rebuilds the mode list
 * before each of its tests and puts shared state back afterwards. The tests of mode switching set
 * a mode and then read back the screen size, ratio or surface it left.
 */
#include "screen/sdlscreen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/mode_change.h"
#include "input/input.h"
#include "picture/pages.h"
#include "screen/gui_colors.h"
#include "shell/settings.h"
#include "support/harness.h"

namespace {

class Screen : public ::testing::Test {
  protected:
    harness::Dummy_video video;
    void SetUp() override {
        Build_video_modes();
        Current_mode_index = 0;
        // Zero matches no real mode, so the first Init_mode_video of a test does its full work.
        Screen_width = Screen_height = 0;
        Pixel_ratio = 0;
        Resize_count = 0;
        Rgb_scale = 256;
        Settings = T_Config{};
    }
    void TearDown() override {
        Relative_pointer = false; // a full-screen mode leaves the pointer relative
        Screen_surface = nullptr;
        Zoom_line_buffer.reset();
        Pixel_ratio = 0;
        Pixel_width = Pixel_height = 1;
        Screen_width = Screen_height = 0;
        Rgb_scale = 256;
        Settings = T_Config{};
    }
};

TEST_F(Screen, ModeListStartsWithTheWindowThenSortedFullScreenModes) {
    // The dummy display accepts every built-in mode up to 1024 x 768.
    ASSERT_GE(Video_mode_count, 61);
    EXPECT_EQ(Video_modes[0].width, 640);
    EXPECT_EQ(Video_modes[0].height, 480);
    EXPECT_EQ(Video_modes[0].fullscreen, 0);
    EXPECT_EQ(Video_modes[0].state, 0x80);
    EXPECT_STREQ(Video_mode_name(0), "window");
    std::set<std::pair<int, int>> seen;
    for (int i = 1; i < Video_mode_count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Video_modes[i].fullscreen, 1);
        EXPECT_EQ(Video_modes[i].state, 1);
        EXPECT_TRUE(seen.insert({Video_modes[i].width, Video_modes[i].height}).second);
        if (i > 1) {
            const auto &a = Video_modes[i - 1], &b = Video_modes[i];
            EXPECT_TRUE(a.width < b.width || (a.width == b.width && a.height < b.height));
        }
    }
    for (auto size : {std::pair{320, 240}, {320, 200}, {400, 564}, {640, 350}, {800, 600}, {1024, 768}})
        EXPECT_TRUE(seen.count(size)) << size.first << "x" << size.second;
    EXPECT_EQ(Video_modes[1].width, 320);
    EXPECT_EQ(Video_modes[1].height, 200);
}

TEST_F(Screen, FindVideoModeIgnoresCaseAndSkipsWindows) {
    // Index 0 is the window, so a full-screen match lies above 0, and -1 for no match cannot be
    // mistaken for it.
    const int index = Find_video_mode("320X240");
    ASSERT_GT(index, 0);
    EXPECT_EQ(Video_modes[index].width, 320);
    EXPECT_EQ(Video_modes[index].height, 240);
    EXPECT_EQ(Find_video_mode("window"), -1);
    EXPECT_EQ(Find_video_mode("320x241"), -1);
}

TEST_F(Screen, TheListHoldsAtMostOneHundredModes) {
    std::string out = harness::Capture_stdout([] {
        // This loop ends only because each call adds an entry; equal sizes are accepted here,
        // unlike in the list from Build_video_modes.
        while (Video_mode_count < MAX_VIDEO_MODES)
            Set_video_mode(640, 480, 0, 0);
        // The list is full now, so this call must print the error and leave the count at its
        // maximum.
        Set_video_mode(640, 480, 0, 0);
    });
    EXPECT_EQ(Video_mode_count, MAX_VIDEO_MODES);
    EXPECT_NE(out.find("| Error! Attempt to create too many videomodes. Maximum is: : 100###\n"),
              std::string::npos);
}

TEST_F(Screen, InterfaceScaleFollowsRatioAndSetting) {
    // With Menu_ratio 1 the factors match screen width / 320 and height / 200, rounded down: 1280
    // x 800 at ratio 2 has a 1280 x 400 screen and gives 4 and 2. A setting of 0 gives 1, a
    // setting of 2 gives one less than those quotients in the rows here, and -2 gives 2.
    const struct {
        int width, height, ratio, menu_ratio;
        int screen_w, screen_h, factor_x, factor_y;
    } cases[] = {
        {640, 480, 3, 1, 320, 240, 1, 1},    {1280, 400, 1, 1, 640, 400, 2, 2},
        {640, 480, 0, 1, 640, 480, 2, 2},    {640, 480, 0, 0, 640, 480, 1, 1},
        {1280, 800, 0, 2, 1280, 800, 3, 3},  {640, 480, 0, 2, 640, 480, 1, 1},
        {1280, 800, 0, -2, 1280, 800, 2, 2}, {1280, 800, 2, 1, 1280, 400, 4, 2},
        {1280, 800, 1, 1, 640, 800, 2, 4},   {960, 600, 4, 1, 320, 200, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " ratio " +
                     std::to_string(c.ratio) + " menu " + std::to_string(c.menu_ratio));
        Settings.Menu_ratio = static_cast<signed char>(c.menu_ratio);
        Screen_width = 0; // an unchanged mode keeps its factors
        ASSERT_EQ(Init_mode_video(c.width, c.height, 0, c.ratio), 0);
        ASSERT_NE(Screen_surface, nullptr);
        EXPECT_EQ(Screen_width, c.screen_w);
        EXPECT_EQ(Screen_height, c.screen_h);
        EXPECT_EQ(Menu_factor_x, c.factor_x);
        EXPECT_EQ(Menu_factor_y, c.factor_y);
        EXPECT_EQ(Status_line_y, c.screen_h - 8 * c.factor_y);
        EXPECT_EQ(Current_mode_index, 0);
    }
}

TEST_F(Screen, FullScreenBelowTheRatioMinimumIsRefused) {
    ASSERT_EQ(Init_mode_video(640, 480, 0, 0), 0);
    // 2 x 2 pixels need 640 x 400, and a full-screen size is not raised as a window is, so the
    // call returns 1 and the earlier mode stays in force.
    EXPECT_EQ(Init_mode_video(320, 240, 1, 3), 1);
    EXPECT_EQ(Screen_width, 640);
    EXPECT_EQ(Pixel_ratio, 0);
    ASSERT_EQ(Init_mode_video(800, 600, 1, 0), 0);
    EXPECT_STREQ(Video_mode_name(Current_mode_index), "800x600");
}

TEST_F(Screen, StartUpFallsBackToRatioZeroThenKeepsASurface) {
    Current_mode_index = Find_video_mode("320x240");
    Pixel_ratio = 3; // -double: 2 x 2 pixels need 640 x 400
    Open_start_video_mode();
    ASSERT_NE(Screen_surface, nullptr);
    EXPECT_EQ(Pixel_ratio, 0);
    EXPECT_EQ(Screen_width, 320);
    EXPECT_EQ(Screen_height, 240);
    EXPECT_STREQ(Video_mode_name(Current_mode_index), "320x240");
    EXPECT_GE(Menu_factor_x, 1);
    EXPECT_GE(Menu_factor_y, 1);
}

TEST_F(Screen, SmallWindowsAreRaisedToTheMinimum) {
    ASSERT_EQ(Init_mode_video(300, 150, 0, 0), 0);
    EXPECT_EQ(Screen_surface->w, 320);
    EXPECT_EQ(Screen_surface->h, 200);
    EXPECT_EQ(Video_modes[0].width, 320);
    EXPECT_EQ(Video_modes[0].height, 200);
    // Width and height were both too small and the count is 2. A size that fits sets it back to 0,
    // so only an unbroken run of forced sizes adds up.
    EXPECT_EQ(Resize_count, 2);
    ASSERT_EQ(Init_mode_video(700, 500, 0, 0), 0);
    EXPECT_EQ(Resize_count, 0);
    // Persistent shrinking, with its message box, is in resize_box_test.
}

TEST_F(Screen, BorderRightOfAndBelowTheUsedAreaIsCleared) {
    Gui_black = 7;
    // At 2 x 2 the used area is 642 x 480, which leaves row 480 as the border; the mode switch
    // clears it with Gui_black.
    ASSERT_EQ(Init_mode_video(642, 481, 0, 3), 0);
    EXPECT_EQ(Screen_width, 321);
    EXPECT_EQ(Screen_height, 240);
    for (int x = 0; x < 642; x += 7)
        EXPECT_EQ(harness::Surface_pixel(Screen_surface, x, 480), 7) << x;
    SDL_FillRect(Screen_surface, nullptr, 0);
    Screen_width = 320; // a 2-pixel strip on the right now lies outside the used area
    Clear_screen_border(9);
    EXPECT_EQ(harness::Surface_pixel(Screen_surface, 640, 10), 9);
    EXPECT_EQ(harness::Surface_pixel(Screen_surface, 641, 479), 9);
    EXPECT_EQ(harness::Surface_pixel(Screen_surface, 639, 10), 0);
    EXPECT_EQ(harness::Surface_pixel(Screen_surface, 10, 480), 9);
    Gui_black = 0;
}

TEST(Round_to_rgb_scale, ReducesToTheScaleLevels) {
    // A scale of 256 keeps values as they are; smaller scales leave fewer levels between 0 and
    // 255. At 4 they are 85 apart, so 100 becomes 85. At 2 the switch from 0 to 255 lies between
    // 190 and 191, not midway.
    const struct {
        int scale, value, result;
    } cases[] = {
        {256, 0, 0},   {256, 77, 77}, {256, 255, 255}, {2, 0, 0},     {2, 190, 0},  {2, 191, 255},
        {2, 255, 255}, {3, 0, 0},     {3, 128, 128},   {3, 255, 255}, {4, 100, 85}, {64, 255, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.value));
        Rgb_scale = c.scale;
        EXPECT_EQ(Round_to_rgb_scale(static_cast<byte>(c.value)), c.result);
    }
    Rgb_scale = 256;
}

TEST_F(Screen, PaletteUploadShowsTheRoundedColoursAndLeavesItsArgument) {
    ASSERT_EQ(Init_mode_video(640, 480, 0, 0), 0);
    Rgb_scale = 2;
    T_Palette palette{};
    // Red and green run in opposite directions, so swapped channels would show.
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<byte>(i), static_cast<byte>(255 - i), 128};
    const T_Palette given = palette;
    const T_Palette rounded = Rounded_palette(palette);
    Set_palette(palette);
    EXPECT_EQ(palette, given);
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        for (byte c : {rounded[i].R, rounded[i].G, rounded[i].B})
            EXPECT_TRUE(c == 0 || c == 255);
        EXPECT_EQ(rounded[i].R, Round_to_rgb_scale(palette[i].R));
        const SDL_Color shown = Screen_surface->format->palette->colors[i];
        EXPECT_EQ(shown.r, rounded[i].R);
        EXPECT_EQ(shown.g, rounded[i].G);
        EXPECT_EQ(shown.b, rounded[i].B);
    }
    // A single entry is uploaded as given: at scale 2 a rounded 3 would be 0.
    Set_palette_entry(5, 1, 2, 3);
    EXPECT_EQ(Screen_surface->format->palette->colors[5].b, 3);
}

TEST(Update_rect, GrowsTheDirtyRectangleAndZeroSizeMeansAll) {
    Update_min_x = Update_min_y = 10000;
    Update_max_x = Update_max_y = 0;
    // Right and bottom edges are exclusive: 10 + 5 = 15 comes from the first rectangle, 30 + 1 =
    // 31 from the second.
    Update_rect(10, 20, 5, 5);
    Update_rect(2, 30, 1, 1);
    EXPECT_EQ(Update_min_x, 2);
    EXPECT_EQ(Update_min_y, 20);
    EXPECT_EQ(Update_max_x, 15);
    EXPECT_EQ(Update_max_y, 31);
    // One zero dimension is enough to mark everything, although the height here is 3.
    Update_rect(50, 50, 0, 3);
    EXPECT_EQ(Update_min_x, 0);
    EXPECT_EQ(Update_max_x, 10000);
    // Flushing returns to the empty state, minimum 10000 and maximum 0, from which the next
    // rectangle can grow.
    Flush_updates();
    EXPECT_EQ(Update_min_x, 10000);
    EXPECT_EQ(Update_max_y, 0);
}

} // namespace
