/*
 * Checks the marking of the four-connected region of one colour around a seed, inside a limiting
 * rectangle. Hand-drawn maps cover the awkward shapes: text is parsed into a plane, the region is
 * marked, and the marks are rendered back to text for comparison. Random planes are then compared
 * with a plain breadth-first search that serves as the reference. The remaining tests cover the
 * two ways the call can decline: a seed outside the limits and a failed allocation.
 */
#include "drawing/region_marks.h"

#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <string>
#include <vector>

#include "shell/alloc.h"

namespace {

// A map is rows of digits (the colours); the expected result uses '#' for marked pixels.
struct Plane {
    // Pixels are stored row by row without padding, so (x, y) is at y * width + x and the width
    // doubles as the stride.
    int width = 0, height = 0;
    std::vector<byte> pixels;
};

// The width comes from the first row, so there must be at least one row and all rows must have the
// same length; otherwise later pixels would shift.
Plane Parse(const std::vector<std::string> &rows) {
    Plane p{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
    for (const auto &r : rows)
        for (char c : r)
            p.pixels.push_back(static_cast<byte>(c - '0'));
    return p;
}

// Queries marks just inside their own limits and leaves the rest as '.', so the picture keeps the
// size of the plane even when the limits are smaller.
std::vector<std::string> Render(const Plane &p, const Region_marks &m) {
    std::vector<std::string> out(p.height, std::string(p.width, '.'));
    for (int y = m.limits.top; y <= m.limits.bottom; ++y)
        for (int x = m.limits.left; x <= m.limits.right; ++x)
            if (m.Marked(x, y)) out[y][x] = '#';
    return out;
}

// The seed is (x0, y0), column first, while the map is indexed row first.
struct Mark_case {
    const char *name;
    std::vector<std::string> map;
    Fill_area limits; // right/bottom -1: the whole plane
    int x0, y0;
    std::vector<std::string> expected;
};

// In the first two cases the seed's pixels touch others of their colour across corners. Seed (0,
// 1) therefore marks the triangle below the diagonal and not the one above it. In the u-shape the
// right arm is reached through row 3, so the marking has to climb back up to row 0.
TEST(Mark_fill_region, MarksTheFourConnectedRegionInsideTheLimits) {
    const Mark_case cases[] = {
        {"diagonal line joins nothing diagonally",
         {"1000", "0100", "0010", "0001"},
         {0, 0, -1, -1},
         1,
         1,
         {"....", ".#..", "....", "...."}},
        {"background around a diagonal is one region",
         {"1000", "0100", "0010", "0001"},
         {0, 0, -1, -1},
         0,
         1,
         {"....", "#...", "##..", "###."}},
        {"limits stop the region",
         {"00000", "00000", "00000", "00000"},
         {1, 1, 3, 2},
         2,
         2,
         {".....", ".###.", ".###.", "....."}},
        {"serpentine reached through every turn",
         {"0000000", "1111110", "0000000", "0111111", "0000000"},
         {0, 0, -1, -1},
         0,
         4,
         {"#######", "......#", "#######", "#......", "#######"}},
        {"spiral inwards",
         {"0000000", "1111110", "0000010", "0111010", "0100010", "0111110", "0000000"},
         {0, 0, -1, -1},
         3,
         4,
         {"#######", "......#", "#####.#", "#...#.#", "#.###.#", "#.....#", "#######"}},
        {"holes and a closed pocket",
         {"22222", "21212", "22222", "21112", "21312"},
         {0, 0, -1, -1},
         0,
         0,
         {"#####", "#.#.#", "#####", "#...#", "#...#"}},
        {"u-shape that only meets far below the seed",
         {"010", "010", "010", "000"},
         {0, 0, -1, -1},
         0,
         0,
         {"#.#", "#.#", "#.#", "###"}},
        {"single pixel plane", {"5"}, {0, 0, -1, -1}, 0, 0, {"#"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Plane p = Parse(c.map);
        Fill_area lim = c.limits;
        // A negative right edge stands for the full plane, whose size is not known until the map
        // is parsed. Limits are inclusive, hence the - 1.
        if (lim.right < 0) lim = {0, 0, p.width - 1, p.height - 1};
        Region_marks marks;
        ASSERT_EQ(Mark_fill_region(p.pixels.data(), p.width, lim, c.x0, c.y0, marks), MARK_DONE);
        EXPECT_EQ(Render(p, marks), c.expected);
        long long n = 0;
        // Count and bounding box are derived from the expected picture, so a case needs no
        // separate numbers. The extremes start beyond any coordinate, and the first marked pixel
        // replaces all four.
        int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (c.expected[y][x] == '#') {
                    ++n;
                    l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
                }
        EXPECT_EQ(marks.count, n);
        EXPECT_EQ(marks.box.left, l);
        EXPECT_EQ(marks.box.top, t);
        EXPECT_EQ(marks.box.right, r);
        EXPECT_EQ(marks.box.bottom, b);
    }
}

// The seed (0, 0) lies inside the plane but left of the limits, which start at column 1. The call
// reports this with its own result and leaves the count at 0.
TEST(Mark_fill_region, SeedOutsideTheLimitsMarksNothing) {
    Plane p = Parse({"000", "000"});
    Region_marks marks;
    EXPECT_EQ(Mark_fill_region(p.pixels.data(), 3, {1, 0, 2, 1}, 0, 0, marks), MARK_OUTSIDE);
    EXPECT_EQ(marks.count, 0);
}

TEST(Mark_fill_region, AgreesWithABreadthFirstSearchOnRandomPlanes) {
    // The fixed seed gives the same 200 planes on every run, so a failure can be repeated from the
    // round number in its message.
    std::mt19937 rng(1234);
    for (int round = 0; round < 200; ++round) {
        // Wide enough for runs across several bitmap words; every other plane has sparse walls and so
        // long runs, which the scans cross eight pixels at a time.
        int w = 1 + rng() % 230, h = 1 + rng() % 40;
        int colours = 2 + rng() % 2;
        const bool sparse = round % 2 == 1;
        Plane p{w, h, std::vector<byte>(w * h)};
        // Sparse planes have a wall at about one pixel in 23; the others draw from two or three
        // colours, which breaks regions into short runs.
        for (auto &px : p.pixels)
            px = static_cast<byte>(sparse ? rng() % 23 == 0 : rng() % colours);
        Fill_area lim{static_cast<int>(rng() % w), static_cast<int>(rng() % h), 0, 0};
        // The remainder is at most w - left - 1, so the right edge stays inside the plane and is
        // not left of the left edge. The seed is then drawn inside these limits, which is why the
        // result must be MARK_DONE.
        lim.right = lim.left + static_cast<int>(rng() % (w - lim.left));
        lim.bottom = lim.top + static_cast<int>(rng() % (h - lim.top));
        int x0 = lim.left + rng() % (lim.right - lim.left + 1),
            y0 = lim.top + rng() % (lim.bottom - lim.top + 1);

        std::vector<char> want(w * h, 0);
        std::queue<std::pair<int, int>> q;
        byte seed = p.pixels[y0 * w + x0];
        // Pixels are flagged when they are queued, not when they are taken out, so none enters the
        // queue twice.
        want[y0 * w + x0] = 1;
        q.emplace(x0, y0);
        while (!q.empty()) {
            auto [x, y] = q.front();
            q.pop();
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto &dd : d) {
                int nx = x + dd[0], ny = y + dd[1];
                // This test must come before the array reads below, because a neighbour may lie
                // outside the plane.
                if (nx < lim.left || nx > lim.right || ny < lim.top || ny > lim.bottom) continue;
                if (want[ny * w + nx] || p.pixels[ny * w + nx] != seed) continue;
                want[ny * w + nx] = 1;
                q.emplace(nx, ny);
            }
        }
        Region_marks marks;
        ASSERT_EQ(Mark_fill_region(p.pixels.data(), w, lim, x0, y0, marks), MARK_DONE);
        // The limits bound the comparison; the reference search does not leave them either.
        for (int y = lim.top; y <= lim.bottom; ++y)
            for (int x = lim.left; x <= lim.right; ++x)
                ASSERT_EQ(marks.Marked(x, y), want[y * w + x] != 0)
                    << "round " << round << " at " << x << "," << y;
    }
}

TEST(Mark_fill_region, ReportsShortMemory) {
    Plane p = Parse({"000", "000"});
    for (long successes : {0L, 1L}) {
        SCOPED_TRACE(successes);
        // Created after the plane is parsed, so the plane's own memory does not use up the
        // permitted allocations.
        Allocation_failure_scope fail(successes); // 0: the bitmap fails, 1: the run stack fails
        Region_marks marks;
        EXPECT_EQ(Mark_fill_region(p.pixels.data(), 3, {0, 0, 2, 1}, 1, 1, marks), MARK_NO_MEMORY);
        // The count must stay 0 on both paths, including the one where the bitmap had already been
        // obtained.
        EXPECT_EQ(marks.count, 0);
    }
}

} // namespace
