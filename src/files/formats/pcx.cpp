// PCX: 1 to 8 bits in 1 to 8 planes and 24-bit pictures in, packed or not; 8-bit packed files with the
// 256-colour palette at the end out.
#include <algorithm>
#include <array>
#include <cstring>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "screen/sdlscreen.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/errors.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

// Turns PCX files into rows for the program's loading calls and writes a picture back as a packed
// PCX. Test_PCX and Load_PCX pass the same gate, read_header. The loader then settles the palette
// in a local copy, prepares the target, and pulls one row at a time from Pcx_stream, splitting
// planes where needed. Io_status carries the outcome: Load_PCX sets 1 for a fault before the
// target is prepared and 2 for pixel data that ends early or runs on. Save_PCX writes header,
// packed rows and end palette in that order and commits last.
constexpr int HEADER_SIZE = 128;
constexpr int END_PALETTE_SIZE = 769; // the marker 12 and 256 R, G, B triplets
constexpr byte END_PALETTE_MARKER = 12;
// A count shares its byte with the two top bits that mark a packet, so six bits are left: 0xC0 +
// 63 is 0xFF.
constexpr int MAX_RUN = 63;

struct Pcx_header {
    byte manufacturer, version, encoding, bits;
    word x_min, y_min, x_max, y_max;
    std::array<byte, 48> palette;
    byte planes;
    word bytes_per_line, screen_width, screen_height;

    // Both corners belong to the picture, hence the + 1: x from 0 to 319 is 320 pixels. The sum is
    // an int, so 0 to 65535 gives 65536 without wrapping.
    int width() const { return x_max - x_min + 1; }
    int height() const { return y_max - y_min + 1; }
    bool true_colour() const { return planes == 3 && bits == 8; }
};

word le16(const byte *p) {
    return static_cast<word>(p[0] | p[1] << 8);
}

// The byte count of a row is not required to be even: ppmtopcx writes odd ones.
bool read_header(Byte_reader &in, Pcx_header &h) {
    // Read as raw bytes and picked apart by offset, so neither struct padding nor the machine's
    // byte order matters. Bytes 12 to 15, 64 and 68 to 69 are passed over.
    byte b[HEADER_SIZE];
    if (!in.Get_block(b, HEADER_SIZE)) return false;
    h.manufacturer = b[0];
    h.version = b[1];
    h.encoding = b[2];
    h.bits = b[3];
    h.x_min = le16(b + 4);
    h.y_min = le16(b + 6);
    h.x_max = le16(b + 8);
    h.y_max = le16(b + 10);
    std::memcpy(h.palette.data(), b + 16, 48);
    h.planes = b[65];
    h.bytes_per_line = le16(b + 66);
    h.screen_width = le16(b + 70);
    h.screen_height = le16(b + 72);
    return h.manufacturer == 10 && h.encoding < 2 &&
           (h.bits == 1 || h.bits == 2 || h.bits == 4 || h.bits == 8) &&
           (h.planes == 1 || h.planes == 2 || h.planes == 3 || h.planes == 4 || h.planes == 8) &&
           h.x_max >= h.x_min && h.y_max >= h.y_min;
}

// The picture's bytes, unpacked or packed in runs that may cross the end of a row; never more than `length`.
class Pcx_stream {
  public:
    Pcx_stream(Byte_reader &in, long long length, bool packed) : in_(in), left_(length), packed_(packed) {}

    bool Row(byte *out, int size) {
        if (!packed_) {
            if (left_ < size) return false;
            left_ -= size;
            return in_.Get_block(out, static_cast<std::size_t>(size));
        }
        // What the previous row left of its last run comes first. With rows of 4 bytes, the packet
        // C6 07 fills one row with 7 and leaves two more for the start of the next.
        int filled = take_run(out, size, 0);
        while (filled < size) {
            byte b;
            if (!get(b)) return false;
            if (b < 0xC0) { // single bytes are the common case, and not worth a call
                out[filled++] = b;
                continue;
            }
            // An empty run (0xC0 and a value) gives no pixels.
            if (!get(value_)) return false;
            run_ = b - 0xC0;
            filled = take_run(out, size, filled);
        }
        return true;
    }
    // A run still going after the last row was announced for pixels the picture does not have.
    bool Overflowed() const { return run_ > 0; }

  private:
    bool get(byte &b) {
        // The budget is tested before the read, so bytes beyond `length`, such as an end palette,
        // are not taken for pixels. It falls only when a byte really arrived.
        if (left_ <= 0 || !in_.Get(b)) return false;
        --left_;
        return true;
    }
    // As much of the current run as the row has room for.
    int take_run(byte *out, int size, int filled) {
        const int n = std::min(run_, size - filled);
        if (n > 0) std::memset(out + filled, value_, static_cast<std::size_t>(n));
        run_ -= n;
        return filled + n;
    }
    Byte_reader &in_;
    long long left_;
    bool packed_;
    // The unfinished run and its value outlive a call of Row; this is what lets a run cross rows.
    int run_ = 0;
    byte value_ = 0;
};

