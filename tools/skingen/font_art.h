// Composes the 8 x 8 system fonts from their drawn source.
#pragma once
#include <array>
#include <string>

#include "png_file.h"

using Font_bits = std::array<std::array<unsigned char, 8>, 256>; // row bytes, bit 7 - x is column x

// Glyph blocks are "<code> <description>"; "<code> = <base> + <mark>" adds a mark over a base glyph,
// "<code> = <base> > <mark>" lowers the base one row first (capitals under their accent).
Font_bits Read_font(const std::string &path);
// Each glyph thickened one pixel to the right.
Font_bits Embolden(const Font_bits &font);
// A 128 x 128 sheet, 16 characters a row, colour 0 paper and 1 ink.
Indexed_image Font_sheet(const Font_bits &font);
