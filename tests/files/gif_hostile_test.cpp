/*
 * Builds GIF streams code by code, valid and broken, and checks the status, size and pixels that
 * the loader returns for them. gif_with_codes turns a list of LZW codes into a whole file, and
 * hostile_cases and root_codes supply such lists; the byte offsets used in the tests depend on the
 * layout it writes. Other streams come from the program's own writer, cut at successive lengths,
 * and from a Python encoder whose output PIL has to decode first. The tests write the bytes to a
 * temporary directory and read them back with Load_as_surface.
 */
#include <gtest/gtest.h>

#include "file_fixtures.h"
#include "support/harness.h"

using namespace files_test;

namespace {

// One LZW code and the number of bits it is sent in. The value must fit in those bits:
// gif_with_codes ORs it in without a mask, so a larger one would spill into the code after it.
struct Code {
    int value, size;
};

// A GIF with a 4-entry global table and one image whose LZW data are the given codes, in sub-blocks of
// the given lengths (taken in turn).
std::string gif_with_codes(int screen_w, int screen_h, int image_w, int image_h, int minimum,
                           const std::vector<Code> &codes,
                           const std::string &after_data = std::string("\x00;", 2),
                           const std::vector<int> &block_lengths = {255}) {
    // GIF stores 16-bit numbers low byte first: 40000 is 0x9C40 and goes out as 40 9C.
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    // In 0xF1 the top bit announces a global table, and the low three bits, here 1, give its size
    // as 2 to the power 1 + 1, so four entries. Signature and screen descriptor take 13 bytes
    // together.
    std::string s = "GIF89a" + le16(screen_w) + le16(screen_h) + "\xF1" + std::string(2, '\0');
    for (int i = 0; i < 4; ++i)
        s += std::string{char(i * 60), char(200 - i), char(i)};
    // The zero byte before the minimum code size is the image's flags: no local table, no
    // interlacing. After 13 bytes of header and 12 of table, the descriptor takes 10 bytes and the
    // code size one, so the first sub-block length sits at offset 36.
    s += "," + le16(0) + le16(0) + le16(image_w) + le16(image_h) + '\0' + char(minimum);
    std::string data;
    unsigned bits = 0;
    int count = 0;
    // Codes are packed from the low bit up. Clear 4, then 1, 2 and end 5, at 3 bits each, give the
    // bytes 0x8C and 0x0A: the code 2 has its low two bits in the first byte and its top bit in
    // the second. At most 7 bits wait between codes, so a 13-bit code needs no more than 20 bits
    // here.
    for (const Code &c : codes) {
        bits |= unsigned(c.value) << count;
        count += c.size;
        while (count >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    // Leftover bits go out as one byte with zeros above them; a stream that ends on a byte
    // boundary gets no extra byte.
    if (count) data += char(bits);
    // Each length must be from 1 to 255: it is stored in one byte, and a zero would write the
    // empty sub-block that ends image data without moving i forward. The list must not be empty
    // either, since k is taken modulo its size. The last block is cut to what remains.
    for (std::size_t i = 0, k = 0; i < data.size(); ++k) {
        std::string block = data.substr(i, block_lengths[k % block_lengths.size()]);
        s += char(block.size()) + block;
        i += block.size();
    }
    return s + after_data;
}

// Every pixel sent as a root code, at the widths a decoder reaches as its table grows, with a clear
// code whenever the table is full: long streams of codes up to 12 bits without an encoder.
std::vector<Code> root_codes(const std::vector<byte> &pixels, int minimum) {
    const int clear = 1 << minimum;
    // next follows the table of the decoder, not of an encoder. With a minimum of 8, clear is 256,
    // end is 257, the first free code is 258 and codes start at 9 bits.
    int next = clear + 2, size = minimum + 1;
    bool after_clear = true;
    std::vector<Code> codes{{clear, size}};
    for (byte p : pixels) {
        codes.push_back({p, size});
        // The first code after a clear adds no table entry, so next stays put for it. With a
        // minimum of 8, next reaches 512 after the 255th pixel, and the 256th is sent in 10 bits.
        // Width stops at 12 bits, the most GIF allows.
        if (!after_clear && ++next > (1 << size) - 1 && size < 12) ++size;
        after_clear = false;
        // The clear itself still goes out at the old width of 12 bits; only the code after it is
        // back at minimum + 1. With a minimum of 8 this happens after 3839 pixels.
        if (next == 4096) {
            codes.push_back({clear, size});
            next = clear + 2;
            size = minimum + 1;
            after_clear = true;
        }
    }
    codes.push_back({clear + 1, size});
    return codes;
}

// A fixed seed makes the same pixels on every run, so a failure can be repeated. The byte is taken
// from bits 16 to 23 because the low bits of such a generator repeat after short periods.
std::vector<byte> noise(std::size_t count, dword seed) {
    std::vector<byte> pixels(count);
    for (byte &p : pixels) {
        seed = seed * 1103515245u + 12345u;
        p = static_cast<byte>(seed >> 16);
    }
    return pixels;
}

// One file and what loading it must give. For a status other than 0 the size and pixels are not
// looked at, so those cases leave them at zero and empty.
struct Hostile_case {
    const char *what;
    std::string bytes;
    int status;
    int width, height;        // checked when status is 0
    std::vector<byte> pixels; // checked when not empty
};

std::vector<Hostile_case> hostile_cases() {
    // Minimum code size 2: clear 4, end 5, first free code 6, codes of 3 bits.
    const Code clear{4, 3}, end{5, 3};
    std::string valid = gif_with_codes(2, 1, 2, 1, 2, {clear, {1, 3}, {2, 3}, end});
    // The same codes in one-byte sub-blocks, cut after the first: inside the third code.
    const std::string split = gif_with_codes(2, 1, 2, 1, 2, {clear, {1, 3}, {2, 3}, end}, "", {1});
    // The data's one sub-block says it is longer than the rest of the file.
    std::string lying = valid;
    // valid is 41 bytes long and ends in a length of 2, two data bytes, the terminator and the
    // trailer. Five from the end is that length byte, which now claims 40 where only 4 bytes
    // follow.
    lying[valid.size() - 5] = 40;
    // Some traces. After clear and 1, code 6 is not yet in the table, so it stands for the
    // previous string plus its own first character, 1 1, and the row is 1 1 1. In the 3 x 2 image,
    // code 2 adds entry 6 (1 2) and code 3 adds entry 7; the table then reaches 8, so the next
    // codes take 4 bits, and 6 yields the last two pixels 1 2. The terminator case sends 3 + 3 + 2
    // bits, one full byte, so its third code lacks its top bit.
    return {
        {"valid two pixels", valid, 0, 2, 1, {1, 2}},
        {"stream without a leading clear code",
         gif_with_codes(2, 1, 2, 1, 2, {{1, 3}, {0, 3}, end}),
         0,
         2,
         1,
         {1, 0}},
        {"code equal to the next free one (string + its first character)",
         gif_with_codes(3, 1, 3, 1, 2, {clear, {1, 3}, {6, 3}, end}),
         0,
         3,
         1,
         {1, 1, 1}},
        {"first code after a clear is not a root",
         gif_with_codes(2, 1, 2, 1, 2, {clear, {6, 3}, end}),
         2,
         0,
         0,
         {}},
        {"code beyond the next free one",
         gif_with_codes(2, 1, 2, 1, 2, {clear, {1, 3}, {7, 3}, end}),
         2,
         0,
         0,
         {}},
        {"minimum code size above 11", gif_with_codes(2, 1, 2, 1, 12, {{4096, 13}, {1, 13}}), 2, 0, 0, {}},
        {"end code before the image is complete",
         gif_with_codes(2, 2, 2, 2, 2, {clear, {1, 3}, end}),
         2,
         0,
         0,
         {}},
        {"image larger than the logical screen is not cropped",
         gif_with_codes(1, 1, 3, 2, 2, {clear, {1, 3}, {2, 3}, {3, 3}, {0, 4}, {6, 4}, {5, 4}}),
         0,
         3,
         2,
         {1, 2, 3, 0, 1, 2}},
        {"sub-blocks after the end code are skipped (they hold block introducers)",
         gif_with_codes(2, 1, 2, 1, 2, {clear, {1, 3}, {2, 3}, end}, std::string("\x03,,!\x00;", 6)),
         0,
         2,
         1,
         {1, 2}},
        {"image of zero width", gif_with_codes(2, 1, 0, 1, 2, {clear, end}), 2, 0, 0, {}},
        {"image far outside any size we keep", gif_with_codes(2, 1, 40000, 1, 2, {clear, end}), 1, 0, 0, {}},
        {"data cut in the middle of a sub-block", valid.substr(0, valid.size() - 4), 2, 0, 0, {}},
        {"screen descriptor cut short", valid.substr(0, 10), 1, 0, 0, {}},
        {"codes split over one-byte sub-blocks",
         gif_with_codes(3, 1, 3, 1, 2, {clear, {1, 3}, {2, 3}, {3, 3}, end}, std::string("\x00;", 2), {1}),
         0,
         3,
         1,
         {1, 2, 3}},
        {"end code right after the clear", gif_with_codes(2, 1, 2, 1, 2, {clear, end}), 2, 0, 0, {}},
        {"terminator inside a code", gif_with_codes(2, 1, 2, 1, 2, {clear, {1, 3}, {2, 2}}), 2, 0, 0, {}},
        {"file ends inside a code split over sub-blocks", split.substr(0, split.size() - 2), 2, 0, 0, {}},
        {"sub-block longer than what is left of the file", lying, 2, 0, 0, {}},
        {"bytes after the end code in its sub-block are not read as sub-block lengths",
         gif_with_codes(2, 1, 2, 1, 2, {clear, {1, 3}, {2, 3}, end, {';', 8}, {3, 8}}),
         0,
         2,
         1,
         {1, 2}},
    };
}

} // namespace

// The cases share one path, so each file replaces the one before. Expectations rather than
// assertions are used, so one wrong case does not hide those after it; the trace names the case.
TEST(Gif_hostile, EveryBadFileEndsWithAStatusAndKeepsToItsBounds) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "hostile.gif").string();
    for (const Hostile_case &c : hostile_cases()) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.bytes);
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, c.status);
        if (c.status != 0) continue;
        EXPECT_EQ(got.image.width, c.width);
        EXPECT_EQ(got.image.height, c.height);
        if (!c.pixels.empty()) {
            EXPECT_EQ(got.image.pixels, c.pixels);
        }
    }
}

