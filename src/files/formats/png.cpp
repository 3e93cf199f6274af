// PNG through libpng: every colour type and depth is read, interlaced or not, grey and palette pictures as
// indices and the others as true colour; the writer always makes an 8-bit palette picture. The comment
// travels as a "Title" text, the transparent colour as tRNS and the pixel ratio as pHYs.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/memory_limit.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

constexpr std::size_t SIGNATURE_SIZE = 8;
// libpng takes a text or profile chunk whole and only warns when its length is absurd, so a chunk that
// claims gigabytes in a small file would be allocated before the read fails: no block may pass this.
// Rows are read one at a time, so even the widest picture needs far less.
constexpr png_alloc_size_t LIBRARY_BLOCK_LIMIT = 16 << 20;
constexpr png_uint_32 CHUNK_COUNT_LIMIT = 1000;

// The library's own messages would only repeat what Io_status and the flash say.
[[noreturn]] void on_library_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void on_library_warning(png_structp, png_const_charp) {}

// The library's memory comes from the program's allocator, so running short is tested like the rest.
png_voidp library_malloc(png_structp, png_alloc_size_t size) {
    return size > LIBRARY_BLOCK_LIMIT ? nullptr : Allocate_raw(size);
}
void library_free(png_structp, png_voidp block) {
    std::free(block);
}

// Runs library calls under the library's error return point: false when the library gave up. The calls
// own nothing that a long jump out of them could leak.
template <typename Steps> bool guarded(png_structp png, Steps &&steps) {
    if (setjmp(png_jmpbuf(png))) return false;
    steps();
    return true;
}

struct Png_reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Png_reader() {
        png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, on_library_error, on_library_warning,
                                       nullptr, library_malloc, library_free);
        if (png) info = png_create_info_struct(png);
    }
    ~Png_reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    Png_reader(const Png_reader &) = delete;
    Png_reader &operator=(const Png_reader &) = delete;
};

struct Png_writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Png_writer() {
        png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, on_library_error, on_library_warning,
                                        nullptr, library_malloc, library_free);
        if (png) info = png_create_info_struct(png);
    }
    ~Png_writer() { png_destroy_write_struct(&png, info ? &info : nullptr); }
    Png_writer(const Png_writer &) = delete;
    Png_writer &operator=(const Png_writer &) = delete;
};

bool has_signature(std::FILE *file) {
    byte signature[SIGNATURE_SIZE];
    return Get_block(file, signature, SIGNATURE_SIZE) && png_sig_cmp(signature, 0, SIGNATURE_SIZE) == 0;
}

// The last "Title" text of the file, cut to the comment's length.
void read_comment(png_structp png, png_infop info, char *comment) {
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        if (std::string_view(texts[i].key) != "Title") continue;
        const std::size_t length = std::min<std::size_t>(texts[i].text_length, COMMENT_LENGTH);
        std::memcpy(comment, texts[i].text, length);
        comment[length] = '\0';
    }
}

byte ratio_of(png_structp png, png_infop info) {
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    if (!png_get_pHYs(png, info, &x, &y, &unit) || x == 0 || y == 0) return RATIO_SQUARE;
    if (y / x >= 2) return RATIO_WIDE;
    if (x / y >= 2) return RATIO_TALL;
    return RATIO_SQUARE;
}

void take_palette(Transfer_context *context, png_structp png, png_infop info, int type, int depth) {
    if (type != PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 256; ++i)
            context->Palette[i] = {static_cast<byte>(i), static_cast<byte>(i), static_cast<byte>(i)};
        return;
    }
    if (depth < 8 && Settings.Clear_palette) context->Palette.fill({0, 0, 0});
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    for (int i = 0; i < std::min(count, 256); ++i)
        context->Palette[i] = {entries[i].red, entries[i].green, entries[i].blue};

    png_bytep alphas = nullptr;
    int alpha_count = 0;
    if (!png_get_tRNS(png, info, &alphas, &alpha_count, nullptr) || !alphas) return;
    for (int i = 0; i < std::min(alpha_count, 256); ++i)
        if (alphas[i] == 0) {
            context->Transparent_colour = static_cast<byte>(i);
            context->Background_transparent = 1;
            return;
        }
}

} // namespace

void Test_PNG(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    if (file && has_signature(file.get())) Io_status = 0;
}

