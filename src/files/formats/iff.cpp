// IFF pictures: ILBM bit-planes (mask plane, extra-half-brite, hold-and-modify) and PBM chunky pixels
// in, ByteRun1-packed PBM out.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/formats/iff_ham.h"
#include "files/loadsave.h"
#include "palette/colors.h"
#include "screen/sdlscreen.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

// Packs four characters, first one highest, into the value be32 gives for the same bytes in a
// file, so identifiers compare as plain numbers. The array of five is four characters and the
// terminating zero.
constexpr dword chunk_id(const char (&name)[5]) {
    return dword(byte(name[0])) << 24 | dword(byte(name[1])) << 16 | dword(byte(name[2])) << 8 |
           dword(byte(name[3]));
}

constexpr dword CAMG_HAM = 0x800;
constexpr dword CAMG_EHB = 0x80;
// The masking value that adds one more plane to every row.
constexpr int MASK_PLANE = 1;

// Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would be
// shifted into the sign bit.
dword be32(const byte *p) {
    return dword(p[0]) << 24 | dword(p[1]) << 16 | dword(p[2]) << 8 | p[3];
}
word be16(const byte *p) {
    return static_cast<word>(p[0] << 8 | p[1]);
}

bool read_be32(Byte_reader &in, dword &value) {
    byte bytes[4];
    if (!in.Get_block(bytes, 4)) return false;
    value = be32(bytes);
    return true;
}

// How pixel values become colours: straight from the palette, from 32 colours and their halved
// copies, or by hold-and-modify.
enum class Palette_kind { ordinary, half_brite, ham };

// What the chunks before BODY tell.
struct Iff_picture {
    bool pbm = false;
    int width = 0, height = 0, planes = 0, masking = 0, compression = 0;
    int transparent = 0, page_width = 0, page_height = 0;
    int colours = 0;
    std::array<byte, 768> cmap{};
    bool has_camg = false;
    dword camg = 0;
    dword body_length = 0;

    Palette_kind kind() const {
        // The display mode says what the file is; old files without one are guessed from the palette.
        if (has_camg) {
            // A mode bit counts only with a fitting number of planes; a HAM bit on a five-plane
            // picture, for example, falls through to ordinary.
            if ((camg & CAMG_HAM) && (planes == 6 || planes == 8)) return Palette_kind::ham;
            if ((camg & CAMG_EHB) && planes == 6) return Palette_kind::half_brite;
            return Palette_kind::ordinary;
        }
        // For six planes without a mode, 64 colours mean ordinary, 32 half-brite and 16 or fewer
        // HAM; other counts end as ordinary.
        if (colours == 1 << planes) return Palette_kind::ordinary;
        if (colours == 32 && planes == 6) return Palette_kind::half_brite;
        // A palette larger than HAM's base colours is an ordinary picture with some entries unused.
        if ((planes == 6 || planes == 8) && colours <= 1 << (planes - 2)) return Palette_kind::ham;
        return Palette_kind::ordinary;
    }
    // The mask plane has to be counted although row_values never looks at it, since its bytes lie
    // in the row and must be consumed.
    int planes_in_row() const { return planes + (masking == MASK_PLANE ? 1 : 0); }
    // Plane rows are padded to 16 pixels: a width of 17 takes 4 bytes.
    int plane_bytes() const { return (width + 15) / 16 * 2; }
    // PBM rows are padded to an even number of bytes; Save_LBM adds the same padding.
    int row_bytes() const { return pbm ? width + (width & 1) : plane_bytes() * planes_in_row(); }
};

// Bytes 4 to 7, the FORM length, are read but not looked at. The form type in bytes 8 to 11
// decides how the BODY's rows are laid out.
bool read_form(Byte_reader &in, bool &pbm) {
    byte head[12];
    if (!in.Get_block(head, 12) || be32(head) != chunk_id("FORM")) return false;
    const dword type = be32(head + 8);
    pbm = type == chunk_id("PBM ");
    return pbm || type == chunk_id("ILBM");
}

