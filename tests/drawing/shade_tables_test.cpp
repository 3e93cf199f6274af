/*
 * Feeds hand-written shade lists to Compute_shade_tables and compares all 256 entries of the left
 * and right tables. A case names just the colours that move; the others are expected to map to
 * themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "palette/shade_lists.h"
#include "palette/shade_tables.h"

namespace {

std::array<word, 512> List(std::initializer_list<word> entries) {
    std::array<word, 512> list;
    // 256 fits no colour byte and ends a series, so unused slots hold no shades.
    list.fill(256);
    int i = 0;
    for (word e : entries)
        list[i++] = e;
    return list;
}

struct Shade_case {
    const char *name;
    std::array<word, 512> list;
    int step, mode;
    std::map<int, int> left, right; // colours not listed map to themselves
};

// In the loop case a step of 4 over 3 colours acts as 4 % 3 = 1. Setting 0x8000 on 11 cuts the
// series, leaving 10 alone and mapped to itself. Colour 6 belongs to two series and follows the
// later one, 6 to 9.
TEST(Compute_shade_tables, MapsEachSeriesByStepAndMode) {
    const Shade_case cases[] = {
        {"normal", List({10, 11, 12}), 1, 0, {{10, 11}, {11, 12}, {12, 12}}, {{12, 11}, {11, 10}, {10, 10}}},
        {"loop longer than series",
         List({10, 11, 12}),
         4,
         1,
         {{10, 11}, {11, 12}, {12, 10}},
         {{10, 12}, {11, 10}, {12, 11}}},
        {"no saturation",
         List({10, 11, 12}),
         1,
         2,
         {{10, 11}, {11, 12}, {12, 12}},
         {{12, 11}, {11, 10}, {10, 10}}},
        {"no saturation big step", List({10, 11, 12}), 2, 2, {{10, 12}}, {{12, 10}}},
        {"disabled entry splits",
         List({10, 0x8000 | 11, 12, 13}),
         1,
         0,
         {{10, 10}, {12, 13}, {13, 13}},
         {{10, 10}, {12, 12}, {13, 12}}},
        {"last series wins",
         List({5, 6, 256, 6, 9}),
         1,
         0,
         {{5, 6}, {6, 9}, {9, 9}},
         {{5, 5}, {6, 6}, {9, 6}}},
        {"series to the end of the list",
         [] {
             auto l = List({});
             // No 256 follows the last entry, so the array's end must close the series.
             l[510] = 1;
             l[511] = 2;
             return l;
         }(),
         1,
         1,
         {{1, 2}, {2, 1}},
         {{1, 2}, {2, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from zeros shows that the call writes the identity entries too.
        std::array<byte, 256> left{}, right{};
        Compute_shade_tables(c.list, c.step, c.mode, left.data(), right.data());
        for (int i = 0; i < 256; ++i) {
            auto l = c.left.find(i);
            auto r = c.right.find(i);
            EXPECT_EQ(left[i], l == c.left.end() ? i : l->second) << "left " << i;
            EXPECT_EQ(right[i], r == c.right.end() ? i : r->second) << "right " << i;
        }
    }
}

} // namespace
