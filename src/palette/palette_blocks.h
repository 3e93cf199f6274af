// The palette editor's block operations on a palette and its usage counts. Those that move colours give
// the map from each old index to its new one, so that the picture can be renumbered to keep its look.
#pragma once
#include <array>

#include "shell/types.h"

using Color_map = std::array<byte, 256>;    // old index -> new index
using Color_usage = std::array<qword, 256>; // pixels of each colour over all layers

Color_map Identity_map();
// The counts follow the pixels a map renumbers.
void Remap_usage(Color_usage &usage, const Color_map &map);

// Each operates on the entries first..last (first <= last). Colours are rounded to the RGB scale.
void Grey_colors(T_Palette &palette, int first, int last);
void Negative_colors(T_Palette &palette, int first, int last);
// The entries strictly between first and last become the linear mix of the two ends.
void Spread_colors(T_Palette &palette, int first, int last);
void Invert_colors(T_Palette &palette, int first, int last, Color_map &map);

// Moves the block first..last to target, exchanging it with the block there or, when the two overlap,
// rotating the entries between them. Returns the number of colours moved (cut at 255), 0 for nothing.
int Swap_colors(T_Palette &palette, int first, int last, int target, Color_map &map);
// Copies the block over the entries from target on, stopping at 255; returns the last entry written,
// -1 for nothing.
int Copy_colors(T_Palette &palette, int first, int last, int target);

enum Sort_order : byte {
    SORT_BY_HUE,      // greys from light to dark, then by hue and lightness
    SORT_BY_LIGHTNESS // from light to dark
};
void Sort_colors(T_Palette &palette, int first, int last, Sort_order order, Color_map &map);

// Merges the nearest colours until at most `wanted` are used, used colours first; the rest are zeroed.
// The counts follow. Returns the number of colours used; `progress` (may be null) hears each count.
int Reduce_colors(T_Palette &palette, Color_usage &usage, int wanted, Color_map &map,
                  void (*progress)(int colors_left));

// Every entry of no pixels gets a colour of the selection of `before`, in turn.
void Zap_unused_colors(T_Palette &palette, const Color_usage &usage, const T_Palette &before, int first,
                       int last);

// The four least-used entries (ties to the highest index), in increasing order.
std::array<byte, 4> Least_used_colors(const Color_usage &usage);
// Gives those entries the four colours; the map sends each to the nearest colour of its old one in the
// new palette.
Color_map Set_safety_colors(T_Palette &palette, const Color_usage &usage,
                            const std::array<T_Components, 4> &colors);
