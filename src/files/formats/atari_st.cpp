/*
 * Converts between Atari ST screens of four bit planes and the program's one-byte pixels, and
 * carries the 16 palette words along. On loading, a file is read into memory, then
 * St_deliver_screen prepares the target, applies the palette and passes on the rows; on saving,
 * palette and screen are built in memory first and then written in one go. Both layouts,
 * interleaved words and separate line planes, share this path and differ only in where a plane's
 * bytes lie. Loading and writing report their outcome through Io_status.
 */
#include "files/formats/atari_st.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/byteio.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

constexpr int PLANES = 4;
constexpr std::size_t PLANE_BYTES = ST_ROW_BYTES / PLANES; // 40, a line plane of PC1

// The lowest bit of a level sits in bit 3 of the nibble, because the STE added it above the three
// bits of the ST. Nibble 7 is therefore level 14, 8 is level 1 and 15 is level 15; nibble_of
// reverses this.
byte level_of(int nibble) {
    return static_cast<byte>(((nibble & 7) << 1) | (nibble >> 3));
}
int nibble_of(byte component) {
    const int level = component / 16;
    return ((level & 1) << 3) | (level >> 1);
}

// Where in a row the byte of plane 0 that holds pixels 8 g .. 8 g + 7 lies, and how far apart the planes'
// bytes are. Interleaved rows hold groups of 16 pixels as four big-endian words, one per plane.
std::size_t first_plane_byte(St_layout layout, int g) {
    // Two neighbouring values of g share a group of 8 bytes: the even one takes the high byte of
    // each word, the odd one the low byte.
    return layout == ST_INTERLEAVED ? static_cast<std::size_t>((g / 2) * 8 + g % 2)
                                    : static_cast<std::size_t>(g);
}
std::size_t plane_step(St_layout layout) {
    return layout == ST_INTERLEAVED ? 2 : PLANE_BYTES;
}
// For g = 3 and plane 2 the interleaved byte is 9 + 2 * 2 = 13, and with line planes it is 3 + 2 *
// 40 = 83.
std::size_t plane_byte(St_layout layout, int plane, int g) {
    return first_plane_byte(layout, g) + static_cast<std::size_t>(plane) * plane_step(layout);
}

// A plane byte's eight bits as eight pixel bytes of 0 or 1 in memory order, leftmost pixel first: the
// planes of a group of eight pixels then combine with one shift and one or each.
constexpr std::array<std::uint64_t, 256> Spread_bits = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (int i = 0; i < 8; ++i) {
            // The leftmost pixel must come first in memory, which is the lowest byte of the
            // integer on a little-endian machine and the highest on a big-endian one. Bits 0x81
            // give the bytes 1, 0, 0, 0, 0, 0, 0, 1 on both.
            const int at = std::endian::native == std::endian::little ? i : 7 - i;
            if ((bits >> (7 - i)) & 1u) table[bits] |= std::uint64_t{1} << (8 * at);
        }
    return table;
}();

} // namespace

// Levels become multiples of 16, so 0x0777 gives 224 for each component and the brightest value is
// 240. St_colour_word divides by 16 and so returns the same word, but other components are rounded
// down.
T_Components St_colour(word value) {
    return {static_cast<byte>(level_of((value >> 8) & 15) * 16),
            static_cast<byte>(level_of((value >> 4) & 15) * 16),
            static_cast<byte>(level_of(value & 15) * 16)};
}

word St_colour_word(const T_Components &colour) {
    return static_cast<word>((nibble_of(colour.R) << 8) | (nibble_of(colour.G) << 4) | nibble_of(colour.B));
}

// Every screen row of every file goes through here: the planes are unrolled and the layout's step is taken
// once, which halves the cost of reading a screen.
void St_row_to_pixels(St_layout layout, const byte *row, byte *pixels) {
    // The expression below names four planes outright, so a change of PLANES has to stop the build
    // here.
    static_assert(PLANES == 4);
    const std::size_t step = plane_step(layout);
    for (int g = 0; g < ST_WIDTH / 8; ++g) {
        const byte *first = row + first_plane_byte(layout, g);
        // Each byte holds 0 or 1, so shifts of up to 3 cannot spill into the neighbouring pixel,
        // and the results are 0 to 15.
        const std::uint64_t eight = Spread_bits[first[0]] | Spread_bits[first[step]] << 1 |
                                    Spread_bits[first[2 * step]] << 2 | Spread_bits[first[3 * step]] << 3;
        std::memcpy(pixels + g * 8, &eight, sizeof eight);
    }
}

