// The text tool's bitmap fonts: drawn glyphs laid out as SFont images.
#pragma once
#include <string>
#include <vector>

#include "png_file.h"

struct Text_font {
    std::string file; // in the data tree's fonts/
    Indexed_image image;
    int last_code; // every code from "!" to this one has its place
};

// Draws every text font from the art folder; a source that breaks a rule stops the generator.
std::vector<Text_font> Compose_text_fonts(const std::string &art);
