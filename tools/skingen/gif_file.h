// Writing small GIF files (the window icon) with a plain LZW stream that never grows past 9-bit codes.
#pragma once
#include <string>

#include "png_file.h"

bool Write_gif(const std::string &path, const Indexed_image &image);