// Reads every chunk up to the BODY; the FORM length is not trusted, the file's end bounds the walk.
bool read_chunks(Byte_reader &in, Iff_picture &p) {
    if (!read_form(in, p.pbm)) return false;
    bool has_bmhd = false;
    for (;;) {
        dword id, length;
        if (!read_be32(in, id) || !read_be32(in, length)) return false;
        // An odd chunk is followed by a padding byte its length leaves out. The sum is made in 64
        // bits because a length of 0xFFFFFFFF would wrap to 0 in a dword.
        const long long padded = static_cast<long long>(length) + (length & 1);
        // Stops with the reader on the first pixel byte, which Load_LBM relies on. Size and
        // colours must both be known by then, so a BODY ahead of BMHD or CMAP is refused.
        if (id == chunk_id("BODY")) {
            p.body_length = length;
            return has_bmhd && p.colours > 0;
        }
        if (id == chunk_id("BMHD")) {
            byte h[20];
            if (length < 20 || !in.Get_block(h, 20) || !in.Skip(static_cast<std::size_t>(padded - 20)))
                return false;
            p.width = be16(h);
            p.height = be16(h + 2);
            p.planes = h[8];
            p.masking = h[9];
            p.compression = h[10];
            p.transparent = be16(h + 12);
            p.page_width = be16(h + 16);
            p.page_height = be16(h + 18);
            // These limits are what later code builds on: up to eight planes fit a pixel value
            // into a byte, and compression is 0 or 1, so comparing with 1 is enough to choose
            // unpacking.
            if (p.width == 0 || p.height == 0 || p.planes == 0 || p.planes > 8 || p.compression > 1 ||
                (p.pbm && p.planes != 8))
                return false;
            has_bmhd = true;
        } else if (id == chunk_id("CMAP")) {
            // At most 256 whole triplets are taken, which keeps the read within cmap, and the
            // remainder is skipped with the padding. A length of 97 gives 32 colours from 96
            // bytes, then skips 2.
            const dword count = length / 3;
            if (count < 1 || count > 256 || !in.Get_block(p.cmap.data(), count * 3) ||
                !in.Skip(static_cast<std::size_t>(padded - count * 3)))
                return false;
            p.colours = static_cast<int>(count);
        } else if (id == chunk_id("CAMG") && length == 4) {
            if (!read_be32(in, p.camg)) return false;
            p.has_camg = true;
        } else if (!in.Skip(static_cast<std::size_t>(padded))) {
            return false;
        }
    }
}

// The rows of the BODY, ByteRun1-unpacked or plain, never read past the chunk.
class Body_reader {
  public:
    Body_reader(Byte_reader &in, dword length, bool packed) : in_(in), left_(length), packed_(packed) {}

    // False when the data end first or a run would overflow the row.
    bool Row(byte *out, int size) {
        if (!packed_) return take(out, size);
        int filled = 0;
        while (filled < size) {
            byte control;
            if (!take(&control, 1)) return false;
            // 0 to 127 copy the next 1 to 128 bytes; 129 to 255 repeat the next byte 128 down to 2
            // times, so 254 gives three. 128 matches neither branch and produces nothing, but its
            // byte has been consumed, so the loop still moves on.
            if (control < 128) {
                const int n = control + 1;
                if (n > size - filled || !take(out + filled, n)) return false;
                filled += n;
            } else if (control > 128) {
                const int n = 257 - control;
                byte value;
                if (n > size - filled || !take(&value, 1)) return false;
                std::memset(out + filled, value, static_cast<std::size_t>(n));
                filled += n;
            }
        }
        return true;
    }

  private:
    bool take(byte *out, int n) {
        // Tested before the subtraction, as left_ is unsigned and would wrap to a huge remainder.
        if (left_ < static_cast<dword>(n)) return false;
        left_ -= static_cast<dword>(n);
        return in_.Get_block(out, static_cast<std::size_t>(n));
    }
    Byte_reader &in_;
    dword left_;
    bool packed_;
};

