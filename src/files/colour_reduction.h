// True-colour pixels to 256 colours: a median cut over the picture's colours at reduced precision, the
// palette then ordered by hue family and lightness.
#pragma once
#include <array>
#include <cstddef>

#include "shell/types.h"

// Bits kept of each component; the finest that fits in memory is used.
struct Reduction_precision {
    int r, g, b;
};
constexpr std::array<Reduction_precision, 10> Reduction_precisions{{{8, 8, 8},
                                                                    {6, 6, 6},
                                                                    {6, 6, 5},
                                                                    {5, 6, 5},
                                                                    {5, 5, 5},
                                                                    {5, 5, 4},
                                                                    {4, 5, 4},
                                                                    {4, 4, 4},
                                                                    {4, 4, 3},
                                                                    {3, 4, 3}}};

// Writes width x height indices (rows `pitch` bytes apart) and the first (number of boxes) palette
// entries; the other entries stay. 0 on success, 1 when not even the coarsest precision fits in memory.
int Reduce_to_palette(byte *destination, std::ptrdiff_t pitch, const T_Components *rgb, int width, int height,
                      T_Palette &palette);
// The same at one precision only.
int Reduce_at_precision(byte *destination, std::ptrdiff_t pitch, const T_Components *rgb, int width,
                        int height, T_Palette &palette, Reduction_precision precision);
