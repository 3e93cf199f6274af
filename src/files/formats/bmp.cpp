// BMP, the Windows bitmap: 1, 4 and 8 bits per pixel (uncompressed, RLE8, RLE4) and 16, 24 and 32 bits
// (with or without colour masks) are read; pictures are written with 8 bits, uncompressed.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

// Turns a bitmap file into rows of palette indices or RGB pixels, and writes the current picture
// back as 8-bit rows. Loading reads and checks the header, palette and masks first; then
// Prepare_target sets up the destination and one of three pixel readers fills it, using a
// Row_order to turn file rows into picture rows. Results travel through the global Io_status:
// Load_BMP and its readers set 1 for a failure before Prepare_target and 2 for one after it.
// Saving goes through an Atomic_file that is committed only if nothing failed.
constexpr dword FILE_HEADER_SIZE = 14;
constexpr dword INFO_HEADER_SIZE = 40;
// 14 + 40 + 1024 = 1078: the pixels of a written file follow a full palette of 256 four-byte
// entries.
constexpr dword WRITTEN_DATA_OFFSET = FILE_HEADER_SIZE + INFO_HEADER_SIZE + 256 * 4;

enum Compression : dword { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// The later headers begin with the 40-byte one, and their colour masks sit where the 40-byte header's
// masks follow it, so all of them read alike.
constexpr std::array<dword, 3> Known_info_header_sizes{INFO_HEADER_SIZE, 108, 124};

struct Bmp_header {
    char signature[2];
    dword file_size;
    word reserved1, reserved2;
    dword data_offset;
    dword info_size;
    // Signed, because a negative height marks a file whose rows run top-down.
    std::int32_t width, height;
    word planes, bits;
    dword compression, image_size;
    dword x_resolution, y_resolution;
    dword colours_used, important_colours;
};

// Reads 54 bytes in one chain that stops at the first short read, so the fields are meaningful
// only when the result is true. The file is then left just behind the 40-byte header, where
// Load_BMP goes on reading.
bool read_header(std::FILE *file, Bmp_header &h) {
    dword width, height;
    bool ok = Get_block(file, h.signature, 2) && Get_le32(file, h.file_size) && Get_le16(file, h.reserved1) &&
              Get_le16(file, h.reserved2) && Get_le32(file, h.data_offset) && Get_le32(file, h.info_size) &&
              Get_le32(file, width) && Get_le32(file, height) && Get_le16(file, h.planes) &&
              Get_le16(file, h.bits) && Get_le32(file, h.compression) && Get_le32(file, h.image_size) &&
              Get_le32(file, h.x_resolution) && Get_le32(file, h.y_resolution) &&
              Get_le32(file, h.colours_used) && Get_le32(file, h.important_colours);
    h.width = static_cast<std::int32_t>(width);
    h.height = static_cast<std::int32_t>(height);
    return ok;
}

bool acceptable(const Bmp_header &h) {
    return std::memcmp(h.signature, "BM", 2) == 0 &&
           std::find(Known_info_header_sizes.begin(), Known_info_header_sizes.end(), h.info_size) !=
               Known_info_header_sizes.end() &&
           h.width != 0 && h.height != 0;
}

// Whether the depth and the compression go together; anything else would load as a blank picture.
bool supported_layout(const Bmp_header &h) {
    // Each run-length code is tied to its own depth because read_run_length unpacks by the depth
    // alone and never looks at the compression.
    switch (h.bits) {
    case 1:
        return h.compression == BI_RGB;
    case 4:
        return h.compression == BI_RGB || h.compression == BI_RLE4;
    case 8:
        return h.compression == BI_RGB || h.compression == BI_RLE8;
    case 16:
    case 32:
        return h.compression == BI_RGB || h.compression == BI_BITFIELDS;
    case 24:
        return h.compression == BI_RGB;
    default:
        return false;
    }
}

// One colour component through its mask, brought to 8 bits.
struct Mask_channel {
    dword mask = 0;
    int shift = 0; // of the lowest bit kept
    int bits = 0;  // kept, at most 8: the top ones of a wider mask

