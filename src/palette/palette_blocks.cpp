/*
 * Edits palettes in place, with the pixel counts and the picture itself left to the caller except
 * where a usage array is passed for writing. Operations that move or merge entries fill a
 * Color_map, which can then be given to Remap_usage and used to renumber pixels. Block moves and
 * sorting first note where each new entry came from and invert that into the map. Ranges are not
 * checked, so first and last must lie within 0..255.
 */
#include "palette/palette_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "palette/colors.h"
#include "palette/hsl.h"
#include "screen/sdlscreen.h"

namespace {

// The casts keep only the low 8 bits, so callers must pass values already within 0..255.
T_Components Rounded(int r, int g, int b) {
    return {Round_to_rgb_scale(static_cast<byte>(r)), Round_to_rgb_scale(static_cast<byte>(g)),
            Round_to_rgb_scale(static_cast<byte>(b))};
}

// Entry at new place i came from old index origin[i]: the map is the inverse.
void Map_from_origins(const std::array<int, 256> &origin, int first, int last, Color_map &map) {
    // Entries outside the range are left alone, so the caller has to start from an identity map.
    // Within the range the origins must be a permutation, or some old index would get no new
    // place.
    for (int i = first; i <= last; ++i)
        map[origin[i]] = static_cast<byte>(i);
}

} // namespace

Color_map Identity_map() {
    Color_map map;
    for (int i = 0; i < 256; ++i)
        map[i] = static_cast<byte>(i);
    return map;
}

// Counts are added because a map may send several colours to one index. They go to a separate
// array, as writing into usage would mix moved counts with ones still to be read.
void Remap_usage(Color_usage &usage, const Color_map &map) {
    Color_usage moved{};
    for (int i = 0; i < 256; ++i)
        moved[map[i]] += usage[i];
    usage = moved;
}

void Grey_colors(T_Palette &palette, int first, int last) {
    for (int i = first; i <= last; ++i) {
        const T_Components &c = palette[i];
        // The weights add up to 100, so white stays at 255; pure green gives 59 * 255 / 100 = 150
        // before rounding to the scale.
        const int v = (30 * c.R + 59 * c.G + 11 * c.B) / 100;
        palette[i] = Rounded(v, v, v);
    }
}

void Negative_colors(T_Palette &palette, int first, int last) {
    for (int i = first; i <= last; ++i) {
        const T_Components &c = palette[i];
        palette[i] = Rounded(255 - c.R, 255 - c.G, 255 - c.B);
    }
}

void Spread_colors(T_Palette &palette, int first, int last) {
    // With no entry between the ends there is nothing to mix, and a span of 0 would divide by
    // zero.
    if (last - first < 2) return;
    const T_Components a = palette[first], b = palette[last];
    const int span = last - first;
    // Multiplying before dividing keeps the precision: from 0 to 100 over a span of 4 the inner
    // entries are 25, 50 and 75.
    auto mix = [&](int from, int to, int i) { return from + (i - first) * (to - from) / span; };
    for (int i = first + 1; i < last; ++i)
        palette[i] = Rounded(mix(a.R, b.R, i), mix(a.G, b.G, i), mix(a.B, b.B, i));
}

void Invert_colors(T_Palette &palette, int first, int last, Color_map &map) {
    map = Identity_map();
    std::reverse(palette.begin() + first, palette.begin() + last + 1);
    // The mirror is its own inverse, so old to new and new to old are the same: in 10..12, 10 and
    // 12 trade places and 11 stays.
    for (int i = first; i <= last; ++i)
        map[i] = static_cast<byte>(first + last - i);
}

int Swap_colors(T_Palette &palette, int first, int last, int target, Color_map &map) {
    map = Identity_map();
    // The map is already the identity here, so a caller may apply it even when nothing moved.
    if (target < 0 || target > 255 || target == first) return 0;
    // A block of ten sent to 250 is cut to its first six colours; the other four are not part of
    // the move.
    const int count = std::min(last - first + 1, 256 - target);
    const T_Palette old = palette;
    // Separate blocks change places pairwise, reading from the copy so that no entry is
    // overwritten before it is used.
    if (first + count <= target || target + count <= first) {
        for (int i = 0; i < count; ++i) {
            palette[target + i] = old[first + i];
            palette[first + i] = old[target + i];
            map[first + i] = static_cast<byte>(target + i);
            map[target + i] = static_cast<byte>(first + i);
        }
        return count;
    }
    // Overlapping: the block lands at target and the entries it passes over close the gap, in order.
    const int low = std::min(first, target), high = std::max(first, target) + count - 1;
    // For example, 2..4 moved to 3 gives low 2 and high 5: entry 5 fills place 2, and 2, 3, 4 land
    // on 3, 4, 5.
    std::array<int, 256> origin{};
    int from = low;
    for (int to = low; to <= high; ++to) {
        if (to >= target && to < target + count) {
            origin[to] = first + (to - target);
            continue;
        }
        // Skips the sources that belong to the block, since these are placed by the branch above;
        // the rest are taken in rising order.
        while (from >= first && from < first + count)
            ++from;
        origin[to] = from++;
    }
    for (int i = low; i <= high; ++i)
        palette[i] = old[origin[i]];
    Map_from_origins(origin, low, high, map);
    return count;
}

int Copy_colors(T_Palette &palette, int first, int last, int target) {
    if (target < 0 || target > 255 || target == first) return -1;
    const int count = std::min(last - first + 1, 256 - target);
    // Reading from a copy keeps overlapping blocks right; otherwise a copy to a slightly higher
    // target would repeat its first colours.
    const T_Palette old = palette;
    for (int i = 0; i < count; ++i)
        palette[target + i] = old[first + i];
    return target + count - 1;
}

