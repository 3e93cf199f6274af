/*
 * Tests two ways to fit a brush whose pixels refer to the spare palette: moving the pixels to the
 * nearest entries of the current palette, or copying the entries they use into it. The fixture
 * changes both palettes and the exclusion table, which are globals, and puts them back after a
 * test.
 */
#include "brush/brush_colors.h"

#include <gtest/gtest.h>

#include "brush_fixture.h"
#include "picture/pages.h"

namespace {

using brush_test::Brush_rows;
using brush_test::Rows;
using brush_test::Set_brush;

// Current palette a grey ramp (entry i is i, i, i); the spare page's a few greys of its own.
struct Brush_colors : brush_test::Brush_test {
    void SetUp() override {
        Brush_test::SetUp();
        saved_current = Current_palette, saved_spare = Spare_palette, saved_excluded = Excluded_colors;
        for (int i = 0; i < 256; ++i)
            Current_palette[i] = {byte(i), byte(i), byte(i)};
        Spare_palette.fill({1, 2, 3});
        Spare_palette['a'] = {10, 10, 10};
        Spare_palette['b'] = {250, 250, 250};
        // Entry 7 of the current ramp matches this exactly, so a '.' that was recoloured like the
        // other pixels would come out as 7 and show up.
        Spare_palette['.'] = {7, 7, 7};
        Excluded_colors.fill(0);
    }
    void TearDown() override {
        Current_palette = saved_current, Spare_palette = saved_spare, Excluded_colors = saved_excluded;
        Brush_test::TearDown();
    }
    T_Palette saved_current{}, saved_spare{};
    std::array<byte, 256> saved_excluded{};
};

TEST_F(Brush_colors, RecolorizeMapsSpareColoursToTheirNearestCurrentOnes) {
    Set_brush({"ab.", ".ba"});
    Recolorize_brush();
    const std::string top{char(10), char(250), '.'}, bottom{'.', char(250), char(10)};
    EXPECT_EQ(Brush_rows(), (Rows{top, bottom})) << "the transparent colour maps to itself";
}

TEST_F(Brush_colors, RecolorizeSkipsColoursExcludedFromMatching) {
    Excluded_colors[10] = 1;
    Set_brush({"a"});
    Recolorize_brush();
    EXPECT_EQ(Brush_state.Pixels[0], 9) << "9 and 11 are as near; the first one wins";
}

TEST_F(Brush_colors, GetColorsCopiesOnlyTheEntriesTheBrushUses) {
    // Colour c is not in the brush and is {1, 2, 3} in the spare palette, so copying too much
    // would change its current entry.
    Set_brush({"ab.", ".ba"});
    Get_colors_from_brush();
    EXPECT_EQ(Current_palette['a'], (T_Components{10, 10, 10}));
    EXPECT_EQ(Current_palette['b'], (T_Components{250, 250, 250}));
    EXPECT_EQ(Current_palette['.'], (T_Components{'.', '.', '.'})) << "the transparent colour is not taken";
    EXPECT_EQ(Current_palette['c'], (T_Components{'c', 'c', 'c'}));
    EXPECT_EQ(Brush_rows(), (Rows{"ab.", ".ba"}));
}

} // namespace
