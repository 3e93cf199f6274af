/*
 * Checks the operations on ranges of palette entries: recolouring, moving, sorting, reducing and
 * replacing them. Most tests start from a palette of distinct colours, keep a copy, run one
 * operation and compare the two. Operations that renumber entries also fill a map from old index
 * to new, and a picture sent through it must look as before. Usage counts, the number of pixels of
 * each colour, steer the reduction and the choice of entries to overwrite.
 */
#include "palette/palette_blocks.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen/sdlscreen.h"
#include "support/case_names.h"

namespace {

using harness::PrintTo;

// Every entry different: (i, 255 - i, i * 7 mod 256).
T_Palette Distinct_palette() {
    T_Palette p;
    // Red alone already differs from entry to entry, so a colour found anywhere after a move tells
    // which index it came from.
    for (int i = 0; i < 256; ++i)
        p[i] = {static_cast<byte>(i), static_cast<byte>(255 - i), static_cast<byte>(i * 7 % 256)};
    return p;
}

// Rgb_scale is a global that one test lowers to 2. It is set on both sides of each test so that
// the low value never reaches another.
class Palette_blocks : public ::testing::Test {
  protected:
    void SetUp() override { Rgb_scale = 256; }
    void TearDown() override { Rgb_scale = 256; }
};

// A renumbered picture looks the same: the colour a pixel shows is where its map sends it.
void Expect_same_look(const T_Palette &before, const T_Palette &after, const Color_map &map, int from,
                      int to) {
    for (int i = from; i <= to; ++i) {
        SCOPED_TRACE(i);
        // The map is read from old to new: once 0 and 1 have changed places with 10 and 11, map[0]
        // is 10 and the new entry 10 holds the old colour 0.
        EXPECT_EQ(after[map[i]], before[i]);
    }
}

TEST_F(Palette_blocks, GreyAndNegativeChangeOnlyTheSelectionAndRound) {
    T_Palette p = Distinct_palette();
    p[10] = {100, 150, 200};
    p[11] = {255, 0, 0};
    const T_Palette before = p;
    Grey_colors(p, 10, 11);
    EXPECT_EQ(p[10], (T_Components{140, 140, 140})); // (3000 + 8850 + 2200) / 100
    // 255 * 30 / 100 = 76.5, cut to 76.
    EXPECT_EQ(p[11], (T_Components{76, 76, 76}));
    EXPECT_EQ(p[9], before[9]);
    EXPECT_EQ(p[12], before[12]);

    p = before;
    Rgb_scale = 2;
    Negative_colors(p, 11, 11);
    EXPECT_EQ(p[11], (T_Components{0, 255, 255}));
    EXPECT_EQ(p[10], before[10]);
    // With two levels a component can only be 0 or 255. The negative's 155 and 55 both end at 0
    // and 195 at 255, so the change lies above 155 and not halfway.
    p[20] = {100, 200, 60};
    Negative_colors(p, 20, 20); // 155, 55, 195 at two levels
    EXPECT_EQ(p[20], (T_Components{0, 0, 255}));
}

TEST_F(Palette_blocks, SpreadMixesTheColoursBetweenTheEnds) {
    T_Palette p = Distinct_palette();
    p[20] = {100, 0, 40};
    p[23] = {0, 200, 40};
    const T_Palette before = p;
    Spread_colors(p, 20, 23);
    EXPECT_EQ(p[20], before[20]);
    EXPECT_EQ(p[21], (T_Components{67, 66, 40})); // 100 - 100 / 3 truncates towards zero
    // Two thirds of the way: 100 - 200 / 3 = 100 - 66 = 34, and 400 / 3 = 133.
    EXPECT_EQ(p[22], (T_Components{34, 133, 40}));
    EXPECT_EQ(p[23], before[23]);
    EXPECT_EQ(p[24], before[24]);

    p = before;
    Spread_colors(p, 10, 11);
    EXPECT_EQ(p, before) << "neighbours have nothing between them";
}

struct Swap_case {
    const char *name;
    int first, last, target;
    // How many entries of the block found room: 0 to 3 moved to 254 gives 2, as only 254 and 255
    // are left.
    int moved;
    // Old index of the entry at each place from `from` on.
    int from;
    std::vector<int> origins;
};

// Where block and target overlap, the entries pushed out close up on the other side: 0 to 3 moved
// to 2 puts the old 4 and 5 at 0 and 1.
const Swap_case swap_cases[] = {
    {"apart_exchanges_the_blocks", 0, 1, 10, 2, 0, {10, 11, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
    {"overlap_forward_rotates", 0, 3, 2, 4, 0, {4, 5, 0, 1, 2, 3, 6}},
    {"overlap_backward_rotates", 4, 6, 2, 3, 1, {1, 4, 5, 6, 2, 3, 7}},
    {"cut_at_the_end", 0, 3, 254, 2, 252, {252, 253, 0, 1}},
    {"onto_itself_does_nothing", 5, 7, 5, 0, 4, {4, 5, 6, 7, 8}},
};

class Swap_colors_test : public Palette_blocks, public ::testing::WithParamInterface<Swap_case> {};

TEST_P(Swap_colors_test, MovesTheBlockAndMapsEveryEntry) {
    const Swap_case &c = GetParam();
    T_Palette p = Distinct_palette();
    const T_Palette before = p;
    Color_map map;
    EXPECT_EQ(Swap_colors(p, c.first, c.last, c.target, map), c.moved);
    for (std::size_t i = 0; i < c.origins.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[c.from + i], before[c.origins[i]]);
    }
    // All 256 colours differ, so this also proves that no two entries are mapped to the same
    // place.
    Expect_same_look(before, p, map, 0, 255);
    for (int i = c.from + static_cast<int>(c.origins.size()); i < 256; ++i)
        EXPECT_EQ(p[i], before[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Blocks, Swap_colors_test, ::testing::ValuesIn(swap_cases), harness::Case_name{});

TEST_F(Palette_blocks, CopyStopsAtTheLastEntry) {
    T_Palette p = Distinct_palette();
    const T_Palette before = p;
    // The result is the last index written, here 255: only two of the four colours fit. A copy
    // onto itself writes nothing and gives -1.
    EXPECT_EQ(Copy_colors(p, 10, 13, 254), 255);
    EXPECT_EQ(p[253], before[253]);
    EXPECT_EQ(p[254], before[10]);
    EXPECT_EQ(p[255], before[11]);
    EXPECT_EQ(p[10], before[10]);

    p = before;
    EXPECT_EQ(Copy_colors(p, 10, 13, 12), 15) << "an overlapping copy reads the block as it was";
    // Entries 12 and 13 are both source and target. Copying upwards in place would read them after
    // they had been overwritten.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p[12 + i], before[10 + i]) << i;
    EXPECT_EQ(p[11], before[11]);

    p = before;
    EXPECT_EQ(Copy_colors(p, 10, 13, 10), -1);
    EXPECT_EQ(p, before);
}

TEST_F(Palette_blocks, InvertReversesTheSelection) {
    T_Palette p = Distinct_palette();
    const T_Palette before = p;
    Color_map map;
    Invert_colors(p, 3, 7, map);
    // The indexes of each pair add up to 3 + 7 = 10, so entry 5 stays where it is.
    for (int i = 3; i <= 7; ++i)
        EXPECT_EQ(p[i], before[10 - i]) << i;
    EXPECT_EQ(p[2], before[2]);
    EXPECT_EQ(p[8], before[8]);
    Expect_same_look(before, p, map, 0, 255);
}

TEST_F(Palette_blocks, SortOrdersByHueOrByLightness) {
    T_Palette p = Distinct_palette();
    // Entries 0..5: a dark grey, pure blue, a light grey, pure red, dark red, pure green.
    const T_Palette picked{
        {{60, 60, 60}, {0, 0, 255}, {200, 200, 200}, {255, 0, 0}, {128, 0, 0}, {0, 255, 0}}};
    for (int i = 0; i < 6; ++i)
        p[i] = picked[i];
    const T_Palette before = p;
    Color_map map;
    Sort_colors(p, 0, 5, SORT_BY_HUE, map);
    // Greys have no hue and come first, the light one before the dark. Then follow hues 0, 85 and
    // 170; the two reds share hue 0, and there the dark one leads.
    const std::vector<int> by_hue{2, 0, 4, 3, 5, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p[i], before[by_hue[i]]) << i;
    EXPECT_EQ(p[6], before[6]);
    Expect_same_look(before, p, map, 0, 255);

    p = before;
    Sort_colors(p, 0, 5, SORT_BY_LIGHTNESS, map);
    // Lightness: 200 grey 200, the pure colours 127 (kept in their order), dark red 64, dark grey 60.
    const std::vector<int> by_lightness{2, 1, 3, 5, 4, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p[i], before[by_lightness[i]]) << i;
    Expect_same_look(before, p, map, 0, 255);
}

TEST_F(Palette_blocks, ReduceToTwoOfTwoUsedColoursOnlyMovesThemFirst) {
    T_Palette p = Distinct_palette();
    const T_Palette before = p;
    Color_usage usage{};
    usage[40] = 3;
    usage[200] = 5;
    Color_map map;
    // Two colours are in use and two are wanted, so nothing is merged. The result is the number of
    // colours left, and their counts move to the front with them.
    EXPECT_EQ(Reduce_colors(p, usage, 2, map, nullptr), 2);
    EXPECT_EQ(p[0], before[40]);
    EXPECT_EQ(p[1], before[200]);
    for (int i = 2; i < 256; ++i)
        EXPECT_EQ(p[i], (T_Components{0, 0, 0})) << i;
    EXPECT_EQ(map[40], 0);
    EXPECT_EQ(map[200], 1);
    EXPECT_EQ(usage[0], 3u);
    EXPECT_EQ(usage[1], 5u);
    EXPECT_EQ(usage[2], 0u);
}

TEST_F(Palette_blocks, ReduceMergesTheNearestPairIntoItsWeightedMean) {
    T_Palette p{};
    Color_usage usage{};
    // 10 and 11 are 6 apart, 11 and 12 are 6 apart with fewer pixels: that pair goes first; then 10
    // joins the mean of the other two.
    p[10] = {100, 0, 0};
    p[11] = {106, 0, 0};
    p[12] = {112, 0, 0};
    p[13] = {0, 0, 255};
    usage[10] = 10;
    usage[11] = 2;
    usage[12] = 1;
    usage[13] = 7;
    std::vector<int> progress;
    // The callback captures nothing, so it reaches the local vector through a static pointer,
    // which such a lambda may use.
    static std::vector<int> *heard;
    heard = &progress;
    Color_map map;
    EXPECT_EQ(Reduce_colors(p, usage, 2, map, [](int n) { heard->push_back(n); }), 2);
    // One call for each merge, with the number of colours then left: four become three, then two.
    EXPECT_EQ(progress, (std::vector<int>{3, 2}));
    // (106 * 2 + 112 * 1) / 3 = 108; then (100 * 10 + 108 * 3) / 13 = 101.
    EXPECT_EQ(p[0], (T_Components{101, 0, 0}));
    EXPECT_EQ(p[1], (T_Components{0, 0, 255}));
    EXPECT_EQ(p[2], (T_Components{0, 0, 0}));
    EXPECT_EQ(map[10], 0);
    EXPECT_EQ(map[11], 0);
    // Entry 12 was merged twice, first with 11 and then with 10, and its map must lead to the
    // final place. The 10 + 2 + 1 pixels add up there as well.
    EXPECT_EQ(map[12], 0);
    EXPECT_EQ(map[13], 1);
    EXPECT_EQ(usage[0], 13u);
    EXPECT_EQ(usage[1], 7u);
}

TEST_F(Palette_blocks, ReduceMeansStayRightBeyondThirtyTwoBits) {
    T_Palette p{};
    Color_usage usage{};
    p[0] = {255, 255, 255};
    p[1] = {253, 255, 255};
    p[2] = {0, 0, 0};
    usage[0] = 30'000'000; // 255 times this passes 32 bits
    usage[1] = 10'000'000;
    usage[2] = 1;
    Color_map map;
    EXPECT_EQ(Reduce_colors(p, usage, 2, map, nullptr), 2);
    // (255 * 30 + 253 * 10) / 40 = 254.5 in millions of pixels, cut to 254.
    EXPECT_EQ(p[0], (T_Components{254, 255, 255}));
    EXPECT_EQ(usage[0], 40'000'000u);
}

TEST_F(Palette_blocks, ZapGivesUnusedEntriesTheSelectionInTurn) {
    T_Palette p = Distinct_palette();
    const T_Palette before = p;
    Color_usage usage;
    usage.fill(1);
    usage[0] = usage[5] = usage[7] = 0;
    Zap_unused_colors(p, usage, before, 100, 102);
    EXPECT_EQ(p[0], before[100]);
    // The colour follows from the entry's own index, with used entries counted too: 5 % 3 = 2
    // gives 102 and 7 % 3 = 1 gives 101.
    EXPECT_EQ(p[5], before[102]);
    EXPECT_EQ(p[7], before[101]);
    EXPECT_EQ(p[6], before[6]);
}

TEST_F(Palette_blocks, SafetyColoursGoToTheLeastUsedEntries) {
    Color_usage usage;
    usage.fill(0);
    for (int i = 0; i < 6; ++i)
        usage[i] = 100 - i; // 0..5 used, 5 the least; the unused tie and go to the highest indexes
    EXPECT_EQ(Least_used_colors(usage), (std::array<byte, 4>{252, 253, 254, 255}));
    usage.fill(9);
    usage[3] = 1;
    usage[200] = 2;
    // Entries 3 and 200 have the lowest counts; the other two places are a tie at 9, won by the
    // highest indexes. The result is in ascending order.
    EXPECT_EQ(Least_used_colors(usage), (std::array<byte, 4>{3, 200, 254, 255}));

    T_Palette p;
    p.fill({0, 0, 128});
    p[0] = {250, 250, 250};
    p[3] = {10, 10, 10};
    p[200] = {240, 240, 240};
    const std::array<T_Components, 4> colors{{{0, 0, 0}, {80, 80, 80}, {160, 160, 160}, {255, 255, 255}}};
    // The four colours go to entries 3, 200, 254 and 255 in that order. The map sends pixels of an
    // overwritten entry to whatever is now nearest to their old colour.
    const Color_map map = Set_safety_colors(p, usage, colors);
    EXPECT_EQ(p[3], colors[0]);
    EXPECT_EQ(p[200], colors[1]);
    EXPECT_EQ(p[254], colors[2]);
    EXPECT_EQ(p[255], colors[3]);
    EXPECT_EQ(map[3], 3) << "(10, 10, 10) is nearest to the new black";
    EXPECT_EQ(map[200], 0) << "(240, 240, 240) is nearest to entry 0 now";
    EXPECT_EQ(map[1], 1);
}

TEST_F(Palette_blocks, UsageFollowsTheMap) {
    Color_usage usage{};
    usage[1] = 4;
    usage[2] = 6;
    Color_map map = Identity_map();
    // The two moves form a chain, so the counts must be moved from their old values: the 4 pixels
    // of entry 1 stop at 2 and do not travel on to 0.
    map[1] = 2;
    map[2] = 0;
    Remap_usage(usage, map);
    EXPECT_EQ(usage[0], 6u);
    EXPECT_EQ(usage[1], 0u);
    EXPECT_EQ(usage[2], 4u);
}

} // namespace
