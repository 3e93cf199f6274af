/*
 * Checks the conversion from RGB to hue, saturation and lightness and back, first on known colours
 * and then on a grid over the whole cube. All three results run from 0 to 255, with green a third
 * of the way round the hue circle at 85 and blue at 170.
 */
#include "palette/hsl.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Hsl, PrimariesGreysAndMixesHaveTheirHueSaturationAndLightness) {
    const struct {
        T_Components rgb;
        Hsl_components hsl;
    } cases[] = {
        {{255, 0, 0}, {0, 255, 127}},     {{0, 255, 0}, {85, 255, 127}},      {{0, 0, 255}, {170, 255, 127}},
        {{0, 0, 0}, {0, 0, 0}},           {{255, 255, 255}, {0, 0, 255}},     {{100, 100, 100}, {0, 0, 100}},
        {{255, 255, 0}, {42, 255, 127}},  // red and green both largest: measured from red
        {{255, 0, 128}, {233, 255, 127}}, // below red: the hue wraps to the top
        {{64, 128, 32}, {70, 153, 80}},   {{240, 200, 220}, {233, 145, 220}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rgb.R) << "," << int(c.rgb.G) << "," << int(c.rgb.B));
        // Components are compared as int so that a failure prints numbers and not characters.
        Hsl_components got = Rgb_to_hsl(c.rgb.R, c.rgb.G, c.rgb.B);
        EXPECT_EQ(int(got.H), int(c.hsl.H));
        EXPECT_EQ(int(got.S), int(c.hsl.S));
        EXPECT_EQ(int(got.L), int(c.hsl.L));
    }
    EXPECT_EQ(Hsl_to_rgb(0, 0, 100), (T_Components{100, 100, 100}));
    // Not 255: the lightness of pure red is 255 / 2, cut to 127, and twice that is 254.
    EXPECT_EQ(Hsl_to_rgb(0, 255, 127), (T_Components{254, 0, 0}));
    EXPECT_EQ(Hsl_to_rgb(85, 255, 127), (T_Components{0, 254, 0}));
}

TEST(Hsl, ConvertingThereAndBackStaysWithinTheTruncation) {
    int worst = 0;
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 7)
            for (int b = 0; b < 256; b += 3) {
                Hsl_components hsl = Rgb_to_hsl(byte(r), byte(g), byte(b));
                T_Components back = Hsl_to_rgb(hsl.H, hsl.S, hsl.L);
                // One running maximum covers 52 * 37 * 86 = 165464 colours with a single
                // expectation.
                worst = std::max({worst, std::abs(back.R - r), std::abs(back.G - g), std::abs(back.B - b)});
            }
    EXPECT_LE(worst, 8);
}
