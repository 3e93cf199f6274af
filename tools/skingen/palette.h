// The default palette (ramps through key colours) and the interface themes that pick its entries.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "png_file.h"

// The five interface colours and the neutral background of the skin image, as palette indices.
struct Theme {
    std::string name;
    std::array<int, 6> index{}; // black, dark, light, white, transparent, neutral
};

struct Palette_source {
    std::array<Rgb, 256> colors{};
    std::vector<Theme> themes;
};

// "ramp <count> <hex> <hex>..." lines fill the palette in order; "theme <name> <six indices>" lines add
// themes.
Palette_source Read_palette(const std::string &path);
