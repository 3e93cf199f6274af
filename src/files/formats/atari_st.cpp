#include "files/formats/atari_st.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/byteio.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

constexpr int PLANES = 4;
constexpr std::size_t PLANE_BYTES = ST_ROW_BYTES / PLANES; // 40, a line plane of PC1

byte level_of(int nibble) {
    return static_cast<byte>(((nibble & 7) << 1) | (nibble >> 3));
}
int nibble_of(byte component) {
    const int level = component / 16;
    return ((level & 1) << 3) | (level >> 1);
}

} // namespace

T_Components St_colour(word value) {
    return {static_cast<byte>(level_of((value >> 8) & 15) * 16),
            static_cast<byte>(level_of((value >> 4) & 15) * 16),
            static_cast<byte>(level_of(value & 15) * 16)};
}

word St_colour_word(const T_Components &colour) {
    return static_cast<word>((nibble_of(colour.R) << 8) | (nibble_of(colour.G) << 4) | nibble_of(colour.B));
}

void St_row_to_pixels(St_layout layout, const byte *row, byte *pixels) {
    for (int x = 0; x < ST_WIDTH; ++x) {
        byte value = 0;
        for (int plane = 0; plane < PLANES; ++plane) {
            bool bit;
            if (layout == ST_INTERLEAVED) {
                // Group of 16 pixels: four big-endian words, one per plane.
                const byte *word_bytes = row + (x / 16) * 8 + plane * 2;
                const int i = x % 16;
                bit = (i < 8 ? word_bytes[0] >> (7 - i) : word_bytes[1] >> (15 - i)) & 1;
            } else {
                bit = (row[plane * PLANE_BYTES + x / 8] >> (7 - x % 8)) & 1;
            }
            value = static_cast<byte>(value | (bit << plane));
        }
        pixels[x] = value;
    }
}

void St_pixels_to_row(St_layout layout, const byte *pixels, byte *row) {
    std::fill(row, row + ST_ROW_BYTES, 0);
    for (int x = 0; x < ST_WIDTH; ++x)
        for (int plane = 0; plane < PLANES; ++plane) {
            if (!((pixels[x] >> plane) & 1)) continue;
            if (layout == ST_INTERLEAVED) {
                const int i = x % 16;
                row[(x / 16) * 8 + plane * 2 + i / 8] |= static_cast<byte>(0x80 >> (i % 8));
            } else {
                row[plane * PLANE_BYTES + x / 8] |= static_cast<byte>(0x80 >> (x % 8));
            }
        }
}

void St_deliver_screen(Transfer_context *context, long long file_size, byte format, const byte *palette_words,
                       const byte *screen, St_layout layout) {
    Prepare_target(context, ST_WIDTH, ST_HEIGHT, file_size, format, RATIO_SQUARE, false);
    if (Io_status != 0) return;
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
    Io_status = out.file() && Put_block(out.file(), data.data(), data.size()) && out.Commit() ? 0 : 1;
}

bool St_read_file(const Transfer_context *context, std::vector<byte> &data, std::size_t limit) {
    File_handle file(Open_context_file(context));
    if (!file) return false;
    data.resize(limit);
    data.resize(std::fread(data.data(), 1, limit, file.get()));
    return true;
}

bool St_starts_with(const Transfer_context *context, byte first, byte second) {
    std::vector<byte> data;
    return St_read_file(context, data, 2) && data.size() == 2 && data[0] == first && data[1] == second;
}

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
    std::vector<byte> data(size, 0);
    const auto palette = St_palette_words(context);
    std::memcpy(data.data() + palette_at, palette.data(), palette.size());
    const std::vector<byte> screen = St_screen_of(context, ST_INTERLEAVED);
    std::memcpy(data.data() + screen_at, screen.data(), screen.size());
    St_write_file(context, data);
}
