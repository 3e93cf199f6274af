/*
 * Checks the drawing of frames, text, digits, bars and icons by reading back the pixels on a dummy
 * 640x400 screen. The fixture fills the globals that the drawing code works from: screen size,
 * menu factors, font, skin and interface colours. Each test draws in interface pixels, which
 * Window_pixel turns into blocks of screen pixels, and many then compare the update rectangle in
 * screen pixels. Use must run before anything is drawn, and running it again gives an empty screen
 * and an empty update rectangle.
 */
#include "screen/gui.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/window_corner.h"
#include "screen/font.h"
#include "screen/gui_colors.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "support/harness.h"

namespace {

// FORE and BACK differ from PAPER, the screen's fill colour, so a background that was drawn can be
// told from a place that was not touched.
constexpr byte FORE = 200, BACK = 201, PAPER = 3;

// A font where character c has a pixel at (x, y) when (x + y + c) % 3 == 0: every glyph is different.
bool Font_bit(int c, int x, int y) {
    // For example, 'A' is 65 and has pixel (1, 0) set, since 1 + 0 + 65 is 66.
    return (x + y + c) % 3 == 0;
}

// The ratio selects the shape of a screen pixel. The factors say how many screen pixels one
// interface pixel covers in each direction.
struct Screen_setup {
    int ratio;
    byte factor_x, factor_y;
};

class Gui_test : public ::testing::Test {
  protected:
    harness::Dummy_video video{640, 400};

    // Sets up everything that depends on the pixel ratio and the factors. The surface stays
    // 640x400, so pixels twice as wide leave a screen 320 wide.
    void Use(const Screen_setup &s) {
        Pixel_ratio_info r = Ratio_info(s.ratio);
        Screen_surface = video.surface;
        Pixel_width = r.width;
        Pixel_height = r.height;
        Screen_width = static_cast<short>(640 / r.width);
        Screen_height = static_cast<short>(400 / r.height);
        Menu_factor_x = s.factor_x;
        Menu_factor_y = s.factor_y;
        // The status line takes the last 8 interface rows: with factor 2 on 400 rows it begins at
        // 384.
        Status_line_y = static_cast<short>(Screen_height - 8 * Menu_factor_y);
        Install_scalers(s.ratio);
        // Holds one line of the screen in surface pixels, so it has to be made again whenever the
        // ratio changes.
        Zoom_line_buffer = std::make_unique<byte[]>(Pixel_width * Screen_width);
        SDL_FillRect(video.surface, nullptr, PAPER);
        // An empty rectangle turned inside out, so the first area reported sets all four sides. An
        // Update_max_x still at 0 means that nothing was reported.
        Update_min_x = Update_min_y = 10000;
        Update_max_x = Update_max_y = 0;
    }

    void SetUp() override {
        System_font = std::make_unique<byte[]>(SYSTEM_FONT_SIZE);
        for (int c = 0; c < 256; ++c)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    System_font[c * 64 + y * 8 + x] = Font_bit(c, x, y) ? 1 : 0;
        Current_skin = std::make_unique<Skin>();
        // Four different values that also leave out 3, the colour of PAPER, so each edge of a
        // frame can be told from the others and from the background.
        Gui_black = 0;
        Gui_dark = 1;
        Gui_light = 2;
        Gui_white = 4;
        // The window does not start at 0, so code that takes window coordinates for screen
        // coordinates draws in the wrong place.
        Window_x = 10;
        Window_y = 6;
        Use({0, 2, 2});
    }

    void TearDown() override {
        // The surface belongs to the dummy video, which goes away with the fixture, so the global
        // must not keep pointing to it.
        Screen_surface = nullptr;
        Current_skin.reset();
        System_font.reset();
        Zoom_line_buffer.reset();
    }

    // The colour of interface pixel (x, y) of the top window, checked on every screen pixel it covers.
    static byte Window_pixel(int x, int y) {
        // With factors of 2, pixel (3, 1) covers the screen pixels from (16, 8) to (17, 9).
        int sx = Window_x + x * Menu_factor_x, sy = Window_y + y * Menu_factor_y;
        byte c = Get_screen_pixel(sx, sy);
        for (int j = 0; j < Menu_factor_y; ++j)
            for (int i = 0; i < Menu_factor_x; ++i)
                EXPECT_EQ(Get_screen_pixel(sx + i, sy + j), c) << "interface pixel " << x << ", " << y;
        return c;
    }

