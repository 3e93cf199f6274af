/*
 * Loads an image, requires it to be 32 x 32 pixels and hands it to SDL as the window icon, with
 * magenta left out of the visible shape. An 8-bit image marks magenta through its colour key and
 * passes no mask. Deeper images have their pixels read one by one into a 1-bit mask that goes
 * along with the surface.
 */
#include "shell/window_icon.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <memory>

#include "screen/image_surface.h"

namespace {

Uint32 read_pixel(const SDL_Surface *surface, int x, int y) {
    const int bpp = surface->format->BytesPerPixel;
    const Uint8 *p = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch + x * bpp;
    switch (bpp) {
    case 1:
        return *p;
    case 2: {
        Uint16 v;
        // Copied as bytes, since p need not be aligned for a 16-bit read.
        std::memcpy(&v, p, 2);
        return v;
    }
    case 3:
        return SDL_BYTEORDER == SDL_BIG_ENDIAN ? (p[0] << 16 | p[1] << 8 | p[2])
                                               : (p[0] | p[1] << 8 | p[2] << 16);
    default: {
        Uint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

} // namespace

void Set_window_icon(const std::string &path) {
    const Surface_ptr icon = Load_image_surface(path);
    if (!icon || icon->w != 32 || icon->h != 32) return;
    if (icon->format->BitsPerPixel == 8) {
        SDL_SetColorKey(icon.get(), SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 255, 0, 255));
        SDL_WM_SetIcon(icon.get(), nullptr);
        return;
    }
    std::array<Uint8, 128> mask{}; // 32 rows of 4 bytes, most significant bit first
    SDL_LockSurface(icon.get());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(read_pixel(icon.get(), x, y), icon->format, &r, &g, &b);
            // A set bit shows the pixel: x = 10, y = 1 sets 0x20 in byte 5.
            if (r != 255 || g != 0 || b != 255) mask[y * 4 + x / 8] |= static_cast<Uint8>(0x80 >> (x % 8));
        }
    }
    SDL_UnlockSurface(icon.get());
    SDL_WM_SetIcon(icon.get(), mask.data());
}
