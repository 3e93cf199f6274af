#include "menus/sfont.h"

#include <cstddef>

namespace {

bool Is_marker(SDL_Surface *image, int x) {
    Uint8 r, g, b;
    SDL_GetRGB(GetPixel(image, x, 0), image->format, &r, &g, &b);
    return r == 255 && g == 0 && b == 255;
}

} // namespace

Uint32 GetPixel(SDL_Surface *surface, int x, int y) {
    const int bpp = surface->format->BytesPerPixel;
    const Uint8 *p = static_cast<const Uint8 *>(surface->pixels) +
                     static_cast<std::ptrdiff_t>(y) * surface->pitch + static_cast<std::ptrdiff_t>(x) * bpp;
    switch (bpp) {
    case 1:
        return *p;
    case 2:
        return *reinterpret_cast<const Uint16 *>(p);
    case 3: {
        // Each component's byte lies where the format's shift for it says.
        const SDL_PixelFormat *f = surface->format;
        const auto component = [&](Uint8 shift) -> Uint32 {
            const int at = SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 2 - shift / 8;
            return static_cast<Uint32>(p[at]) << shift;
        };
        return component(f->Rshift) | component(f->Gshift) | component(f->Bshift);
    }
    case 4:
        return *reinterpret_cast<const Uint32 *>(p);
    default:
        return 0xffffffffu;
    }
}

int Init_SFont(SDL_Surface *image, SFont_font &font) {
    font = SFont_font{};
    if (!image || image->w < 1 || image->h < 2) return 1;
    font.image = image;
    font.Max_pos = image->w - 1;
    if (SDL_MUSTLOCK(image)) SDL_LockSurface(image);
    int x = 0;
    // Char_pos has room for 512 entries: a longer marker row is cut there.
    while (x < image->w && static_cast<int>(font.Char_pos.size()) + 2 <= SFONT_MAX_POSITIONS) {
        if (!Is_marker(image, x)) {
            ++x;
            continue;
        }
        font.Char_pos.push_back(x);
        while (x < image->w && Is_marker(image, x))
            ++x;
        font.Char_pos.push_back(x);
    }
    font.transparent = GetPixel(image, 0, image->h - 1);
    if (SDL_MUSTLOCK(image)) SDL_UnlockSurface(image);
    // The space is as wide as the gap after the first run: without a second run it has no width.
    if (font.Char_pos.size() < 3) {
        font = SFont_font{};
        return 1;
    }
    return 0;
}

SFont_glyph SFont_character(const SFont_font &font, byte c) {
    const int space = font.Char_pos[2] - font.Char_pos[1];
    const int k = 2 * (c - 33) + 1;
    // A character needs the start of the run after its own; beyond the last run it is a space.
    if (c <= 32 || k > font.Max_pos || k + 2 >= static_cast<int>(font.Char_pos.size()))
        return {false, 0, 0, space};
    const auto at = [&](int i) { return font.Char_pos[static_cast<std::size_t>(i)]; };
    return {true, at(k), at(k + 2) - at(k), at(k + 1) - at(k)};
}

int SFont_text_width(const SFont_font &font, const char *text) {
    int width = 0;
    for (const char *p = text; *p; ++p)
        width += SFont_character(font, static_cast<byte>(*p)).advance;
    return width;
}