void Sort_colors(T_Palette &palette, int first, int last, Sort_order order, Color_map &map) {
    map = Identity_map();
    std::array<int, 256> origin{};
    // Tuples compare from the left. Negated lightness puts light before dark, and the leading 0 or
    // 1 puts greys ahead of colours when sorting by hue.
    std::array<std::tuple<int, int, int>, 256> key{};
    for (int i = first; i <= last; ++i) {
        origin[i] = i;
        const Hsl_components hsl = Rgb_to_hsl(palette[i].R, palette[i].G, palette[i].B);
        if (order == SORT_BY_LIGHTNESS)
            key[i] = {-hsl.L, 0, 0};
        else if (hsl.S == 0)
            key[i] = {0, -hsl.L, 0};
        else
            key[i] = {1, hsl.H, hsl.L};
    }
    // Neighbour exchanges until a pass changes nothing, as the order of equal colours then stays.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int i = first; i < last; ++i) {
            if (!(key[i + 1] < key[i])) continue;
            // Key, colour and origin travel together, so origin[i] remains the old index of the
            // colour now at i.
            std::swap(key[i], key[i + 1]);
            std::swap(palette[i], palette[i + 1]);
            std::swap(origin[i], origin[i + 1]);
            exchanged = true;
        }
    }
    Map_from_origins(origin, first, last, map);
}

int Reduce_colors(T_Palette &palette, Color_usage &usage, int wanted, Color_map &map,
                  void (*progress)(int colors_left)) {
    map.fill(0); // unused colours have no pixels to send anywhere
    T_Palette packed{};
    Color_usage counts{};
    int used = 0;
    // Packs the used colours to the front in their old order, so only entries with pixels take
    // part in the merging.
    for (int i = 0; i < 256; ++i) {
        if (usage[i] == 0) continue;
        packed[used] = palette[i];
        counts[used] = usage[i];
        map[i] = static_cast<byte>(used++);
    }
    // At least one colour must remain, because the merge below needs a pair to work on.
    wanted = std::max(wanted, 1);
    while (used > wanted) {
        // The largest possible distance is 3 * 255 = 765, so the first pair examined always
        // replaces this start value.
        int best_j = 0, best_k = 1, best_distance = 1 << 30;
        qword best_weight = 0;
        for (int j = 0; j < used - 1; ++j) {
            const T_Components a = packed[j];
            for (int k = j + 1; k < used; ++k) {
                const T_Components b = packed[k];
                const int d = std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
                if (d > best_distance) continue;
                const qword weight = counts[j] + counts[k];
                // Among equally near pairs the one with fewer pixels wins, so the merge alters
                // less of the picture.
                if (d == best_distance && weight >= best_weight) continue;
                best_distance = d;
                best_weight = weight;
                best_j = j;
                best_k = k;
            }
        }
        // 64 bits: a count times a component passes 32 bits beyond 16 M pixels.
        const qword nj = counts[best_j], nk = counts[best_k], total = nj + nk;
        // The mean is weighted by pixels: 100 on three pixels and 200 on one give 500 / 4 = 125.
        // The total is never 0, as only used colours were packed.
        auto mean = [&](byte cj, byte ck) { return static_cast<byte>((ck * nk + cj * nj) / total); };
        T_Components &j = packed[best_j];
        const T_Components k = packed[best_k];
        j = {mean(j.R, k.R), mean(j.G, k.G), mean(j.B, k.B)};
        counts[best_j] = total;
        // Pixels of the removed colour go to best_j, and higher indices drop by one to match the
        // gap closed below. best_k is always above best_j, so best_j itself does not shift; the 0
        // of unused colours stays as well.
        for (byte &m : map) {
            if (m == best_k)
                m = static_cast<byte>(best_j);
            else if (m > best_k)
                --m;
        }
        for (int i = best_k; i < used - 1; ++i) {
            packed[i] = packed[i + 1];
            counts[i] = counts[i + 1];
        }
        --used;
        packed[used] = {0, 0, 0};
        counts[used] = 0;
        if (progress) progress(used);
    }
    palette = packed;
    usage = counts;
    return used;
}

void Zap_unused_colors(T_Palette &palette, const Color_usage &usage, const T_Palette &before, int first,
                       int last) {
    // The choice follows the entry's own index, not how many were filled: with 3..6 selected,
    // entry 20 gets before[3 + 20 % 4], which is before[3].
    const int count = last - first + 1;
    for (int i = 0; i < 256; ++i)
        if (usage[i] == 0) palette[i] = before[first + i % count];
}

std::array<byte, 4> Least_used_colors(const Color_usage &usage) {
    std::array<byte, 4> chosen{};
    std::array<bool, 256> taken{};
    for (byte &c : chosen) {
        // Scanning downwards and replacing only on a strictly smaller count leaves ties with the
        // highest index; taken keeps the four choices distinct.
        int best = -1;
        for (int i = 255; i >= 0; --i)
            if (!taken[i] && (best < 0 || usage[i] < usage[best])) best = i;
        taken[best] = true;
        c = static_cast<byte>(best);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

Color_map Set_safety_colors(T_Palette &palette, const Color_usage &usage,
                            const std::array<T_Components, 4> &colors) {
    const std::array<byte, 4> entries = Least_used_colors(usage);
    const T_Palette old = palette;
    for (int k = 0; k < 4; ++k)
        palette[entries[k]] = colors[k];
    // The map is built only after all four colours are in place, since a replaced colour may find
    // its nearest match among them. Old colours come from the copy, and the null list lets
    // excluded entries match too.
    Color_map map = Identity_map();
    for (byte e : entries)
        map[e] = Best_color_in(palette, nullptr, old[e].R, old[e].G, old[e].B);
    return map;
}
