// Feeds pictures to the true-colour reduction: the first bytes choose the width and the precision, the
// rest are the pixels. Any result that is not a valid reduction aborts.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "files/colour_reduction.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    if (size < 5) return 0;
    const int width = 1 + data[0] % 64;
    const Reduction_precision precision = Reduction_precisions[data[1] % Reduction_precisions.size()];
    const int pitch = width + data[2] % 4;
    data += 3;
    size -= 3;
    const int height = static_cast<int>(size / 3 / width);
    if (height < 1) return 0;
    const std::vector<T_Components> rgb(reinterpret_cast<const T_Components *>(data),
                                        reinterpret_cast<const T_Components *>(data) + width * height);
    std::vector<byte> pixels(static_cast<std::size_t>(pitch) * height, 0xAB);
    T_Palette palette{};
    if (Reduce_at_precision(pixels.data(), pitch, rgb.data(), width, height, palette, precision) != 0)
        std::abort();

    std::set<dword> colours;
    for (const T_Components &c : rgb)
        colours.insert(dword(c.R) << 16 | dword(c.G) << 8 | c.B);
    for (int y = 0; y < height; ++y)
        for (int x = pitch - 1; x >= width; --x)
            if (pixels[static_cast<std::size_t>(y) * pitch + x] != 0xAB) std::abort(); // written past the row
    const std::size_t boxes = std::min<std::size_t>(256, colours.size());
    if (precision.r == 8)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[static_cast<std::size_t>(y) * pitch + x] >= boxes) std::abort();
    // At full precision a picture of at most 256 colours comes back exact.
    if (precision.r == 8 && colours.size() <= 256)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!(palette[pixels[static_cast<std::size_t>(y) * pitch + x]] == rgb[y * width + x]))
                    std::abort();
    return 0;
}
