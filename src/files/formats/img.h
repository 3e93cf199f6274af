// IMG, the program's plain uncompressed format, which can also be written straight to a descriptor.
#pragma once
#include <array>
#include <cstddef>

#include "shell/types.h"

constexpr std::size_t IMG_HEADER_SIZE = 128;
constexpr std::size_t IMG_PIXELS_OFFSET = IMG_HEADER_SIZE + 1024;
using Img_header = std::array<byte, IMG_PIXELS_OFFSET>;

// The header and palette block of a picture of that size.
void Make_IMG_header(Img_header &header, int width, int height, const T_Palette &palette);

// Writes a whole IMG file to an open descriptor with nothing but write(2): no allocation, no stdio, so a
// signal handler may call it. Rows are `pitch` bytes apart. False at the first failed write.
bool Write_IMG_to_descriptor(int fd, int width, int height, const T_Palette &palette, const byte *pixels,
                             std::size_t pitch);
