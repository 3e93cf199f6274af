#include "palette/colors.h"

#include <cstring>

#include "picture/pages.h"

byte Fore_color = 15;
byte Back_color = 0;
std::array<byte, 256> Excluded_colors{};

byte Best_color_in(const T_Palette &palette, const byte *excluded, byte r, byte g, byte b) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 256; ++i) {
        if (excluded && excluded[i]) continue;
        const T_Components &c = palette[i];
        int rm = (r + c.R) / 2;
        int dr = c.R - r, dg = c.G - g, db = c.B - b;
        long distance = 4L * dg * dg + (((rm + 512L) * dr * dr) >> 8) + (((767L - rm) * db * db) >> 8);
        if (distance == 0) return static_cast<byte>(i);
        if (best_distance < 0 || distance < best_distance) {
            best_distance = distance;
            best = i;
        }
    }
    return static_cast<byte>(best);
}

namespace {

// The last answers of Best_color: the drawing effects ask it at every pixel, mostly for the same few
// colours, and each search walks the whole palette. It holds while the palette and the exclusions stay
// as they were when it was filled; each thread keeps its own.
struct Match_cache {
    T_Palette palette{};
    std::array<byte, 256> excluded{};
    std::array<dword, 4096> keys{}; // the colour with bit 24 set; 0 for an empty slot
    std::array<byte, 4096> matches{};
};

thread_local Match_cache Cache;

} // namespace

byte Best_color(byte r, byte g, byte b) {
    Match_cache &cache = Cache;
    if (std::memcmp(&cache.palette, &Current_palette, sizeof(T_Palette)) != 0 ||
        std::memcmp(&cache.excluded, &Excluded_colors, sizeof(Excluded_colors)) != 0) {
        cache.palette = Current_palette;
        cache.excluded = Excluded_colors;
        cache.keys.fill(0);
    }
    const dword key = dword(r) << 16 | dword(g) << 8 | b | 1u << 24;
    const std::size_t slot = ((key * 2654435761u) >> 20) & 4095;
    if (cache.keys[slot] != key) {
        cache.keys[slot] = key;
        cache.matches[slot] = Best_color_in(Current_palette, Excluded_colors.data(), r, g, b);
    }
    return cache.matches[slot];
}

byte Best_color_any(byte r, byte g, byte b) {
    return Best_color_in(Current_palette, nullptr, r, g, b);
}