// The palette of a picture that has no palette at the end of the file.
void header_palette(const Pcx_header &h, T_Palette &palette) {
    // Compared with small limits, not used as an exact colour count: one plane of 1 bit gives 2,
    // two planes of 1 bit give 4, four planes of 1 bit give 16.
    const int n = 1 << (h.planes + h.bits - 1);
    bool header_black = true;
    for (int i = 0; i < 3 * std::min(n, 16); ++i)
        header_black = header_black && h.palette[i] == 0;
    // Writers that leave the header's colours black mean the display's standard ones.
    if (n > 4 || !header_black) {
        for (int i = 0; i < 16; ++i)
            palette[i] = {h.palette[3 * i], h.palette[3 * i + 1], h.palette[3 * i + 2]};
    } else if (n == 2) {
        // Entry 0 is not written here and keeps what the caller's palette holds.
        palette[1] = {252, 252, 252};
    } else {
        const byte blue = (h.palette[3] & 0x40) ? 252 : 84;
        palette[1] = {84, 252, blue};
        palette[2] = {252, 84, blue};
        palette[3] = {252, 252, blue};
    }
}

// The value of pixel x: its field of bits in each plane, plane k giving bits k * bits and up.
byte planar_value(const byte *row, int x, int bits, int planes, int bytes_per_line) {
    const int per_byte = 8 / bits;
    // Pixels lie from the high bits down. With 2 bits, pixel 5 is the second field of byte 1: the
    // shift is 8 - 2 * 2 = 4, which picks bits 5 and 4. The caller must have checked that
    // bytes_per_line covers x.
    const int shift = 8 - bits * (x % per_byte + 1);
    const int mask = (1 << bits) - 1;
    unsigned value = 0;
    for (int k = 0; k < planes && k * bits < 8; ++k)
        value |= ((row[k * bytes_per_line + x / per_byte] >> shift) & mask) << (k * bits);
    return static_cast<byte>(value);
}

} // namespace

void Test_PCX(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    if (!file) return;
    Byte_reader in(file.get());
    Pcx_header h;
    if (read_header(in, h)) Io_status = 0;
}

void Load_PCX(Transfer_context *context) {
    Io_status = 0;
    File_handle file(Open_context_file(context));
    if (!file) {
        Io_status = 1;
        return;
    }
    const long long file_size = Size_of_open_file(file.get());
    Byte_reader in(file.get());
    Pcx_header h;
    if (!read_header(in, h)) {
        Io_status = 1;
        return;
    }
    const int width = h.width(), height = h.height();
    const int bits = h.true_colour() ? 8 : h.bits;
    // A row shorter than its pixels need would be read past its end.
    if (h.bytes_per_line == 0 || h.bytes_per_line < (static_cast<long>(width) * bits + 7) / 8) {
        Io_status = 1;
        return;
    }
    // One row of the file is a row of each plane, one after the other, padding included.
    const int row_size = h.bytes_per_line * h.planes;
    std::unique_ptr<byte[]> row = Allocate<byte>(static_cast<std::size_t>(row_size));
    // Both buffers are obtained before Prepare_target, so running out of memory leaves the target
    // as it was.
    std::unique_ptr<byte[]> values = Allocate<byte>(static_cast<std::size_t>(width));
    if (!row || !values) {
        Io_status = 1;
        return;
    }

    // Worked on as a copy: the faults below return without having changed the context's palette.
    T_Palette palette = context->Palette;
    long long data_end = file_size;
    if (!h.true_colour()) {
        if (Settings.Clear_palette) palette.fill({0, 0, 0});
        // The header's colours go in first as the fallback, and stay if no end palette is found.
        header_palette(h, palette);
        byte marker = 0;
        // An end palette needs all of this: 8-bit planes, version 5 or later, more than 128 + 769
        // = 897 bytes, and the marker exactly 769 bytes before the end.
        if (h.bits == 8 && h.version > 4 && file_size > HEADER_SIZE + END_PALETTE_SIZE &&
            in.Seek(file_size - END_PALETTE_SIZE) && in.Get(marker) && marker == END_PALETTE_MARKER) {
            for (int i = 0; i < 256; ++i) {
                byte rgb[3];
                if (!in.Get_block(rgb, 3)) {
                    DEBUG_TRACE("ERROR READING PCX PALETTE !", i);
                    Io_status = 1;
                    return;
                }
                palette[i] = {rgb[0], rgb[1], rgb[2]};
            }
            // Pixel data now stops ahead of the marker.
            data_end = file_size - END_PALETTE_SIZE;
        }
        // The search for the end palette may have moved the reader; pixels start right after the
        // header.
        if (!in.Seek(HEADER_SIZE)) {
            Io_status = 1;
            return;
        }
    }

    Prepare_target(context, width, height, file_size, FORMAT_PCX, RATIO_SQUARE, h.true_colour());
    if (Io_status != 0) return;
    // A screen size of zero in the header means none was given, and the picture's own size stands
    // in. The clamp keeps the value from 1 to MAX_IMAGE_SIDE before it is narrowed to short.
    Loaded_screen_width =
        static_cast<short>(std::clamp<int>(h.screen_width ? h.screen_width : width, 1, MAX_IMAGE_SIDE));
    Loaded_screen_height =
        static_cast<short>(std::clamp<int>(h.screen_height ? h.screen_height : height, 1, MAX_IMAGE_SIDE));
    if (!h.true_colour()) {
        context->Palette = palette;
        Apply_loaded_palette(context);
    }

    Pcx_stream stream(in, data_end - HEADER_SIZE, h.encoding == 1);
    const int bpl = h.bytes_per_line;
    for (int y = 0; y < height; ++y) {
        // A row that could not be filled is not delivered; the rows before it stay.
        if (!stream.Row(row.get(), row_size)) {
            Io_status = 2;
            return;
        }
        const byte *r = row.get();
        // Red, green and blue are whole planes, bpl bytes apart, so pixel x is found at x, x + bpl
        // and x + 2 * bpl.
        if (h.true_colour()) {
            for (int x = 0; x < width; ++x)
                Put_loaded_rgb(context, x, y, r[x], r[x + bpl], r[x + 2 * bpl]);
        } else if (h.bits == 8) {
            // The first plane already holds one index per byte. Passing width rather than row_size
            // leaves the padding out.
            Put_loaded_row(context, 0, y, r, width);
        } else {
            for (int x = 0; x < width; ++x)
                values[x] = planar_value(r, x, h.bits, h.planes, bpl);
            Put_loaded_row(context, 0, y, values.get(), width);
        }
    }
    if (stream.Overflowed()) Io_status = 2;
}

