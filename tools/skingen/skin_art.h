// Composes a skin image from the art sources, element by element in the order the program reads them.
#pragma once
#include <string>

#include "palette.h"
#include "png_file.h"

// Reads the sources under `art_dir` and lays every element out; refuses any element that breaks a rule.
Indexed_image Compose_skin(const std::string &art_dir, const Palette_source &palette, const Theme &theme);
