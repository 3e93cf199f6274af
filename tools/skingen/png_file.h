// Writing 8-bit paletted PNG files, through a temporary name so a failed run leaves no half image.
#pragma once
#include <array>
#include <string>
#include <vector>

struct Rgb {
    unsigned char r, g, b;
};

struct Indexed_image {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels; // row by row
    std::array<Rgb, 256> palette{};
    int transparent = -1; // the index written as see-through, or none
    Indexed_image(int w, int h, unsigned char fill)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
    unsigned char &at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    unsigned char at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// False when the file could not be written.
bool Write_png(const std::string &path, const Indexed_image &image);
