/*
 * Checks the brush block transforms and the resampler on small letter blocks, where a letter
 * stands for a pixel and its final place can be read off. Mirrors, half turn and quarter turns
 * share one call form, so a single helper can flatten rows into a block, apply a transform and
 * split the result into rows again. One test compares single transforms with expected pictures,
 * another runs chains that must cancel out. The resampler has its own table, as it also takes a
 * target size and two mirror flags.
 */
#include "brush/block_transforms.h"

#include <functional>

#include <gtest/gtest.h>

#include "brush_fixture.h"

namespace {

using brush_test::Block_of;
using brush_test::Block_rows;
using brush_test::Rows;

// Every transform as "block in, block out" with the output's width.
using Transform = std::function<std::vector<byte>(std::vector<byte>, word w, word h, word &out_w)>;

// The block comes in by value, so the in-place mirror works on a private copy and the caller's
// data stays as it was.
const Transform mirror_x = [](std::vector<byte> b, word w, word h, word &ow) {
    Mirror_block_horizontally(b.data(), w, h);
    ow = w;
    return b;
};
const Transform mirror_y = [](std::vector<byte> b, word w, word h, word &ow) {
    Mirror_block_vertically(b.data(), w, h);
    ow = w;
    return b;
};
const Transform half_turn = [](std::vector<byte> b, word w, word h, word &ow) {
    Half_turn_block(b.data(), w, h);
    ow = w;
    return b;
};
// Rows become columns, so the output width is h: a 3x2 block comes out 2 wide and 3 high. The turn
// reads one buffer and writes a second one of the same size.
const Transform turn_left = [](std::vector<byte> b, word w, word h, word &ow) {
    std::vector<byte> out(b.size(), 0);
    Quarter_turn_left(b.data(), out.data(), w, h);
    ow = h;
    return out;
};
const Transform turn_right = [](std::vector<byte> b, word w, word h, word &ow) {
    std::vector<byte> out(b.size(), 0);
    Quarter_turn_right(b.data(), out.data(), w, h);
    ow = h;
    return out;
};

// Needs at least one row, and rows of equal length, because the width is taken from the first. The
// transform sets out_w, which tells Block_rows where to cut the flat result.
Rows run(const Transform &t, const Rows &in) {
    word out_w = 0;
    auto out = t(Block_of(in), word(in[0].size()), word(in.size()), out_w);
    return Block_rows(out, out_w);
}

struct Transform_case {
    const char *name;
    const Transform *transform;
    Rows in, out;
};

TEST(Block_transforms, MoveEveryPixelWhereExpected) {
    const Transform_case cases[] = {
        {"mirror x", &mirror_x, {"abc", "def"}, {"cba", "fed"}},
        {"mirror x of a column", &mirror_x, {"a", "b"}, {"a", "b"}},
        {"mirror y", &mirror_y, {"abc", "def", "ghi"}, {"ghi", "def", "abc"}},
        {"mirror y of even height", &mirror_y, {"ab", "cd", "ef", "gh"}, {"gh", "ef", "cd", "ab"}},
        {"half turn 3x3", &half_turn, {"abc", "def", "ghi"}, {"ihg", "fed", "cba"}},
        {"half turn 3x2", &half_turn, {"abc", "def"}, {"fed", "cba"}},
        {"left turn of a row", &turn_left, {"123"}, {"3", "2", "1"}},
        {"right turn of a row", &turn_right, {"123"}, {"1", "2", "3"}},
        {"left turn 3x2", &turn_left, {"abc", "def"}, {"cf", "be", "ad"}},
        {"right turn 3x2", &turn_right, {"abc", "def"}, {"da", "eb", "fc"}},
        {"left turn 1x1", &turn_left, {"a"}, {"a"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(*c.transform, c.in), c.out);
    }
}

TEST(Block_transforms, ComposeBackToTheIdentity) {
    const Rows blocks[] = {
        {"abc", "def"}, {"abcd", "efgh", "ijkl"}, {"a", "b", "c", "d", "e"}, {"abcde"}, {"a"}};
    struct Chain {
        const char *name;
        std::vector<const Transform *> steps;
    };
    const Chain identities[] = {
        {"mirror x twice", {&mirror_x, &mirror_x}},
        {"mirror y twice", {&mirror_y, &mirror_y}},
        {"half turn twice", {&half_turn, &half_turn}},
        {"half turn then both mirrors", {&half_turn, &mirror_x, &mirror_y}},
        {"left then right", {&turn_left, &turn_right}},
        {"four left turns", {&turn_left, &turn_left, &turn_left, &turn_left}},
        {"two right turns then a half turn", {&turn_right, &turn_right, &half_turn}},
    };
    for (const auto &block : blocks)
        for (const auto &chain : identities) {
            SCOPED_TRACE(std::string(chain.name) + " on " + block[0]);
            Rows rows = block;
            // The rows of one step feed the next, so width and height are measured afresh after a
            // turn: abc/def turned left is cf/be/ad, 2 wide and 3 high, and the right turn has to
            // start from that shape.
            for (const Transform *step : chain.steps)
                rows = run(*step, rows);
            EXPECT_EQ(rows, block);
        }
}

struct Resample_case {
    Rows in;
    word width, height;
    bool mirror_x, mirror_y;
    Rows out;
};

TEST(Resample_block, SamplesTheNearestSourcePixelInSixteenSixteenSteps) {
    // The step is source size over target size, and mirroring starts just below the far end.
    // Halving abcd steps by 2: forwards 0 and 2 give ac, backwards 3.99 and 1.99 give db. Growing
    // ab to 3 steps by 2/3, so 0, 0.67 and 1.33 give aab.
    const Resample_case cases[] = {
        {{"ab"}, 4, 1, false, false, {"aabb"}},
        {{"ab"}, 4, 1, true, false, {"bbaa"}},
        {{"abcd"}, 2, 1, false, false, {"ac"}},
        {{"abcd"}, 2, 1, true, false, {"db"}},
        // 3/2 steps: positions 0 and 1.5 forwards, 2.99 and 1.49 backwards.
        {{"abc"}, 2, 1, false, false, {"ab"}},
        {{"abc"}, 2, 1, true, false, {"cb"}},
        {{"a", "b", "c"}, 1, 3, false, true, {"c", "b", "a"}},
        {{"ab", "cd"}, 3, 3, false, false, {"aab", "aab", "ccd"}},
        {{"ab", "cd"}, 3, 3, true, true, {"ddc", "ddc", "bba"}},
        {{"abc", "def"}, 3, 2, true, true, {"fed", "cba"}},
        {{"abc", "def"}, 1, 1, false, false, {"a"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in[0] + " to " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.mirror_x ? " mx" : "") + (c.mirror_y ? " my" : ""));
        const auto source = Block_of(c.in);
        std::vector<byte> out(std::size_t(c.width) * c.height, 0);
        Resample_block(source.data(), word(c.in[0].size()), word(c.in.size()), out.data(), c.width, c.height,
                       c.mirror_x, c.mirror_y);
        EXPECT_EQ(Block_rows(out, c.width), c.out);
    }
}

} // namespace