// Each byte of a plane as eight pixel bits, leftmost pixel in the lowest byte.
constexpr std::array<std::uint64_t, 256> spread_bits = [] {
    std::array<std::uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k)) table[b] |= std::uint64_t{1} << (8 * k);
    return table;
}();

// One row's pixel values, from the planes of an ILBM row or the bytes of a PBM row.
void row_values(const Iff_picture &p, const byte *row, byte *values) {
    if (p.pbm) {
        std::memcpy(values, row, static_cast<std::size_t>(p.width));
        return;
    }
    const int plane_bytes = p.plane_bytes();
    for (int column = 0; column < plane_bytes; ++column) {
        std::uint64_t eight = 0;
        for (int plane = 0; plane < p.planes; ++plane)
            eight |= spread_bits[row[plane * plane_bytes + column]] << plane;
        // Taken out by shifts rather than copied from memory, so the host's byte order has no
        // effect.
        for (int k = 0; k < 8; ++k)
            values[8 * column + k] = static_cast<byte>(eight >> (8 * k));
    }
}

// Keeps the upper six bits and repeats the top two in the lowest two, so 255 stays 255 and 100
// becomes 101. Applying it again changes nothing, which lets the HAM palette go through it twice.
byte six_bit_precision(byte v) {
    return static_cast<byte>(v / 4 * 4 + v / 64);
}

} // namespace

void Test_LBM(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    if (!file) return;
    Byte_reader in(file.get());
    bool pbm;
    if (read_form(in, pbm)) Io_status = 0;
}

