// Reads drawn glyph sources: the 8 x 8 system fonts and the text tool's fonts of any cell size.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "png_file.h"

// Each glyph as its rows of '#' (ink) and '.' (paper), by character code.
struct Glyph_art {
    int width = 0, height = 0;
    std::map<int, std::vector<std::string>> glyphs;
    bool has(int code) const { return glyphs.count(code) != 0; }
};

// Glyph blocks are "<code> <description>" of width x height; "<code> = <base> + <mark>" adds a mark
// block ("mark <name>", as wide as a glyph, at most as tall) over a base glyph, "<code> = <base> >
// <mark>" lowers the base one row first (capitals under their accent). Every printable ASCII character
// must be drawn.
Glyph_art Read_glyph_art(const std::string &path, int width, int height);

using Font_bits = std::array<std::array<unsigned char, 8>, 256>; // row bytes, bit 7 - x is column x

Font_bits Read_font(const std::string &path);
// Each glyph thickened one pixel to the right.
Font_bits Embolden(const Font_bits &font);
// A 128 x 128 sheet, 16 characters a row, colour 0 paper and 1 ink.
Indexed_image Font_sheet(const Font_bits &font);