    static void Expect_update(int x, int y, int w, int h) {
        // The maximum is exclusive: it lies one past the last pixel drawn.
        EXPECT_EQ(Update_min_x, x);
        EXPECT_EQ(Update_min_y, y);
        EXPECT_EQ(Update_max_x, x + w);
        EXPECT_EQ(Update_max_y, y + h);
    }

    // Interface pixels of the character cell `cell` of a text printed at window point (x, y).
    static void Expect_glyph_at(int x, int y, int cell, int c) {
        // Unset font pixels must show BACK, so this also checks that text paints its background. A
        // failed ASSERT leaves this helper but not the test.
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i)
                ASSERT_EQ(Window_pixel(x + cell * 8 + i, y + j), Font_bit(c, i, j) ? FORE : BACK)
                    << "character " << c << " at " << i << ", " << j;
    }
};

TEST_F(Gui_test, WindowFrameEdgesAndCorners) {
    // Six wide and five high from (2, 3), so the right edge is column 7 and the bottom row 7.
    // Colour 50 goes to the top and left, 51 to the bottom and right, 52 and 54 to the first and
    // last corner, and 53 to the two others.
    Draw_window_frame(2, 3, 6, 5, 50, 51, 52, 53, 54);
    EXPECT_EQ(Window_pixel(2, 3), 52);
    EXPECT_EQ(Window_pixel(7, 3), 53);
    EXPECT_EQ(Window_pixel(2, 7), 53);
    EXPECT_EQ(Window_pixel(7, 7), 54);
    for (int x = 3; x <= 6; ++x) {
        EXPECT_EQ(Window_pixel(x, 3), 50);
        EXPECT_EQ(Window_pixel(x, 7), 51);
        EXPECT_EQ(Window_pixel(x, 5), PAPER) << "inside stays";
    }
    for (int y = 4; y <= 6; ++y) {
        EXPECT_EQ(Window_pixel(2, y), 50);
        EXPECT_EQ(Window_pixel(7, y), 51);
    }
    EXPECT_EQ(Window_pixel(8, 3), PAPER);
    EXPECT_EQ(Update_max_x, 0) << "frames leave the update to their caller";
}

TEST_F(Gui_test, DoubleFrameIsSunkenOutsideRaisedInside) {
    Draw_frame_double(0, 0, 10, 8);
    // The outer frame is dark at the top left and white at the bottom right. The inner one, from
    // (1, 1) to (8, 6), has these the other way round. Corners where the two meet are light.
    EXPECT_EQ(Window_pixel(0, 0), Gui_dark);
    EXPECT_EQ(Window_pixel(9, 0), Gui_light);
    EXPECT_EQ(Window_pixel(9, 7), Gui_white);
    EXPECT_EQ(Window_pixel(4, 7), Gui_white);
    EXPECT_EQ(Window_pixel(1, 1), Gui_white);
    EXPECT_EQ(Window_pixel(8, 6), Gui_dark);
    EXPECT_EQ(Window_pixel(4, 6), Gui_dark);
    EXPECT_EQ(Window_pixel(8, 1), Gui_light);
    EXPECT_EQ(Window_pixel(4, 4), PAPER);
}

TEST_F(Gui_test, TextIsDrawnInInterfacePixelsOnEveryRatio) {
    // Unequal factors are among them, so a mix-up of the two directions shows.
    const Screen_setup setups[] = {{0, 1, 1}, {0, 2, 2}, {1, 1, 2}, {2, 2, 1}, {4, 1, 1}, {7, 1, 1}};
    for (const Screen_setup &s : setups) {
        SCOPED_TRACE("ratio " + std::to_string(s.ratio) + " factors " + std::to_string(s.factor_x) + "x" +
                     std::to_string(s.factor_y));
        Use(s);
        Print_in_window(1, 2, "Ab", FORE, BACK);
        Expect_glyph_at(1, 2, 0, 'A');
        Expect_glyph_at(1, 2, 1, 'b');
        // Two cells from x = 1 end at 16, so 17 is the first column left alone.
        EXPECT_EQ(Window_pixel(17, 2), PAPER);
        Expect_update(Window_x + Menu_factor_x, Window_y + 2 * Menu_factor_y, 16 * Menu_factor_x,
                      8 * Menu_factor_y);
    }
}

