// Bitmap fonts in the SFont layout: an image whose top row marks with runs of (255, 0, 255) where each
// character from "!" on lies; the glyphs are drawn below it, the bottom-left pixel's colour see-through.
#pragma once
#include <SDL.h>

#include <vector>

#include "shell/types.h"

constexpr int SFONT_MAX_POSITIONS = 512;

struct SFont_font {
    SDL_Surface *image = nullptr; // not owned
    std::vector<int> Char_pos;    // start and end of each marker run, at most 512 entries
    int Max_pos = 0;              // the image width - 1
    Uint32 transparent = 0;       // the pixel value of the bottom-left corner
};

// One pixel value of an image of 1 to 4 bytes per pixel; other depths read as all ones. 0 <= x < width.
Uint32 GetPixel(SDL_Surface *surface, int x, int y);

// 0, or 1 when the image cannot be a font: fewer than two marker runs leave no width for the space.
int Init_SFont(SDL_Surface *image, SFont_font &font);

// Where a character's glyph lies in the image and how far it moves the pen; a space draws nothing.
struct SFont_glyph {
    bool drawn;
    int source_x, width, advance;
};
SFont_glyph SFont_character(const SFont_font &font, byte c);
int SFont_text_width(const SFont_font &font, const char *text);
// The font's text height: the image without its marker row.
inline int SFont_height(const SFont_font &font) {
    return font.image->h - 1;
}
