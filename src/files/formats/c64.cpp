// Commodore 64 bitmaps: hires (320 x 200, two colours per 8 x 8 cell) and multicolour (160 x 200 wide
// pixels, the background and three colours per 4 x 8 cell), told apart by the file size.
#include "files/formats/c64.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"
#include "ui/boxes.h"

// Converts between the C64's cell-based video memory and plain rows of pixels. Loading picks an
// entry of C64_kinds by file size alone, lays the bytes out as one memory image (bitmap, screen,
// colour, background) and decodes it cell by cell. Saving checks colours and size, lets the
// settings window choose the parts unless a caller already has, encodes into a C64_memory and only
// then opens the file. The encoders and Load_C64 must agree on which colour each bit code selects.
C64_save_settings C64_settings;
bool C64_settings_chosen = false;

const std::array<T_Components, 16> C64_palette{{
    {0, 0, 0},
    {255, 255, 255},
    {104, 55, 43},
    {112, 164, 178},
    {111, 61, 134},
    {88, 141, 67},
    {53, 40, 121},
    {184, 199, 111},
    {111, 79, 37},
    {67, 57, 0},
    {154, 103, 89},
    {68, 68, 68},
    {108, 108, 108},
    {154, 210, 132},
    {108, 94, 181},
    {149, 149, 149},
}};

