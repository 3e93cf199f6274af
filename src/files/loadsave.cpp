/*
 * Loads and saves images by passing one Transfer_context through a table of format functions, with
 * Io_status as the shared outcome. A caller runs a Setup function, may adjust the context, calls
 * Load_image or Save_image, takes what it needs and ends with Release_context. Load_image finds
 * the format by running the tests, lets its reader work on the context and hands over to
 * Finish_load; Save_image runs the writer between Prepare_save_source and Finish_save_source. The
 * other functions serve readers and writers with files, palettes and colour counts.
 */
#include "files/loadsave.h"

#include <algorithm>

#include "brush/brush_state.h"
#include "files/byteio.h"
#include "files/destinations.h"
#include "files/fileformats.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/errors.h"
#include "shell/paths.h"

signed char Io_status = 0;
short Loaded_screen_width = 0;
short Loaded_screen_height = 0;

// Row order is the order of the file selector's format list; identifiers are what files and settings keep.
const std::array<Image_format, FORMAT_COUNT> Format_table{{
    {0, "(all)", nullptr, nullptr, nullptr, false, false, false, "",
     "gif;png;bmp;pcx;pkm;lbm;iff;img;sci;scq;scf;scn;sco;pi1;pc1;cel;neo;kcf;pal;c64;koa;tga;pnm;xpm;xcf;"
     "jpg;"
     "jpeg;tif;tiff;ico"},
    {1, "(*.*)", nullptr, nullptr, nullptr, false, false, false, "", "*"},
    {3, " gif", Test_GIF, Load_GIF, Save_GIF, false, true, true, "gif", "gif"},
    {2, " png", Test_PNG, Load_PNG, Save_PNG, false, true, false, "png", "png"},
    {4, " bmp", Test_BMP, Load_BMP, Save_BMP, false, false, false, "bmp", "bmp"},
    {5, " pcx", Test_PCX, Load_PCX, Save_PCX, false, false, false, "pcx", "pcx"},
    {6, " pkm", Test_PKM, Load_PKM, Save_PKM, false, true, false, "pkm", "pkm"},
    {7, " lbm", Test_LBM, Load_LBM, Save_LBM, false, false, false, "lbm", "lbm;iff"},
    {8, " img", Test_IMG, Load_IMG, Save_IMG, false, false, false, "img", "img"},
    {9, " sc?", Test_SCx, Load_SCx, Save_SCx, false, false, false, "sc?", "sci;scq;scf;scn;sco"},
    {10, " pi1", Test_PI1, Load_PI1, Save_PI1, false, false, false, "pi1", "pi1"},
    {11, " pc1", Test_PC1, Load_PC1, Save_PC1, false, false, false, "pc1", "pc1"},
    {12, " cel", Test_CEL, Load_CEL, Save_CEL, false, false, false, "cel", "cel"},
    {13, " neo", Test_NEO, Load_NEO, Save_NEO, false, false, false, "neo", "neo"},
    {15, " kcf", Test_KCF, Load_KCF, Save_KCF, true, false, false, "kcf", "kcf"},
    {16, " pal", Test_PAL, Load_PAL, Save_PAL, true, false, false, "pal", "pal"},
    {14, " c64", Test_C64, Load_C64, Save_C64, false, true, false, "c64", "c64;koa"},
    {17, " cpc", nullptr, nullptr, Save_CPC, false, false, false, "cpc", "cpc;scr"},
    {18, "misc.", nullptr, nullptr, nullptr, false, false, false, "",
     "tga;pnm;xpm;xcf;jpg;jpeg;tif;tiff;ico"},
}};
static_assert(Format_table.size() == 19);

namespace {
// Searches by identifier because a row's position is not its identifier: PNG is 2 but stands at
// index 3.
constexpr const Image_format *find_row(int identifier) {
    for (const Image_format &row : Format_table)
        if (row.Identifier == identifier) return &row;
    return nullptr;
}
} // namespace

const Image_format &Find_format(int identifier) {
    const Image_format *row = find_row(identifier);
    // The second lookup can be dereferenced only because the table holds a GIF row. Callers that
    // must not take GIF for an unknown identifier have to compare Identifier themselves, as
    // Save_image does.
    return row ? *row : *find_row(FORMAT_GIF);
}

bool Begin_save(const Transfer_context *context) {
    Io_status = context->Width >= 1 && context->Height >= 1 && context->Target ? 0 : 1;
    return Io_status == 0;
}

// Io_status is left as it was when the file exists, so the 0 set by Begin_save stands until
// something fails.
std::FILE *Save_file(const Atomic_file &out) {
    if (!out.file()) Io_status = 1;
    return out.file();
}

std::string Context_path(const Transfer_context *context) {
    return Join_path(context->File_name ? context->File_name : "",
                     context->Directory ? context->Directory : "");
}

