// Feeds file headers to the reading of the size an image declares to the image library: the first byte
// says whether the file is named as a Targa one, the rest is the file.
#include "screen/image_header.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    if (size < 1) return 0;
    SDL_RWops *rw = SDL_RWFromConstMem(data + 1, static_cast<int>(size - 1));
    if (!rw) return 0;
    Declared_size declared;
    Declared_image_size(rw, data[0] & 1, declared);
    SDL_RWclose(rw);
    return 0;
}