void Load_PNG(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    if (!file || !has_signature(file.get())) return;
    Png_reader reader;
    if (!reader.info) return;
    png_structp png = reader.png;
    png_infop info = reader.info;

    // Everything that can fail short of the pixels is done before the destination is touched.
    png_uint_32 width = 0, height = 0;
    int depth = 0, type = 0, interlace = 0, passes = 1;
    std::size_t row_bytes = 0;
    bool ok = guarded(png, [&] {
        png_init_io(png, file.get());
        png_set_user_limits(png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
        png_set_chunk_cache_max(png, CHUNK_COUNT_LIMIT);
        png_set_sig_bytes(png, SIGNATURE_SIZE);
        png_read_info(png, info);
        png_get_IHDR(png, info, &width, &height, &depth, &type, &interlace, nullptr, nullptr);
        if (depth == 16) png_set_strip_16(png);
        if (depth < 8) {
            if (type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
            png_set_packing(png);
        }
        if (type & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
        passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        row_bytes = png_get_rowbytes(png, info);
    });
    const bool true_colour = type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA;
    const bool known_type = true_colour || type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_PALETTE ||
                            type == PNG_COLOR_TYPE_GRAY_ALPHA;
    if (!ok || !known_type || width < 1 || height < 1 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE ||
        row_bytes != std::size_t{width} * (true_colour ? 3 : 1))
        return;

    // True colour goes straight into the context's buffer; other pixels pass through one row, or through
    // the whole picture when it is interlaced, as the passes fill it in.
    const bool into_rgb_buffer = true_colour && context->Kind != CONTEXT_PREVIEW;
    const std::size_t buffered_rows = into_rgb_buffer ? 0 : passes > 1 ? height : 1;
    std::unique_ptr<byte[]> buffer;
    if (buffered_rows) {
        // An interlaced picture is held whole whatever the destination, so its size is checked here.
        if (!Memory_refusal(static_cast<std::uint64_t>(row_bytes) * buffered_rows).empty()) return;
        buffer = Allocate<byte>(row_bytes * buffered_rows);
        if (!buffer) return;
    }
    read_comment(png, info, context->Comment);

    Io_status = 0;
    Prepare_target(context, static_cast<int>(width), static_cast<int>(height), Size_of_open_file(file.get()),
                   FORMAT_PNG, true_colour ? byte{RATIO_SQUARE} : ratio_of(png, info), true_colour);
    if (Io_status != 0) return;
    if (!true_colour) {
        take_palette(context, png, info, type, depth);
        Apply_loaded_palette(context);
    }

    auto row = [&](png_uint_32 y) {
        if (into_rgb_buffer) return reinterpret_cast<byte *>(&context->Rgb_buffer[std::size_t{y} * width]);
        return buffer.get() + (buffered_rows > 1 ? y * row_bytes : 0);
    };
    auto deliver = [&](png_uint_32 y) {
        const byte *pixels = row(y);
        const int line = static_cast<int>(y);
        if (!true_colour) {
            Put_loaded_row(context, 0, line, pixels, static_cast<int>(width));
            return;
        }
        for (int x = 0; x < static_cast<int>(width); ++x)
            Put_loaded_rgb(context, x, line, pixels[3 * std::size_t(x)], pixels[3 * std::size_t(x) + 1],
                           pixels[3 * std::size_t(x) + 2]);
    };
    const bool row_at_a_time = buffered_rows == 1;
    ok = guarded(png, [&] {
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) {
                png_read_row(png, row(y), nullptr);
                if (row_at_a_time) deliver(y);
            }
        png_read_end(png, info);
    });
    // A damaged interlaced picture still shows the passes that arrived.
    if (buffered_rows > 1)
        for (png_uint_32 y = 0; y < height; ++y)
            deliver(y);
    if (!ok) Io_status = 2;
    read_comment(png, info, context->Comment); // a "Title" may follow the pixels
}

void Save_PNG(Transfer_context *context) {
    Io_status = 1;
    const int width = context->Width, height = context->Height;
    if (width < 1 || height < 1 || !context->Target) return;
    Atomic_file out(Context_path(context));
    if (!out.file()) return;
    Png_writer writer;
    if (!writer.info) return;
    png_structp png = writer.png;
    png_infop info = writer.info;

    png_color entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] = {context->Palette[i].R, context->Palette[i].G, context->Palette[i].B};
    char software_key[] = "Software", software[] = "Tessel", title_key[] = "Title";
    png_text texts[2] = {};
    texts[0].key = software_key;
    texts[0].text = software;
    texts[1].key = title_key;
    texts[1].text = context->Comment;
    for (png_text &text : texts) {
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.text_length = strnlen(text.text, COMMENT_LENGTH);
    }
    const int text_count = context->Comment[0] ? 2 : 1;
    // Every colour up to the transparent one is opaque, and that one is fully transparent.
    png_byte alphas[256];
    std::fill_n(alphas, 256, 255);
    alphas[context->Transparent_colour] = 0;

    const bool ok = guarded(png, [&] {
        png_init_io(png, out.file());
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, entries, 256);
        png_set_text(png, info, texts, text_count);
        if (context->Background_transparent)
            png_set_tRNS(png, info, alphas, context->Transparent_colour + 1, nullptr);
        if (context->Ratio == RATIO_WIDE) png_set_pHYs(png, info, 3000, 6000, PNG_RESOLUTION_METER);
        if (context->Ratio == RATIO_TALL) png_set_pHYs(png, info, 6000, 3000, PNG_RESOLUTION_METER);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, context->Target + static_cast<std::ptrdiff_t>(y) * context->Pitch);
        png_write_end(png, info);
    });
    if (ok && out.Commit()) Io_status = 0;
}
