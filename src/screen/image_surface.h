// Reading the skin and font images into 8-bit surfaces, and owning them while they are parsed.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "shell/types.h"

struct Surface_deleter {
    void operator()(SDL_Surface *surface) const { SDL_FreeSurface(surface); }
};
using Surface_ptr = std::unique_ptr<SDL_Surface, Surface_deleter>;

// The image at `path` as SDL_image decodes it, or nullptr (also for an image that declares a size too large
// for the memory limit). Paletted files keep their indices.
Surface_ptr Load_image_surface(const std::string &path);

// The byte at (x, y) of an 8-bit surface; the caller keeps x and y inside it.
inline byte Surface_byte(const SDL_Surface *surface, int x, int y) {
    return static_cast<const byte *>(surface->pixels)[x + y * surface->pitch];
}
