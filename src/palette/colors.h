// Colour matching against the current palette, and the two drawing colours.
#pragma once
#include <array>

#include "palette/drawing_colors.h"
#include "shell/types.h"

// 1 = the entry is excluded from best matching (edited in the palette editor, stored in tess.cfg).
extern std::array<byte, 256> Excluded_colors;

// Nearest entry of Current_palette, skipping excluded entries (0 when all are excluded).
byte Best_color(byte r, byte g, byte b);
// The same over all 256 entries.
byte Best_color_any(byte r, byte g, byte b);
// The same against any palette and exclusion list (null: none excluded).
byte Best_color_in(const T_Palette &palette, const byte *excluded, byte r, byte g, byte b);
