// What the Atari ST formats (PI1, PC1, NEO) share: a 320 x 200 screen of 16 colours, the ST colour word,
// the two layouts of its four bit planes, and reading and writing a whole screen through the framework.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "files/loadsave.h"

constexpr int ST_WIDTH = 320, ST_HEIGHT = 200;
constexpr std::size_t ST_ROW_BYTES = 160;
constexpr std::size_t ST_SCREEN_BYTES = ST_ROW_BYTES * ST_HEIGHT; // 32000
constexpr std::size_t ST_PALETTE_BYTES = 32;

// 0x0RGB, one nibble per component; bit 3 of a nibble is the low bit of the STE's 4-bit level.
T_Components St_colour(word value);
word St_colour_word(const T_Components &colour);

// Interleaved (PI1, NEO): 20 groups of four plane words per row. Line planes (PC1): four planes of 40 bytes.
enum St_layout { ST_INTERLEAVED, ST_LINE_PLANES };

// Rows of 320 pixels (0..15) from and to the 160 bytes of one screen row.
void St_row_to_pixels(St_layout layout, const byte *row, byte *pixels);
void St_pixels_to_row(St_layout layout, const byte *pixels, byte *row);

// Prepare_target, the palette of 16 words (the others black under Clear_palette), then the 200 rows.
void St_deliver_screen(Transfer_context *context, long long file_size, byte format, const byte *palette_words,
                       const byte *screen, St_layout layout);

// The 16 palette words, and the context's picture cropped or padded with 0 to 320 x 200 in the layout
// (only the low four bits of each pixel).
std::array<byte, ST_PALETTE_BYTES> St_palette_words(const Transfer_context *context);
std::vector<byte> St_screen_of(const Transfer_context *context, St_layout layout);

// Whether the file starts with these two bytes (what the tests check besides the size).
bool St_starts_with(const Transfer_context *context, byte first, byte second);
// The uncompressed files (PI1, NEO): read from the file's first `size` bytes (a shorter file: status 1),
// or written as `size` bytes, zero but for the palette words and the interleaved screen.
void St_load_plain(Transfer_context *context, byte format, std::size_t size, std::size_t palette_at,
                   std::size_t screen_at);
void St_save_plain(const Transfer_context *context, std::size_t size, std::size_t palette_at,
                   std::size_t screen_at);

// Writes the whole file through a temporary; Io_status 0 or 1.
void St_write_file(const Transfer_context *context, const std::vector<byte> &data);
// The file's bytes, at most `limit` of them; false when it cannot be opened.
bool St_read_file(const Transfer_context *context, std::vector<byte> &data, std::size_t limit);
