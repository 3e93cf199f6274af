// The 4-connected region of one colour around a seed, found on a plain byte plane and kept as a bitmap.
#pragma once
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
};

enum Mark_result { MARK_DONE = 0, MARK_OUTSIDE = 1, MARK_NO_MEMORY = 2 };

// Marks every pixel inside `limits` that has the seed's colour and is 4-connected to the seed within the
// limits. Work and memory grow with the region (plus one bit per pixel of the limits), never with passes.
Mark_result Mark_fill_region(const byte *pixels, int stride, const Fill_area &limits, int x0, int y0,
                             Region_marks &marks);