TEST(Gif_hostile, EveryTruncationOfAValidFileFailsCleanly) {
    harness::Temp_dir dir;
    Image image = Pattern(23, 17);
    image.comment = "truncate me";
    std::string whole_path = (dir.path / "whole.gif").string();
    ASSERT_EQ(Save_as_brush(whole_path, FORMAT_GIF, image), 0);
    std::string whole = harness::Read_file(whole_path);
    std::string path = (dir.path / "cut.gif").string();
    // The search for the comma that opens an image descriptor starts after the 13-byte header and
    // a 256-colour table of 768 bytes, as both may hold the same byte value. The comment text must
    // stay free of commas for the same reason. Adding the descriptor's 10 bytes gives the first
    // length at which it is whole.
    const std::size_t first_image_read = whole.find(',', 13 + 768) + 10;
    // Only the trailer may go missing without harm.
    for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
        SCOPED_TRACE(length);
        harness::Write_file(path, whole.substr(0, length));
        Loaded got = Load_as_surface(path);
        // Until the first image descriptor is whole nothing is touched; then what was read is kept.
        EXPECT_EQ(got.status, length < first_image_read ? 1 : 2);
    }
}

TEST(Gif_hostile, CodesUpTo12BitsAndClearsReadAcrossShortSubBlocksAndCutsFail) {
    // 80 x 60 root codes fill the table once: codes grow to 12 bits and a clear comes at 12 bits.
    struct Block_case {
        const char *what;
        std::vector<int> lengths;
    };
    const Block_case cases[] = {
        {"one-byte sub-blocks", {1}},
        {"sub-blocks of 1 to 9 bytes", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a one-byte sub-block between long ones", {255, 1, 254, 7}},
    };
    const int width = 80, height = 60;
    // Pixels run up to 255 although gif_with_codes writes only 4 colours, so this test compares
    // indices and no colours.
    const std::vector<byte> pixels = noise(width * height, 7);
    harness::Temp_dir dir;
    const std::string path = (dir.path / "blocks.gif").string();
    for (const Block_case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string whole = gif_with_codes(width, height, width, height, 8, root_codes(pixels, 8),
                                                 std::string("\x00;", 2), c.lengths);
        harness::Write_file(path, whole);
        Loaded got = Load_as_surface(path);
        // The cuts below prove something only if the whole file loads, so a failure here ends the
        // test.
        ASSERT_EQ(got.status, 0);
        EXPECT_EQ(got.image.pixels, pixels);
        // Cut anywhere in the data, the image is incomplete: in the middle of a code, at a sub-block's
        // length byte, inside a long sub-block.
        const std::size_t data_start = 13 + 12 + 10 + 1;
        // The image data start at byte 36, and the last 2 bytes, terminator and trailer, are left
        // out of the span. A cut inside it therefore always loses image data.
        const std::size_t cuts = 60, span = whole.size() - 2 - data_start;
        for (std::size_t k = 0; k < cuts; ++k) {
            // The cuts are spread evenly, and k % 7 shifts them by 0 to 6 bytes so that they fall
            // at varied places within the sub-blocks. The first keeps no data at all. 4800 codes
            // of at least 9 bits make over 5400 bytes, so the shift cannot carry the last cuts
            // past the end.
            const std::size_t length = data_start + span * k / cuts + k % 7;
            harness::Write_file(path, whole.substr(0, length));
            ASSERT_EQ(Load_as_surface(path).status, 2) << "cut at " << length;
        }
    }
}

// An independent LZW encoder in Python, to make streams our writer never makes.
const char *python_gif_writer = R"(
from PIL import Image
def lzw(pixels, m, clear_when_full=True, leading_clear=True, blocks=(255,)):
    clear, end = 1 << m, (1 << m) + 1
    codes, size, nxt, table = [], m + 1, clear + 2, {}
    if leading_clear: codes.append((clear, size))
    p = pixels[0]
    for c in pixels[1:]:
        if (p, c) in table:
            p = table[(p, c)]; continue
        codes.append((p, size))
        if nxt < 4096:
            table[(p, c)] = nxt; nxt += 1
            if nxt > (1 << size) and size < 12: size += 1
        elif clear_when_full:
            codes.append((clear, size)); table, nxt, size = {}, clear + 2, m + 1
        p = c
    codes.append((p, size))
    if nxt < 4096 and nxt + 1 > (1 << size) and size < 12: size += 1
    codes.append((end, size))
    data, bits, count = bytearray(), 0, 0
    for v, s in codes:
        bits |= v << count; count += s
        while count >= 8: data.append(bits & 255); bits >>= 8; count -= 8
    if count: data.append(bits)
    out, i, k = bytearray(), 0, 0
    while i < len(data):
        n = blocks[k % len(blocks)]; k += 1
        out += bytes([len(data[i:i+n])]) + data[i:i+n]; i += n
    return bytes(out) + b'\0'
def write(path, w, h, pixels, m, interlace=False, **options):
    n = min(max(m, 1), 8)
    table = b''.join(bytes([(i * 5) & 255, (i * 11) & 255, (255 - i) & 255]) for i in range(1 << n))
    head = b'GIF89a' + w.to_bytes(2, 'little') + h.to_bytes(2, 'little') + bytes([0x80 | (n - 1), 0, 0]) + table
    image = b',' + bytes(4) + w.to_bytes(2, 'little') + h.to_bytes(2, 'little') + bytes([0x40 if interlace else 0, m])
    rows = [pixels[y * w:(y + 1) * w] for y in range(h)]
    order = [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, h, step)] if interlace else range(h)
    stream = [p for y in order for p in rows[y]]
    open(path, 'wb').write(head + image + lzw(stream, m, **options) + b';')
    assert list(Image.open(path).getdata()) == pixels, 'PIL disagrees'
)";

