#include "screen/image_surface.h"

#include <SDL_image.h>

Surface_ptr Load_image_surface(const std::string &path) {
    return Surface_ptr(IMG_Load(path.c_str()));
}