TEST_F(Gui_test, LimitedTextEndsWithTheEllipsis) {
    // Ten characters for six cells: five digits stay and the ellipsis takes the sixth.
    Print_in_window_limited(0, 0, "0123456789", 6, FORE, BACK);
    for (int cell = 0; cell < 5; ++cell)
        Expect_glyph_at(0, 0, cell, '0' + cell);
    Expect_glyph_at(0, 0, 5, CHAR_ELLIPSIS);
    EXPECT_EQ(Window_pixel(48, 0), PAPER);
    Expect_update(Window_x, Window_y, 6 * 8 * Menu_factor_x, 8 * Menu_factor_y);

    // Clears the first text, so that no cell can pass on what was left from it.
    Use({0, 2, 2});
    Print_in_window_limited(0, 0, "012345", 6, FORE, BACK); // fits: no ellipsis
    Expect_glyph_at(0, 0, 5, '5');
}

TEST_F(Gui_test, TextRunningOffTheScreenIsCut) {
    Print_in_screen(Screen_width - 12, 0, "a long line that goes far past the right edge", FORE, BACK);
    EXPECT_EQ(Get_screen_pixel(Screen_width - 13, 0), PAPER);
    // The text starts 12 screen pixels before the edge, which is 6 interface pixels at factor 2.
    // Surface column 639 therefore shows column 5 of the 'a'.
    EXPECT_EQ(harness::Surface_pixel(video.surface, 639, 0), Font_bit('a', 5, 0) ? FORE : BACK);
}

TEST_F(Gui_test, SingleCharacterPixelByPixel) {
    Print_char_in_window(3, 1, 'Q', FORE, BACK);
    Expect_glyph_at(3, 1, 0, 'Q');
    // A single character does not report its area, unlike whole texts.
    EXPECT_EQ(Update_max_x, 0);
}

TEST_F(Gui_test, StatusLineTextSitsAfterTheColumnOffset) {
    Print_in_status_line("X:", 2);
    // 18 interface pixels come before column 0 and each column takes 8: column 2 starts at 34, or
    // 68 on the screen.
    int x = (8 * 2 + 18) * Menu_factor_x;
    EXPECT_EQ(Get_screen_pixel(x - 1, Status_line_y), PAPER);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(Get_screen_pixel(x + i * Menu_factor_x, Status_line_y + j * Menu_factor_y),
                      Font_bit('X', i, j) ? Gui_black : Gui_light);
    Expect_update(x, Status_line_y, 16 * Menu_factor_x, 8 * Menu_factor_y);
}

TEST_F(Gui_test, DigitsUseTheirGlyphsAndBlankForOthers) {
    Print_digits(0, 0, "-12a", FORE, BACK);
    // The minus sign is glyph 12, and the letter falls back to the blank glyph 10.
    const int glyphs[] = {12, 1, 2, 10};
    // Digit cells are 6 pixels wide. Column 0 comes from bit 6 of the row and column 5 from bit 1,
    // so bits 7 and 0 are not drawn.
    for (int cell = 0; cell < 4; ++cell)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 6; ++k)
                ASSERT_EQ(Window_pixel(cell * 6 + k, r),
                          (Digit_glyphs[glyphs[cell]][r] >> (6 - k)) & 1 ? FORE : BACK)
                    << "cell " << cell;
    Expect_update(Window_x, Window_y, 24 * Menu_factor_x, 8 * Menu_factor_y);
    Print_digits(0, 0, "\xb1", FORE, BACK);
    EXPECT_EQ(Window_pixel(3, 0), FORE) << "plus-minus: top of the vertical bar";
    EXPECT_EQ(Window_pixel(3, 5), BACK);
    EXPECT_EQ(Window_pixel(1, 6), FORE) << "plus-minus: the bar below";
}

TEST_F(Gui_test, ColourBarRunsFromTheFirstColourToTheSecond) {
    // Downwards, upwards, and a bar of a single colour.
    for (auto [first, second] : {std::pair<byte, byte>{40, 10}, {10, 40}, {7, 7}}) {
        SCOPED_TRACE(std::to_string(first) + " to " + std::to_string(second));
        Show_colour_bar(0, 0, first, second);
        int h = 64 * Menu_factor_y;
        EXPECT_EQ(Get_screen_pixel(Window_x, Window_y), first);
        EXPECT_EQ(Get_screen_pixel(Window_x + 16 * Menu_factor_x - 1, Window_y + h - 1), second);
        EXPECT_EQ(Get_screen_pixel(Window_x + 16 * Menu_factor_x, Window_y), PAPER);
        // From row to row the colour stays or moves one step towards the second, so no colour is
        // skipped. This needs more rows than colours: 128 rows for at most 31 here.
        for (int r = 1; r < h; ++r) {
            int step =
                Get_screen_pixel(Window_x, Window_y + r) - Get_screen_pixel(Window_x, Window_y + r - 1);
            ASSERT_TRUE(first <= second ? step >= 0 && step <= 1 : step <= 0 && step >= -1) << r;
        }
    }
    // All three bars cover the same area, so the rectangle has not grown since the first.
    Expect_update(Window_x, Window_y, 16 * Menu_factor_x, 64 * Menu_factor_y);
}

