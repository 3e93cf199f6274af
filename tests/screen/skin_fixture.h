// Builds small skin images in memory: every element at a known place, filled with a pattern that
// tells each object and each pixel apart, so a test can break one pixel and know what to expect.
#pragma once
#include <SDL.h>

#include <array>
#include <vector>

#include "screen/image_surface.h"
#include "screen/skin_layout.h"
#include "shell/types.h"

namespace fixture {

// Colours of the fixture: the five squares, the neutral background, and one colour that belongs to none.
constexpr byte BLACK = 10, DARK = 11, LIGHT = 12, WHITE = 13, TRANSPARENT = 14, NEUTRAL = 20, STRAY = 99;
constexpr int SQUARE = 4;

struct Placed {
    int x, y;
};

// The pixel the fixture puts at (i, j) of object n of an element of the given kind.
inline byte Pattern(Skin_object_kind kind, int n, int i, int j) {
    constexpr byte gui[4] = {BLACK, DARK, LIGHT, WHITE};
    constexpr byte sprite[5] = {BLACK, DARK, LIGHT, WHITE, TRANSPARENT};
    switch (kind) {
    case KIND_INTERFACE:
        return gui[(i + 2 * j + n) % 4];
    case KIND_SPRITE:
        return sprite[(i + 3 * j + n) % 5];
    case KIND_BITMAP:
        return (i + 2 * j + n) % 3 == 0 ? WHITE : TRANSPARENT;
    case KIND_ANY:
        return static_cast<byte>((i + 7 * j + n) % 256);
    }
    return BLACK;
}

struct Skin_image {
    Surface_ptr surface;
    // Top-left corner of every object, element by element in reading order.
    std::array<std::vector<Placed>, Skin_elements.size()> at;

    byte &Pixel(int x, int y) const { return static_cast<byte *>(surface->pixels)[x + y * surface->pitch]; }
    Placed Object(int element, int n) const {
        return at[static_cast<std::size_t>(element)][static_cast<std::size_t>(n)];
    }
};

inline Surface_ptr Make_surface(int w, int h, int colors = 256) {
    Surface_ptr s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0));
    SDL_Color palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 7), 0};
    SDL_SetColors(s.get(), palette, 0, 256);
    s->format->palette->ncolors = colors;
    SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

// Objects sit one neutral pixel apart, lines one neutral row apart; the fonts are packed tight, as the
// parser allows. The image is one pixel wider and taller than its content: the smallest that parses.
inline Skin_image Build_skin_image() {
    Skin_image image;
    const auto gap = [](int e) { return e >= SKIN_HELP_FONT_NORMAL ? 0 : 1; };
    int y = SQUARE + 1, width = 0; // a neutral row ends the black square in column 0
    for (int e = 0; e < static_cast<int>(Skin_elements.size()); ++e) {
        const Skin_element &el = Skin_elements[e];
        if (e == SKIN_LOGO) {
            const Placed menu = image.at[SKIN_MENU][0];
            image.at[e].push_back({menu.x + Skin_elements[SKIN_MENU].width + 1, menu.y});
            width = std::max(width, image.at[e][0].x + el.width);
            continue;
        }
        for (int row = 0; row < el.rows; ++row) {
            int x = 0;
            for (int k = 0; k < el.per_row; ++k) {
                image.at[e].push_back({x, y});
                x += el.width + gap(e);
            }
            width = std::max(width, x - gap(e));
            y += (e == SKIN_MENU ? Skin_elements[SKIN_MENU].height : el.height) + gap(e);
        }
    }
    const int height = y + 1;
    image.surface = Make_surface(width + 1, height);
    SDL_FillRect(image.surface.get(), nullptr, NEUTRAL);
    constexpr byte squares[5] = {BLACK, DARK, LIGHT, WHITE, TRANSPARENT};
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < SQUARE; ++j)
            for (int i = 0; i < SQUARE; ++i)
                image.Pixel(k * SQUARE + i, j) = squares[k];
    for (int e = 0; e < static_cast<int>(Skin_elements.size()); ++e) {
        const Skin_element &el = Skin_elements[e];
        for (int n = 0; n < static_cast<int>(image.at[e].size()); ++n)
            for (int j = 0; j < el.height; ++j)
                for (int i = 0; i < el.width; ++i)
                    image.Pixel(image.at[e][n].x + i, image.at[e][n].y + j) = Pattern(el.kind, n, i, j);
    }
    // Cursor n (n > 0) reaches column n and row 13 - n of its cell; cursor 0 is all transparent.
    for (int n = 0; n < 8; ++n) {
        const Placed cell = image.at[SKIN_MOUSE_CURSORS][n];
        for (int j = 0; j < 29; ++j)
            for (int i = 0; i < 29; ++i) {
                const bool inside = n > 0 && i >= n && j >= 13 - n && i < n + 15 && j < 13 - n + 15;
                image.Pixel(cell.x + i, cell.y + j) = inside ? Pattern(KIND_INTERFACE, n, i, j) : TRANSPARENT;
            }
    }
    return image;
}

// A copy of the top-left w x h of a surface, palette included.
inline Surface_ptr Crop(SDL_Surface *source, int w, int h) {
    Surface_ptr copy = Make_surface(w, h, source->format->palette->ncolors);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<byte *>(copy->pixels)[x + y * copy->pitch] = Surface_byte(source, x, y);
    return copy;
}

} // namespace fixture
