// PKM, the program's own format: one layer, a palette in 6-bit components, a comment, and a run-length
// packing whose two escape bytes are the least-used colours of the picture.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "palette/colors.h"
#include "screen/sdlscreen.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"

namespace {

// Loads and saves PKM pictures, whose pixels are a single stream of runs that ignores row ends.
// Load_PKM reads header and extension fields, prepares the target, applies palette and screen
// data, then expands packets through put_run, which gathers pixels into rows. Save_PKM goes the
// other way: it picks two escape colours, writes the header directly, then sends extension fields
// and runs through the buffered writer. Both sides must agree on field order, on `jump` as the
// byte length of the extension fields, and on the packet forms. Io_status tells the result, and a
// save counts only once it is committed.
constexpr long long HEADER_SIZE = 1036;

// Filled field by field in file order by read_header, so the layout in memory need not match the
// file.
struct Pkm_header {
    char signature[3];
    byte version;
    byte pack_byte;
    byte pack_word;
    word width;
    word height;
    Raw_palette_block palette;
    word jump;
};

bool read_header(std::FILE *file, Pkm_header &h) {
    return Get_block(file, h.signature, 3) && Get_byte(file, h.version) && Get_byte(file, h.pack_byte) &&
           Get_byte(file, h.pack_word) && Get_le16(file, h.width) && Get_le16(file, h.height) &&
           Get_block(file, h.palette.data(), h.palette.size()) && Get_le16(file, h.jump);
}

// What the extension fields tell, applied only once all of them were read without fault.
struct Pkm_extensions {
    // The flags tell a field that was absent from one that holds zero.
    bool has_screen = false;
    word screen_width = 0, screen_height = 0;
    bool has_back_color = false;
    byte back_color = 0;
};

bool read_extensions(std::FILE *file, word jump, char *comment, Pkm_extensions &ext) {
    long count = 0;
    // `count` covers the two bytes of kind and size as well as the contents. A jump of 0 reads
    // nothing and succeeds.
    while (count < jump) {
        byte kind, size;
        if (!Get_byte(file, kind) || !Get_byte(file, size)) return false;
        count += 2;
        switch (kind) {
        case 0: {
            // A longer comment is cut and its rest skipped, so the next field is still found. The
            // buffer needs COMMENT_LENGTH + 1 bytes for the terminator.
            std::size_t kept = std::min<std::size_t>(size, COMMENT_LENGTH);
            if (!Get_block(file, comment, kept)) return false;
            comment[kept] = '\0';
            if (!Skip_bytes(file, size - static_cast<long>(kept))) return false;
            break;
        }
        case 1:
            if (size != 4 || !Get_le16(file, ext.screen_width) || !Get_le16(file, ext.screen_height))
                return false;
            ext.has_screen = true;
            break;
        case 2:
            if (size != 1 || !Get_byte(file, ext.back_color)) return false;
            ext.has_back_color = true;
            break;
        default:
            // An unknown kind is stepped over by its size, so files with other fields still load.
            if (!Skip_bytes(file, size)) return false;
            break;
        }
        count += size;
    }
    // A field that reaches beyond `jump` makes count larger and fails here, since the pixels would
    // then start at the wrong place.
    return count == jump;
}

} // namespace

void Test_PKM(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    if (!file) return;
    Pkm_header h;
    if (read_header(file.get(), h) && std::memcmp(h.signature, "PKM", 3) == 0 && h.version == 0 &&
        h.width != 0 && h.height != 0)
        Io_status = 0;
}

