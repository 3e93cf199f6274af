/*
 * Mirrors, turns and resizes blocks of one-byte pixels stored row after row without padding, so a
 * block's width is also its stride. The mirrors and the half turn work in place, while the quarter
 * turns and the resampling need a separate destination that does not overlap the source. Callers
 * provide all buffers, and offsets are computed as std::size_t because two 16-bit sizes multiplied
 * can overflow an int.
 */
#include "brush/block_transforms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

void Mirror_block_horizontally(byte *block, word width, word height) {
    for (word y = 0; y < height; ++y) {
        byte *row = block + std::size_t(y) * width;
        std::reverse(row, row + width);
    }
}

void Mirror_block_vertically(byte *block, word width, word height) {
    // With no rows, `bottom` would point before the block. For an odd height the middle row stays
    // put.
    if (height < 2) return;
    byte *top = block;
    byte *bottom = block + std::size_t(height - 1) * width;
    for (; top < bottom; top += width, bottom -= width)
        std::swap_ranges(top, top + width, bottom);
}

void Half_turn_block(byte *block, word width, word height) {
    // Reversing the whole block turns it: pixel i trades with pixel width * height - 1 - i.
    std::reverse(block, block + std::size_t(width) * height);
}

// In a 3 x 2 block, the top-right pixel (2, 0) goes to index (3 - 1 - 2) * 2 + 0 = 0, the top
// left.
void Quarter_turn_left(const byte *source, byte *destination, word width, word height) {
    // The destination is `height` wide.
    for (word y = 0; y < height; ++y)
        for (word x = 0; x < width; ++x)
            destination[std::size_t(width - 1 - x) * height + y] = source[std::size_t(y) * width + x];
}

void Quarter_turn_right(const byte *source, byte *destination, word width, word height) {
    for (word y = 0; y < height; ++y)
        for (word x = 0; x < width; ++x)
            destination[std::size_t(x) * height + (height - 1 - y)] = source[std::size_t(y) * width + x];
}

void Resample_block(const byte *source, word source_width, word source_height, byte *destination, word width,
                    word height, bool mirror_x, bool mirror_y) {
    if (width == 0 || height == 0 || source_width == 0 || source_height == 0) return;
    // 64-bit positions: a 16-bit size times 65536 does not fit a signed 32-bit value.
    const std::int64_t full_x = std::int64_t(source_width) << 16;
    const std::int64_t full_y = std::int64_t(source_height) << 16;
    // Steps are 16.16 fixed point, rounded down so positions stay inside the source. From 3
    // columns to 2 the step is 1.5: columns 0 and 1, or 2 and 1 when mirrored.
    const std::int64_t step_x = (mirror_x ? -1 : 1) * (full_x / width);
    const std::int64_t step_y = (mirror_y ? -1 : 1) * (full_y / height);
    std::int64_t row_pos = mirror_y ? full_y - 1 : 0;
    for (word y = 0; y < height; ++y, row_pos += step_y) {
        const byte *source_row = source + std::size_t(row_pos >> 16) * source_width;
        byte *out = destination + std::size_t(y) * width;
        std::int64_t column_pos = mirror_x ? full_x - 1 : 0;
        for (word x = 0; x < width; ++x, column_pos += step_x)
            out[x] = source_row[column_pos >> 16];
    }
}