namespace {

constexpr int HEIGHT = 200, CELL_ROWS = 25, CELL_COLUMNS = 40;
constexpr std::size_t BITMAP_BYTES = 8000, CELLS = 1000;
// Offsets 8000, 9000 and 10000, in the order in which Save_C64 writes the parts, so a full
// multicolour file can be copied into memory as it stands.
constexpr std::size_t SCREEN_AT = BITMAP_BYTES, COLOR_AT = SCREEN_AT + CELLS,
                      BACKGROUND_AT = COLOR_AT + CELLS;
// 10003 bytes: the background byte and a two-byte load address on top of the rest.
constexpr std::size_t LARGEST_FILE = BACKGROUND_AT + 1 + 2;

struct C64_kind {
    std::size_t size; // without the load address
    const char *word;
    bool has_screen;
    bool multicolor;
};
// The sizes are 1000, 8000, 9000 and 10001, or 2 more with a load address. No two coincide, so the
// order of the entries does not matter; a new kind must keep that.
constexpr std::array<C64_kind, 4> C64_kinds{{
    {CELLS, "screen", false, false},
    {BITMAP_BYTES, "bitmap", false, false},
    {BITMAP_BYTES + CELLS, "hires", true, false},
    {BACKGROUND_AT + 1, "multicolor", true, true},
}};

// The kind of a file of that size, and whether a two-byte load address comes first; null for none.
const C64_kind *kind_of(long long size, bool &address) {
    for (const C64_kind &kind : C64_kinds)
        for (bool with : {false, true})
            if (size == static_cast<long long>(kind.size + (with ? 2 : 0))) {
                address = with;
                return &kind;
            }
    return nullptr;
}

std::size_t bitmap_offset(int cell_row, int cell_column, int line) {
    return static_cast<std::size_t>(320 * cell_row + 8 * cell_column + line);
}
std::size_t cell_index(int cell_row, int cell_column) {
    return static_cast<std::size_t>(CELL_COLUMNS * cell_row + cell_column);
}

// The rule a picture breaks, told as the editor tells it; the save is then refused.
void refuse(const char *message) {
    Warning_box(message);
    Io_status = 1;
}

struct C64_memory {
    std::vector<byte> bitmap = std::vector<byte>(BITMAP_BYTES, 0);
    std::vector<byte> screen = std::vector<byte>(CELLS, 0);
    std::vector<byte> color = std::vector<byte>(CELLS, 0);
    byte background = 0;
};

// The distinct colours of a cell, in increasing order.
std::vector<byte> cell_colours(const Transfer_context *context, int x0, int y0, int width) {
    std::array<bool, 256> used{};
    for (int y = y0; y < y0 + 8; ++y)
        for (int x = x0; x < x0 + width; ++x)
            used[Read_target_pixel(context, x, y)] = true;
    // Walking the indices upwards sorts the result. A cell has at least one pixel, so the list is
    // never empty and the encoders may use front and back.
    std::vector<byte> colours;
    for (int c = 0; c < 256; ++c)
        if (used[c]) colours.push_back(static_cast<byte>(c));
    return colours;
}

// A set bit selects the lower colour, kept in the high nibble of the screen byte, and a clear bit
// the higher one. Colours 2 and 6 give screen byte 0x26; a cell of colour 6 alone gives 0x66 with
// all its bits set.
bool encode_hires(const Transfer_context *context, C64_memory &m) {
    for (int r = 0; r < CELL_ROWS; ++r)
        for (int c = 0; c < CELL_COLUMNS; ++c) {
            const std::vector<byte> colours = cell_colours(context, 8 * c, 8 * r, 8);
            if (colours.size() > 2) {
                refuse("More than 2 colors in 8x8 pixels");
                std::printf("\nerror at %dx%d (%d colors)\n", 8 * c, 8 * r, static_cast<int>(colours.size()));
                return false;
            }
            const byte low = colours.front(), high = colours.back();
            if (high > 15) {
                refuse("Color above 15 used");
                return false;
            }
            m.screen[cell_index(r, c)] = static_cast<byte>(high + 16 * low);
            for (int k = 0; k < 8; ++k) {
                byte bits = 0;
                for (int i = 0; i < 8; ++i)
                    if (Read_target_pixel(context, 8 * c + i, 8 * r + k) == low)
                        bits |= static_cast<byte>(0x80 >> i);
                m.bitmap[bitmap_offset(r, c, k)] = bits;
            }
        }
    return true;
}

// Needs a whole pass over the picture first, because the background is one colour shared by all
// cells. Each cell's other colours then get codes 1 to 3 in increasing order.
bool encode_multicolor(const Transfer_context *context, C64_memory &m) {
    std::array<long, 256> usage{};
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < 160; ++x)
            ++usage[Read_target_pixel(context, x, y)];
    const auto most = std::max_element(usage.begin(), usage.end()); // the first of the most used
    m.background = static_cast<byte>(most - usage.begin());
    for (int r = 0; r < CELL_ROWS; ++r)
        for (int c = 0; c < CELL_COLUMNS; ++c) {
            std::vector<byte> others = cell_colours(context, 4 * c, 8 * r, 4);
            // Tested before the background is erased: afterwards the list may be empty and back
            // would be invalid.
            if (others.back() > 15 || m.background > 15) {
                refuse("Color above 15 used");
                return false;
            }
            // The background takes code 0 and needs no slot of its own: three more colours at most.
            others.erase(std::remove(others.begin(), others.end(), m.background), others.end());
            if (others.size() > 3) {
                refuse("More than 4 colors in 4x8");
                return false;
            }
            // With background 0 and others 2, 5, 7, codes 1, 2 and 3 mean 2, 5 and 7: the screen
            // byte is 0x25 and the colour byte 7. Codes a cell does not need keep colour 0.
            std::array<byte, 4> colour_of_code{m.background, 0, 0, 0};
            for (std::size_t i = 0; i < others.size(); ++i)
                colour_of_code[i + 1] = others[i];
            m.screen[cell_index(r, c)] = static_cast<byte>(colour_of_code[2] + 16 * colour_of_code[1]);
            m.color[cell_index(r, c)] = colour_of_code[3];
            for (int k = 0; k < 8; ++k) {
                byte bits = 0;
                for (int i = 0; i < 4; ++i) {
                    const byte pixel = Read_target_pixel(context, 4 * c + i, 8 * r + k);
                    const int code =
                        pixel == m.background
                            ? 0
                            : 1 + static_cast<int>(std::find(others.begin(), others.end(), pixel) -
                                                   others.begin());
                    // The leftmost pixel takes the top two bits: codes 0, 1, 2, 3 give 0x1B.
                    bits = static_cast<byte>(bits | (code << (6 - 2 * i)));
                }
                m.bitmap[bitmap_offset(r, c, k)] = bits;
            }
        }
    return true;
}

// Counts the distinct colours of all layers together, treating a Layer_count of 0 as one layer. It
// leaves layer 0 selected, and that is the layer the encoders then read.
int colours_used_in(Transfer_context *context) {
    std::array<bool, 256> used{};
    for (int layer = 0; layer < std::max<int>(1, context->Layer_count); ++layer) {
        Select_target_layer(context, layer);
        for (int y = 0; y < context->Height; ++y)
            for (int x = 0; x < context->Width; ++x)
                used[Read_target_pixel(context, x, y)] = true;
    }
    Select_target_layer(context, 0);
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

} // namespace

void Test_C64(Transfer_context *context) {
    bool address = false;
    Io_status = kind_of(Context_file_size(context), address) ? 0 : 1;
}