void Save_PCX(Transfer_context *context) {
    if (!Begin_save(context)) return;
    const int width = context->Width, height = context->Height;
    Atomic_file out(Context_path(context));
    std::FILE *file = Save_file(out);
    if (!file) return;
    // Rounded up to even: a width of 321 is stored as 322 bytes, the last one padding.
    const int bytes_per_line = width + (width & 1);
    Start_buffered_write();
    auto put = [&](int value) { Buffered_write_byte(file, static_cast<byte>(value)); };
    auto put16 = [&](int value) { put(value), put(value >> 8); };
    // Version 5 matters on the way back: Load_PCX looks for the end palette only above version 4.
    // The 1 says packed, the 8 is bits per plane.
    put(10), put(5), put(1), put(8);
    put16(0), put16(0), put16(width - 1), put16(height - 1), put16(0), put16(0);
    for (int i = 0; i < 16; ++i)
        put(context->Palette[i].R), put(context->Palette[i].G), put(context->Palette[i].B);
    put(0), put(1), put16(bytes_per_line), put16(1), put16(Screen_width), put16(Screen_height);
    // 74 bytes are out by now, and 54 zeros fill the header to 128.
    for (int i = 0; i < 54; ++i)
        put(0);

    auto write_run = [&](byte value, int length) {
        // A single byte of 0xC0 or more needs a packet too, or a reader would take it for a count:
        // C5 goes out as C1 C5. Single bytes below that stand for themselves.
        if (length > 1 || value >= 0xC0) put(0xC0 + length);
        put(value);
    };
    for (int y = 0; y < height && Io_status == 0; ++y) {
        // Starting afresh here ends runs at the row's edge, although the loader accepts ones that
        // cross it.
        int length = 0;
        byte value = 0;
        for (int x = 0; x < bytes_per_line; ++x) {
            const byte b = x < width ? Read_target_pixel(context, x, y) : 0;
            // A run also ends when its count is full: 130 equal bytes become runs of 63, 63 and 4.
            if (length > 0 && (b != value || length == MAX_RUN)) {
                write_run(value, length);
                length = 0;
            }
            value = b;
            ++length;
        }
        write_run(value, length);
    }
    // Must precede the direct writes below, so that the marker and palette land behind the packed
    // rows.
    Finish_buffered_write(file);
    if (Io_status != 0) return;
    std::array<byte, 768> end_palette;
    for (int i = 0; i < 256; ++i) {
        end_palette[3 * i] = context->Palette[i].R;
        end_palette[3 * i + 1] = context->Palette[i].G;
        end_palette[3 * i + 2] = context->Palette[i].B;
    }
    // The commit comes last and only if both writes worked.
    if (!Put_byte(file, END_PALETTE_MARKER) || !Put_block(file, end_palette.data(), end_palette.size()) ||
        !out.Commit())
        Io_status = 1;
}
