#include <gtest/gtest.h>

#include "file_fixtures.h"
#include "support/harness.h"

using namespace files_test;

namespace {

struct Code {
    int value, size;
};

// A GIF with a 2^bits-entry global table and one image whose LZW data are the given codes.
std::string gif_with_codes(int screen_w, int screen_h, int image_w, int image_h, int minimum,
                           const std::vector<Code> &codes,
                           const std::string &after_data = std::string("\x00;", 2)) {
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    std::string s = "GIF89a" + le16(screen_w) + le16(screen_h) + "\xF1" + std::string(2, '\0');
    for (int i = 0; i < 4; ++i)
        s += std::string{char(i * 60), char(200 - i), char(i)};
    s += "," + le16(0) + le16(0) + le16(image_w) + le16(image_h) + '\0' + char(minimum);
    std::string data;
    unsigned bits = 0;
    int count = 0;
    for (const Code &c : codes) {
        bits |= unsigned(c.value) << count;
        count += c.size;
        while (count >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    if (count) data += char(bits);
    for (std::size_t i = 0; i < data.size(); i += 255) {
        std::string block = data.substr(i, 255);
        s += char(block.size()) + block;
    }
    return s + after_data;
}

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
    };
}

} // namespace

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

// An independent LZW encoder in Python, to make streams our writer never makes.
const char *python_gif_writer = R"(
from PIL import Image
def lzw(pixels, m, clear_when_full=True, leading_clear=True):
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
    out = bytearray()
    for i in range(0, len(data), 255): out += bytes([len(data[i:i+255])]) + data[i:i+255]
    return bytes(out) + b'\0'
def write(path, w, h, pixels, m, **options):
    n = min(max(m, 1), 8)
    table = b''.join(bytes([(i * 5) & 255, (i * 11) & 255, (255 - i) & 255]) for i in range(1 << n))
    head = b'GIF89a' + w.to_bytes(2, 'little') + h.to_bytes(2, 'little') + bytes([0x80 | (n - 1), 0, 0]) + table
    image = b',' + bytes(4) + w.to_bytes(2, 'little') + h.to_bytes(2, 'little') + bytes([0, m])
    open(path, 'wb').write(head + image + lzw(pixels, m, **options) + b';')
    assert list(Image.open(path).getdata()) == pixels, 'PIL disagrees'
)";

TEST(Gif_hostile, OddCodeSizesAFrozenTableAndAMissingLeadingClearDecodeAsPilDecodes) {
    struct Stream_case {
        const char *what;
        int minimum, colours, width, height;
        const char *options;
    };
    const Stream_case cases[] = {
        {"code size 2", 2, 4, 31, 9, ""},
        {"code size 5", 5, 32, 40, 20, ""},
        {"code size 7", 7, 128, 64, 33, ""},
        {"code size 11 (codes start at 12 bits)", 11, 256, 50, 50, ""},
        {"table kept full without a clear", 8, 256, 200, 120, ", clear_when_full=False"},
        {"no leading clear code", 4, 16, 20, 20, ", leading_clear=False"},
    };
    harness::Temp_dir dir;
    for (const Stream_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = (dir.path / "stream.gif").string();
        std::vector<byte> pixels;
        dword seed = 99;
        for (int i = 0; i < c.width * c.height; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Mostly short repeats, so the dictionary fills with long strings and also sees new ones.
            pixels.push_back(static_cast<byte>(((seed >> 16) % 3 == 0 ? (seed >> 8) : i / 3) % c.colours));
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
        ASSERT_EQ(status, 0) << out;
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.image.pixels, pixels);
    }
}