void Load_C64(Transfer_context *context) {
    Io_status = 0;
    bool address = false;
    const C64_kind *kind = kind_of(Context_file_size(context), address);
    File_handle file(Open_context_file(context));
    if (!kind || !file) {
        Io_status = 1;
        return;
    }
    std::vector<byte> data(LARGEST_FILE);
    // Shrunk to what was really read, so the size check and the copy below work on real bytes
    // only.
    data.resize(std::fread(data.data(), 1, data.size(), file.get()));
    const std::size_t skip = address ? 2 : 0;
    if (data.size() < skip) {
        Io_status = 1;
        return;
    }
    // A file shorter than its kind (or than the bitmap, for the screen kind) reads as zeros past its end.
    std::array<byte, LARGEST_FILE> memory{};
    std::copy(data.begin() + static_cast<long>(skip), data.end(), memory.begin());

    char load_at[20] = "no addr";
    // The address is stored low byte first and data[1] is the high byte, so 00 20 shows as $2000.
    // The low byte itself is not shown.
    if (address) std::snprintf(load_at, sizeof load_at, "load at $%02x00", data[1]);
    std::snprintf(context->Comment, sizeof context->Comment, "C64 %s, %s", kind->word, load_at);

    const int width = kind->multicolor ? 160 : 320;
    Prepare_target(context, width, HEIGHT, static_cast<long long>(data.size()), FORMAT_C64,
                   kind->multicolor ? RATIO_WIDE : RATIO_SQUARE, false);
    if (Io_status != 0) return;
    std::copy(C64_palette.begin(), C64_palette.end(), context->Palette.begin());
    Apply_loaded_palette(context);

    // A cell's line at a time: one bitmap byte and the cell's colours give its four or eight pixels.
    const byte background = memory[BACKGROUND_AT] & 15;
    std::vector<byte> row(static_cast<std::size_t>(width));
    for (int y = 0; y < HEIGHT; ++y) {
        const int r = y / 8, k = y % 8;
        for (int c = 0; c < CELL_COLUMNS; ++c) {
            const byte bits = memory[bitmap_offset(r, c, k)];
            const byte screen = memory[SCREEN_AT + cell_index(r, c)];
            if (kind->multicolor) {
                // Indexed by the two-bit code, in the same order as colour_of_code in
                // encode_multicolor.
                const byte choices[4] = {background, static_cast<byte>(screen >> 4),
                                         static_cast<byte>(screen & 15),
                                         static_cast<byte>(memory[COLOR_AT + cell_index(r, c)] & 15)};
                for (int i = 0; i < 4; ++i)
                    row[static_cast<std::size_t>(4 * c + i)] = choices[(bits >> (6 - 2 * i)) & 3];
            } else {
                // Without a screen memory: white on black.
                const byte colours = kind->has_screen ? screen : 1;
                // A clear bit takes the low nibble and a set bit the high one, matching
                // encode_hires.
                const byte choices[2] = {static_cast<byte>(colours & 15), static_cast<byte>(colours >> 4)};
                for (int i = 0; i < 8; ++i)
                    row[static_cast<std::size_t>(8 * c + i)] = choices[(bits >> (7 - i)) & 1];
            }
        }
        Put_loaded_row(context, 0, y, row.data(), width);
    }
}

void Save_C64(Transfer_context *context) {
    Io_status = 0;
    // All checks, the window and the encoding come before the file is opened, so a refused or
    // cancelled save never touches it.
    if (colours_used_in(context) > 16) return refuse("Error: Max 16 colors");
    const bool multicolor = context->Width == 160;
    if ((context->Width != 320 && !multicolor) || context->Height != HEIGHT)
        return refuse("must be 320x200 or 160x200");
    if (!C64_settings_chosen && !C64_settings_window()) {
        Io_status = 1;
        return;
    }
    C64_memory m;
    if (!(multicolor ? encode_multicolor(context, m) : encode_hires(context, m))) return;

    const byte data = C64_settings.Data;
    std::vector<byte> file;
    // Low byte 0, then the high byte: a setting of 0x20 writes 00 20, the address $2000.
    if (C64_settings.Address) file.insert(file.end(), {0, C64_settings.Address});
    // With C64_DATA_ALL the parts add up to 9000 bytes for hires and 10001 for multicolour,
    // address aside, which are sizes kind_of recognises.
    if (data == C64_DATA_ALL || data == C64_DATA_BITMAP)
        file.insert(file.end(), m.bitmap.begin(), m.bitmap.end());
    if (data == C64_DATA_ALL || data == C64_DATA_SCREEN)
        file.insert(file.end(), m.screen.begin(), m.screen.end());
    if (multicolor && (data == C64_DATA_ALL || data == C64_DATA_COLOR))
        file.insert(file.end(), m.color.begin(), m.color.end());
    if (multicolor && data == C64_DATA_ALL) file.push_back(m.background);

    Atomic_file out(Context_path(context));
    if (!out.file()) return refuse("File open failed");
    // Commit runs only if the block was written in full.
    Io_status = Put_block(out.file(), file.data(), file.size()) && out.Commit() ? 0 : 1;
}
