#include "screen/image_surface.h"

#include <SDL_image.h>

#include "screen/image_header.h"
#include "shell/memory_limit.h"

Surface_ptr Load_image_surface(const std::string &path) {
    // The library makes its surface before it reads a pixel: a file that declares one too large for memory
    // is not decoded.
    if (Declared_size declared;
        Declared_image_size(path, declared) && !Memory_refusal(Decoding_bytes(declared)).empty())
        return nullptr;
    return Surface_ptr(IMG_Load(path.c_str()));
}
