/*
 * Tests PNG loading, saving and previews, using other programs as the judge of what is right.
 * First, Pillow and ImageMagick make small pictures, which are loaded and compared with pngtopnm's
 * decoding and, for palette files, with the file's own indices and PLTE. Then the direction turns:
 * pictures are saved, loaded back, and decoded by pngtopnm and Pillow. After that, files are put
 * together chunk by chunk, many of them damaged, and the load status is compared with the one
 * listed. The last test takes the preview path through a Transfer_context that is set up, loaded
 * and released in that order.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <sstream>

#include "file_fixtures.h"
#include "files/fileformats.h"
#include "support/harness.h"

using namespace files_test;

namespace {

// These must equal the W and H written into PY_SAMPLE, which has its own copy. At 1 bit a row is
// 13 bits, so two bytes with 3 bits unused; at 4 bits it is six and a half bytes.
constexpr int W = 13, H = 7; // odd, so packed rows end inside a byte

// Python that defines the sample picture's values and a palette, shared by every fixture made here.
const std::string PY_SAMPLE =
    "import subprocess, struct, zlib\n"
    "from PIL import Image, PngImagePlugin\n"
    "W, H = 13, 7\n"
    "def val(x, y, n): return (x * 3 + y * 5) % n\n"
    "def pal(n): return [c for i in range(n) for c in (i * 37 % 256, i * 91 % 256, 255 - i)]\n"
    "def values(n): return [val(x, y, n) for y in range(H) for x in range(W)]\n"
    "def palette_image(n):\n"
    "    im = Image.new('P', (W, H)); im.putpalette(pal(n)); im.putdata(values(n)); return im\n"
    "def grey(n, scale):\n"
    "    im = Image.new('L', (W, H)); im.putdata([v * scale for v in values(n)]); return im\n"
    "def rgb(mode='RGB'):\n"
    "    im = Image.new(mode, (W, H))\n"
    "    im.putdata([(40 * (x % 6), 30 * (y % 8), 200 - 50 * ((x + y) % 4)) + ((x * 20,) if mode == 'RGBA' "
    "else ())"
    " for y in range(H) for x in range(W)])\n"
    "    return im\n"
    "def convert(source, *args):\n"
    "    source.save(path + '.pnm')\n"
    "    subprocess.run(['/usr/bin/convert', path + '.pnm', *args], check=True)\n";

// One file to be made by Python and what loading it must give. The fields left out in a table row
// mean square pixels, no transparent colour and no comment, and those defaults are checked just
// like given values.
struct Made_png {
    const char *name;
    const char *make; // Python writing `path`
    // Compared with the raw header bytes of the file made, so a tool that picks another encoding
    // fails the case instead of quietly testing something else.
    int colour_type, depth, interlace;
    byte ratio = RATIO_SQUARE;
    // At -1 the test expects background_transparent to be false and does not look at the index.
    int transparent = -1; // the expected transparent colour, when there is one
    const char *comment = "";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Made_png. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Made_png &c, std::ostream *os) {
    *os << c.name;
}

// Of several entries with alpha 0 the first is expected: the tRNS case has zeros at 5 and 9 and
// names 5. PIL stores 25.4 and 76.2 dpi as 1000 and 3000 pixels per metre, so pixels lie three
// times as close down as across and each is wider than high: RATIO_WIDE. Of two Title texts the
// later one counts, cut to 32 characters, which is why the expected text stops at "thir".
const Made_png made_pngs[] = {
    {"pil_palette_1_bit", "palette_image(2).save(path)", 3, 1, 0},
    {"pil_palette_2_bits", "palette_image(4).save(path)", 3, 2, 0},
    {"pil_palette_4_bits", "palette_image(16).save(path)", 3, 4, 0},
    {"pil_palette_8_bits", "palette_image(256).save(path)", 3, 8, 0},
    {"pil_palette_short_plte", "palette_image(20).save(path)", 3, 8, 0},
    {"pil_grey_1_bit", "grey(2, 255).convert('1').save(path)", 0, 1, 0},
    {"pil_grey_8_bits", "grey(256, 1).save(path)", 0, 8, 0},
    {"pil_grey_16_bits",
     "im = Image.new('I', (W, H)); im.putdata([v * 251 + x for y in range(H) for x, v in "
     "enumerate(values(256)[y * W:(y + 1) * W])]); im.save(path)",
     0, 16, 0},
    {"pil_grey_alpha", "im = grey(256, 1).convert('LA'); im.putalpha(99); im.save(path)", 4, 8, 0},
    {"pil_rgb", "rgb().save(path)", 2, 8, 0},
    {"pil_rgba", "rgb('RGBA').save(path)", 6, 8, 0},
    {"pil_trns_alpha_0_at_5_and_9",
     "palette_image(16).save(path, transparency=bytes([255] * 5 + [0, 255, 255, 255, 0]))", 3, 4, 0,
     RATIO_SQUARE, 5},
    {"pil_phys_wide", "palette_image(256).save(path, dpi=(25.4, 76.2))", 3, 8, 0, RATIO_WIDE},
    {"pil_phys_tall", "palette_image(256).save(path, dpi=(76.2, 25.4))", 3, 8, 0, RATIO_TALL},
    {"pil_two_titles",
     "info = PngImagePlugin.PngInfo(); info.add_text('Title', 'the first'); info.add_text('Title', 'the "
     "second "
     "one, longer than thirty-two'); palette_image(256).save(path, pnginfo=info)",
     3, 8, 0, RATIO_SQUARE, -1, "the second one, longer than thir"},
    {"im_grey_2_bits",
     "convert(grey(4, 85), '-define', 'png:color-type=0', '-define', 'png:bit-depth=2', path)", 0, 2, 0},
    {"im_grey_4_bits",
     "convert(grey(16, 17), '-define', 'png:color-type=0', '-define', 'png:bit-depth=4', path)", 0, 4, 0},
    {"im_grey_16_bits",
     "convert(grey(256, 1), '-depth', '16', '-define', 'png:color-type=0', '-define', 'png:bit-depth=16', "
     "path)",
     0, 16, 0},
    {"im_grey_alpha_16_bits",
     "convert(grey(256, 1), '-alpha', 'set', '-depth', '16', '-define', 'png:color-type=4', '-define', "
     "'png:bit-depth=16', path)",
     4, 16, 0},
    {"im_rgb_16_bits", "convert(rgb(), '-depth', '16', 'PNG48:' + path)", 2, 16, 0},
    {"im_rgba_16_bits", "convert(rgb(), '-alpha', 'set', '-depth', '16', 'PNG64:' + path)", 6, 16, 0},
    {"im_palette_interlaced",
     "convert(palette_image(256).convert('RGB'), '-interlace', 'PNG', 'PNG8:' + path)", 3, 8, 1},
    {"im_grey_1_bit_interlaced",
     "convert(grey(2, 255), '-interlace', 'PNG', '-define', 'png:color-type=0', '-define', "
     "'png:bit-depth=1', path)",
     0, 1, 1},
    {"im_grey_interlaced", "convert(grey(256, 1), '-interlace', 'PNG', '-define', 'png:color-type=0', path)",
     0, 8, 1},
    {"im_rgb_interlaced", "convert(rgb(), '-interlace', 'PNG', 'PNG24:' + path)", 2, 8, 1},
    {"im_rgba_16_bits_interlaced",
     "convert(rgb(), '-alpha', 'set', '-interlace', 'PNG', '-depth', '16', 'PNG64:' + path)", 6, 16, 1},
};

// A binary PPM of any depth as 8-bit RGB; 16-bit samples keep their high byte.
bool read_pnm(const std::string &path, int &width, int &height, std::vector<byte> &rgb) {
    std::istringstream in(harness::Read_file(path));
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Eats the one whitespace byte that ends the header. Left in the stream, it would be taken for
    // the first sample and shift all the colours by one byte.
    in.get();
    // Only the binary colour form is accepted. The bounds on maxval keep the division below away
    // from zero and a sample within two bytes.
    if (!in || magic != "P6" || maxval < 1 || maxval > 65535) return false;
    rgb.clear();
    for (long i = 0; i < 3L * width * height; ++i) {
        int v = in.get();
        // Samples above 255 are stored high byte first, so this reads the low byte and drops it; a
        // negative result means the file ended inside the pixels.
        if (maxval > 255 && in.get() < 0) return false; // the high byte is what is kept
        if (v < 0) return false;
        // Shallow samples are stretched to the full range: with maxval 15, a 7 becomes 7 * 255 /
        // 15 = 119 and a 15 becomes 255.
        rgb.push_back(static_cast<byte>(maxval > 255 ? v : v * 255 / maxval));
    }
    return true;
}

std::string str(const harness::fs::path &p) {
    return p.string();
}

// Adds no state of its own; it ties the parameter type to TEST_P so that each table row runs as a
// separate test.
class Png_from_other_programs : public testing::TestWithParam<Made_png> {};

} // namespace

TEST_P(Png_from_other_programs, LoadWithTheIndicesAndColoursOfTheFile) {
    const Made_png &c = GetParam();
    harness::Temp_dir dir;
    const std::string path = str(dir.path / "made.png");
    // Starts as a failure, so the check below cannot pass on a status that was never set.
    int status = -1;
    std::string out = Python(PY_SAMPLE + "path = '" + path + "'\n" + c.make + "\n", &status);
    ASSERT_EQ(status, 0) << out;
    const std::string file = harness::Read_file(path);
    // The highest offset read below is 28. The header data starts at 16, after 8 signature bytes,
    // the chunk length and its type; width and height take 8 bytes, which puts the depth at 24,
    // the colour type at 25 and the interlace method at 28.
    ASSERT_GT(file.size(), 29u);
    ASSERT_EQ(file[25], c.colour_type) << "the fixture is not of the kind this case is about";
    ASSERT_EQ(file[24], c.depth);
    ASSERT_EQ(file[28], c.interlace);

    Loaded got = Load_as_surface(path);
    ASSERT_EQ(got.status, 0);
    EXPECT_EQ(got.format, FORMAT_PNG);
    ASSERT_EQ(got.image.width, W);
    ASSERT_EQ(got.image.height, H);
    EXPECT_EQ(got.ratio, c.ratio);
    EXPECT_EQ(got.image.comment, c.comment);
    EXPECT_EQ(got.background_transparent, c.transparent >= 0);
    if (c.transparent >= 0) {
        EXPECT_EQ(got.transparent, c.transparent);
    }

    // Every pixel shows the colour pngtopnm decodes there.
    const std::string pnm = str(dir.path / "reference.pnm");
    // ppmtoppm turns the PBM or PGM that pngtopnm writes for grey files into a PPM, the one form
    // read_pnm takes. pngtopnm leaves alpha out by default, so files with alpha are compared by
    // their plain colours.
    Shell("pngtopnm " + path + " 2>/dev/null | ppmtoppm > " + pnm, &status);
    ASSERT_EQ(status, 0);
    int w = 0, h = 0;
    std::vector<byte> rgb;
    ASSERT_TRUE(read_pnm(pnm, w, h, rgb));
    ASSERT_EQ(w, W);
    for (int i = 0; i < W * H; ++i) {
        // Colours are compared through the palette, for true colour files too. The picture has 13
        // * 7 = 91 pixels, so its colours always fit in 256 entries and an exact match can be
        // asked for.
        const T_Components &have = got.image.palette[got.image.pixels[i]];
        // The parentheses around the braced value are needed: the preprocessor would otherwise
        // split the macro's arguments at the commas inside the braces.
        ASSERT_EQ(have, (T_Components{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]})) << "pixel " << i;
    }
    // Grey files of any depth, with or without alpha, must come with the full ramp, so that a
    // pixel's index is also its 8-bit grey level.
    if (c.colour_type == 0 || c.colour_type == 4) {
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(got.image.palette[i], (T_Components{byte(i), byte(i), byte(i)})) << "grey " << i;
    }
    if (c.colour_type == 3) {
        // The indices are the file's own, and so are the PLTE entries, however few.
        out = Python("from PIL import Image\nim = Image.open('" + path +
                     "')\nprint(' '.join(map(str, im.getdata())))\n"
                     "data = open('" +
                     path +
                     "', 'rb').read(); at = data.index(b'PLTE'); n = int.from_bytes(data[at - 4:at], 'big')\n"
                     "print(' '.join(map(str, data[at + 4:at + 4 + n])))\n");
        // The script prints two lines, first the pixel indices and then the PLTE bytes. One stream
        // reads both, so the index loop must take exactly W * H numbers before the rest is read as
        // palette.
        std::istringstream lines(out);
        for (int i = 0; i < W * H; ++i) {
            // If the output ends early this stays -1, which no byte-sized pixel can equal.
            int index = -1;
            lines >> index;
            ASSERT_EQ(got.image.pixels[i], index) << "pixel " << i;
        }
        std::vector<int> plte;
        for (int v; lines >> v;)
            plte.push_back(v);
        ASSERT_EQ(plte.size() % 3, 0u);
        // Stops at the last entry the file has; what the loader puts in the palette beyond a short
        // PLTE is not checked here.
        for (std::size_t i = 0; i < plte.size() / 3; ++i)
            ASSERT_EQ(got.image.palette[i],
                      (T_Components{byte(plte[3 * i]), byte(plte[3 * i + 1]), byte(plte[3 * i + 2])}))
                << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Png, Png_from_other_programs, testing::ValuesIn(made_pngs),
                         [](const testing::TestParamInfo<Made_png> &made) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, which binds the names in the table.
                             return std::string(made.param.name);
                         });

namespace {

// One picture to save, with the ratio and transparent index handed to the writer; the same values
// are then expected from all three readers.
struct Written_png {
    const char *name;
    Image image;
    byte ratio = RATIO_SQUARE;
    // Passed to Save_as_brush as it is, where -1 stands for no transparent colour.
    int transparent = -1;
};

std::vector<Written_png> written_pngs() {
    Image commented = Pattern(40, 30);
    // Exactly 32 characters with a different last one, so losing even the final character shows in
    // the comparison.
    commented.comment = std::string(31, 'c') + "!";
    // Transparent index 0 has a case of its own because it is easily confused with having none.
    return {{"tiny", Pattern(1, 1)},
            {"odd_sizes", Pattern(37, 23, 7)},
            {"comment", commented},
            {"transparent_9_and_wide", Pattern(20, 10), RATIO_WIDE, 9},
            {"transparent_0_and_tall", Pattern(10, 20), RATIO_TALL, 0},
            {"long_runs", Pattern(640, 40, 2)}};
}

// Python allows the comma left after the last element, so the loop needs no special case for it.
// std::to_string makes each byte a number rather than a character.
std::string py_list(const std::vector<byte> &v) {
    std::string s = "[";
    for (byte b : v)
        s += std::to_string(b) + ",";
    return s + "]";
}

} // namespace

TEST(Png, WrittenFilesReadBackIdenticallyHereInPngtopnmAndInPil) {
    harness::Temp_dir dir;
    for (const Written_png &c : written_pngs()) {
        SCOPED_TRACE(c.name);
        const std::string path = str(dir.path / (std::string(c.name) + ".png"));
        ASSERT_EQ(Save_as_brush(path, FORMAT_PNG, c.image, c.ratio, c.transparent), 0);

        Loaded back = Load_as_surface(path);
        ASSERT_EQ(back.status, 0);
        EXPECT_EQ(back.format, FORMAT_PNG);
        EXPECT_EQ(back.image.pixels, c.image.pixels);
        EXPECT_EQ(back.image.palette, c.image.palette);
        EXPECT_EQ(back.image.comment, c.image.comment);
        EXPECT_EQ(back.ratio, c.ratio);
        EXPECT_EQ(back.background_transparent, c.transparent >= 0);
        // With no transparent colour the loader is expected to give index 0, the same as for a
        // real transparent 0; background_transparent alone tells the two apart.
        EXPECT_EQ(back.transparent, std::max(0, c.transparent));

        int status = -1;
        const std::string ppm = str(dir.path / "out.ppm"), text = str(dir.path / "text");
        // The order of the redirections matters: stderr is first pointed at the captured output,
        // then stdout alone goes to the file. The other way round, the messages would land in the
        // picture.
        std::string messages = Shell("pngtopnm -text " + text + " " + path + " 2>&1 >" + ppm, &status);
        EXPECT_EQ(status, 0);
        // pngtopnm notes the pixel ratio it found, and nothing else.
        EXPECT_EQ(messages.find("non-square pixels") != std::string::npos, c.ratio != RATIO_SQUARE)
            << messages;
        if (c.ratio == RATIO_SQUARE) {
            EXPECT_EQ(messages, "");
        }
        int w = 0, h = 0;
        std::vector<byte> rgb;
        ASSERT_TRUE(read_pnm(ppm, w, h, rgb));
        ASSERT_EQ(w, c.image.width);
        ASSERT_EQ(h, c.image.height);
        for (std::size_t i = 0; i < c.image.pixels.size(); ++i) {
            const T_Components &e = c.image.palette[c.image.pixels[i]];
            ASSERT_EQ((T_Components{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}), e) << "pixel " << i;
        }
        std::string texts; // "key value" lines, the gap between them made one space
        // std::ws skips the gap after the key, whatever its width. The end of the file can yield
        // one more pass with an empty key, which is dropped below.
        for (std::istringstream lines(harness::Read_file(text)); !lines.eof();) {
            std::string key, value;
            lines >> key >> std::ws;
            std::getline(lines, value);
            if (!key.empty()) texts += key + " " + value + "\n";
        }
        EXPECT_NE(texts.find("Software Tessel"), std::string::npos) << texts;
        EXPECT_EQ(texts.find("Title") != std::string::npos, !c.image.comment.empty()) << texts;
        if (!c.image.comment.empty()) {
            // The newline in the search text makes the match cover the end of the value, so a
            // comment with extra characters behind it fails.
            EXPECT_NE(texts.find("Title " + c.image.comment + "\n"), std::string::npos) << texts;
        }

        // PIL decodes the same pixels and palette; the chunks are read raw, as written.
        std::string want_palette;
        for (const T_Components &e : c.image.palette)
            want_palette += std::to_string(e.R) + "," + std::to_string(e.G) + "," + std::to_string(e.B) + ",";
        // The script steps over the 8 signature bytes and then walks the chunks: 4 bytes of
        // length, 4 of type, n of data and 4 of checksum, hence 12 + n per step.
        std::string out = Python("from PIL import Image\nimport struct\nim = Image.open('" + path +
                                 "')\nprint(im.mode, list(im.getdata()) == " + py_list(c.image.pixels) +
                                 ", im.getpalette() == [" + want_palette +
                                 "])\nprint(im.info.get('Software'), '|' + im.info.get('Title', '') + '|')\n"
                                 "data = open('" +
                                 path +
                                 "', 'rb').read()[8:]\n"
                                 "while data:\n"
                                 "    n, kind = struct.unpack('>I4s', data[:8]); body = data[8:8 + n]\n"
                                 "    if kind == b'tRNS': print('tRNS', list(body))\n"
                                 "    if kind == b'pHYs': print('pHYs', struct.unpack('>IIB', body))\n"
                                 "    data = data[12 + n:]\n");
        std::string want = "P True True\nTessel |" + c.image.comment + "|\n";
        // The list stops at the transparent entry, as PNG takes missing ones as opaque: index 9
        // gives nine 255s and a 0, index 0 gives just [0].
        if (c.transparent >= 0) {
            want += "tRNS [";
            for (int i = 0; i < c.transparent; ++i)
                want += "255, ";
            want += "0]\n";
        }
        // Half as many pixels per metre across as down means a pixel twice as wide as high; the
        // final 1 is the unit, the metre. Chunks print in file order, so the expected text also
        // demands tRNS before pHYs.
        if (c.ratio == RATIO_WIDE) want += "pHYs (3000, 6000, 1)\n";
        if (c.ratio == RATIO_TALL) want += "pHYs (6000, 3000, 1)\n";
        EXPECT_EQ(out, want);
    }
}

namespace {

// Most significant byte first, as PNG stores numbers: 0x01020304 gives 01 02 03 04. The braced
// list keeps zero bytes, so the result is four characters long for any value.
std::string be32(dword v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// Builds a chunk with a correct length and checksum. The type must be four characters, as the
// checksum call below takes exactly that many.
std::string chunk(const std::string &type, const std::string &data) {
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type.data()), 4);
    // The checksum runs over type and data but not the length. For an empty chunk such as IEND
    // this call leaves it unchanged, since data() of an empty string is not null; given a null
    // pointer, zlib would return its starting value instead.
    crc = crc32(crc, reinterpret_cast<const Bytef *>(data.data()), static_cast<uInt>(data.size()));
    return be32(static_cast<dword>(data.size())) + type + data + be32(static_cast<dword>(crc));
}

// Makes the 13 data bytes of a header; the two zeros are the compression and filter methods. The
// values go in unchecked, so that the cases can ask for impossible ones.
std::string ihdr(dword width, dword height, int depth = 8, int type = 3, int interlace = 0) {
    return chunk("IHDR",
                 be32(width) + be32(height) + char(depth) + char(type) + '\0' + '\0' + char(interlace));
}

// Entry i is (i, 2i, 3i) with each part cut to a byte, so entry 100 is (100, 200, 44). More than
// 256 entries can be asked for, which one case needs.
std::string plte(int entries) {
    std::string data;
    for (int i = 0; i < entries; ++i)
        data += {char(i), char(2 * i), char(3 * i)};
    return chunk("PLTE", data);
}

// Rows of one byte per pixel behind their filter bytes, compressed.
std::string idat(int width, int rows, byte value = 1) {
    // The zero before each row selects no filtering. For 4 by 3 pixels this makes 3 * 5 = 15
    // bytes.
    std::string raw;
    for (int y = 0; y < rows; ++y)
        raw += '\0' + std::string(width, char(value));
    std::string packed(compressBound(raw.size()), '\0');
    // Carries the room available into compress and the length used out of it; the resize below
    // needs that length, or the chunk would end in padding.
    uLongf size = packed.size();
    compress(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(raw.data()),
             raw.size());
    packed.resize(size);
    return chunk("IDAT", packed);
}

// Holds no zero byte, so the literal converts to its full 8 characters. The hex escape ends before
// the P because P is not a hex digit.
const std::string SIGNATURE = "\x89PNG\r\n\x1a\n";
const std::string IEND = chunk("IEND", "");

// A 4 by 3 picture with extra bytes placed between PLTE and IDAT, which is where PNG wants a tRNS
// chunk.
std::string palette_png(const std::string &middle) {
    return SIGNATURE + ihdr(4, 3) + plte(4) + middle + idat(4, 3) + IEND;
}

} // namespace

TEST(Png, DamagedAndHostileFilesEndWithAStatusNeverACrash) {
    const std::string good = palette_png("");
    const std::string with_bad_crc = [&] {
        std::string s = good;
        // 8 bytes of length and type and 13 of data follow the signature, so this flips one bit in
        // the first checksum byte and leaves the header values intact.
        s[SIGNATURE.size() + 8 + 13] ^= 1; // IHDR's checksum
        return s;
    }();
    // Status 1 is expected when no pixels could be taken, 2 when the file breaks off at or after
    // them, and 0 for a loaded picture, even one whose indices exceed its PLTE. Cases aim at one
    // fault: the 16-bit palette gets rows of 8 bytes, the right size for 4 such pixels. The cut 10
    // bytes before IEND removes the 4 checksum bytes and the last 6 of the compressed data.
    const struct {
        const char *name;
        std::string bytes;
        signed char status;
    } cases[] = {
        {"the_builder_makes_good_files", good, 0},
        {"signature_only", SIGNATURE, 1},
        {"cut_inside_the_header", good.substr(0, 20), 1},
        {"header_checksum_wrong", with_bad_crc, 1},
        {"width_zero", SIGNATURE + ihdr(0, 3) + plte(4) + idat(4, 3) + IEND, 1},
        {"width_past_the_picture_limit", SIGNATURE + ihdr(40000, 1) + plte(4) + idat(40000, 1) + IEND, 1},
        {"width_past_the_format_limit", SIGNATURE + ihdr(0x80000000u, 1) + plte(4) + IEND, 1},
        {"colour_type_5", SIGNATURE + ihdr(4, 3, 8, 5) + idat(4, 3) + IEND, 1},
        {"depth_3", SIGNATURE + ihdr(4, 3, 3, 0) + idat(4, 3) + IEND, 1},
        {"palette_of_16_bits", SIGNATURE + ihdr(4, 3, 16, 3) + plte(4) + idat(8, 3) + IEND, 1},
        {"palette_without_plte", SIGNATURE + ihdr(4, 3) + idat(4, 3) + IEND, 1},
        {"plte_of_257_entries", SIGNATURE + ihdr(4, 3) + plte(257) + idat(4, 3) + IEND, 1},
        {"no_pixels_at_all", SIGNATURE + ihdr(4, 3) + plte(4) + IEND, 1},
        {"rows_missing", SIGNATURE + ihdr(4, 3) + plte(4) + idat(4, 2) + IEND, 2},
        {"cut_inside_the_pixels", good.substr(0, good.size() - IEND.size() - 10), 2},
        {"no_end_chunk", good.substr(0, good.size() - IEND.size()), 2},
        {"indices_past_the_plte", SIGNATURE + ihdr(4, 3) + plte(4) + idat(4, 3, 200) + IEND, 0},
        {"trns_longer_than_plte", palette_png(chunk("tRNS", std::string(200, '\0'))), 0},
        // The text is not taken (nor 2 GB set aside for it) and the picture that follows is all there.
        {"text_chunk_claiming_2_gb", palette_png(be32(0x7FFFFFFF) + "tEXt"), 0},
    };
    harness::Temp_dir dir;
    const std::string path = str(dir.path / "hostile.png");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        harness::Write_file(path, c.bytes);
        // Fresh for each case, so no result carries over from the one before. It is declared
        // outside the lambda, which fills it by reference.
        Loaded got;
        harness::Capture_stdout([&] { got = Load_as_surface(path); });
        EXPECT_EQ(got.status, c.status);
        // The cases expected to load are all 4 pixels wide.
        if (c.status == 0) {
            EXPECT_EQ(got.image.width, 4);
        }
    }
}

TEST(Png, PreviewsReadPaletteAndTrueColourFiles) {
    harness::Dummy_video video;
    harness::Temp_dir dir;
    // A palette file, one with alpha and an interlaced true colour file take turns under the same
    // file name.
    for (const char *make : {"palette_image(16).save(path)", "rgb('RGBA').save(path, optimize=True)",
                             "convert(rgb(), '-interlace', 'PNG', 'PNG24:' + path)"}) {
        SCOPED_TRACE(make);
        const std::string path = str(dir.path / "preview.png");
        int status = -1;
        std::string out = Python(PY_SAMPLE + "path = '" + path + "'\n" + make + "\n", &status);
        ASSERT_EQ(status, 0) << out;
        // A named string, so the pointer handed to the context stays valid through loading and
        // release.
        const std::string directory = dir.path.string();
        Transfer_context context;
        Setup_preview_context(&context, "preview.png", directory.c_str());
        Load_image(&context);
        // Load_image returns its outcome in this global, so it is read before anything else is
        // loaded.
        EXPECT_EQ(Io_status, 0);
        EXPECT_EQ(context.Format, FORMAT_PNG);
        EXPECT_EQ(context.Width, W);
        EXPECT_EQ(context.Rgb_buffer, nullptr) << "a preview draws true colour as it comes";
        // The checks since the set-up are EXPECTs, which carry on after a failure, so the release
        // is reached in each pass.
        Release_context(&context);
    }
}