void Load_PKM(Transfer_context *context) {
    Io_status = 0;
    File_handle file(Open_context_file(context));
    if (!file) {
        Io_status = 1;
        return;
    }
    long long file_size = Size_of_open_file(file.get());
    Pkm_header h;
    Pkm_extensions ext;
    // Nothing has been touched yet, so every fault up to here leaves the destination as it was.
    context->Comment[0] = '\0';
    if (!read_header(file.get(), h) || !read_extensions(file.get(), h.jump, context->Comment, ext)) {
        Io_status = 1;
        return;
    }
    // Room for one row, obtained before the target is prepared so that a failure here does not
    // disturb it.
    std::unique_ptr<byte[]> line = Allocate<byte>(h.width);
    if (!line) {
        Io_status = 1;
        return;
    }
    Prepare_target(context, h.width, h.height, file_size, FORMAT_PKM, RATIO_SQUARE, false);
    if (Io_status != 0) return;
    if (ext.has_screen) {
        Loaded_screen_width = static_cast<short>(ext.screen_width);
        Loaded_screen_height = static_cast<short>(ext.screen_height);
    } else {
        Loaded_screen_width = context->Width;
        Loaded_screen_height = context->Height;
    }
    if (ext.has_back_color) Back_color = ext.back_color;
    Palette_from_raw_block(context->Palette, h.palette);
    // The file holds components from 0 to 63; the program works with 8 bits.
    for (T_Components &c : context->Palette)
        c = {Six_to_eight_bits(c.R), Six_to_eight_bits(c.G), Six_to_eight_bits(c.B)};
    Apply_loaded_palette(context);

    Byte_reader in(file.get());
    long long remaining = std::max(0LL, file_size - HEADER_SIZE - h.jump);
    const int width = context->Width;
    const long long total = static_cast<long long>(width) * context->Height;
    long long index = 0;
    int x = 0, y = 0;
    // Runs cross rows; each row goes to the destination once it is whole, or cut short at the end.
    auto put_run = [&](byte color, long long n) {
        // At width 320 with x at 300, a run of 50 puts 20 pixels in this row, delivers it, and 30
        // in the next. The step to the next row happens only after a full one; a part-filled row
        // returns early and keeps x for the next call. Whatever passes the last pixel is dropped,
        // and a run of 0 does nothing.
        for (; n > 0 && index < total; ++y, x = 0) {
            const int part = static_cast<int>(std::min<long long>(n, width - x));
            std::memset(line.get() + x, color, part);
            x += part;
            n -= part;
            index += part;
            if (x < width) return;
            Put_loaded_row(context, 0, y, line.get(), width);
        }
    };
    while (remaining > 0 && index < total && Io_status == 0) {
        byte c;
        if (!in.Get(c)) {
            Io_status = 2;
            break;
        }
        --remaining;
        // When both escapes are equal the short form wins.
        if (c == h.pack_byte) {
            // Short form: escape, colour, and a count of up to 255 in one byte.
            byte color, n;
            if (remaining < 2 || !in.Get(color) || !in.Get(n)) {
                Io_status = 2;
                break;
            }
            remaining -= 2;
            put_run(color, n);
        } else if (c == h.pack_word) {
            // Long form: the count takes two bytes, high one first, unlike the low-first words of
            // the header. 1 and 44 mean 300.
            byte color, high, low;
            if (remaining < 3 || !in.Get(color) || !in.Get(high) || !in.Get(low)) {
                Io_status = 2;
                break;
            }
            remaining -= 3;
            put_run(color, (high << 8) | low);
        } else {
            put_run(c, 1);
        }
    }
    // x is back at 0 after each full row, so this delivers just the pixels of a row that the data
    // left unfinished.
    if (x > 0) Put_loaded_row(context, 0, y, line.get(), x);
}

