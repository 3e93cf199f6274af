/*
 * Checks the BMP loader and writer from three sides: files made by outside tools, files put
 * together byte by byte, and files of the writer itself, which bmptopnm and PIL then decode as
 * well. The hand-made files come from build_bmp, and entry repeats its palette rule for the
 * expected colours. Results are taken either straight from Load_BMP, which keeps true colour as
 * RGB, or through Load_as_surface, which ends in palette indexes. The tool tests need the netpbm
 * programs, ImageMagick's convert and python3 with PIL on the machine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "file_fixtures.h"
#include "files/fileformats.h"
#include "support/harness.h"

using namespace files_test;

namespace {

// The rgb vector holds three bytes a pixel in the order R, G, B, the same layout as the body of a
// PPM, so it compares directly with what source_rgb and Read_ppm give.
struct Rgb_picture {
    signed char status = -1;
    bool true_colour = false;
    int width = 0, height = 0;
    std::vector<byte> rgb;
};

// What the BMP reader delivers as RGB, before any reduction of true colour; status -1 when the file is
// not taken for a BMP.
Rgb_picture read_bmp(const std::string &path) {
    Rgb_picture out;
    // Load_BMP runs only after the format test has accepted the file, so a -1 always means a
    // refusal by detection and any other status comes from the loader.
    if (Detected_format(path) != FORMAT_BMP) return out;
    Direct_read read = Read_directly(path, Load_BMP);
    out.status = read.status;
    out.width = read.width;
    out.height = read.height;
    // An empty rgb vector is the sign that the reader delivered palette indexes instead of
    // colours.
    out.true_colour = !read.rgb.empty();
    // The loop counts by read.pixels in both cases, so for true colour read.rgb must have at least
    // as many elements.
    for (std::size_t i = 0; i < read.pixels.size(); ++i) {
        T_Components c = out.true_colour ? read.rgb[i] : read.palette[read.pixels[i]];
        out.rgb.insert(out.rgb.end(), {c.R, c.G, c.B});
    }
    return out;
}

// Binary PPM: a text header with 255 as the largest component, then the raw triplets. Binary mode
// keeps bytes that equal a newline from being translated. The caller must bring width * height * 3
// bytes, as nothing here compares the vector with the header.
void write_ppm(const std::string &path, int width, int height, const std::vector<byte> &rgb) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char *>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}

// Colours that every depth keeps: picked from a table of `colours` entries with well-spread components.
std::vector<byte> source_rgb(int width, int height, int colours) {
    std::vector<byte> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The product term keeps the rows from being mere shifts of one another. At (4, 2)
            // with 16 colours the index is 4 + 6 + 8 / 5 = 11.
            int i = (x + 3 * y + (x * y) / 5) % colours;
            // The max keeps a table of one colour from dividing by zero. With two colours, entry 0
            // is (0, 0, 255) and entry 1 is (255, 97, 202).
            rgb.insert(rgb.end(),
                       {static_cast<byte>(i * 255 / std::max(1, colours - 1)),
                        static_cast<byte>((i * 97) % 256), static_cast<byte>(255 - (i * 53) % 256)});
        }
    return rgb;
}

// The 5-6-5 fields of a file as ImageMagick decodes them, each brought back to its top bits.
std::vector<byte> fields_565(const std::string &bmp, const harness::Temp_dir &dir) {
    std::string ppm = (dir.path / "fields.ppm").string();
    Shell("/usr/bin/convert " + bmp + " -depth 8 ppm:" + ppm);
    int width = 0, height = 0;
    std::vector<byte> rgb;
    EXPECT_TRUE(Read_ppm(ppm, width, height, rgb));
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // The second component of each triplet is green, which has 6 bits; red and blue have 5.
        int bits = i % 3 == 1 ? 6 : 5;
        // ImageMagick spreads a field over 0 to 255, so scaling back and rounding recovers it. A
        // 5-bit 16 comes as 132; 132 * 31 / 255 is 16.05, rounded to 16, and the shift by 3 gives
        // 128, the form in which the reader delivers it.
        int field = static_cast<int>(std::lround(rgb[i] * ((1 << bits) - 1) / 255.0));
        rgb[i] = static_cast<byte>(field << (8 - bits));
    }
    return rgb;
}

// One way of making a BMP with an outside program. true_colour tells whether the reader should
// give RGB rather than indexes. five_six_five marks a file that has lost low bits of its colours,
// so that it can't be compared with the source picture.
struct Tool_case {
    const char *name;
    int width, height, colours;
    std::string command; // makes OUT from IN (a PPM)
    bool true_colour;
    bool five_six_five = false;
};

// GoogleTest finds this function by the type of its argument and prints the case's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const Tool_case &c, std::ostream *os) {
    *os << c.name;
}

class Bmp_from_tools : public testing::TestWithParam<Tool_case> {};

} // namespace

// Compares in two steps: the direct read with the source picture, then the result of the whole
// framework with the direct read.
TEST_P(Bmp_from_tools, LoadWithTheirPixelsAndPalette) {
    const Tool_case &c = GetParam();
    harness::Temp_dir dir;
    std::string in = (dir.path / "in.ppm").string(), out = (dir.path / "out.bmp").string();
    std::vector<byte> rgb = source_rgb(c.width, c.height, c.colours);
    write_ppm(in, c.width, c.height, rgb);
    std::string command = c.command;
    // Puts the real paths in place of the words IN and OUT. Each search goes on behind the text
    // just inserted, so a path that contains the word itself can't make the loop run forever. The
    // match knows no word borders, so a command must not have these capitals anywhere else.
    for (auto [from, to] : {std::pair{std::string("IN"), in}, std::pair{std::string("OUT"), out}})
        for (std::size_t at = 0; (at = command.find(from, at)) != std::string::npos; at += to.size())
            command.replace(at, from.size(), to);
    int status = -1;
    // The parentheses make 2>&1 cover the whole command, so error text reaches messages even if
    // the command sends its own output to a file, as the ppmtobmp cases do.
    std::string messages = Shell("(" + command + ") 2>&1", &status);
    ASSERT_EQ(status, 0) << messages;

    Rgb_picture got = read_bmp(out);
    ASSERT_EQ(got.status, 0);
    EXPECT_EQ(got.true_colour, c.true_colour);
    ASSERT_EQ(got.width, c.width);
    ASSERT_EQ(got.height, c.height);
    // fields_565 decodes the BMP and not the source, so the way the tool rounded the colours down
    // to 5 and 6 bits has no influence here.
    EXPECT_EQ(got.rgb, c.five_six_five ? fields_565(out, dir) : rgb);

    // The whole way through the framework, true colour reduced to a palette: exact while the file holds
    // no more than 256 colours.
    Loaded loaded = Load_as_surface(out);
    EXPECT_EQ(loaded.status, 0);
    EXPECT_EQ(loaded.format, FORMAT_BMP);
    std::vector<byte> shown;
    for (byte p : loaded.image.pixels)
        shown.insert(shown.end(),
                     {loaded.image.palette[p].R, loaded.image.palette[p].G, loaded.image.palette[p].B});
    // The count is the size of the table given to source_rgb. Only the 5-6-5 case, with 300, goes
    // without this comparison.
    if (c.colours <= 256) {
        EXPECT_EQ(shown, got.rgb);
    }
}

// Widths chosen for their row padding: 33 one-bit pixels take 8 bytes, 5 true-colour pixels 16.
INSTANTIATE_TEST_SUITE_P(
    Tools, Bmp_from_tools,
    testing::Values(
        Tool_case{"ppmtobmp_1_bit", 33, 5, 2, "ppmtobmp -bpp 1 IN > OUT", false},
        Tool_case{"ppmtobmp_4_bits", 13, 6, 16, "ppmtobmp -bpp 4 IN > OUT", false},
        Tool_case{"ppmtobmp_8_bits", 37, 9, 200, "ppmtobmp -bpp 8 IN > OUT", false},
        Tool_case{"ppmtobmp_24_bits", 5, 4, 200, "ppmtobmp -bpp 24 IN > OUT", true},
        Tool_case{"magick_bmp3_uncompressed", 23, 7, 100,
                  "/usr/bin/convert IN -type Palette -compress None bmp3:OUT", false},
        Tool_case{"magick_bmp3_rle8", 41, 11, 12, "/usr/bin/convert IN -type Palette -compress RLE bmp3:OUT",
                  false},
        Tool_case{"magick_bmp_v5_header", 19, 8, 40, "/usr/bin/convert IN -type Palette bmp:OUT", false},
        Tool_case{"magick_bmp_v5_24_bits", 7, 5, 30, "/usr/bin/convert IN -type TrueColor bmp:OUT", true},
        Tool_case{"magick_16_bits_565", 9, 6, 300, "/usr/bin/convert IN -define bmp:subtype=RGB565 bmp:OUT",
                  true, true},
        Tool_case{"magick_32_bits_masks", 6, 4, 24, "/usr/bin/convert IN -alpha on bmp:OUT", true},
        Tool_case{"pil_8_bits", 21, 6, 256,
                  "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('IN'); c = "
                  "sorted(set(im.getdata())); "
                  "p = Image.new('P', im.size); p.putpalette([v for t in c for v in t]); "
                  "p.putdata([c.index(t) for t in im.getdata()]); p.save('OUT')\"",
                  false},
        Tool_case{"pil_24_bits", 10, 3, 30,
                  "/usr/bin/python3 -c \"from PIL import Image; Image.open('IN').save('OUT')\"", true}),
    [](const testing::TestParamInfo<Tool_case> &param) { return std::string(param.param.name); });

namespace {

// A hand-made BMP: palette entry i is (R i, G 255 - i, B 7i), written after the information header,
// `gap` filler bytes, then the pixel data at the offset the header gives.
struct Bmp_fields {
    int width, height, bits;
    // In the BMP format 0 is uncompressed, 1 is RLE8, 2 is RLE4 and 3 means that colour masks are
    // given.
    dword compression = 0;
    // Sets both the size field and the real length: 12 cuts the header short, while 108 and 124
    // fill it up with zeros.
    dword info_size = 40;
    // Independent of entries, so a file can claim more colours than it carries. Zero stands for
    // the full count of the depth.
    dword colours_used = 0;
    int entries = 0; // palette entries present in the file
    int gap = 0;
    // Goes into the file unchanged: the caller pads the rows to 4 bytes and puts the bottom row
    // first unless the height is negative.
    std::string data;
    std::string masks = {}; // after the 40-byte header: inside a longer one, or following it
};

// Joins the 14-byte file header, information header, palette, filler and data. The offset and the
// sizes of file and data are computed from the parts, so damage has to come from the other fields
// or from cutting the result.
std::string build_bmp(const Bmp_fields &b) {
    std::string palette;
    // Entries are stored as B, G, R and a zero byte. The masks allow more than 256 entries: entry
    // 300 has the same bytes as entry 44.
    for (int i = 0; i < b.entries; ++i)
        palette += Bytes({(i * 7) & 0xFF, (255 - i) & 0xFF, i & 0xFF, 0});
    // The casts turn negative sizes into two's complement, so a height of -2 is stored as
    // 0xFFFFFFFE.
    std::string info = Le(b.info_size, 4) + Le(static_cast<dword>(b.width), 4) +
                       Le(static_cast<dword>(b.height), 4) + Le(1, 2) + Le(b.bits, 2) + Le(b.compression, 4) +
                       Le(static_cast<dword>(b.data.size()), 4) + Le(0, 4) + Le(0, 4) +
                       Le(b.colours_used, 4) + Le(0, 4);
    // After this the header has at most 40 bytes, so masks land at bytes 40 to 51, where the
    // longer headers have their mask fields. With a 40-byte header they follow it and move the
    // palette 12 bytes back.
    info.resize(std::min<std::size_t>(info.size(), b.info_size));
    info += b.masks;
    // Only fills up, never cuts: a 40-byte header with masks is 52 bytes long here and must stay
    // so.
    if (info.size() < b.info_size) info.resize(b.info_size, '\0');
    // With a 40-byte header and 256 entries this is 14 + 40 + 1024 = 1078.
    const dword offset = 14 + static_cast<dword>(info.size() + palette.size()) + b.gap;
    return "BM" + Le(offset + static_cast<dword>(b.data.size()), 4) + Le(0, 4) + Le(offset, 4) + info +
           palette + std::string(b.gap, '\xEE') + b.data;
}

// The colour build_bmp stores for index i; the casts wrap around just as its masks do.
T_Components entry(int i) {
    return {static_cast<byte>(i), static_cast<byte>(255 - i), static_cast<byte>(i * 7)};
}

} // namespace

TEST(Bmp, PaletteCountsOffsetsRowOrderAndLaterHeadersAreRespected) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "h.bmp").string();
    // 8-bit rows of 2 pixels are padded to 4 bytes; the bottom row comes first unless the height is negative.
    const std::string two_rows = Bytes({1, 2, 0, 0, 3, 4, 0, 0});
    // entries_read is how many palette entries must come from the file. The last case claims 256
    // but has room for 6: its pixels start at 54 + 24 = 78, and reading on would turn pixel bytes
    // into colours.
    struct Case {
        const char *what;
        Bmp_fields fields;
        std::vector<byte> pixels; // top row first
        int entries_read;
    } cases[] = {
        {"colours used beyond 256, all of them in the file",
         {2, 2, 8, 0, 40, 1000, 1000, 0, two_rows},
         {3, 4, 1, 2},
         256},
        {"colours used of 2^32 - 1", {2, 2, 8, 0, 40, 0xFFFFFFFF, 256, 0, two_rows}, {3, 4, 1, 2}, 256},
        {"filler between the palette and the pixels",
         {3, 2, 4, 0, 40, 0, 16, 10, Bytes({0x12, 0x30, 0, 0, 0xAB, 0xC0, 0, 0})},
         {10, 11, 12, 1, 2, 3},
         16},
        {"negative height: top-down rows", {2, -2, 8, 0, 40, 0, 256, 0, two_rows}, {1, 2, 3, 4}, 256},
        {"108-byte header", {2, 2, 8, 0, 108, 0, 256, 0, two_rows}, {3, 4, 1, 2}, 256},
        {"124-byte header and colours used 5", {2, 2, 8, 0, 124, 5, 5, 0, two_rows}, {3, 4, 1, 2}, 5},
        {"colours used of 256 with 6 entries before the data offset",
         {2, 2, 8, 0, 40, 256, 6, 0, two_rows},
         {3, 4, 1, 2},
         6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, build_bmp(c.fields));
        Loaded got = Load_as_surface(path);
        ASSERT_EQ(got.status, 0);
        EXPECT_EQ(got.format, FORMAT_BMP);
        EXPECT_EQ(got.image.pixels, c.pixels);
        for (int i = 0; i < c.entries_read; ++i)
            EXPECT_EQ(got.image.palette[i], entry(i)) << "entry " << i;
        // The entries the file does not give are black (Clear_palette is on by default).
        if (c.entries_read < 256) {
            // This is the first index the file leaves out, and with 256 entries there is none.
            // After 5 entries, entry(5) would be (5, 250, 35), so black shows that the palette
            // ended in time.
            EXPECT_EQ(got.image.palette[c.entries_read], (T_Components{0, 0, 0}));
        }
    }
}

TEST(Bmp, TrueColourPixelsGoThroughTheirMasks) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "t.bmp").string();
    // The format stores the masks in the order red, green, blue.
    const std::string masks_565 = Le(0xF800, 4) + Le(0x07E0, 4) + Le(0x001F, 4);
    const std::string masks_10 = Le(0x3FF00000, 4) + Le(0x000FFC00, 4) + Le(0x000003FF, 4);
    // Worked values: 0x4211 holds the 5-bit fields 16, 16 and 17, which at the top of their bytes
    // are 128, 128 and 136. 0x3FF00200 holds the 10-bit fields 1023, 0 and 512, whose top 8 bits
    // are 255, 0 and 128. The 24-bit pixels are stored as B, G, R, so 1, 2, 3 is read as {3, 2,
    // 1}.
    struct Case {
        const char *what;
        Bmp_fields fields;
        std::vector<T_Components> rgb; // top row first
    } cases[] = {
        // 5-5-5 unless masks say otherwise; each component's bits at the top of its byte.
        {"16 bits without masks",
         {2, 1, 16, 0, 40, 0, 0, 0, Le(0x7FFF, 2) + Le(0x4211, 2)},
         {{248, 248, 248}, {128, 128, 136}}},
        {"16 bits, 5-6-5 masks",
         {1, 1, 16, 3, 40, 0, 0, 0, Le(0x07E0, 2) + Le(0, 2), masks_565},
         {{0, 252, 0}}},
        {"16 bits, 5-6-5 masks inside a 124-byte header",
         {1, 1, 16, 3, 124, 0, 0, 0, Le(0xF81F, 4), masks_565},
         {{248, 0, 248}}},
        {"32 bits without masks",
         {1, 2, 32, 0, 40, 0, 0, 0, Le(0x00112233, 4) + Le(0xFF445566, 4)},
         {{0x44, 0x55, 0x66}, {0x11, 0x22, 0x33}}},
        {"32 bits, 10-bit masks keep their top 8 bits",
         {1, 1, 32, 3, 40, 0, 0, 0, Le(0x3FF00200, 4), masks_10},
         {{255, 0, 128}}},
        {"24 bits top-down, rows padded to 4 bytes",
         {1, -2, 24, 0, 40, 0, 0, 0, Bytes({1, 2, 3, 0, 4, 5, 6, 0})},
         {{3, 2, 1}, {6, 5, 4}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, build_bmp(c.fields));
        ASSERT_EQ(Detected_format(path), FORMAT_BMP);
        // Read directly because the framework would reduce the colours to a palette, and the exact
        // components could not be compared.
        Direct_read got = Read_directly(path, Load_BMP);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.rgb, c.rgb);
    }
}

TEST(Bmp, RunLengthCodesStayInsideThePicture) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "r.bmp").string();
    // A run is a count and a value. After a count of 0, a 0 ends the row, 1 ends the picture, 2
    // moves by the next two bytes, and 3 or more gives that many literal pixels, padded to an even
    // number of bytes. Rows go from the bottom up: the move by (1, 1) followed by {1, 4} puts the
    // 4 in the top row, at index 1.
    struct Case {
        const char *what;
        int width, height, bits;
        std::string data;
        std::vector<byte> pixels; // top row first
        // Data that ends early gives 2, and the pixels decoded up to there are kept.
        int status;
    } cases[] = {
        {"RLE8 run longer than its row is cut at the row's end",
         4,
         2,
         8,
         Bytes({6, 5, 0, 0, 2, 7, 0, 1}),
         {7, 7, 0, 0, 5, 5, 5, 5},
         0},
        {"RLE8 odd absolute run and its padding byte",
         4,
         1,
         8,
         Bytes({0, 3, 1, 2, 3, 0xEE, 0, 1}),
         {1, 2, 3, 0},
         0},
        {"RLE8 end of picture in mid-row keeps the rest as prepared",
         3,
         2,
         8,
         Bytes({2, 9, 0, 1, 5, 5}),
         {0, 0, 0, 9, 9, 0},
         0},
        {"RLE8 move right and up, then a move far past the last row",
         3,
         2,
         8,
         Bytes({0, 2, 1, 1, 1, 4, 0, 2, 200, 200, 3, 6, 0, 1}),
         {0, 4, 0, 0, 0, 0},
         0},
        {"RLE8 absolute run past the row's end", 2, 1, 8, Bytes({0, 5, 1, 2, 3, 4, 5, 0, 0, 1}), {1, 2}, 0},
        {"RLE8 data that stops short", 3, 2, 8, Bytes({2, 5}), {0, 0, 0, 5, 5, 0}, 2},
        {"RLE4 runs alternate the nibbles, absolute runs are padded",
         8,
         2,
         4,
         Bytes({5, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 5, 0x67, 0x89, 0xA0, 0xEE, 0, 1}),
         {6, 7, 8, 9, 10, 0, 0, 0, 1, 2, 1, 2, 1, 3, 4, 5},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Compression 1 goes with 8 bits and 2 with 4 bits. The palette is always full, 256 or 16
        // entries, so that only the pixel data is under test.
        Bmp_fields fields{c.width,     c.height, c.bits, dword(c.bits == 8 ? 1 : 2), 40, 0,
                          1 << c.bits, 0,        c.data};
        harness::Write_file(path, build_bmp(fields));
        Loaded got = Load_as_surface(path);
        // Not fatal, since the case with status 2 has its pixels compared too.
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.image.pixels, c.pixels);
    }
}

TEST(Bmp, DamagedFilesAreRefusedWithTheirStatus) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "d.bmp").string();
    const std::string rows = Bytes({1, 2, 0, 0, 3, 4, 0, 0});
    // 54 bytes of headers, 1024 of palette and 8 of pixels make 1086. The cut files are taken from
    // this one, so the cut is all that is wrong with them.
    const std::string good = build_bmp({2, 2, 8, 0, 40, 0, 256, 0, rows});
    struct Case {
        const char *what;
        std::string file;
        // A 1 means that the loader gave up on the header or palette, a 2 that the pixels ended
        // early. The cut palette stops at byte 154, after 25 whole entries.
        int status; // -1: not taken for a BMP at all
    } cases[] = {
        {"header cut short", good.substr(0, 30), -1},
        {"12-byte core header", build_bmp({2, 2, 8, 0, 12, 0, 256, 0, rows}), -1},
        {"width of zero", build_bmp({0, 2, 8, 0, 40, 0, 256, 0, rows}), -1},
        {"negative width", build_bmp({-2, 2, 8, 0, 40, 0, 256, 0, rows}), 1},
        {"width beyond what we keep", build_bmp({40000, 1, 8, 0, 40, 0, 256, 0, rows}), 1},
        {"compression this reader does not know", build_bmp({2, 2, 8, 4, 40, 0, 256, 0, rows}), 1},
        {"RLE4 on 8-bit pixels", build_bmp({2, 2, 8, 2, 40, 0, 256, 0, rows}), 1},
        {"depth of 2 bits", build_bmp({2, 2, 2, 0, 40, 0, 4, 0, rows}), 1},
        {"palette cut short", good.substr(0, 14 + 40 + 100), 1},
        {"pixel data cut short", good.substr(0, good.size() - 2), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.file);
        EXPECT_EQ(read_bmp(path).status, c.status);
    }
}

TEST(Bmp, WrittenFilesReadIdenticallyHereInBmptopnmAndInPil) {
    harness::Temp_dir dir;
    // Each of these widths needs padding: 3 bytes for 1, 1 byte for 3, and 3 bytes for 37.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{37, 11}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Image image = Pattern(width, height);
        std::string path = (dir.path / "w.bmp").string();
        ASSERT_EQ(Save_as_brush(path, FORMAT_BMP, image), 0);

        // Rows of 8-bit pixels padded with zeros to 4 bytes, after a 1078-byte header and palette.
        const std::string file = harness::Read_file(path);
        // Rounds up to a multiple of 4, so 37 becomes 40 and the 37 x 11 file has 1078 + 440 =
        // 1518 bytes.
        const int stride = (width + 3) / 4 * 4;
        ASSERT_EQ(file.size(), 1078u + static_cast<std::size_t>(stride) * height);
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(file.substr(2, 4), Le(static_cast<dword>(file.size()), 4));
        // Bytes 10 to 13 give the offset of the pixels and 14 to 17 the size of the information
        // header; depth and compression follow at 28 and 30.
        EXPECT_EQ(file.substr(10, 8), Le(1078, 4) + Le(40, 4));
        EXPECT_EQ(file.substr(28, 6), Le(8, 2) + Le(0, 4));
        EXPECT_EQ(file.substr(54, 4), Bytes({image.palette[0].B, image.palette[0].G, image.palette[0].R, 0}));
        // The order of the rows doesn't matter here, because each one is padded alike.
        for (int row = 0; row < height; ++row)
            for (int x = width; x < stride; ++x)
                EXPECT_EQ(file[1078 + row * stride + x], '\0');

        Loaded back = Load_as_surface(path);
        EXPECT_EQ(back.status, 0);
        EXPECT_EQ(back.image.pixels, image.pixels);
        EXPECT_EQ(back.image.palette, image.palette);

        int status = -1;
        std::string ppm = (dir.path / "out.ppm").string();
        // The order of the redirections counts: errors go to the captured output first, and only
        // then is the picture sent to the file. The other way round, both would end up in the PPM.
        std::string messages = Shell("bmptopnm " + path + " 2>&1 >" + ppm, &status);
        EXPECT_EQ(status, 0) << messages;
        int w = 0, h = 0;
        std::vector<byte> rgb;
        ASSERT_TRUE(Read_ppm(ppm, w, h, rgb));
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        std::vector<byte> want;
        for (byte p : image.pixels)
            want.insert(want.end(), {image.palette[p].R, image.palette[p].G, image.palette[p].B});
        EXPECT_EQ(rgb, want) << "bmptopnm decoded other colours";

        // Both lists are built as Python source. The comma after the last number is allowed there,
        // and the script adds the closing bracket.
        std::string pixels = "[", palette = "[";
        for (byte p : image.pixels)
            pixels += std::to_string(p) + ",";
        for (const T_Components &c : image.palette)
            palette += std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B) + ",";
        std::string out = Python("from PIL import Image\n"
                                 "im = Image.open('" +
                                 path +
                                 "')\n"
                                 "print(im.mode, im.size)\n"
                                 "print(list(im.getdata()) == " +
                                 pixels +
                                 "])\n"
                                 "print(im.getpalette()[:768] == " +
                                 palette + "])\n");
        // Mode P means that PIL sees a palette picture; its 768 palette values are 256 entries of
        // three components.
        EXPECT_EQ(out, "P (" + std::to_string(width) + ", " + std::to_string(height) + ")\nTrue\nTrue\n");
    }
}
