// The load/save framework: the format table, the transfer context, Load_image and Save_image, and the
// services through which format readers deliver pixels and palettes and writers read them.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "shell/types.h"

class Atomic_file;

enum Context_kind : byte { CONTEXT_PICTURE = 0, CONTEXT_BRUSH = 1, CONTEXT_PREVIEW = 2, CONTEXT_SURFACE = 3 };

enum Pixel_ratio_of_picture : byte { RATIO_SQUARE = 0, RATIO_WIDE = 1, RATIO_TALL = 2 };

constexpr byte FORMAT_ALL = 0;
constexpr byte FORMAT_ANY = 1;
constexpr byte FORMAT_PNG = 2;
constexpr byte FORMAT_GIF = 3;
constexpr byte FORMAT_BMP = 4;
constexpr byte FORMAT_PCX = 5;
constexpr byte FORMAT_PKM = 6;
constexpr byte FORMAT_LBM = 7;
constexpr byte FORMAT_IMG = 8;
constexpr byte FORMAT_SCX = 9;
constexpr byte FORMAT_PI1 = 10;
constexpr byte FORMAT_PC1 = 11;
constexpr byte FORMAT_CEL = 12;
constexpr byte FORMAT_NEO = 13;
constexpr byte FORMAT_C64 = 14;
constexpr byte FORMAT_KCF = 15;
constexpr byte FORMAT_PAL = 16;
constexpr byte FORMAT_CPC = 17;
constexpr byte FORMAT_MISC = 18;
constexpr int COMMENT_LENGTH = 32;
// Pictures and brushes are kept between 1 and this many pixels on each side.
constexpr int MAX_IMAGE_SIDE = 32767;

struct Transfer_context {
    Context_kind Kind = CONTEXT_PICTURE;
    const char *File_name = nullptr;
    const char *Directory = nullptr;
    byte Format = 0;
    T_Palette Palette{};
    short Width = 0;
    short Height = 0;
    byte Layer_count = 0;
    // The layers the file will make, told by its reader before Prepare_target so memory counts them all.
    byte Expected_layers = 1;
    char Comment[COMMENT_LENGTH + 1] = {};
    byte Background_transparent = 0;
    byte Transparent_colour = 0;
    byte Ratio = RATIO_SQUARE;
    byte *Target = nullptr;
    std::int32_t Pitch = 0;
    short Current_layer = 0;
    std::unique_ptr<T_Components[]> Rgb_buffer;
    std::unique_ptr<byte[]> Brush_buffer;
    short Preview_step_x = 0;
    short Preview_step_y = 0;
    short Preview_x = 0;
    short Preview_y = 0;
    SDL_Surface *Surface = nullptr;
    // The file selector's filter: a preview names the file's format only when it is another.
    byte Selector_filter = FORMAT_ALL;
    // Set once a load has replaced the main page, so a reader's failure before that counts as untouched.
    bool Picture_prepared = false;
    // Set while a picture is saved as its visible composite in a format without layers.
    bool Saving_flattened = false;
    // Set by Apply_loaded_palette; the palette is shown once, when the load finishes.
    bool Palette_applied = false;
    // When set, the readers take the file's bytes from here instead of the disk.
    const byte *File_bytes = nullptr;
    std::size_t File_bytes_size = 0;
};

// Outcome of the last test, load or save step: 0 success, 1 failure with the destination untouched
// (or a write failure), 2 failure after the destination was partly written, 3 no memory for a brush.
extern signed char Io_status;

using Format_operation = void (*)(Transfer_context *context);

struct Image_format {
    byte Identifier;
    std::string_view Label;
    Format_operation Test;
    Format_operation Load;
    Format_operation Save;
    bool Palette_only;
    bool Comment;
    bool Layers;
    std::string_view Default_extension;
    std::string_view Extensions;
};

constexpr int FORMAT_COUNT = 19;
extern const std::array<Image_format, FORMAT_COUNT> Format_table;

// The row with that identifier, or the GIF row when none has it.
const Image_format &Find_format(int identifier);

void Load_image(Transfer_context *context);
void Save_image(Transfer_context *context);

void Setup_picture_context(Transfer_context *context, const char *file_name, const char *directory);
void Setup_brush_context(Transfer_context *context, const char *file_name, const char *directory);
void Setup_preview_context(Transfer_context *context, const char *file_name, const char *directory);
void Setup_surface_context(Transfer_context *context, const char *file_name, const char *directory);
void Release_context(Transfer_context *context);

// A new 8-bit surface holding the picture at that path, or null. The caller frees it.
SDL_Surface *Load_to_surface(const char *full_path);

// Reader services.
void Prepare_target(Transfer_context *context, int width, int height, long long file_size, byte format,
                    byte ratio, bool true_colour);
void Put_loaded_pixel(Transfer_context *context, int x, int y, byte index);
// Count pixels of one row from (x, y) rightwards, clipped to the image: the way readers deliver rows.
void Put_loaded_row(Transfer_context *context, int x, int y, const byte *pixels, int count);
void Put_loaded_rgb(Transfer_context *context, int x, int y, byte r, byte g, byte b);
// The context's Palette is the image's; it is shown when the load finishes, however often this is called.
void Apply_loaded_palette(Transfer_context *context);
void Select_target_layer(Transfer_context *context, int layer);
void Load_with_image_library(Transfer_context *context);

// Writer services.
// Every writer starts here: Io_status 0 and true when there is a picture to write, else status 1.
bool Begin_save(const Transfer_context *context);
// The writer's temporary beside the target, or null with Io_status 1 when it could not be made.
std::FILE *Save_file(const Atomic_file &out);
byte Read_target_pixel(const Transfer_context *context, int x, int y);
// How many pixels of each colour the writer will write, over all of its layers.
std::array<long long, 256> Colour_usage(Transfer_context *context);

// Directory/File_name of the context.
std::string Context_path(const Transfer_context *context);
// The file the context names opened for reading (or its File_bytes), or null; and its size, or -1.
std::FILE *Open_context_file(const Transfer_context *context);
long long Context_file_size(const Transfer_context *context);
// The context's file whole in memory, for readers that need it more than once: its File_bytes as they
// are, or the file read into Owned. False when it cannot be opened, read or held.
struct Whole_file {
    const byte *Bytes = nullptr;
    std::size_t Size = 0;
    std::unique_ptr<byte[]> Owned;
};
bool Read_context_file(const Transfer_context *context, Whole_file &file);

// The screen size recorded by the last file that told one (the picture size otherwise).
extern short Loaded_screen_width;
extern short Loaded_screen_height;

// The palette as PKM and IMG store it: 256 entries of R, G, B and one unused byte.
using Raw_palette_block = std::array<byte, 1024>;
void Palette_from_raw_block(T_Palette &palette, const Raw_palette_block &block);
void Raw_block_from_palette(Raw_palette_block &block, const T_Palette &palette);
// A 6-bit palette component (0-63) stretched over 0-255.
constexpr byte Six_to_eight_bits(byte c) {
    return static_cast<byte>((c * 4) | (c / 16));
}