void Save_PKM(Transfer_context *context) {
    if (!Begin_save(context)) return;
    const int width = context->Width, height = context->Height;

    // The escapes are the least-used colours of what is written, so they cost the fewest extra bytes.
    const std::array<long long, 256> usage = Colour_usage(context);
    // The search starts at 1, so colour 0 does not become the short escape. On a tie the lowest
    // index stays.
    byte pack_byte = 1;
    for (int c = 1; c < 256; ++c)
        if (usage[c] < usage[pack_byte]) pack_byte = static_cast<byte>(c);
    // The second escape must differ from the first, because the loader tests pack_byte first and
    // would read long packets as short ones. A picture of colour 0 alone gives 1 and 2.
    int pack_word = -1;
    for (int c = 0; c < 256; ++c)
        if (c != pack_byte && (pack_word < 0 || usage[c] < usage[pack_word])) pack_word = c;

    std::size_t comment_length = std::strlen(context->Comment);
    // The screen size field takes 2 + 4 bytes and the back colour 2 + 1, which makes 9. A comment
    // of 5 characters adds 2 + 5, for 16. Any field added below must be counted here, or
    // read_extensions refuses the file.
    word jump = static_cast<word>(comment_length ? 9 + 2 + comment_length : 9);
    Raw_palette_block block;
    T_Palette six_bits;
    // Dividing by 4 drops the two low bits: 252 and 255 both become 63.
    for (int i = 0; i < 256; ++i)
        six_bits[i] = {static_cast<byte>(context->Palette[i].R / 4),
                       static_cast<byte>(context->Palette[i].G / 4),
                       static_cast<byte>(context->Palette[i].B / 4)};
    Raw_block_from_palette(block, six_bits);

    Atomic_file out(Context_path(context));
    std::FILE *file = Save_file(out);
    if (!file) return;
    // Same order as read_header. These direct writes are finished before buffered writing starts,
    // so the two do not mix.
    if (!(Put_block(file, "PKM", 3) && Put_byte(file, 0) && Put_byte(file, pack_byte) &&
          Put_byte(file, static_cast<byte>(pack_word)) && Put_le16(file, static_cast<word>(width)) &&
          Put_le16(file, static_cast<word>(height)) && Put_block(file, block.data(), block.size()) &&
          Put_le16(file, jump))) {
        Io_status = 1;
        return;
    }

    Start_buffered_write();
    auto put = [&](int value) { Buffered_write_byte(file, static_cast<byte>(value)); };
    if (comment_length) {
        put(0);
        // The length has a single byte, so a comment must not exceed 255 characters.
        put(static_cast<int>(comment_length));
        for (std::size_t i = 0; i < comment_length; ++i)
            put(context->Comment[i]);
    }
    put(1);
    put(4);
    put(Screen_width & 0xFF);
    put(Screen_width >> 8);
    put(Screen_height & 0xFF);
    put(Screen_height >> 8);
    put(2);
    put(1);
    put(Back_color);

    auto write_run = [&](byte c, long n) {
        // A pixel in an escape colour can't stand alone, as the loader would take it for a packet:
        // even one costs three bytes. Other colours are packed from three pixels up, where the
        // packet is no longer than the plain bytes.
        bool escape = c == pack_byte || c == pack_word;
        if (n >= 256) {
            // 300 goes out as 1 and 44, the order the loader expects.
            put(pack_word), put(c), put(n >> 8), put(n & 0xFF);
        } else if (escape || n >= 3) {
            put(pack_byte), put(c), put(n);
        } else {
            for (long i = 0; i < n; ++i)
                put(c);
        }
    };
    // Starting with the first pixel's colour and a length of 0 makes the loop count that pixel
    // without first writing an empty run.
    byte run_color = Read_target_pixel(context, 0, 0);
    long run_length = 0;
    for (int y = 0; y < height && Io_status == 0; ++y)
        for (int x = 0; x < width; ++x) {
            byte c = Read_target_pixel(context, x, y);
            // 65535 is the most two count bytes can hold. 70000 equal pixels become runs of 65535
            // and 4465.
            if (c == run_color && run_length < 65535) {
                ++run_length;
                continue;
            }
            write_run(run_color, run_length);
            run_color = c;
            run_length = 1;
        }
    // The loop writes a run only when the next one begins, so the last is still pending here.
    write_run(run_color, run_length);
    Finish_buffered_write(file);
    // Checked after the buffer is finished, so a write fault noted in Io_status prevents the
    // commit.
    if (Io_status == 0 && !out.Commit()) Io_status = 1;
}
