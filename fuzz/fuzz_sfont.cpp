// Feeds font images to the bitmap-font renderer: the first bytes choose the depth, width and height, the
// rest are the pixels (marker row included). Any rendering of another size than the text's aborts.
#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "menus/sfont.h"
#include "menus/text.h"
#include "screen/image_surface.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    if (size < 4) return 0;
    constexpr std::array<int, 4> depths{{8, 16, 24, 32}};
    const int depth = depths[data[0] % depths.size()];
    const int width = 1 + (data[1] | (data[2] & 1) << 8);
    const int height = 1 + data[3] % 48;
    data += 4;
    size -= 4;
    Surface_ptr image(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, depth, 0, 0, 0, 0));
    if (!image) return 0;
    if (depth == 8) {
        // Colour 1 is the marker colour, so that short inputs still make fonts.
        std::array<SDL_Color, 256> colours{};
        for (int i = 0; i < 256; ++i)
            colours[static_cast<std::size_t>(i)] = {static_cast<Uint8>(i), static_cast<Uint8>(i * 7),
                                                    static_cast<Uint8>(i * 13), 0};
        colours[1] = {255, 0, 255, 0};
        SDL_SetColors(image.get(), colours.data(), 0, 256);
    }
    auto *pixels = static_cast<unsigned char *>(image->pixels);
    const std::size_t row = static_cast<std::size_t>(width) * image->format->BytesPerPixel;
    for (int y = 0; y < height && size > 0; ++y) {
        const std::size_t n = std::min(row, size);
        std::memcpy(pixels + static_cast<std::size_t>(y) * image->pitch, data, n);
        data += n;
        size -= n;
    }
    std::array<char, 256> text{};
    for (int c = 1; c < 256; ++c)
        text[static_cast<std::size_t>(c - 1)] = static_cast<char>(c);
    int w = 0, h = 0;
    const auto rendered = Render_SFont_image(image.get(), text.data(), w, h);
    SFont_font font;
    if (rendered &&
        (Init_SFont(image.get(), font) != 0 || w != SFont_text_width(font, text.data()) || h != height - 1))
        std::abort();
    return 0;
}