// The Python encoder adds its entry as soon as it sends a code, one code earlier than a decoder
// can. It therefore widens when nxt passes 1 << size, where root_codes, counting as a decoder,
// widens on reaching it: both send the 256th code in 10 bits for a minimum of 8.
TEST(Gif_hostile, OddCodeSizesAFrozenTableAndAMissingLeadingClearDecodeAsPilDecodes) {
    struct Stream_case {
        const char *what;
        // colours may not exceed 1 << minimum, or a pixel value would collide with the clear and
        // end codes.
        int minimum, colours, width, height;
        // Python keyword arguments pasted into the call to write, which is why the text begins
        // with a comma when there is any.
        const char *options;
        bool long_runs = false; // strings longer than a row
    };
    const Stream_case cases[] = {
        {"code size 2", 2, 4, 31, 9, ""},
        {"code size 5", 5, 32, 40, 20, ""},
        {"code size 7", 7, 128, 64, 33, ""},
        {"code size 11 (codes start at 12 bits)", 11, 256, 50, 50, ""},
        {"table kept full without a clear", 8, 256, 200, 120, ", clear_when_full=False"},
        {"no leading clear code", 4, 16, 20, 20, ", leading_clear=False"},
        {"clear codes at 12 bits", 8, 256, 300, 200, ""},
        {"one-byte sub-blocks", 8, 256, 120, 100, ", blocks=(1,)"},
        {"sub-blocks of 1 to 9 bytes", 5, 32, 90, 40, ", blocks=tuple(range(1, 10))"},
        {"interlaced", 8, 256, 37, 29, ", interlace=True"},
        {"interlaced, strings over several narrow rows", 4, 16, 3, 61, ", interlace=True", true},
        {"strings over several rows", 2, 4, 5, 200, "", true},
    };
    harness::Temp_dir dir;
    for (const Stream_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = (dir.path / "stream.gif").string();
        std::vector<byte> pixels;
        dword seed = 99;
        // With long_runs the index changes every 47 pixels, so in the 3-pixel-wide image one run
        // covers more than 15 rows. Otherwise about a third of the pixels are random and the rest
        // come in runs of three.
        for (int i = 0; i < c.width * c.height; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Mostly short repeats, so the dictionary fills with long strings and also sees new ones.
            pixels.push_back(
                c.long_runs ? static_cast<byte>((i / 47) % c.colours)
                            : static_cast<byte>(((seed >> 16) % 3 == 0 ? (seed >> 8) : i / 3) % c.colours));
        }
        std::string list = "[";
        for (byte p : pixels)
            list += std::to_string(p) + ",";
        list += "]";
        int status = -1;
        std::string out = Python(std::string(python_gif_writer) + "write('" + path + "', " +
                                     std::to_string(c.width) + ", " + std::to_string(c.height) + ", " + list +
                                     ", " + std::to_string(c.minimum) + c.options + ")\n",
                                 &status);
        // write asserts that PIL reads back the same pixels, so a stream that the encoder got
        // wrong stops the test before our loader is judged on it.
        ASSERT_EQ(status, 0) << out;
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.image.pixels, pixels);
    }
}
