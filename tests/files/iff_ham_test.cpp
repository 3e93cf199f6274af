// The HAM palette's two forms, the list of the first pixels' cells and the table of every cell taken after
// them, give the same palette and the same matches; the files themselves are checked against ilbmtoppm in
// iff_test.cpp.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "files/formats/iff_ham.h"
#include "shell/alloc.h"

namespace {

struct Fitted {
    T_Palette palette{};
    std::vector<byte> matches;
};

// Counts the colours through a palette that lists that many pixels before it takes the table, fits it,
// then matches every colour twice (the second time from what the first stored) and one colour that was
// never counted.
Fitted fit(const std::vector<T_Components> &colours, std::size_t listed, int first_free) {
    Ham_palette ham(listed);
    EXPECT_TRUE(ham.Allocate_tables());
    for (const T_Components &c : colours)
        ham.Count(c);
    Fitted out;
    for (int i = 0; i < first_free; ++i)
        out.palette[i] = {static_cast<byte>(i * 16), static_cast<byte>(255 - i * 16),
                          static_cast<byte>(i * 4)};
    EXPECT_TRUE(ham.Fit(out.palette, first_free));
    for (int pass = 0; pass < 2; ++pass)
        for (const T_Components &c : colours)
            out.matches.push_back(ham.Match(out.palette, c));
    out.matches.push_back(ham.Match(out.palette, {1, 254, 127}));
    return out;
}

} // namespace

TEST(Ham_palette, ListAndTableGiveTheSamePaletteAndMatches) {
    std::mt19937 random(6);
    auto any = [&] { return static_cast<byte>(random()); };
    struct Case {
        const char *what;
        std::size_t count;
        int levels; // distinct values per component
        int first_free;
    } cases[] = {
        {"no pixel", 0, 1, 16},
        {"one colour", 50, 1, 16},
        {"fewer colours than free entries", 1000, 4, 16},
        {"many colours, HAM6", 5000, 256, 16},
        {"many colours, HAM8", 5000, 256, 64},
        {"cells shared by neighbouring colours", 3000, 100, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<T_Components> colours;
        for (std::size_t i = 0; i < c.count; ++i) {
            auto level = [&] { return static_cast<byte>(any() % c.levels * (256 / c.levels)); };
            colours.push_back({level(), level(), level()});
        }
        const Fitted table = fit(colours, 0, c.first_free);
        for (std::size_t listed : {colours.size(), colours.size() / 2}) {
            SCOPED_TRACE(listed);
            const Fitted got = fit(colours, listed, c.first_free);
            EXPECT_EQ(got.palette, table.palette);
            EXPECT_EQ(got.matches, table.matches);
        }
    }
}

TEST(Ham_palette, NoMemoryIsReportedAndLeavesThePaletteAlone) {
    // No list; then a list but no table when the pixels outnumber it.
    for (long successes : {0L, 1L}) {
        SCOPED_TRACE(successes);
        Allocation_failure_scope failing(successes);
        Ham_palette ham(10);
        if (!ham.Allocate_tables()) {
            EXPECT_EQ(successes, 0);
            continue;
        }
        for (int i = 0; i < 20; ++i)
            ham.Count({static_cast<byte>(i * 12), 0, 0});
        T_Palette palette{};
        EXPECT_FALSE(ham.Fit(palette, 16));
        EXPECT_EQ(palette, T_Palette{});
    }
}