TEST_F(Gui_test, MarkerIsATriangleOfVerticalSegments) {
    Show_marker(0, 0, FORE, 2);
    // Column 0 is 11 pixels high. The columns checked below lose one pixel at each end for every
    // two steps right: column 2 spans 1 to 9, column 6 spans 3 to 7, and column 10 is the single
    // pixel 5. Column 1 stays empty.
    for (int y = 0; y <= 10; ++y)
        EXPECT_EQ(Window_pixel(0, y), FORE);
    EXPECT_EQ(Window_pixel(2, 0), PAPER);
    EXPECT_EQ(Window_pixel(2, 1), FORE);
    EXPECT_EQ(Window_pixel(2, 9), FORE);
    EXPECT_EQ(Window_pixel(6, 2), PAPER);
    EXPECT_EQ(Window_pixel(6, 3), FORE);
    EXPECT_EQ(Window_pixel(6, 7), FORE);
    EXPECT_EQ(Window_pixel(10, 5), FORE);
    EXPECT_EQ(Window_pixel(10, 4), PAPER);
    EXPECT_EQ(Window_pixel(1, 5), PAPER);
}

TEST_F(Gui_test, DriveIconIsItsSkinSprite) {
    // The values run from 60 to 123 without a repeat, so a shifted or transposed sprite cannot
    // pass.
    for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 8; ++i)
            Current_skin->drive_sprites[3][r][i] = static_cast<byte>(60 + r * 8 + i);
    Show_drive_icon(4, 5, 3);
    for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(Window_pixel(4 + i, 5 + r), 60 + r * 8 + i);
    Expect_update(Window_x + 4 * Menu_factor_x, Window_y + 5 * Menu_factor_y, 8 * Menu_factor_x,
                  8 * Menu_factor_y);
}

TEST_F(Gui_test, PaintbrushIconKeepsItsProportionsOnWidePixels) {
    // Wide pixels (2 × 1) with square interface pixels (2 × 2 screen pixels): icon pixels are 2 × 1.
    Use({1, 2, 2});
    Skin &skin = *Current_skin;
    // A 3x2 icon with its offset at (1, 1). Only its first and last pixels are set, at row 0,
    // column 0 and row 1, column 2.
    skin.preset_width[5] = 3;
    skin.preset_height[5] = 2;
    skin.preset_offset_x[5] = 1;
    skin.preset_offset_y[5] = 1;
    skin.paintbrush_icons[5][0][0] = 1;
    skin.paintbrush_icons[5][1][2] = 1;
    Show_paintbrush_icon(0, 0, 5);
    // The offset point lands 8 interface pixels into the window, and the icon starts one icon
    // pixel before it. That makes left 10 + 16 - 2 = 24 and top 6 + 16 - 1 = 21.
    int left = Window_x + 8 * 2 - 2, top = Window_y + 8 * 2 - 1;
    EXPECT_EQ(Get_screen_pixel(left, top), Gui_black);
    EXPECT_EQ(Get_screen_pixel(left + 1, top), Gui_black);
    // Unset pixels inside the icon are painted light, not left as they were.
    EXPECT_EQ(Get_screen_pixel(left + 2, top), Gui_light);
    EXPECT_EQ(Get_screen_pixel(left + 4, top + 1), Gui_black);
    EXPECT_EQ(Get_screen_pixel(left + 5, top + 1), Gui_black);
    // Three icon pixels of 2 screen pixels each end here.
    EXPECT_EQ(Get_screen_pixel(left + 6, top + 1), PAPER);
    // Two rows of height 1. Scaling by the menu factor would have made them four and reached this
    // one.
    EXPECT_EQ(Get_screen_pixel(left, top + 2), PAPER);
    Expect_update(left, top, 6, 2);
}

} // namespace