    explicit Mask_channel(dword m) : mask(m) {
        // An empty mask leaves bits at 0, and the component then reads as 0. Going on would shift
        // by 32, the trailing zero count of 0.
        if (m == 0) return;
        shift = std::countr_zero(m);
        // Only the lowest unbroken run of ones counts. Mask 0x7C00 gives shift 10 and 5 bits;
        // 0x3FF00000 starts at shift 20 with width 10, keeps 8 bits and so ends with shift 22.
        int width = std::countr_one(m >> shift);
        bits = std::min(width, 8);
        shift += width - bits;
    }
    byte operator()(dword pixel) const {
        if (bits == 0) return 0;
        dword value = (pixel >> shift) & ((1u << bits) - 1);
        // The kept bits move to the top of the byte: with mask 0x7C00, pixel 0x4000 gives 16, then
        // 16 << 3 = 128.
        return static_cast<byte>(value << (8 - bits));
    }
};

// File rows run bottom-up unless the height is negative.
struct Row_order {
    int height;
    bool top_down;
    // With a height of 200, bottom-up file row 0 is picture row 199.
    int picture_row(int file_row) const { return top_down ? file_row : height - 1 - file_row; }
};

void read_uncompressed_indices(Transfer_context *context, Byte_reader &in, int bits, Row_order order) {
    const int width = context->Width;
    // Rows are padded to four bytes: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 = 2 units, so
    // 8 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    std::unique_ptr<byte[]> row = Allocate<byte>(stride);
    std::unique_ptr<byte[]> line = Allocate<byte>(static_cast<std::size_t>(width));
    if (!row || !line) {
        Io_status = 2;
        return;
    }
    // With 1 bit per pixel, per_byte is 8 and pixel 10 is found in byte 1 at shift 7 - 2 = 5.
    const int per_byte = 8 / bits;
    const byte pixel_mask = static_cast<byte>((1 << bits) - 1);
    for (int r = 0; r < order.height; ++r) {
        if (!in.Get_block(row.get(), stride)) {
            Io_status = 2;
            return;
        }
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is in the most significant bits.
            int shift = bits * (per_byte - 1 - x % per_byte);
            line[x] = static_cast<byte>((row[x / per_byte] >> shift) & pixel_mask);
        }
        Put_loaded_row(context, 0, order.picture_row(r), line.get(), width);
    }
}

// RLE8 and RLE4 share their codes; a 4-bit run alternates the two nibbles of its byte. Runs are cut at
// the row's end and a move past the last row ends the picture, so no code reaches outside it.
void read_run_length(Transfer_context *context, Byte_reader &in, int bits, Row_order order) {
    const int width = context->Width;
    int x = 0, r = 0;
    byte run[256];
    auto put_run = [&](int count) {
        // At x = 318 in a row 320 wide, a run of 5 is cut to 2. The bytes of an absolute run have
        // been read in full by then, so the stream stays in step.
        count = std::min(count, width - x);
        Put_loaded_row(context, x, order.picture_row(r), run, count);
        x += std::max(count, 0);
    };
    auto nibble = [](const byte *packed, int i) -> byte {
        return i % 2 == 0 ? packed[i / 2] >> 4 : packed[i / 2] & 0x0F;
    };
    while (r < order.height) {
        byte count, value;
        if (!in.Get(count) || !in.Get(value)) {
            Io_status = 2;
            return;
        }
        if (count > 0) {
            // A 4-bit run starts with the high nibble wherever x stands: count 5 with value 0x12
            // gives 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                run[i] = bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F);
            put_run(count);
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++r;
            break;
        case 1: // end of picture
            return;
        case 2: { // move right and up
            byte dx, dy;
            if (!in.Get(dx) || !in.Get(dy)) {
                Io_status = 2;
                return;
            }
            // x may come to rest at width, where further runs are cut to nothing until an end of
            // line. r may pass the height, which ends the loop.
            x = std::min(x + dx, width);
            r += dy;
            break;
        }
        default: { // absolute run of `value` pixels, padded to a 16-bit boundary
            // Five 4-bit pixels take 3 bytes and one of padding. The largest case, 255 pixels of 8
            // bits, reads 256 bytes and just fills data.
            const int bytes = bits == 8 ? value : (value + 1) / 2;
            byte data[256];
            if (!in.Get_block(data, static_cast<std::size_t>(bytes + bytes % 2))) {
                Io_status = 2;
                return;
            }
            for (int i = 0; i < value; ++i)
                run[i] = bits == 8 ? data[i] : nibble(data, i);
            put_run(value);
            break;
        }
        }
    }
}

