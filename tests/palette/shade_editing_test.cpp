/*
 * Runs the shade list editors on short lists padded with blanks and compares the leading entries
 * and the returned selection with hand-worked results. Selections are pairs of first and last
 * index, both included, and the editors change the list in place. Insertions and moves run from
 * tables through one loop. What happens at index 511, the end of the list, is checked separately
 * because a short head cannot show it.
 */
#include "palette/shade_editing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr word B = SHADE_BLANK, D = SHADE_DISABLED;

// The rest is filled with B, so an expected head longer than the given entries reads blanks at its
// end.
Shade_entries List(std::initializer_list<word> head) {
    Shade_entries list;
    list.fill(B);
    int i = 0;
    for (word e : head)
        list[i++] = e;
    return list;
}

std::vector<word> Head(const Shade_entries &list, int n) {
    return {list.begin(), list.begin() + n};
}

TEST(Shade_editing, InsertBlanksTheOldPlacesAndMovesTheRestOn) {
    struct Insert_case {
        const char *name;
        Shade_entries list;
        Shade_selection at;
        bool replace;
        int low, high;
        std::vector<word> head;
        Shade_selection after;
    };
    // The returned selection is the single place after the inserted colours: 7 to 8 inserted at
    // index 1 gives 1 + 2 = 3. A range gives way even with replace false, so 9 takes the places of
    // 2 and 3 and the 4 moves down to index 2.
    const Insert_case cases[] = {
        {"into an empty list", List({}), {0, 0}, false, 4, 6, {4, 5, 6, B}, {3, 3}},
        {"a colour already there blanks its old place",
         List({1, 5, 2}),
         {3, 3},
         false,
         5,
         5,
         {1, B, 2, 5, B},
         {4, 4}},
        {"keeping the disabled bit of the old place",
         List({D | 5, 2}),
         {2, 2},
         false,
         5,
         5,
         {D | B, 2, 5},
         {3, 3}},
        {"before the selected entry", List({1, 2, 3}), {1, 1}, false, 7, 8, {1, 7, 8, 2, 3}, {3, 3}},
        {"a selected range is replaced", List({1, 2, 3, 4}), {1, 2}, false, 9, 9, {1, 9, 4, B}, {2, 2}},
        {"right click replaces as many as inserted",
         List({1, 2, 3, 4}),
         {1, 1},
         true,
         8,
         9,
         {1, 8, 9, 4},
         {3, 3}},
    };
    for (const Insert_case &c : cases) {
        SCOPED_TRACE(c.name);
        Shade_entries list = c.list;
        Shade_selection after = Insert_shade_colors(list, c.at, c.replace, c.low, c.high);
        EXPECT_EQ(Head(list, static_cast<int>(c.head.size())), c.head);
        EXPECT_EQ(after.first, c.after.first);
        EXPECT_EQ(after.last, c.after.last);
    }
}

TEST(Shade_editing, InsertAtTheEndLosesWhatIsPushedPast511) {
    Shade_entries list = List({});
    list[510] = 40;
    list[511] = 41;
    // The old 40 and 41 are pushed out, and the colour 3 finds no room. The place after the
    // insertion would be 513, so the selection is held at 511.
    Shade_selection after = Insert_shade_colors(list, {510, 510}, false, 1, 3);
    EXPECT_EQ(list[510], 1);
    EXPECT_EQ(list[511], 2);
    EXPECT_EQ(after.first, 511);
}

TEST(Shade_editing, DeleteBlankReverseAndDisable) {
    Shade_entries list = List({1, 2, 3, 4, 5});
    EXPECT_EQ(Delete_shade_entries(list, {1, 2}).first, 1);
    EXPECT_EQ(Head(list, 5), (std::vector<word>{1, 4, 5, B, B}));
    EXPECT_EQ(list[511], B);

    list = List({1, 2, 3, 4, 5});
    Blank_shade_entries(list, {1, 2});
    EXPECT_EQ(Head(list, 5), (std::vector<word>{1, B, B, 4, 5}));

    list = List({1, 2, 3, 4, 5});
    // The blanks land at indexes 1 and 4, so the entries 4 and 5 move up two places and the
    // selection grows to take in both blanks.
    Shade_selection grown = Surround_with_blanks(list, {1, 2});
    EXPECT_EQ(Head(list, 7), (std::vector<word>{1, B, 2, 3, B, 4, 5}));
    EXPECT_EQ(grown.first, 1);
    EXPECT_EQ(grown.last, 4);

    list = List({1, 2, 3, 4, 5});
    Reverse_shade_entries(list, {1, 3});
    EXPECT_EQ(Head(list, 5), (std::vector<word>{1, 4, 3, 2, 5}));

    // This goes on with the reversed list, hence D | 4 at index 1. Clearing the bit on the 3,
    // which lacks it, changes nothing.
    Set_shade_disabled(list, {0, 1}, true);
    EXPECT_EQ(Head(list, 3), (std::vector<word>{D | 1, D | 4, 3}));
    Set_shade_disabled(list, {1, 2}, false);
    EXPECT_EQ(Head(list, 3), (std::vector<word>{D | 1, 4, 3}));
}

TEST(Shade_editing, MoveRotatesOverlapsAndExchangesApartBlocks) {
    struct Move_case {
        const char *name;
        Shade_selection at;
        int target;
        std::vector<word> head;
        Shade_selection after;
    };
    // An overlapping move rotates the span that covers the old and new places: {0, 2} moved to 1
    // spans 0 to 3, and the displaced 4 comes round to index 0.
    const Move_case cases[] = {
        {"apart: the two blocks change places", {0, 1}, 4, {5, 6, 3, 4, 1, 2, 7}, {4, 5}},
        {"overlapping forward", {0, 2}, 1, {4, 1, 2, 3, 5, 6, 7}, {1, 3}},
        {"overlapping backward", {2, 4}, 1, {1, 3, 4, 5, 2, 6, 7}, {1, 3}},
    };
    for (const Move_case &c : cases) {
        SCOPED_TRACE(c.name);
        Shade_entries list = List({1, 2, 3, 4, 5, 6, 7});
        Shade_selection after = Move_shade_entries(list, c.at, c.target);
        EXPECT_EQ(Head(list, 7), c.head);
        EXPECT_EQ(after.first, c.after.first);
        EXPECT_EQ(after.last, c.after.last);
    }
    Shade_entries list = List({1, 2, 3});
    Shade_selection clipped = Move_shade_entries(list, {0, 2}, 510);
    EXPECT_EQ(clipped.first, 510);
    EXPECT_EQ(clipped.last, 511) << "the block is cut at the end of the list";
    EXPECT_EQ(list[510], 1);
    EXPECT_EQ(list[511], 2);
}

} // namespace
