/*
 * Checks how a gradient turns a position into a colour, and how spheres and rectangles produce
 * those positions. A shape sets Gradient_total and calls Gradient_function for its pixels; that
 * rule picks a colour and hands it to Gradient_pixel. The tests replace one of these two function
 * pointers with a recorder, so each half can be checked alone, and the last test runs the whole
 * chain into the picture. Load_gradient sets the range and the rule from a preset, so a recorder
 * for Gradient_function must be installed after it.
 */
#include "drawing/gradient.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "drawing/gradient_presets.h"
#include "drawing/trace.h"
#include "drawing_fixture.h"

namespace drawing_tests {
namespace {

std::map<std::pair<int, int>, int> Drawn;
// A pixel drawn twice keeps only its last colour.
void Record_colour(word x, word y, byte c) {
    Drawn[{x, y}] = c;
}
std::map<std::pair<int, int>, std::int64_t> Positions;
void Record_position(std::int64_t p, short x, short y) {
    Positions[{x, y}] = p;
}

struct Gradients : Drawing_test {
    void SetUp() override {
        Drawing_test::SetUp();
        Drawn.clear();
        Positions.clear();
        Gradient_pixel = Record_colour;
        Use({10, 14, 0, 0, 0});
    }
    // Clearing the presets and loading slot 0 also replaces a Gradient_function left pointing at
    // the recorder. The base class frees the pages last.
    void TearDown() override {
        Gradient_pixel = Put_pixel_with_effects;
        Gradient_preset = {};
        Load_gradient(0);
        Drawing_test::TearDown();
    }
    // The fields are lower colour, upper colour, inverted, mix and method. Changing the preset has
    // no effect on drawing until it is loaded.
    static void Use(T_Gradient_preset preset) {
        Gradient_preset[3] = preset;
        Load_gradient(3);
    }
    // If the rule draws nothing at (x, y), at() throws and the test fails instead of comparing an
    // old colour.
    static int Colour(Gradient_rule rule, std::int64_t p, short x, short y) {
        Drawn.clear();
        rule(p, x, y);
        return Drawn.at({x, y});
    }
};

TEST_F(Gradients, LoadGradientCopiesThePreset) {
    // The stored mix is one less than the one used, so 9 becomes 10 and 0 means 1. The count
    // includes both ends: 27 - 20 + 1 = 8.
    Use({20, 27, 1, 9, 2});
    EXPECT_EQ(Gradient_lower, 20);
    EXPECT_EQ(Gradient_upper, 27);
    EXPECT_EQ(Gradient_inverted, 1);
    EXPECT_EQ(Gradient_mix, 10);
    EXPECT_EQ(Gradient_count, 8);
    EXPECT_EQ(Gradient_function, Gradient_enhanced_dithering);
    Use({5, 5, 0, 0, 7}); // an unknown method falls back to none
    EXPECT_EQ(Gradient_count, 1);
    EXPECT_EQ(Gradient_function, Gradient_no_dithering);
}

// Example for the basic rule with p = 7 and total 20: v = 35 gives step 1 in the last quarter. At
// (2, 1) the sum is odd, so the step rises to 2 and the colour is 12; at (2, 2) it stays 11.
struct Rule_case {
    const char *name;
    Gradient_rule rule;
    std::int64_t total, p;
    short x, y;
    int colour;
};

TEST_F(Gradients, EachDitheringMethodPicksItsStep) {
    // Colours 10 .. 14 (count 5), mix 1: deterministic, v = p * 5.
    const Rule_case cases[] = {
        {"none start", Gradient_no_dithering, 10, 0, 0, 0, 10},
        {"none middle", Gradient_no_dithering, 10, 3, 0, 0, 11},
        {"none clamped at the end", Gradient_no_dithering, 10, 12, 0, 0, 14},
        // total 20: v = 5p, quarter = (20p / 20) & 3 = p & 3, step = p / 4.
        {"basic first quarter, even", Gradient_basic_dithering, 20, 4, 2, 2, 10},
        {"basic first quarter, odd", Gradient_basic_dithering, 20, 4, 2, 1, 11},
        {"basic last quarter, odd", Gradient_basic_dithering, 20, 7, 2, 1, 12},
        {"basic last quarter, even", Gradient_basic_dithering, 20, 7, 2, 2, 11},
        {"basic middle quarter", Gradient_basic_dithering, 20, 5, 1, 0, 11},
        {"basic clamps below", Gradient_basic_dithering, 20, 0, 0, 0, 10},
        // total 40: v = 5p, eighth = (40p / 40) & 7 = p & 7, step = p / 8.
        {"enhanced 0 even sum", Gradient_enhanced_dithering, 40, 8, 1, 1, 10},
        {"enhanced 0 odd sum", Gradient_enhanced_dithering, 40, 8, 1, 2, 11},
        {"enhanced 1 both even", Gradient_enhanced_dithering, 40, 9, 2, 2, 10},
        {"enhanced 2 x odd", Gradient_enhanced_dithering, 40, 10, 1, 2, 11},
        {"enhanced 4 unchanged", Gradient_enhanced_dithering, 40, 12, 2, 2, 11},
        {"enhanced 5 x even y odd", Gradient_enhanced_dithering, 40, 13, 2, 1, 12},
        {"enhanced 6 y even", Gradient_enhanced_dithering, 40, 14, 2, 2, 11},
        {"enhanced 7 odd sum", Gradient_enhanced_dithering, 40, 15, 1, 2, 12},
        {"enhanced 7 even sum", Gradient_enhanced_dithering, 40, 15, 2, 2, 11},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Gradient_total = c.total;
        EXPECT_EQ(Colour(c.rule, c.p, c.x, c.y), c.colour);
    }
}

TEST_F(Gradients, InvertedAndSingleColourRanges) {
    Use({10, 14, 1, 0, 0});
    Gradient_total = 10;
    EXPECT_EQ(Colour(Gradient_no_dithering, 0, 0, 0), 14);
    EXPECT_EQ(Colour(Gradient_no_dithering, 9, 0, 0), 10);
    // With one colour, a dithering step up or down must be clamped back to it, even at p equal to
    // the total and with the largest mix.
    Use({7, 7, 0, 255, 2});
    for (std::int64_t p : {0, 5, 10})
        for (short x = 0; x < 2; ++x)
            EXPECT_EQ(Colour(Gradient_enhanced_dithering, p, x, 0), 7);
}

TEST_F(Gradients, LargeSpheresKeepTheirOrderWithTheFullMix) {
    // Positions and totals near 2^30 times 256 colours and a mix of 256 overflow 32-bit arithmetic.
    Use({0, 255, 0, 255, 0});
    // Half of this total times 256 colours is about 115 billion, far beyond 32 bits. The exact
    // step is 128; the mix spreads the result, hence the repeated rounds and the accepted range.
    Gradient_total = 900000000;
    for (int round = 0; round < 50; ++round) {
        int c = Colour(Gradient_no_dithering, Gradient_total / 2, 0, 0);
        EXPECT_GE(c, 125);
        EXPECT_LE(c, 130);
        EXPECT_EQ(Colour(Gradient_no_dithering, Gradient_total, 0, 0) >= 252, true);
    }
}

TEST_F(Gradients, SphereUsesTheSquaredDistanceToTheHighlight) {
    Gradient_function = Record_position;
    Circle_limit = 4;
    // The centre is (5, 5) and the highlight (4, 5). The farthest disc pixel is (7, 5), at
    // distance 3, so the total is 3 * 3 = 9. The corner (3, 3) has squared distance 8 from the
    // centre, above the limit of 4.
    Draw_gradient_sphere(5, 5, 2, 4, 5);
    EXPECT_EQ(Gradient_total, static_cast<std::int64_t>(1 + 4 + 4 * 1.0));
    EXPECT_EQ(Positions.size(), 13u); // the disc of squared radius 4
    EXPECT_EQ(Positions.at({4, 5}), 0);
    EXPECT_EQ(Positions.at({7, 5}), 9);
    EXPECT_EQ(Positions.at({5, 3}), 5);
    EXPECT_FALSE(Positions.count({3, 3}));
}

TEST_F(Gradients, RectanglePositionsFollowTheVector) {
    Gradient_function = Record_position;
    Draw_gradient_rectangle(0, 0, 3, 3, 2, 2, 2, 2); // zero vector
    EXPECT_TRUE(Positions.empty());

    // The vector spans rows 1 to 4, so the total is 3, yet row 0 lies 4 from the end. Positions
    // may exceed the total, which is why the rules clamp.
    Draw_gradient_rectangle(0, 0, 2, 4, 1, 1, 1, 4); // vertical: measured from the end
    EXPECT_EQ(Gradient_total, 3);
    EXPECT_EQ(Positions.at({0, 4}), 0);
    EXPECT_EQ(Positions.at({2, 0}), 4);

    Positions.clear();
    // The x corners are given in reverse, and the 10 columns by 3 rows must still all be drawn.
    Draw_gradient_rectangle(9, 0, 0, 2, 0, 0, 10, 0); // horizontal: the x distance
    EXPECT_EQ(Gradient_total, 10);
    EXPECT_EQ(Positions.size(), 30u);
    for (auto [xy, p] : Positions)
        EXPECT_EQ(p, xy.first);

    // Exactly across the vector from its start, single-precision rounding leaves the value under the
    // square root just below zero: the position is 0, not garbage from a root of a negative number.
    Positions.clear();
    // The vector (3, -11) and the pixel (11, 3) have the product 33 - 33 = 0, so the pixel lies
    // exactly across the start.
    Draw_gradient_rectangle(11, 3, 11, 3, 0, 0, 3, -11);
    EXPECT_EQ(Positions.at({11, 3}), 0);
}

TEST_F(Gradients, ShapesDrawThroughTheEffectsIntoThePicture) {
    Gradient_pixel = Put_pixel_with_effects;
    Use({10, 14, 0, 0, 0});
    // The total is 10 for 5 colours, so each colour covers two columns: x = 3 gives 11 and x = 9
    // gives 14.
    Draw_gradient_rectangle(0, 0, 9, 0, 0, 0, 10, 0);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(Pixel(x, 0), 10 + x * 5 / 10) << x;
}

} // namespace
} // namespace drawing_tests
