/*
 * Flips cells in place, 16 per column: zero becomes 1, anything else becomes 0.
 */
#include "drawing/sieve_invert.h"

#include "drawing/pixel_effects.h"

void Invert_sieve() {
    for (int c = 0; c < Sieve_width && c < 16; ++c)
        for (int r = 0; r < Sieve_height && r < 16; ++r) {
            byte &cell = Sieve_pattern[c * 16 + r];
            cell = cell ? 0 : 1;
        }
}