std::FILE *Open_context_file(const Transfer_context *context) {
    if (context->File_bytes) {
        // fmemopen refuses an empty buffer, which an empty file still is.
        if (context->File_bytes_size == 0) return std::fopen("/dev/null", "rb");
        // The cast only satisfies fmemopen's signature; in mode "rb" the bytes are not written.
        // They must outlive the returned stream, which reads them in place.
        return fmemopen(const_cast<byte *>(context->File_bytes), context->File_bytes_size, "rb");
    }
    return std::fopen(Context_path(context).c_str(), "rb");
}

long long Context_file_size(const Transfer_context *context) {
    if (context->File_bytes) return static_cast<long long>(context->File_bytes_size);
    return Size_of_file(Context_path(context));
}

bool Read_context_file(const Transfer_context *context, Whole_file &file) {
    if (context->File_bytes) {
        // Borrowed, not copied: Owned is not filled, and Bytes is valid only as long as the
        // context's own buffer.
        file.Bytes = context->File_bytes;
        file.Size = context->File_bytes_size;
        return true;
    }
    File_handle handle(Open_context_file(context));
    if (!handle) return false;
    // Measured on the open handle, so the size belongs to the very file about to be read.
    const long long size = Size_of_open_file(handle.get());
    if (size < 0) return false;
    // Size is already set if the allocation or the read then fails, so `file` is to be used only
    // after a true result.
    file.Size = static_cast<std::size_t>(size);
    file.Owned = Allocate<byte>(file.Size);
    if (!file.Owned || !Get_block(handle.get(), file.Owned.get(), file.Size)) return false;
    file.Bytes = file.Owned.get();
    return true;
}

void Palette_from_raw_block(T_Palette &palette, const Raw_palette_block &block) {
    // Entry 2, for example, comes from bytes 8, 9 and 10; byte 11 is ignored.
    for (int i = 0; i < 256; ++i)
        palette[i] = {block[4 * i], block[4 * i + 1], block[4 * i + 2]};
}

void Raw_block_from_palette(Raw_palette_block &block, const T_Palette &palette) {
    for (int i = 0; i < 256; ++i) {
        block[4 * i] = palette[i].R;
        block[4 * i + 1] = palette[i].G;
        block[4 * i + 2] = palette[i].B;
        block[4 * i + 3] = 0;
    }
}

std::array<long long, 256> Colour_usage(Transfer_context *context) {
    std::array<long long, 256> usage{};
    if (!context->Target) return usage;
    // A Layer_count of 0 still counts as one layer.
    const int layers = std::max<int>(1, context->Layer_count);
    for (int layer = 0; layer < layers; ++layer) {
        Select_target_layer(context, layer);
        for (int y = 0; y < context->Height; ++y)
            for (int x = 0; x < context->Width; ++x)
                ++usage[Read_target_pixel(context, x, y)];
    }
    // Counting moves the context from layer to layer, so it is put back on the bottom one for the
    // writer that follows.
    Select_target_layer(context, 0);
    return usage;
}

namespace {

// The format whose test accepts the file, trying the context's own format first; null when none does.
const Image_format *detect_format(Transfer_context *context) {
    Io_status = 1;
    // FORMAT_ALL and FORMAT_ANY name no real format, so they go straight to the full search.
    if (context->Format > FORMAT_ANY) {
        const Image_format &first = Find_format(context->Format);
        if (first.Test) {
            first.Test(context);
            if (Io_status == 0) return &first;
        }
    }
    // Goes by identifier, not by table row, so PNG (2) is tried before GIF (3). Where two tests
    // would accept the same file, the lower identifier wins, unless the context's own format took
    // it first.
    for (int identifier = 0; identifier < FORMAT_COUNT; ++identifier) {
        const Image_format *row = find_row(identifier);
        if (!row || !row->Test) continue;
        // Set again before each test, so one that returns without touching the status counts as a
        // refusal.
        Io_status = 1;
        row->Test(context);
        if (Io_status == 0) return row;
    }
    Io_status = 1;
    return nullptr;
}

} // namespace

void Load_image(Transfer_context *context) {
    // Reading a named pipe or a device would wait for ever in the first format test.
    if (!Is_regular_file(Context_path(context))) {
        // Leaves before any reader runs, with neither the error flash nor Finish_load; a failure
        // in the image library below returns the same way.
        Io_status = 1;
        return;
    }
    const Image_format *format = detect_format(context);
    bool from_library = false;
    if (!format) {
        // The "misc." row has no writer, so the context takes GIF as its format, while Finish_load
        // is still told FORMAT_MISC.
        context->Format = FORMAT_GIF;
        context->Comment[0] = '\0';
        Load_with_image_library(context);
        if (Io_status != 0) return;
        from_library = true;
    } else {
        // From here the context names the format found, which may differ from the one asked for.
        context->Format = format->Identifier;
        // The file's own comment, or none: never the one the context came with.
        if (!format->Palette_only) context->Comment[0] = '\0';
        if (format->Palette_only && (context->Kind == CONTEXT_BRUSH || context->Kind == CONTEXT_SURFACE))
            Io_status = 1; // a palette alone makes no brush or surface
        else
            format->Load(context);
    }
    if (Io_status > 0) REPORT_ERROR(E_FLASH);

    // Only a complete read is reduced to palette colours. After a partial one (status 2) the
    // buffer is just freed, in both cases before Finish_load.
    if (context->Rgb_buffer) {
        if (Io_status == 0) Reduce_loaded_rgb(context);
        context->Rgb_buffer.reset();
    }
    Finish_load(context, from_library ? FORMAT_MISC : context->Format);
}

