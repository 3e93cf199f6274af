/*
 * Checks the search for the palette entry nearest to a colour, both over a palette passed in and
 * over the current one. The table cases give a few entries and expect one index, which
 * Best_color_in and Best_color must both return. The later tests change the global palette and
 * exclusions between calls and compare Best_color with the full search, so an answer remembered
 * from before a change would be noticed. The fixture saves and restores those two globals around
 * every test.
 */
#include "palette/colors.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "picture/pages.h"
#include "support/case_names.h"

namespace {

using harness::PrintTo;

// Places one colour at one index, so a case lists only the entries that matter to it.
struct Entry {
    int index;
    T_Components rgb;
};

// Every entry not listed is black, far from every target below.
struct Match_case {
    const char *name;
    std::vector<Entry> entries;
    std::vector<int> excluded;
    T_Components target;
    int expected;
};

// Distances from (100, 100, 100) for a step of 10 on one component: red 241, blue 260, green 400.
const Match_case match_cases[] = {
    {"exact_match_wins_at_once", {{7, {100, 100, 100}}, {9, {100, 100, 100}}}, {}, {100, 100, 100}, 7},
    {"red_step_nearer_than_blue_step", {{3, {100, 100, 110}}, {4, {110, 100, 100}}}, {}, {100, 100, 100}, 4},
    {"blue_step_nearer_than_green_step",
     {{3, {100, 110, 100}}, {4, {100, 100, 110}}},
     {},
     {100, 100, 100},
     4},
    {"tie_goes_to_the_lower_index", {{40, {90, 100, 100}}, {30, {90, 100, 100}}}, {}, {100, 100, 100}, 30},
    {"excluded_exact_match_is_skipped",
     {{5, {100, 100, 100}}, {6, {100, 100, 110}}},
     {5},
     {100, 100, 100},
     6},
    {"black_target_finds_an_unlisted_entry", {{0, {50, 50, 50}}}, {}, {0, 0, 0}, 1},
};

// Also serves the TEST_F tests below, which have no parameter, so GetParam must stay out of SetUp
// and TearDown.
struct Best_color_match : testing::TestWithParam<Match_case> {
    void SetUp() override {
        saved_palette = Current_palette;
        saved_excluded = Excluded_colors;
    }
    void TearDown() override {
        Current_palette = saved_palette;
        Excluded_colors = saved_excluded;
    }
    T_Palette saved_palette{};
    std::array<byte, 256> saved_excluded{};
};

TEST_P(Best_color_match, FindsTheNearestEntryThatIsNotExcluded) {
    const Match_case &c = GetParam();
    // Zeroed, which makes the unlisted entries black: in the last case entry 0 is grey, so the
    // first black one is 1.
    T_Palette palette{};
    for (const Entry &e : c.entries)
        palette[e.index] = e.rgb;
    std::array<byte, 256> excluded{};
    for (int i : c.excluded)
        excluded[i] = 1;

    EXPECT_EQ(Best_color_in(palette, excluded.data(), c.target.R, c.target.G, c.target.B), c.expected);
    Current_palette = palette;
    Excluded_colors = excluded;
    EXPECT_EQ(Best_color(c.target.R, c.target.G, c.target.B), c.expected) << "against the current palette";
}

INSTANTIATE_TEST_SUITE_P(Cases, Best_color_match, testing::ValuesIn(match_cases), harness::Case_name());

TEST_F(Best_color_match, EveryColourExcludedGivesZeroAndTheUnrestrictedMatchIgnoresTheList) {
    Current_palette = {};
    Current_palette[200] = {10, 20, 30};
    Excluded_colors.fill(1);
    // 0 is also what a real match on entry 0 gives, so the result alone does not tell that
    // everything was excluded. Here entry 0 is excluded too.
    EXPECT_EQ(Best_color(10, 20, 30), 0);
    EXPECT_EQ(Best_color_any(10, 20, 30), 200);
    // A null exclusion list means that no entry is excluded.
    EXPECT_EQ(Best_color_in(Current_palette, nullptr, 10, 20, 30), 200);
}

// The effects ask the same colours again and again, and between two strokes the palette or the
// exclusions may change: every answer must be the full search's over the palette as it is now.
TEST_F(Best_color_match, RepeatedMatchesFollowEveryChangeOfThePaletteAndTheExclusions) {
    for (int i = 0; i < 256; ++i)
        Current_palette[i] = {byte(i), byte(i * 3), byte(255 - i)};
    Excluded_colors.fill(0);
    // More colours than the answers kept, so that some share a place.
    auto all_agree = [] {
        // Steps of 15 from 0 to 255 give 18 values for each component, 18 * 18 * 18 = 5832 colours
        // in all.
        for (int r = 0; r < 256; r += 15)
            for (int g = 0; g < 256; g += 15)
                for (int b = 0; b < 256; b += 15) {
                    const byte found = Best_color(byte(r), byte(g), byte(b));
                    const byte full =
                        Best_color_in(Current_palette, Excluded_colors.data(), byte(r), byte(g), byte(b));
                    if (found != full)
                        return testing::AssertionFailure()
                               << "(" << r << ", " << g << ", " << b << "): " << int(found)
                               << ", the full search " << int(full);
                }
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(all_agree());
    // The same colours in the same order, so this pass can be answered from what the first one
    // left behind.
    EXPECT_TRUE(all_agree()) << "asked a second time";

    // 45, 120 and 210 are multiples of 15, so both passes have already asked for this very colour,
    // while entry 200 was still (200, 88, 55). An old answer must not survive the change.
    Current_palette[200] = {45, 120, 210};
    EXPECT_EQ(Best_color(45, 120, 210), 200) << "a new palette entry";
    // This time only the exclusions change and the palette stays as it is.
    Excluded_colors[200] = 1;
    EXPECT_NE(Best_color(45, 120, 210), 200) << "the entry excluded";
    EXPECT_TRUE(all_agree());
    Excluded_colors.fill(1);
    EXPECT_EQ(Best_color(45, 120, 210), 0) << "every entry excluded";
}

} // namespace