void Load_LBM(Transfer_context *context) {
    Io_status = 0;
    File_handle file(Open_context_file(context));
    if (!file) {
        Io_status = 1;
        return;
    }
    const long long file_size = Size_of_open_file(file.get());
    Byte_reader in(file.get());
    Iff_picture p;
    // Every chunk before the pixels is read before the destination is touched.
    if (!read_chunks(in, p)) {
        Io_status = 1;
        return;
    }
    // Kept because a HAM picture's BODY is read twice: once to count colours, once to deliver
    // pixels.
    const long long body_start = in.Tell();
    const Palette_kind kind = p.kind();
    const int row_size = p.row_bytes();
    std::unique_ptr<byte[]> row = Allocate<byte>(static_cast<std::size_t>(row_size));
    // Eight values for each byte of the row, enough for the padded pixels row_values writes.
    std::unique_ptr<byte[]> values = Allocate<byte>(static_cast<std::size_t>(row_size) * 8);
    std::unique_ptr<Ham_palette> ham;
    if (kind == Palette_kind::ham) ham = std::make_unique<Ham_palette>();
    if (!row || !values || (ham && !ham->Allocate_tables())) {
        Io_status = 1;
        return;
    }

    // Worked on as a copy, so a failure before Prepare_target leaves the context's palette as it
    // was. Entries beyond the file's colours keep their old values unless Clear_palette is set.
    T_Palette base = context->Palette;
    if (Settings.Clear_palette) base.fill({0, 0, 0});
    for (int i = 0; i < p.colours; ++i)
        base[i] = {p.cmap[3 * i], p.cmap[3 * i + 1], p.cmap[3 * i + 2]};
    // HAM runs on the file's own colours; only the palette shown is reduced to 6 bits.
    const T_Palette ham_base = base;
    // Entry 32 + i is entry i at half strength: 200 gives 100, which the rounding below turns into
    // 101. Anything CMAP had put in entries 32 to 63 is replaced.
    if (kind == Palette_kind::half_brite)
        for (int i = 0; i < 32; ++i)
            base[32 + i] = {static_cast<byte>(base[i].R / 2), static_cast<byte>(base[i].G / 2),
                            static_cast<byte>(base[i].B / 2)};
    for (T_Components &c : base)
        c = {six_bit_precision(c.R), six_bit_precision(c.G), six_bit_precision(c.B)};

    // Two of the planes are control bits, leaving 4 data bits of six planes or 6 of eight. Only
    // the HAM paths use the decoder.
    Ham_decoder decoder{p.planes == 8 ? 6 : 4};
    // A HAM picture's palette holds its base colours and then the colours its pixels show most.
    T_Palette palette = base;
    if (ham) {
        Body_reader body(in, p.body_length, p.compression == 1);
        // A BODY that ends early just ends the count, and the palette is fitted to the rows that
        // were there. The second pass meets the same end and reports it.
        for (int y = 0; y < p.height && body.Row(row.get(), row_size); ++y) {
            row_values(p, row.get(), values.get());
            decoder.Start_row(ham_base);
            for (int x = 0; x < p.width; ++x)
                ham->Count(decoder.Next(values[x], ham_base));
        }
        // The count passed is that of the base colours, 16 for six planes or 64 for eight.
        if (!ham->Fit(palette, 1 << decoder.data_bits)) {
            Io_status = 1;
            return;
        }
        for (T_Components &c : palette)
            c = {six_bit_precision(c.R), six_bit_precision(c.G), six_bit_precision(c.B)};
        // Back to the first pixel byte for the second pass, which also needs a new Body_reader,
        // since this one has used up its byte count.
        if (!in.Seek(body_start)) {
            Io_status = 1;
            return;
        }
    }

    Prepare_target(context, p.width, p.height, file_size, FORMAT_LBM, RATIO_SQUARE, false);
    if (Io_status != 0) return;
    // A page side of 0 falls back to the picture's own, and the clamp keeps the result within what
    // the short is meant to hold.
    Loaded_screen_width =
        static_cast<short>(std::clamp(p.page_width ? p.page_width : p.width, 1, MAX_IMAGE_SIDE));
    Loaded_screen_height =
        static_cast<short>(std::clamp(p.page_height ? p.page_height : p.height, 1, MAX_IMAGE_SIDE));
    Back_color = static_cast<byte>(p.transparent);
    context->Palette = palette;
    Apply_loaded_palette(context);

    Body_reader body(in, p.body_length, p.compression == 1);
    for (int y = 0; y < p.height; ++y) {
        if (!body.Row(row.get(), row_size)) {
            // Rows already delivered stay in the target, so this is status 2 where the failures
            // before Prepare_target give 1.
            Io_status = 2;
            return;
        }
        row_values(p, row.get(), values.get());
        if (ham) {
            // Hold-and-modify builds a colour from the pixel to its left, so each row starts
            // afresh and its pixels must be decoded in order, exactly as in the counting pass.
            decoder.Start_row(ham_base);
            for (int x = 0; x < p.width; ++x)
                values[x] = ham->Match(palette, decoder.Next(values[x], ham_base));
        }
        Put_loaded_row(context, 0, y, values.get(), p.width);
    }
}

namespace {

// ByteRun1 packing of one row at a time: literal packets, and repeat packets once three bytes agree.
class Byte_run_packer {
  public:
    explicit Byte_run_packer(std::FILE *file) : file_(file) {}

    // Two equal bytes opening a packet make it a repeat at once; within a literal it takes three,
    // as a pair does not pay for a new packet. For A B B B the literal holds A B B when the third
    // B comes; it is cut back to A and written, and a repeat of three B begins.
    void Put(byte b) {
        if (size_ == 0) {
            start(b, false);
        } else if (size_ == 1 && b == bytes_[0]) {
            repeat_ = true;
            bytes_[size_++] = b;
        } else if (repeat_) {
            if (b == bytes_[0]) {
                bytes_[size_++] = b;
            } else {
                Flush();
                start(b, false);
            }
        } else if (size_ >= 2 && b == bytes_[size_ - 1] && b == bytes_[size_ - 2]) {
            size_ -= 2;
            Flush();
            start(b, true);
            bytes_[1] = bytes_[2] = b;
            size_ = 3;
        } else {
            bytes_[size_++] = b;
        }
        // Flushing as soon as the packet is full keeps size_ below 128 between calls, so the next
        // byte has room in bytes_.
        if (size_ == MAX_PACKET) Flush();
    }