// The masks matter for 16 and 32 bits only; 24-bit pixels are taken directly as blue, green and
// red bytes.
void read_true_colour(Transfer_context *context, Byte_reader &in, int bits, const std::array<dword, 3> &masks,
                      Row_order order) {
    const int width = context->Width;
    const int bytes_per_pixel = bits / 8;
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    std::unique_ptr<byte[]> row = Allocate<byte>(stride);
    if (!row) {
        Io_status = 2;
        return;
    }
    const Mask_channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (int r = 0; r < order.height; ++r) {
        if (!in.Get_block(row.get(), stride)) {
            Io_status = 2;
            return;
        }
        const int y = order.picture_row(r);
        for (int x = 0; x < width; ++x) {
            const byte *p = row.get() + static_cast<std::size_t>(x) * bytes_per_pixel;
            if (bits == 24) {
                Put_loaded_rgb(context, x, y, p[2], p[1], p[0]);
                continue;
            }
            dword pixel = p[0] | (p[1] << 8);
            if (bits == 32) pixel |= (dword{p[2]} << 16) | (dword{p[3]} << 24);
            Put_loaded_rgb(context, x, y, red(pixel), green(pixel), blue(pixel));
        }
    }
}

} // namespace

void Test_BMP(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    if (!file) return;
    Bmp_header h;
    if (read_header(file.get(), h) && acceptable(h)) Io_status = 0;
}

