// Amstrad CPC screens (written only): the screen memory as the machine lays it out, in the mode the
// pixel ratio suggests: 0 for wide pixels (16 inks), 2 for tall ones (2 inks), 1 otherwise (4 inks).
#include <algorithm>
#include <vector>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "screen/sdlscreen.h"
#include "shell/atomic_file.h"

namespace {

constexpr std::size_t LINE_BLOCK = 2048; // the lines of one pixel row of every character row

int pixels_per_byte() {
    if (Pixel_ratio == 1 || Pixel_ratio == 5) return 2;
    if (Pixel_ratio == 2 || Pixel_ratio == 6) return 8;
    return 4;
}

// The byte of n pixels (inks), leftmost first.
byte encode(const byte *inks, int n) {
    int value = 0;
    switch (n) {
    case 2: {
        constexpr int left[4] = {7, 3, 5, 1}, right[4] = {6, 2, 4, 0};
        for (int bit = 0; bit < 4; ++bit)
            value |= (((inks[0] >> bit) & 1) << left[bit]) | (((inks[1] >> bit) & 1) << right[bit]);
        break;
    }
    case 4:
        for (int k = 0; k < 4; ++k)
            value |= ((inks[k] & 1) << (7 - k)) | (((inks[k] >> 1) & 1) << (3 - k));
        break;
    default:
        for (int k = 0; k < 8; ++k)
            value |= (inks[k] & 1) << (7 - k);
        break;
    }
    return static_cast<byte>(value);
}

} // namespace

void Save_CPC(Transfer_context *context) {
    Io_status = 0;
    const int n = pixels_per_byte();
    const int width = context->Width, rows = context->Height / 8;
    const std::size_t line_bytes = 2 * ((width + 2 * n - 1) / (2 * n));
    std::vector<byte> memory;
    if (rows > 0) memory.assign(7 * LINE_BLOCK + rows * line_bytes, 0);
    std::vector<byte> inks(line_bytes * n, 0); // pixels past the right edge are ink 0
    // Lines are written in order; a picture too wide for the blocks lets later lines cover earlier ones.
    for (int y = 0; y < rows * 8; ++y) {
        for (int x = 0; x < width; ++x)
            inks[x] = Read_target_pixel(context, x, y);
        const std::size_t start = (y % 8) * LINE_BLOCK + (y / 8) * line_bytes;
        for (std::size_t b = 0; b < line_bytes; ++b)
            memory[start + b] = encode(inks.data() + b * n, n);
    }
    Atomic_file out(Context_path(context));
    Io_status = out.file() && Put_block(out.file(), memory.data(), memory.size()) && out.Commit() ? 0 : 1;
}
