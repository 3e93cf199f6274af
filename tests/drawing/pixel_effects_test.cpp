/*
 * Checks what one call of Put_pixel_with_effects does to the current layer and to the composite.
 * The tests follow a pixel through the gates that may reject it (sieve, stencil, mask), then
 * through the effect that replaces its colour, and last through the layers that may cover the
 * result. Effects are driven by global switches and tables, so a test resets or fills the picture
 * first, sets its switches next and paints last. The closing test looks at the blend tables alone.
 */
#include "drawing/pixel_effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "brush/brush_state.h"
#include "drawing/effect_switches.h"
#include "drawing/effect_tables.h"
#include "drawing_fixture.h"

namespace drawing_tests {
namespace {

using Pixel_effects = Drawing_test;

// One gate setting: setup runs after the reset, and drawn tells whether colour 9 replaces the 5
// underneath.
struct Gate_case {
    const char *name;
    std::function<void()> setup;
    bool drawn;
};

// The gates combine as a logical AND, so one closed gate is enough to keep the pixel. The two
// combined cases open one gate explicitly and close another, which catches code that stops at the
// first gate that agrees.
TEST_F(Pixel_effects, SieveStencilAndMaskDecideWhetherAPixelChanges) {
    // The pixel under test is (3, 2) of colour 5; the spare picture is all colour 0 and 6 x 4 pixels.
    const Gate_case cases[] = {
        {"nothing on", [] {}, true},
        {"1x1 sieve cell 0 blocks",
         [] { Sieve_mode = 1, Sieve_width = Sieve_height = 1, Sieve_pattern[0] = 0; }, false},
        {"1x1 sieve cell 1 lets through",
         [] { Sieve_mode = 1, Sieve_width = Sieve_height = 1, Sieve_pattern[0] = 1; }, true},
        {"sieve cell of column 3 mod 2, row 2 mod 2",
         [] {
             Sieve_mode = 1, Sieve_width = Sieve_height = 2;
             Sieve_pattern.fill(1);
             // Cells are indexed column * 16 + row. Pixel (3, 2) falls on column 3 % 2 = 1 and row
             // 2 % 2 = 0, hence index 16.
             Sieve_pattern[1 * 16 + 0] = 0;
         },
         false},
        {"sieve is column-major",
         [] {
             Sieve_mode = 1, Sieve_width = Sieve_height = 2;
             Sieve_pattern.fill(1);
             // Index 1 is column 0, row 1, which pixel (3, 2) does not use. Row-major indexing
             // would read this cell and block the pixel.
             Sieve_pattern[0 * 16 + 1] = 0;
         },
         true},
        {"default stencil protects everything", [] { Stencil_mode = 1; }, false},
        {"stencil protecting another colour",
         [] { Stencil_mode = 1, Stencil_table.fill(0), Stencil_table[6] = 1; }, true},
        {"stencil table ignored while off", [] { Stencil_table.fill(1); }, true},
        {"mask on the spare colour", [] { Mask_mode = 1, Mask_table[0] = 1; }, false},
        {"mask on another colour", [] { Mask_mode = 1, Mask_table[5] = 1; }, true},
        {"sieve open but stencil closed",
         [] {
             Sieve_mode = 1, Sieve_width = Sieve_height = 1, Sieve_pattern[0] = 1;
             Stencil_mode = 1, Stencil_table.fill(0), Stencil_table[5] = 1;
         },
         false},
        {"stencil open but mask closed",
         [] {
             Stencil_mode = 1, Stencil_table.fill(0);
             Mask_mode = 1, Mask_table[0] = 1;
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fill_layer(5);
        Init_effects();
        // Filled after Init_effects and before setup, so that a case can override them. The
        // stencil starts fully closed, which shows that the table has no say while Stencil_mode is
        // 0, and gives the default stencil case its expected result.
        Stencil_table.fill(1);
        Mask_table.fill(0);
        Sieve_pattern.fill(1);
        c.setup();
        Put_pixel_with_effects(3, 2, 9);
        EXPECT_EQ(Pixel(3, 2), c.drawn ? 9 : 5);
        EXPECT_EQ(Composite(3, 2), c.drawn ? 9 : 5);
    }
}

// The spare shrinks to 4 x 3, so (8, 1) and (1, 5) have no spare pixel to look up. They count as
// colour 7, the spare's transparent colour, which is masked, and so the layer keeps its 5.
TEST_F(Pixel_effects, MaskOutsideASmallerSpareUsesTheSparesTransparentColour) {
    ASSERT_TRUE(Backup_and_resize_the_spare(4, 3));
    Spare_history.current->transparent_color = 7;
    Redraw_spare_composite();
    Mask_mode = 1;
    Mask_table[7] = 1;
    Fill_layer(5);
    Put_pixel_with_effects(1, 1, 9); // inside the spare: its colour 0 is not masked
    Put_pixel_with_effects(8, 1, 9); // right of the spare
    Put_pixel_with_effects(1, 5, 9); // below it
    EXPECT_EQ(Pixel(1, 1), 9);
    EXPECT_EQ(Pixel(8, 1), 5);
    EXPECT_EQ(Pixel(1, 5), 5);
}

// The effect sees under, the colour already in the picture, and painted, the colour handed to the
// call; expected is what ends up in the layer.
struct Colour_case {
    const char *name;
    std::function<void()> setup;
    byte under, painted, expected;
};

// Shade cases ignore the painted 9 and look up the colour underneath. Quick shade moves inside the
// range spanned by the fore and back colours, here 10 to 13, which is 4 wide: a step of 5 acts as
// 5 % 4 = 1 and takes 12 to 11. The interpolation case for 50 sets no opacity although the case
// before it left 0, so it depends on the state being restored first.
TEST_F(Pixel_effects, EachEffectFollowsItsRule) {
    const Colour_case cases[] = {
        {"no effect", [] {}, 40, 9, 9},
        {"shade left", [] { Toggle_shade(), Left_shade_table[40] = 41; }, 40, 9, 41},
        {"shade right",
         [] { Toggle_shade(), Right_shade_table[40] = 39, Active_shade_table = &Right_shade_table; }, 40, 9,
         39},
        // Quick shade over 10 .. 13, fore 10 below back 13.
        {"qshade fore equals back", [] { Toggle_quick_shade(), Fore_color = Back_color = 11; }, 11, 9, 11},
        {"qshade outside the range", [] { Toggle_quick_shade(), Fore_color = 10, Back_color = 13; }, 14, 9,
         14},
        {"qshade left steps down", [] { Toggle_quick_shade(), Fore_color = 10, Back_color = 13; }, 12, 9, 11},
        {"qshade right steps up",
         [] {
             Toggle_quick_shade(), Fore_color = 10, Back_color = 13, Active_shade_table = &Right_shade_table;
         },
         12, 9, 13},
        {"qshade downward range swaps", [] { Toggle_quick_shade(), Fore_color = 13, Back_color = 10; }, 12, 9,
         13},
        {"qshade normal saturates", [] { Toggle_quick_shade(), Fore_color = 10, Back_color = 13; }, 10, 9,
         10},
        {"qshade loop wraps",
         [] { Toggle_quick_shade(), Fore_color = 10, Back_color = 13, Quick_shade_loop = 1; }, 10, 9, 13},
        {"qshade no saturation keeps",
         [] {
             // A step of 2 from 11 would reach 9, below the range, and in this mode the pixel then
             // stays as it was instead of stopping at 10.
             Toggle_quick_shade(), Fore_color = 10, Back_color = 13, Quick_shade_loop = 2,
                                   Quick_shade_step = 2;
         },
         11, 9, 11},
        {"qshade step modulo width",
         [] { Toggle_quick_shade(), Fore_color = 10, Back_color = 13, Quick_shade_step = 5; }, 12, 9, 11},
        {"interpolate opacity 100 gives the paint",
         [] { Colorize_opacity = 100, Compute_blend_tables(), Toggle_transparency(); }, 100, 200, 200},
        {"interpolate opacity 0 gives the picture",
         [] { Colorize_opacity = 0, Compute_blend_tables(), Toggle_transparency(); }, 100, 200, 100},
        {"interpolate opacity 50", [] { Toggle_transparency(); }, 100, 200, 150},
        {"additive per component", [] { Colorize_kind = 1, Toggle_transparency(); }, 1, 2, 3},
        {"subtractive per component", [] { Colorize_kind = 2, Toggle_transparency(); }, 1, 2, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases run in one test and share globals, so the reset must come before each setup.
        // Earlier cases may have left the shade pointer on the right table or changed the fore and
        // back colours.
        Init_effects();
        Fore_color = 15, Back_color = 0;
        Active_shade_table = &Left_shade_table;
        // Identity tables make a shade lookup harmless unless the case writes an entry.
        for (int i = 0; i < 256; ++i)
            Left_shade_table[i] = Right_shade_table[i] = byte(i);
        // A grey ramp lets a blended grey be found as its own index: at opacity 50, 100 and 200
        // give (100 * 128 + 200 * 128) / 256 = 150.
        for (int i = 0; i < 256; ++i)
            Current_palette[i] = {byte(i), byte(i), byte(i)};
        // Colours 1 and 2 are the inputs of the additive and subtractive cases. Colour 3 holds the
        // larger of their components, max(200, 20), max(10, 100), max(50, 60), and colour 4 the
        // smaller, so a wrong rule lands on another index.
        Current_palette[1] = {200, 10, 50};
        Current_palette[2] = {20, 100, 60};
        Current_palette[3] = {200, 100, 60};
        Current_palette[4] = {20, 10, 50};
        Fill_layer(c.under);
        c.setup();
        Put_pixel_with_effects(4, 4, c.painted);
        EXPECT_EQ(Pixel(4, 4), c.expected);
    }
}

// The brush pixel is ((x - ox) mod 3, (y - oy) mod 2) with a remainder that is not negative. For
// offset 5 at x = 0, -5 mod 3 is 1, giving colour 2, whereas the C++ % operator yields -2 and
// would index outside the brush.
TEST_F(Pixel_effects, TilingUsesATrueRemainderWhateverTheOffsets) {
    // A 3 x 2 brush whose pixel (bx, by) is 10 * by + bx + 1.
    Brush_state.Pixels = std::make_unique<byte[]>(6);
    Brush_state.Width = 3, Brush_state.Height = 2;
    for (int i = 0; i < 6; ++i)
        Brush_state.Pixels[i] = byte(10 * (i / 3) + i % 3 + 1);
    Toggle_tiling();
    struct {
        word ox, oy, x, y;
        byte expected;
    } cases[] = {
        {0, 0, 0, 0, 1},
        {0, 0, 4, 1, 12},
        {1, 0, 0, 0, 3},
        {0, 1, 0, 0, 11},
        // Offsets beyond the brush (it shrank after they were set).
        {5, 0, 0, 0, 2},
        {0, 7, 2, 0, 13},
        {200, 300, 3, 3, 12},
    };
    // In the last case 3 - 200 = -197 leaves 1 and 3 - 300 = -297 leaves 1, so brush pixel (1, 1)
    // gives 12.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ox << "," << c.oy << " at " << c.x << "," << c.y);
        Tiling_offset_x = c.ox, Tiling_offset_y = c.oy;
        Put_pixel_with_effects(c.x, c.y, 99);
        EXPECT_EQ(Pixel(c.x, c.y), c.expected);
    }
    // Brush_state is global, so the brush goes back to a single pixel for the tests that run
    // afterwards.
    Brush_state.Pixels = std::make_unique<byte[]>(1);
    Brush_state.Width = Brush_state.Height = 1;
}

TEST_F(Pixel_effects, SmoothWeighsOnlyNeighboursInsideThePicture) {
    Fill_layer(0);
    Pixel(0, 0) = 100, Pixel(1, 0) = 40, Pixel(0, 1) = 70, Pixel(1, 1) = 10;
    // Distinct weights at each index catch a swapped dx / dy; outside neighbours would add 100 each.
    Smooth_matrix = {100, 100, 100, 100, 1, 3, 100, 2, 4};
    // A weight sits at index 3 * (dx + 1) + (dy + 1): index 5 is the pixel below and index 7 the
    // one to the right. The result is 430 / 10 = 43; swapping the two axes would give 400 / 10 =
    // 40.
    Toggle_smooth();
    Put_pixel_with_effects(0, 0, 9);
    EXPECT_EQ(Pixel(0, 0), (1 * 100 + 2 * 40 + 3 * 70 + 4 * 10) / 10);
}

// With a weight sum of 0 there is nothing to divide by, so the result falls back to the pixel
// already shown.
TEST_F(Pixel_effects, SmoothWithoutWeightsReturnsTheVisiblePixel) {
    Fill_layer(33);
    Smooth_matrix.fill(0);
    Toggle_smooth();
    Put_pixel_with_effects(5, 5, 9);
    EXPECT_EQ(Pixel(5, 5), 33);
}

TEST_F(Pixel_effects, EffectsReadTheBeforeStateWithoutFeedback) {
    Fill_layer(40);
    Settings.FX_feedback = 0;
    // The backup must precede the direct write below, since it stores the 40 that the effect is
    // expected to read. Shading 40 gives 41; reading the live layer would give 71.
    ASSERT_TRUE(Backup_current_layer());
    Pixel(2, 2) = 70; // drawn earlier in the same operation
    Left_shade_table[40] = 41;
    Left_shade_table[70] = 71;
    Toggle_shade();
    Put_pixel_with_effects(2, 2, 9);
    EXPECT_EQ(Pixel(2, 2), 41);
    EXPECT_EQ(Get_undo_layer_pixel(2, 2), 40);
}

TEST_F(Pixel_effects, CoveredPixelsChangeTheLayerButNotTheComposite) {
    ASSERT_TRUE(Backup_layers(0));
    ASSERT_EQ(Add_layer(&Main_history, 1), 0); // layer 1 on top, now current
    Current_layer = 1;
    std::memset(Layer(1), 0, W * H); // transparent except one pixel
    Pixel(6, 6, 1) = 77;
    std::memset(Layer(0), 20, W * H);
    Current_layer = 0;
    // The layers were filled by direct memory writes, so the composite has to be rebuilt before
    // single-pixel updates can be judged against it.
    Redraw_composite();
    End_of_modification();

    Put_pixel_with_effects(6, 6, 9); // under the opaque pixel of layer 1
    Put_pixel_with_effects(7, 6, 9); // layer 1 is transparent there
    EXPECT_EQ(Pixel(6, 6, 0), 9);
    EXPECT_EQ(Composite(6, 6), 77);
    EXPECT_EQ(Pixel(7, 6, 0), 9);
    EXPECT_EQ(Composite(7, 6), 9);

    // Painting the transparent colour on the upper layer shows the layer below.
    Current_layer = 1;
    Redraw_composite();
    Put_pixel_with_effects(6, 6, 0);
    // Colour 0 is transparent on the upper layer, so the 9 painted earlier on layer 0 shows
    // through, although the upper layer hid it until now.
    EXPECT_EQ(Composite(6, 6), 9);
    EXPECT_EQ(Get_visible_pixel(6, 6), 9);
}

TEST_F(Pixel_effects, AHiddenCurrentLayerNeverReachesTheComposite) {
    Fill_layer(20);
    // Clears the visibility of all layers without redrawing, so the composite still holds the 20
    // from the fill. A 9 there could come just from the paint call.
    Visible_layers = 0;
    Put_pixel_with_effects(1, 1, 9);
    EXPECT_EQ(Pixel(1, 1), 9);
    EXPECT_EQ(Composite(1, 1), 20);
}

// Both factors round down separately, so at 33 they sum to 84 + 171 = 255 and not 256. Table
// entries are factor times component, up to 84 * 255 = 21420 here, so they need more than a byte.
TEST(Compute_blend_tables, ScalesByTruncatedOpacity) {
    Colorize_opacity = 33;
    Compute_blend_tables();
    EXPECT_EQ(Blend_paint_table[1], 84);    // 33 * 256 / 100
    EXPECT_EQ(Blend_picture_table[1], 171); // 67 * 256 / 100
    EXPECT_EQ(Blend_paint_table[255], 84 * 255);
    // The tables are global and this test has no fixture, so it puts opacity 50 back itself.
    Colorize_opacity = 50;
    Compute_blend_tables();
}

} // namespace
} // namespace drawing_tests
