// Painting a row at a time when no effect is on: the pixels Put_pixel_with_effects would write one by
// one, written straight into the current layer, the composite and both views.
#pragma once
#include "drawing/pixel_effects.h"
#include "shell/types.h"

// No sieve, stencil, mask or colour effect: every painted pixel takes the colour it is given, so the
// spans below draw exactly what Put_pixel_with_effects would.
bool Plain_painting();

// Paints [x, x + width) of row y in one colour, or (Put_row) in the colours given; the span lies inside
// the picture. The caller refreshes the screen areas afterwards, as after Put_pixel_with_effects.
void Put_span(word x, word y, word width, byte colour);
void Put_row(word x, word y, word width, const byte *colours);

// Calls run(first, count) for every longest run of [0, n) where covered(i) holds, in order.
template <typename Covered, typename Run> void For_each_covered_run(int n, Covered covered, Run run) {
    for (int i = 0; i < n;) {
        if (!covered(i)) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < n && covered(end))
            ++end;
        run(i, end - i);
        i = end;
    }
}

// Paints [x, x + n) of row y (inside the limits) in one colour: as one span when `plain`, otherwise one
// pixel at a time through the effects.
inline void Paint_run(int x, int y, int n, byte colour, bool plain) {
    if (plain) {
        Put_span(static_cast<word>(x), static_cast<word>(y), static_cast<word>(n), colour);
        return;
    }
    for (int i = x; i < x + n; ++i)
        Put_pixel_with_effects(static_cast<word>(i), static_cast<word>(y), colour);
}

// Paints the pixels of [left, right] of row y (inside the limits) where covered(x) holds in one colour.
template <typename Covered>
void Paint_covered_row(int y, int left, int right, byte colour, bool plain, Covered covered) {
    For_each_covered_run(
        right - left + 1, [&](int i) { return covered(left + i); },
        [&](int i, int n) { Paint_run(left + i, y, n, colour, plain); });
}
