// The 4-connected region of one colour around a seed, found on a plain byte plane and kept as a bitmap.
#pragma once
#include <bit>
#include <cstdint>
#include <memory>

#include "shell/types.h"

struct Fill_area {
    int left, top, right, bottom; // inclusive
};

struct Region_marks {
    Fill_area limits{};                 // the rectangle the bitmap covers
    Fill_area box{};                    // bounding box of the marked pixels (valid when count > 0)
    long long count = 0;                // marked pixels
    std::size_t peak_pending_bytes = 0; // the largest the stack of runs still to explore grew
    int words_per_row = 0;
    std::unique_ptr<std::uint64_t[]> bits;

    bool Marked(int x, int y) const {
        int dx = x - limits.left;
        return (bits[static_cast<long long>(y - limits.top) * words_per_row + (dx >> 6)] >> (dx & 63)) & 1;
    }

    // Calls run(x, count) for every run of marked pixels of row y (inside the box), left to right.
    template <typename Run> void For_each_run(int y, Run run) const {
        const std::uint64_t *row = bits.get() + static_cast<long long>(y - limits.top) * words_per_row;
        const int first = (box.left - limits.left) >> 6, last = (box.right - limits.left) >> 6;
        int open = -1; // where the run still open at the end of the last word began
        for (int w = first; w <= last; ++w) {
            const std::uint64_t b = row[w];
            int pos = 0;
            while (pos < 64) {
                if (open < 0) {
                    const std::uint64_t marked = b >> pos;
                    if (!marked) break;
                    pos += std::countr_zero(marked);
                    open = w * 64 + pos;
                }
                const std::uint64_t unmarked = ~b >> pos;
                if (!unmarked) break; // the run goes on in the next word
                pos += std::countr_zero(unmarked);
                run(limits.left + open, w * 64 + pos - open);
                open = -1;
            }
        }
        // Bits past the limits are never marked, so only a run reaching the last word's end is left.
        if (open >= 0) run(limits.left + open, (last + 1) * 64 - open);
    }
};

enum Mark_result { MARK_DONE = 0, MARK_OUTSIDE = 1, MARK_NO_MEMORY = 2 };

// Marks every pixel inside `limits` that has the seed's colour and is 4-connected to the seed within the
// limits. Work and memory grow with the region (plus one bit per pixel of the limits), never with passes.
Mark_result Mark_fill_region(const byte *pixels, int stride, const Fill_area &limits, int x0, int y0,
                             Region_marks &marks);
