// Scans along a row of pixels for the first or last one that has, or has not, a colour.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "shell/types.h"

// Byte scans eight pixels at a time: a word of eight pixels XORed with eight copies of the colour is zero
// where they all have it, and its lowest (highest) non-zero byte is the first (last) pixel that differs.
namespace scans {
inline constexpr std::uint64_t EIGHT_ONES = 0x0101010101010101ull;
inline constexpr bool LITTLE_ENDIAN_WORDS = std::endian::native == std::endian::little;
inline std::uint64_t Eight_pixels(const byte *p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
} // namespace scans

// The first x of [x, end) whose pixel is not v, or end.
inline int First_other(const byte *row, int x, int end, byte v) {
    if constexpr (scans::LITTLE_ENDIAN_WORDS)
        for (; x + 8 <= end; x += 8)
            if (std::uint64_t d = scans::Eight_pixels(row + x) ^ (scans::EIGHT_ONES * v))
                return x + std::countr_zero(d) / 8;
    while (x < end && row[x] == v)
        ++x;
    return x;
}

// The last x of [begin, x] whose pixel is not v, or begin - 1.
inline int Last_other(const byte *row, int begin, int x, byte v) {
    if constexpr (scans::LITTLE_ENDIAN_WORDS)
        for (; x - 7 >= begin; x -= 8)
            if (std::uint64_t d = scans::Eight_pixels(row + x - 7) ^ (scans::EIGHT_ONES * v))
                return x - std::countl_zero(d) / 8;
    while (x >= begin && row[x] == v)
        --x;
    return x;
}

// The first x of [x, end) whose pixel is v, or end.
inline int First_equal(const byte *row, int x, int end, byte v) {
    if (end - x >= 16) {
        const void *p = std::memchr(row + x, v, static_cast<std::size_t>(end - x));
        return p ? static_cast<int>(static_cast<const byte *>(p) - row) : end;
    }
    while (x < end && row[x] != v)
        ++x;
    return x;
}