void Save_image(Transfer_context *context) {
    // Failure is assumed until a writer says otherwise, so a format without a Save function ends
    // with status 1.
    Io_status = 1;
    const Image_format &format = Find_format(context->Format);
    if (!Prepare_save_source(context, format)) return;
    // Find_format answers GIF for an unknown identifier. With Format 40 the row's Identifier is 3,
    // the two differ, and no GIF is written under another format's name.
    if (format.Identifier == context->Format && format.Save) format.Save(context);
    if (Io_status != 0) REPORT_ERROR(E_FLASH);
    // Runs after a failed write too, so whatever Prepare_save_source set up is ended either way.
    Finish_save_source(context);
}

void Setup_picture_context(Transfer_context *context, const char *file_name, const char *directory) {
    *context = Transfer_context{};
    const Picture_page *page = Main_history.current;
    context->Kind = CONTEXT_PICTURE;
    // Only the pointers are kept, and Context_path reads them later, so both strings must outlive
    // the context's use.
    context->File_name = file_name;
    context->Directory = directory;
    context->Format = Current_format;
    context->Palette = Current_palette;
    // Sides are at most MAX_IMAGE_SIDE, 32767, which is the largest value a 16-bit short holds.
    context->Width = static_cast<short>(Picture_width);
    context->Height = static_cast<short>(Picture_height);
    context->Layer_count = page->layer_count;
    Copy_bounded(context->Comment, Bounded_text(Current_comment));
    context->Transparent_colour = page->transparent_color;
    context->Background_transparent = page->background_transparent;
    context->Ratio = (Pixel_ratio == 1 || Pixel_ratio == 5)   ? RATIO_WIDE
                     : (Pixel_ratio == 2 || Pixel_ratio == 6) ? RATIO_TALL
                                                              : RATIO_SQUARE;
    // Points at the page's own bottom layer, not at a copy; its rows follow each other without
    // padding, hence the pitch.
    context->Target = page->layers[0];
    context->Pitch = Picture_width;
}

void Setup_brush_context(Transfer_context *context, const char *file_name, const char *directory) {
    *context = Transfer_context{};
    context->Kind = CONTEXT_BRUSH;
    context->File_name = file_name;
    context->Directory = directory;
    context->Format = Brush_state.Format;
    context->Palette = Current_palette;
    context->Width = static_cast<short>(Brush_state.Width);
    context->Height = static_cast<short>(Brush_state.Height);
    context->Layer_count = 1;
    // Brush_state keeps ownership of these pixels; the context must not be used for them once the
    // brush is replaced.
    context->Target = Brush_state.Pixels.get();
    context->Pitch = Brush_state.Width;
}

// Sets no target or size. Anything more, such as Selector_filter or File_bytes, must be set after
// this call, since the reset clears it.
void Setup_preview_context(Transfer_context *context, const char *file_name, const char *directory) {
    *context = Transfer_context{};
    context->Kind = CONTEXT_PREVIEW;
    context->File_name = file_name;
    context->Directory = directory;
    context->Format = Current_format;
}

void Setup_surface_context(Transfer_context *context, const char *file_name, const char *directory) {
    *context = Transfer_context{};
    context->Kind = CONTEXT_SURFACE;
    context->File_name = file_name;
    context->Directory = directory;
    // Makes detect_format try the GIF test first; other formats are still found.
    context->Format = FORMAT_GIF;
    context->Layer_count = 1;
}

// The assignment frees Rgb_buffer and Brush_buffer, but Surface is a plain pointer and is merely
// forgotten: take it or free it first.
void Release_context(Transfer_context *context) {
    *context = Transfer_context{};
}

SDL_Surface *Load_to_surface(const char *full_path) {
    Transfer_context context;
    Setup_surface_context(&context, full_path, "");
    Load_image(&context);
    // Taken out before Release_context clears the field; from here this function, then its caller,
    // owns the surface.
    SDL_Surface *surface = context.Surface;
    // A half-read image is no use as a skin or a font.
    if (Io_status != 0 && surface) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    Release_context(&context);
    return surface;
}
