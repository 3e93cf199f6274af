// The size an image file declares to the image library, read from its header before anything is decoded:
// the library makes a surface of that size first, however little data follows.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

struct Declared_size {
    std::uint64_t width = 0, height = 0;
};

// The size of the image the library would decode from the file at `path` (the largest, for a file that
// holds several); false when the file is of no kind known here or its header cannot be read.
bool Declared_image_size(const std::string &path, Declared_size &size);
// The same from data already open; `named_targa` when its file name ends in .tga.
bool Declared_image_size(SDL_RWops *rw, bool named_targa, Declared_size &size);

// Bytes the library takes to decode such an image: a surface of up to four bytes a pixel.
inline std::uint64_t Decoding_bytes(const Declared_size &size) {
    return size.width * size.height * 4;
}