void Load_BMP(Transfer_context *context) {
    Io_status = 0;
    File_handle file(Open_context_file(context));
    if (!file) {
        Io_status = 1;
        return;
    }
    const long long file_size = Size_of_open_file(file.get());
    Bmp_header h;
    // Everything up to the pixels is read and checked before the destination changes.
    if (!read_header(file.get(), h) || !acceptable(h) || !supported_layout(h) || h.width < 0 ||
        h.data_offset >= file_size) {
        Io_status = 1;
        return;
    }
    // Widened before the sign is changed, because the lowest 32-bit value has no positive
    // counterpart. The limit check below comes before the cast to int.
    const long long height = h.height < 0 ? -static_cast<long long>(h.height) : h.height;
    if (h.width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
        Io_status = 1;
        return;
    }
    const bool paletted = h.bits <= 8;
    // A working copy: entries the file does not supply keep the current colours, or black under
    // Clear_palette, and the context's palette is not replaced if reading fails.
    T_Palette palette = context->Palette;
    std::array<dword, 3> masks = h.bits == 16 ? std::array<dword, 3>{0x7C00, 0x03E0, 0x001F}
                                              : std::array<dword, 3>{0xFF0000, 0xFF00, 0xFF};
    if (paletted) {
        if (Settings.Clear_palette) palette.fill({0, 0, 0});
        // A count beyond 256 is cut, and so are entries that would run into the pixels: those start at
        // the data offset whatever the count says.
        dword entries = std::min<dword>(h.colours_used ? h.colours_used : 1u << h.bits, 256);
        const dword palette_start = FILE_HEADER_SIZE + h.info_size;
        // With a 40-byte header the palette starts at 54; a data offset of 118 leaves (118 - 54) /
        // 4 = 16 entries even if the count says 256.
        if (h.data_offset > palette_start) entries = std::min(entries, (h.data_offset - palette_start) / 4);
        // Only 40 bytes of the info header have been read; a 108-byte one has 68 more before the
        // palette.
        if (!Skip_bytes(file.get(), static_cast<long>(h.info_size - INFO_HEADER_SIZE))) {
            Io_status = 1;
            return;
        }
        for (dword i = 0; i < entries; ++i) {
            byte bgrx[4];
            if (!Get_block(file.get(), bgrx, 4)) {
                Io_status = 1;
                return;
            }
            palette[i] = {bgrx[2], bgrx[1], bgrx[0]};
        }
    } else if (h.compression == BI_BITFIELDS) {
        if (!Get_le32(file.get(), masks[0]) || !Get_le32(file.get(), masks[1]) ||
            !Get_le32(file.get(), masks[2])) {
            Io_status = 1;
            return;
        }
    }

    Prepare_target(context, h.width, static_cast<int>(height), file_size, FORMAT_BMP, RATIO_SQUARE,
                   !paletted);
    if (Io_status != 0) return;
    if (paletted) {
        context->Palette = palette;
        Apply_loaded_palette(context);
    }
    Byte_reader in(file.get());
    if (!in.Seek(h.data_offset)) {
        Io_status = 2;
        return;
    }
    const Row_order order{context->Height, h.height < 0};
    if (!paletted)
        read_true_colour(context, in, h.bits, masks, order);
    else if (h.compression == BI_RGB)
        read_uncompressed_indices(context, in, h.bits, order);
    else
        read_run_length(context, in, h.bits, order);
}

void Save_BMP(Transfer_context *context) {
    if (!Begin_save(context)) return;
    const int width = context->Width, height = context->Height;
    // Rounded up to a multiple of four: a width of 321 gives 324.
    const dword stride = (static_cast<dword>(width) + 3) & ~3u;
    Atomic_file out(Context_path(context));
    std::FILE *file = Save_file(out);
    if (!file) return;
    bool ok = Put_block(file, "BM", 2) && Put_le32(file, stride * height + WRITTEN_DATA_OFFSET) &&
              Put_le16(file, 0) && Put_le16(file, 0) && Put_le32(file, WRITTEN_DATA_OFFSET) &&
              Put_le32(file, INFO_HEADER_SIZE) && Put_le32(file, static_cast<dword>(width)) &&
              Put_le32(file, static_cast<dword>(height)) && Put_le16(file, 1) && Put_le16(file, 8) &&
              Put_le32(file, BI_RGB);
    // Image size, resolutions, colours used and important colours: all left to their defaults.
    for (int i = 0; i < 5 && ok; ++i)
        ok = Put_le32(file, 0);
    if (!ok) {
        Io_status = 1;
        return;
    }
    Start_buffered_write();
    for (const T_Components &c : context->Palette) {
        Buffered_write_byte(file, c.B);
        Buffered_write_byte(file, c.G);
        Buffered_write_byte(file, c.R);
        Buffered_write_byte(file, 0);
    }
    // The height was written as positive, so the bottom row comes first.
    for (int y = height - 1; y >= 0 && Io_status == 0; --y) {
        for (int x = 0; x < width; ++x)
            Buffered_write_byte(file, Read_target_pixel(context, x, y));
        for (dword x = static_cast<dword>(width); x < stride; ++x)
            Buffered_write_byte(file, 0);
    }
    Finish_buffered_write(file);
    // Commit comes after the buffer is finished and only if no write failed; a failed commit is
    // reported as status 1 as well.
    if (Io_status == 0 && !out.Commit()) Io_status = 1;
}