    // Ends the packet in progress; with none it does nothing. Three equal bytes give 1 - 3 = -2,
    // stored as 254, which the reader takes as 257 - 254 = 3 copies. With at most 128 bytes a
    // repeat reaches down to 129, so the control value 128 is not produced.
    void Flush() {
        if (size_ == 0) return;
        if (repeat_) {
            put(1 - size_);
            put(bytes_[0]);
        } else {
            put(size_ - 1);
            for (int i = 0; i < size_; ++i)
                put(bytes_[i]);
        }
        size_ = 0;
    }

  private:
    static constexpr int MAX_PACKET = 128;
    void start(byte b, bool repeat) {
        bytes_[0] = b;
        size_ = 1;
        repeat_ = repeat;
    }
    void put(int value) { Buffered_write_byte(file_, static_cast<byte>(value)); }
    std::FILE *file_;
    std::array<byte, MAX_PACKET> bytes_{};
    int size_ = 0;
    bool repeat_ = false;
};

// The 12-byte form head, 28 bytes of BMHD and 776 of CMAP end at 816; the BODY identifier fills
// the next four and its length the four after. Any change to the chunks written before BODY has to
// change both offsets.
constexpr long BODY_LENGTH_OFFSET = 820;
constexpr long BODY_DATA_OFFSET = 824;

} // namespace

void Save_LBM(Transfer_context *context) {
    if (!Begin_save(context)) return;
    const int width = context->Width, height = context->Height;
    Atomic_file out(Context_path(context));
    std::FILE *file = Save_file(out);
    if (!file) return;
    Start_buffered_write();
    auto put = [&](int value) { Buffered_write_byte(file, static_cast<byte>(value)); };
    auto put16 = [&](int value) { put(value >> 8), put(value); };
    auto put32 = [&](dword value) {
        put16(static_cast<int>(value >> 16)), put16(static_cast<int>(value & 0xFFFF));
    };
    auto put_id = [&](const char *id) {
        for (int i = 0; i < 4; ++i)
            put(id[i]);
    };
    // The lengths of FORM and BODY are written as 0 and filled in at the end, as the packed size
    // is not known yet.
    put_id("FORM"), put32(0), put_id("PBM "), put_id("BMHD"), put32(20);
    put16(width), put16(height), put16(0), put16(0);
    // The third of these bytes, 1, declares the packed rows that Byte_run_packer produces.
    put(8), put(0), put(1), put(0);
    put16(Back_color), put(1), put(1), put16(Screen_width), put16(Screen_height);
    put_id("CMAP"), put32(768);
    for (const T_Components &c : context->Palette)
        put(c.R), put(c.G), put(c.B);
    put_id("BODY"), put32(0);
    Byte_run_packer packer(file);
    for (int y = 0; y < height && Io_status == 0; ++y) {
        for (int x = 0; x < width; ++x)
            packer.Put(Read_target_pixel(context, x, y));
        if (width & 1) packer.Put(0);
        // Flushed at each row's end, so no packet crosses into the next row; Body_reader refuses a
        // run that does.
        packer.Flush();
    }
    Finish_buffered_write(file);
    if (Io_status != 0) return;
    // Taken after the buffered writing is finished, so the position is the true end of the file.
    const long size = std::ftell(file);
    const bool odd = size & 1;
    // The padding byte must be written while the position is still at the end, before the seeks.
    // It counts towards FORM but not BODY: a size of 1001 gives a BODY length of 177 and a FORM
    // length of 994. The first test also catches ftell's -1.
    bool written = size >= BODY_DATA_OFFSET && (!odd || Put_byte(file, 0)) &&
                   std::fseek(file, BODY_LENGTH_OFFSET, SEEK_SET) == 0 &&
                   Put_be32(file, static_cast<dword>(size - BODY_DATA_OFFSET)) &&
                   std::fseek(file, 4, SEEK_SET) == 0 && Put_be32(file, static_cast<dword>(size + odd - 8));
    if (!written || !out.Commit()) Io_status = 1;
}