// The inverse of St_row_to_pixels. A pixel of 5 sets its bit in planes 0 and 2; bits above the
// fourth are dropped.
void St_pixels_to_row(St_layout layout, const byte *pixels, byte *row) {
    for (int g = 0; g < ST_WIDTH / 8; ++g)
        for (int plane = 0; plane < PLANES; ++plane) {
            unsigned bits = 0;
            for (int i = 0; i < 8; ++i)
                bits |= ((pixels[g * 8 + i] >> plane) & 1u) << (7 - i);
            row[plane_byte(layout, plane, g)] = static_cast<byte>(bits);
        }
}

void St_deliver_screen(Transfer_context *context, long long file_size, byte format, const byte *palette_words,
                       const byte *screen, St_layout layout) {
    Prepare_target(context, ST_WIDTH, ST_HEIGHT, file_size, format, RATIO_SQUARE, false);
    // Without a prepared target neither the palette nor the pixels may be touched.
    if (Io_status != 0) return;
    // Only 16 entries are loaded; without this clearing the others keep what the context's palette
    // already held.
    if (Settings.Clear_palette) context->Palette.fill({0, 0, 0});
    for (int i = 0; i < 16; ++i)
        context->Palette[i] =
            St_colour(static_cast<word>((palette_words[2 * i] << 8) | palette_words[2 * i + 1]));
    Apply_loaded_palette(context);
    std::array<byte, ST_WIDTH> pixels;
    for (int y = 0; y < ST_HEIGHT; ++y) {
        St_row_to_pixels(layout, screen + y * ST_ROW_BYTES, pixels.data());
        Put_loaded_row(context, 0, y, pixels.data(), ST_WIDTH);
    }
}

std::array<byte, ST_PALETTE_BYTES> St_palette_words(const Transfer_context *context) {
    std::array<byte, ST_PALETTE_BYTES> words{};
    for (int i = 0; i < 16; ++i) {
        const word w = St_colour_word(context->Palette[i]);
        words[2 * i] = static_cast<byte>(w >> 8);
        words[2 * i + 1] = static_cast<byte>(w & 0xFF);
    }
    return words;
}

std::vector<byte> St_screen_of(const Transfer_context *context, St_layout layout) {
    std::vector<byte> screen(ST_SCREEN_BYTES);
    std::array<byte, ST_WIDTH> pixels;
    // A larger picture is cropped to the screen, and a smaller one is padded with colour 0 on the
    // right and below.
    const int width = std::min<int>(context->Width, ST_WIDTH);
    for (int y = 0; y < ST_HEIGHT; ++y) {
        pixels.fill(0);
        if (y < context->Height)
            for (int x = 0; x < width; ++x)
                pixels[x] = Read_target_pixel(context, x, y) & 15;
        St_pixels_to_row(layout, pixels.data(), screen.data() + y * ST_ROW_BYTES);
    }
    return screen;
}

void St_write_file(const Transfer_context *context, const std::vector<byte> &data) {
    Atomic_file out(Context_path(context));
    // The order matters: Commit is reached only after the file was opened and the whole block
    // written.
    Io_status = out.file() && Put_block(out.file(), data.data(), data.size()) && out.Commit() ? 0 : 1;
}

bool St_read_file(const Transfer_context *context, std::vector<byte> &data, std::size_t limit) {
    File_handle file(Open_context_file(context));
    if (!file) return false;
    data.resize(limit);
    // Shrinks the buffer to the bytes really read. A short file still returns true, so callers
    // must check the size themselves.
    data.resize(std::fread(data.data(), 1, limit, file.get()));
    return true;
}

bool St_starts_with(const Transfer_context *context, byte first, byte second) {
    std::vector<byte> data;
    return St_read_file(context, data, 2) && data.size() == 2 && data[0] == first && data[1] == second;
}

// The caller must choose offsets so that the palette's 32 bytes and the whole screen end within
// size. A shorter file fails with Io_status 1; bytes beyond size are not read.
void St_load_plain(Transfer_context *context, byte format, std::size_t size, std::size_t palette_at,
                   std::size_t screen_at) {
    Io_status = 0;
    std::vector<byte> data;
    if (!St_read_file(context, data, size) || data.size() < size) {
        Io_status = 1;
        return;
    }
    St_deliver_screen(context, Context_file_size(context), format, data.data() + palette_at,
                      data.data() + screen_at, ST_INTERLEAVED);
}

void St_save_plain(const Transfer_context *context, std::size_t size, std::size_t palette_at,
                   std::size_t screen_at) {
    // Bytes outside the palette and the screen are written as zero. The same limits on the offsets
    // apply as in St_load_plain.
    std::vector<byte> data(size, 0);
    const auto palette = St_palette_words(context);
    std::memcpy(data.data() + palette_at, palette.data(), palette.size());
    const std::vector<byte> screen = St_screen_of(context, ST_INTERLEAVED);
    std::memcpy(data.data() + screen_at, screen.data(), screen.size());
    St_write_file(context, data);
}
