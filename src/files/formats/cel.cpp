// KiSS cells: the old form of 4-bit pixels after the size, or the "KiSS" header with 4 or 8 bits per pixel
// and the cell's offset in its picture. A cell holds no palette.
#include <algorithm>
#include <cstring>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"

namespace {

// Reads both forms of a cell into a picture large enough for the cell and its offset, and picks
// the form to write from the colours in use. read_header tells the forms apart and fills a
// Cel_header; read_cell then unpacks the pixels into rows shifted by the offset. A picture that
// uses only colours 0 to 15 is saved whole in the old form, any other in the new one with 8 bits.
// Load_CEL sets Io_status to 1 if the header is refused and to 2 if the pixels cannot be read.
constexpr byte CELL_MARK = 0x20;

// The defaults describe the old form, which stores neither a depth nor an offset; only
// read_new_header changes them.
struct Cel_header {
    bool new_form = false;
    int bits = 4;
    word width = 0, height = 0;
    word x_offset = 0, y_offset = 0;
};

// Two pixels to a byte, each row rounded up, plus the four size bytes: 5 x 3 pixels take 3 * 3 + 4
// = 13.
long long old_form_size(long long width, long long height) {
    return (width + 1) / 2 * height + 4;
}

bool read_new_header(std::FILE *file, Cel_header &h) {
    char signature[4];
    byte mark, bits, reserved[16];
    word unused;
    if (!(Get_block(file, signature, 4) && Get_byte(file, mark) && Get_byte(file, bits) &&
          Get_le16(file, unused) && Get_le16(file, h.width) && Get_le16(file, h.height) &&
          Get_le16(file, h.x_offset) && Get_le16(file, h.y_offset) && Get_block(file, reserved, 16)))
        return false;
    if (std::memcmp(signature, "KiSS", 4) != 0 || mark != CELL_MARK) return false;
    h.new_form = true;
    // Kept as found; Load_CEL accepts only 4 and 8.
    h.bits = bits;
    return true;
}

// Either form; false when the file is neither.
bool read_header(std::FILE *file, Cel_header &h) {
    const long long size = Size_of_open_file(file);
    if (!Get_le16(file, h.width) || !Get_le16(file, h.height)) return false;
    // The old form has no signature, so an exact size match stands in for one. A file that starts
    // with "KiSS" reads as 26955 x 21331 here and would need some 287 million bytes to match.
    if (size != 4 && size == old_form_size(h.width, h.height)) return true;
    std::rewind(file);
    return read_new_header(file, h);
}

// Each picture row at once: colour 0 left of the cell and in the rows above it.
bool read_cell(Transfer_context *context, std::FILE *file, const Cel_header &h) {
    const int width = context->Width;
    const std::size_t stride = h.bits == 8 ? h.width : (h.width + 1u) / 2;
    std::unique_ptr<byte[]> row = Allocate<byte>(std::max<std::size_t>(stride, 1));
    // Nothing below sets the bytes left of the cell, so colour 0 there depends on Allocate
    // returning zeroed memory.
    std::unique_ptr<byte[]> line = Allocate<byte>(static_cast<std::size_t>(width));
    if (!row || !line) return false;
    for (int y = 0; y < h.y_offset; ++y)
        Put_loaded_row(context, 0, y, line.get(), width);
    byte *cell = line.get() + h.x_offset;
    for (int y = 0; y < h.height; ++y) {
        if (!Get_block(file, row.get(), stride)) return false;
        for (int x = 0; x < h.width; ++x)
            cell[x] = h.bits == 8 ? row[x] : (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
        Put_loaded_row(context, 0, h.y_offset + y, line.get(), width);
    }
    return true;
}

} // namespace

void Test_CEL(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    Cel_header h;
    if (file && read_header(file.get(), h)) Io_status = 0;
}

void Load_CEL(Transfer_context *context) {
    Io_status = 0;
    File_handle file(Open_context_file(context));
    Cel_header h;
    if (!file || !read_header(file.get(), h) || (h.bits != 4 && h.bits != 8)) {
        Io_status = 1;
        return;
    }
    const int width = h.width + h.x_offset, height = h.height + h.y_offset;
    Prepare_target(context, width, height, Size_of_open_file(file.get()), FORMAT_CEL, RATIO_SQUARE, false);
    if (Io_status != 0) return;
    Loaded_screen_width = context->Width;
    Loaded_screen_height = context->Height;
    Apply_loaded_palette(context);
    if (!read_cell(context, file.get(), h)) Io_status = 2;
}

void Save_CEL(Transfer_context *context) {
    if (!Begin_save(context)) return;
    const int width = context->Width, height = context->Height;
    const std::array<long long, 256> usage = Colour_usage(context);
    const bool four_bits = std::all_of(usage.begin() + 16, usage.end(), [](long long n) { return n == 0; });
    // The new form stores only the area from the first row and the first column that hold a colour.
    int x_offset = 0, y_offset = 0;
    if (!four_bits) {
        // Both start past the far edges so that min finds the first used column and row. In a 100
        // x 50 picture with offsets 10 and 5 the cell is stored as 90 x 45, and loading adds the
        // offsets back to 100 x 50.
        x_offset = width;
        y_offset = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Read_target_pixel(context, x, y) != 0) {
                    x_offset = std::min(x_offset, x);
                    y_offset = std::min(y_offset, y);
                }
        // No coloured pixel was found: keep the whole picture instead of an empty cell.
        if (y_offset == height) x_offset = y_offset = 0;
    }
    Atomic_file out(Context_path(context));
    std::FILE *file = Save_file(out);
    if (!file) return;
    bool ok = true;
    if (four_bits) {
        ok = Put_le16(file, static_cast<word>(width)) && Put_le16(file, static_cast<word>(height));
    } else {
        static constexpr byte reserved[16] = {};
        ok = Put_block(file, "KiSS", 4) && Put_byte(file, CELL_MARK) && Put_byte(file, 8) &&
             Put_le16(file, 0) && Put_le16(file, static_cast<word>(width - x_offset)) &&
             Put_le16(file, static_cast<word>(height - y_offset)) &&
             Put_le16(file, static_cast<word>(x_offset)) && Put_le16(file, static_cast<word>(y_offset)) &&
             Put_block(file, reserved, sizeof reserved);
    }
    if (!ok) {
        Io_status = 1;
        return;
    }
    Start_buffered_write();
    for (int y = y_offset; y < height && Io_status == 0; ++y) {
        if (!four_bits) {
            for (int x = x_offset; x < width; ++x)
                Buffered_write_byte(file, Read_target_pixel(context, x, y));
            continue;
        }
        for (int x = 0; x < width; x += 2) {
            // An odd last pixel is paired with 0, which gives the rounded-up row that
            // old_form_size expects.
            byte right = x + 1 < width ? Read_target_pixel(context, x + 1, y) : 0;
            // four_bits means that both values are below 16, so the nibbles cannot overlap: 1 and
            // 2 give 0x12.
            Buffered_write_byte(file, static_cast<byte>((Read_target_pixel(context, x, y) << 4) | right));
        }
    }
    Finish_buffered_write(file);
    if (Io_status == 0 && !out.Commit()) Io_status = 1;
}
