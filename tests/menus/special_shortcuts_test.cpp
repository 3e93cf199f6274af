/*
 * Runs the shortcuts that take a brush's colours into the palette, recolour the brush or invert
 * the sieve, and checks the state they leave. The brush tests share a fixture whose 3 by 1 brush
 * is drawn in spare palette colours, with both palettes filled so that a colour taken can be told
 * from one left alone. A shortcut that asks a question returns only after its window closes, so
 * the answer has to be queued before the call.
 */
#include "menus/special_shortcuts.h"

#include <gtest/gtest.h>

#include <string>

#include "brush/brush_state.h"
#include "drawing/pixel_effects.h"
#include "engine/window_fixture.h"
#include "input/shortcuts.h"
#include "palette/colors.h"
#include "picture/pages.h"

namespace {

using namespace window_fixture;

// Its three parts differ while the current palette holds plain greys, so an entry copied when it
// should not be shows up at once.
constexpr T_Components GREY{120, 110, 100};

class Brush_palette_shortcuts : public Window_test {
  protected:
    void SetUp() override {
        Window_test::SetUp();
        // Leaves room for the extra page that the first test counts and then undoes.
        Settings.Undo_pages = 10;
        ASSERT_TRUE(Init_pages(8, 6));
        // No colour of the current palette is near the interface's black.
        for (int i = 0; i < 256; ++i) {
            // The greys run from 60 to 249 and then repeat, so entries 40 and 230 are both 100.
            Current_palette[i] = {byte(60 + i % 190), byte(60 + i % 190), byte(60 + i % 190)};
            Spare_palette[i] = GREY;
        }
        Spare_palette[7] = {0, 0, 0};
        Spare_palette[9] = Current_palette[40];
        // Makes the brush's first pixel, of value 0, the transparent one.
        Back_color = 0;
        // The brush belongs to the whole program: its pixels are moved aside here and moved back
        // in TearDown.
        saved_pixels = std::move(Brush_state.Pixels);
        saved_w = Brush_state.Width;
        saved_h = Brush_state.Height;
        Brush_state.Width = 3;
        Brush_state.Height = 1;
        Brush_state.Pixels = std::make_unique<byte[]>(3);
        Brush_state.Pixels[0] = 0;
        Brush_state.Pixels[1] = 7;
        Brush_state.Pixels[2] = 9;
    }
    void TearDown() override {
        Brush_state.Pixels = std::move(saved_pixels);
        Brush_state.Width = saved_w;
        Brush_state.Height = saved_h;
        Free_pages();
        Window_test::TearDown();
    }

    // Answers the question with `key` once it is on screen, and notes what the box showed.
    void Answer(SDLKey key, Uint16 unicode) {
        later.push_back([this, key, unicode] {
            // Stays 0 unless exactly one window is open, so the width check also shows that the
            // box was there.
            asked_width = Window_depth == 1 ? Window_width : 0;
            // The 24 characters of 8 pixels start at 10 and end at 202, which leaves a margin of
            // 10 in the window of 212.
            for (int i = 0; i < 24; ++i)
                asked += static_cast<char>(Char_at(10 + 8 * i, 20, Gui_black));
            Type(key, unicode);
        });
    }
    word asked_width = 0;
    std::string asked;
    std::unique_ptr<byte[]> saved_pixels;
    word saved_w = 0, saved_h = 0;
};

TEST_F(Brush_palette_shortcuts, GetColorsAsksThenTakesTheSparesColoursAsOneUndoStep) {
    const T_Palette before = Current_palette;
    const dword pages = Main_history.count;
    Answer(SDLK_y, 'y');
    EXPECT_FALSE(Run_special_shortcut(SPECIAL_GET_BRUSH_COLORS));
    EXPECT_EQ(asked_width, 212);
    EXPECT_EQ(asked, "Modify current palette ?");
    EXPECT_EQ(Window_depth, 0);

    EXPECT_EQ(Current_palette[7], (T_Components{0, 0, 0}));
    EXPECT_EQ(Current_palette[9], before[40]);
    EXPECT_EQ(Current_palette[0], before[0]) << "the brush's transparent colour is not taken";
    // The brush has no pixel of value 8, so this entry keeps its grey although the spare one
    // differs.
    EXPECT_EQ(Current_palette[8], before[8]);
    EXPECT_EQ(Main_history.count, pages + 1);
    // The interface black now comes from the palette the brush brought.
    EXPECT_EQ(Gui_black, 7);

    ASSERT_TRUE(Undo_step());
    EXPECT_EQ(Current_palette, before);
}

TEST_F(Brush_palette_shortcuts, GetColorsDeclinedChangesNothing) {
    const T_Palette before = Current_palette;
    const dword pages = Main_history.count;
    Answer(SDLK_n, 'n');
    Run_special_shortcut(SPECIAL_GET_BRUSH_COLORS);
    EXPECT_EQ(asked, "Modify current palette ?");
    EXPECT_EQ(Current_palette, before);
    EXPECT_EQ(Main_history.count, pages);
    EXPECT_EQ(Gui_black, BLACK);
}

TEST_F(Brush_palette_shortcuts, RecolorizeMapsTheSparesColoursToTheNearestCurrentOnes) {
    EXPECT_FALSE(Run_special_shortcut(SPECIAL_RECOLORIZE_BRUSH));
    EXPECT_EQ(Brush_state.Pixels[0], 0) << "the transparent colour stays";
    EXPECT_EQ(Brush_state.Pixels[1], Best_color(0, 0, 0));
    // Spare entry 9 is grey 100, which the current palette holds at 40 and again at 230; the lower
    // index is expected.
    EXPECT_EQ(Brush_state.Pixels[2], 40);
    EXPECT_EQ(Window_depth, 0);
}

TEST_F(Window_test, InvertSieveTurnsTheUsedCellsOnlyAndCountsAsAnEffect) {
    const auto saved = Sieve_pattern;
    const word saved_w = Sieve_width, saved_h = Sieve_height;
    Sieve_pattern.fill(0);
    Sieve_width = 3;
    Sieve_height = 2;
    Sieve_pattern[1 * 16 + 1] = 1;
    EXPECT_TRUE(Run_special_shortcut(SPECIAL_INVERT_SIEVE));
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            const bool used = c < 3 && r < 2;
            // Of the six used cells only (1,1) was set, so it turns to 0 and the other five to 1,
            // while the cells outside the 3 by 2 area stay 0.
            EXPECT_EQ(Sieve_pattern[c * 16 + r], used && !(c == 1 && r == 1) ? 1 : 0);
        }
    Run_special_shortcut(SPECIAL_INVERT_SIEVE);
    EXPECT_EQ(Sieve_pattern[1 * 16 + 1], 1);
    EXPECT_EQ(Sieve_pattern[0], 0);
    Sieve_pattern = saved;
    Sieve_width = saved_w;
    Sieve_height = saved_h;
}

} // namespace
