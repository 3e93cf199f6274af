/*
 * Checks how IFF pictures load and save, with ilbmtoppm or known pixels as the judge. The helpers
 * build files from byte strings and nest: bmhd and cmap return framed chunks, planar_body gives
 * the raw rows for a BODY, and form wraps the lot, so a test can bend one field and leave the rest
 * valid. Other inputs come from ppmtoilbm. Files are written to a temporary folder and read with
 * Load_as_surface, then compared by colour where a tool is the reference and by index where the
 * test knows the pixels. The netpbm tools and ImageMagick must be installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "file_fixtures.h"
#include "support/harness.h"

using namespace files_test;

namespace {

// IFF stores numbers with the most significant byte first: be32(0x800) is 00 00 08 00. The braces
// build the string from a list of characters, so zero bytes stay in it instead of ending it.
std::string be32(dword v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string be16(int v) {
    return {char(v >> 8), char(v)};
}

// The length counts the data alone. Data of odd length is followed by one zero byte that the
// length leaves out: chunk("ANNO", "odd") says 3 and takes 4 + 4 + 3 + 1 = 12 bytes.
std::string chunk(const std::string &id, const std::string &data) {
    return id + be32(static_cast<dword>(data.size())) + data + (data.size() & 1 ? std::string(1, '\0') : "");
}

// The FORM length covers the four bytes of the type and the chunks, but not the eight bytes of
// "FORM" and the length itself, hence the 4 added here.
std::string form(const std::string &type, const std::string &chunks) {
    return "FORM" + be32(static_cast<dword>(chunks.size() + 4)) + type + chunks;
}

std::string bmhd(int width, int height, int planes, int masking = 0, int compression = 0,
                 int transparent = 0) {
    // The fields add up to 20 bytes, so the whole chunk takes 28; the truncation at the CMAP's pad
    // byte and the fixed offsets of the written files count on that.
    return chunk("BMHD", be16(width) + be16(height) + be16(0) + be16(0) + char(planes) + char(masking) +
                             char(compression) + '\0' + be16(transparent) + '\1' + '\1' + be16(width) +
                             be16(height));
}

std::string cmap(const T_Palette &palette, int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += {char(palette[i].R), char(palette[i].G), char(palette[i].B)};
    // Three bytes a colour, so an odd count gives odd data and a pad byte from chunk: 3 colours
    // make 9 bytes and one of padding. The palette must hold at least count entries.
    return chunk("CMAP", s);
}

// The rows of an uncompressed ILBM body: each plane's bits, then the mask plane's when there is one.
std::string planar_body(const std::vector<byte> &values, int width, int height, int planes, bool mask) {
    // A plane's row is rounded up to whole 16-bit words: 23 pixels need (23 + 15) / 16 * 2 = 4
    // bytes, not 3.
    const int plane_bytes = (width + 15) / 16 * 2;
    std::string body;
    for (int y = 0; y < height; ++y)
        for (int plane = 0; plane < planes + (mask ? 1 : 0); ++plane) {
            std::string bits(static_cast<std::size_t>(plane_bytes), '\0');
            for (int x = 0; x < width; ++x) {
                // Plane 0 holds the lowest bit of each value. The mask plane gets a checkerboard
                // instead, so a reader that took it for picture data, or failed to step over it,
                // would give visibly wrong pixels.
                const bool set = plane == planes ? (x + y) % 2 : (values[y * width + x] >> plane) & 1;
                // The leftmost pixel is the highest bit of its byte: x = 9 sets 0x40 in byte 1.
                if (set) bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
            }
            body += bits;
        }
    return body;
}

std::string str(const harness::fs::path &p) {
    return p.string();
}

// Every pixel's colour at the 6-bit precision the format keeps.
void expect_same_colours_6_bits(const std::vector<byte> &got, const std::vector<byte> &want) {
    // The sizes must agree before the loop indexes both vectors. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i] >> 2, want[i] >> 2) << "component " << i % 3 << " of pixel " << i / 3;
}

// A photograph-like picture: smooth gradients under a little noise, the case HAM is made for.
std::vector<byte> photo_rgb(int width, int height) {
    std::vector<byte> rgb;
    // The fixed seed makes the picture the same on every run, so the error measured on it can be
    // compared between runs.
    dword seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            // The top four bits give 0 to 15, so the noise runs from -8 to 7.
            const int noise = static_cast<int>(seed >> 28) - 8;
            // Green needs the clamp: in the top row 0 - 8 falls below zero, and near the bottom
            // 255.0 * 96 / 97 + 7 goes past 255, which a bare cast to byte would not survive.
            auto clamp = [](double v) { return static_cast<byte>(std::max(0.0, std::min(255.0, v))); };
            rgb.push_back(clamp(128 + 120 * std::sin(x / 17.0) + noise));
            rgb.push_back(clamp(255.0 * y / height + noise));
            rgb.push_back(clamp(128 + 100 * std::cos((x + y) / 23.0)));
        }
    return rgb;
}

// The mean distance between matching pixels in RGB space: a pixel off by 3 in red and 4 in green
// counts as 5. Both vectors must have the same length and hold at least one pixel, since the sum
// is divided by the pixel count.
double mean_error(const std::vector<byte> &a, const std::vector<byte> &b) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
        const double dr = a[i] - b[i], dg = a[i + 1] - b[i + 1], db = a[i + 2] - b[i + 2];
        sum += std::sqrt(dr * dr + dg * dg + db * db);
    }
    return sum / static_cast<double>(a.size() / 3);
}

} // namespace

// Widths such as 37, 17 and 1 are no multiple of 16, so their plane rows end in unused bits that
// must not turn into pixels. Colours are compared rather than indices, because the tool is free to
// order its palette as it likes.
TEST(Iff, FilesFromPpmtoilbmLoadWithTheirColours) {
    struct Case {
        const char *what;
        int width, height, colours;
        const char *options;
    } cases[] = {
        {"1 plane, packed", 37, 11, 2, ""},
        {"2 planes", 40, 9, 4, ""},
        {"3 planes", 17, 12, 8, ""},
        {"4 planes, not packed", 37, 11, 16, "-nocompress"},
        {"5 planes for the ECS chip set", 33, 10, 32, "-ecs"},
        {"6 planes holding 40 colours and no display mode", 37, 11, 40, "-fp 6"},
        {"8 planes", 41, 13, 200, "-mp 8"},
        {"8 planes, not packed", 64, 4, 256, "-mp 8 -nocompress"},
        {"one pixel wide and one colour", 1, 5, 3, ""},
        {"width 24", 24, 7, 16, ""},
    };
    harness::Temp_dir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Image source = Pattern(c.width, c.height, c.colours);
        std::string ppm = str(dir.path / "in.ppm"), iff = str(dir.path / "tool.iff");
        ASSERT_TRUE(Write_ppm(ppm, c.width, c.height, Rgb_of(source)));
        int status = -1;
        Shell(std::string("ppmtoilbm ") + c.options + " " + ppm + " > " + iff + " 2>/dev/null", &status);
        // The tool's exit status is checked first, so a missing or failing ppmtoilbm is not
        // mistaken for a loader error.
        ASSERT_EQ(status, 0);
        Loaded got = Load_as_surface(iff);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.format, FORMAT_LBM);
        ASSERT_EQ(got.image.width, c.width);
        ASSERT_EQ(got.image.height, c.height);
        expect_same_colours_6_bits(Rgb_of(got.image), Rgb_of(source));
    }
}

// A HAM picture can show more colours than a 256-entry palette holds, so the loaded image is only
// an approximation and cannot be compared for equality. Its mean error is held against that of
// another reduction of the same reference picture.
TEST(Iff, HamFilesFromPpmtoilbmLookAsIlbmtoppmShowsThem) {
    struct Case {
        const char *what;
        const char *options;
    } cases[] = {
        {"HAM6, packed", "-hamforce"},
        {"HAM6, not packed", "-ham6 -nocompress"},
        {"HAM6 for the ECS chip set", "-ecs -hamforce"},
        {"HAM8, packed", "-ham8"},
        {"HAM8, not packed", "-ham8 -nocompress"},
    };
    const int width = 161, height = 97;
    harness::Temp_dir dir;
    std::string ppm = str(dir.path / "photo.ppm"), iff = str(dir.path / "ham.iff");
    ASSERT_TRUE(Write_ppm(ppm, width, height, photo_rgb(width, height)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int status = -1;
        Shell(std::string("ppmtoilbm ") + c.options + " " + ppm + " > " + iff + " 2>/dev/null", &status);
        ASSERT_EQ(status, 0);
        std::vector<byte> reference = Tool_rgb("ilbmtoppm " + iff, width, height);
        Loaded got = Load_as_surface(iff);
        EXPECT_EQ(got.status, 0);
        ASSERT_EQ(got.image.width, width);
        ASSERT_EQ(got.image.height, height);
        const double error = mean_error(Rgb_of(got.image), reference);
        // ImageMagick's own reduction of ilbmtoppm's picture to 256 colours, undithered, is the yardstick.
        std::string shown = str(dir.path / "shown.ppm"), reduced = str(dir.path / "reduced.ppm");
        ASSERT_TRUE(Write_ppm(shown, width, height, reference));
        Shell("/usr/bin/convert " + shown + " +dither -colors 256 " + reduced);
        const double yardstick = mean_error(Tool_rgb("cat " + reduced, width, height), reference);
        std::printf("%s: mean error %.2f per pixel, ImageMagick's %.2f\n", c.what, error, yardstick);
        // The limit moves with the difficulty of the picture: if ImageMagick's error were 4.00,
        // ours would have to stay below 4.60.
        EXPECT_LT(error, 1.15 * yardstick);
    }
}

// The 29 x 8 pixels make 232, so there cannot be more than 232 colours, and a palette of 256 can
// hold them without loss whatever the HAM codes produce.
TEST(Iff, HamWithFewColoursIsDecodedExactly) {
    // Fewer colours than the palette has room for: every one gets its own entry.
    const int width = 29, height = 8, planes = 6;
    T_Palette base{};
    // Multiplying by 17 repeats a 4-bit level in both halves of the byte (5 gives 0x55), so the
    // palette's components use the same 16 levels as the HAM6 modify codes.
    for (int i = 0; i < 16; ++i)
        base[i] = {byte(i * 17), byte(255 - i * 17), byte((i * 7) % 16 * 17)};
    std::vector<byte> values;
    // The top two of the six bits choose the operation: 0 takes a palette entry, while 1, 2 and 3
    // keep the pixel to the left and change its blue, red or green. At x = 7, y = 3 the value is
    // 32 | 5, which sets red to level 5. Column 0 takes a palette entry, so no row depends on a
    // colour from before its start.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            values.push_back(
                static_cast<byte>(x % 5 == 0 ? (y + x) % 16 : (16 * (1 + x % 3)) | ((x * y) % 16)));
    harness::Temp_dir dir;
    std::string path = str(dir.path / "ham.iff");
    harness::Write_file(
        path, form("ILBM", bmhd(width, height, planes) + chunk("CAMG", be32(0x800)) + cmap(base, 16) +
                               chunk("BODY", planar_body(values, width, height, planes, false))));
    std::vector<byte> reference = Tool_rgb("ilbmtoppm " + path, width, height);
    Loaded got = Load_as_surface(path);
    EXPECT_EQ(got.status, 0);
    expect_same_colours_6_bits(Rgb_of(got.image), reference);
}

// These layouts are put together by hand so that each contains one particular feature. Some cases
// pair the pixels of a smaller Pattern with the 64-colour palette; that does no harm, since the
// result is compared with ilbmtoppm's reading of the same file and not with the source image.
TEST(Iff, HandMadeIlbmAndPbmFilesLoadAsIlbmtoppmReadsThem) {
    Image image = Pattern(23, 6, 64);
    T_Palette palette = image.palette;
    struct Case {
        const char *what;
        std::string file;
    } cases[] = {
        {"extra-half-brite: 32 colours and their halves",
         form("ILBM", bmhd(23, 6, 6) + chunk("CAMG", be32(0x80)) + cmap(palette, 32) +
                          chunk("BODY", planar_body(image.pixels, 23, 6, 6, false)))},
        {"4 planes and a mask plane",
         form("ILBM", bmhd(23, 6, 4, 1) + cmap(palette, 16) +
                          chunk("BODY", planar_body(Pattern(23, 6, 16).pixels, 23, 6, 4, true)))},
        {"3 colours: the CMAP's pad byte is skipped",
         form("ILBM", bmhd(23, 6, 2) + cmap(palette, 3) +
                          chunk("BODY", planar_body(Pattern(23, 6, 3).pixels, 23, 6, 2, false)))},
        {"unknown chunks between the known ones",
         form("ILBM", chunk("ANNO", "odd") + bmhd(23, 6, 1) + chunk("DPI ", "1234") + cmap(palette, 2) +
                          chunk("BODY", planar_body(Pattern(23, 6, 2).pixels, 23, 6, 1, false)))},
        {"PBM of width 24",
         form("PBM ", bmhd(24, 2, 8) + cmap(palette, 256) + chunk("BODY", std::string(48, '\x07')))},
    };
    harness::Temp_dir dir;
    std::string path = str(dir.path / "made.iff");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.file);
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, 0);
        std::vector<byte> reference = Tool_rgb("ilbmtoppm " + path, got.image.width, got.image.height);
        expect_same_colours_6_bits(Rgb_of(got.image), reference);
    }
}

// Taking the padding for a pixel would shift what follows and give 1, 2, 3, 99, 4, 5 instead of 1
// to 6.
TEST(Iff, OddPbmRowsHoldAPadByteThatIsNotAPixel) {
    T_Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {byte(i), byte(i), byte(i)};
    // Width 3: four bytes a row, the fourth (99) is padding.
    std::string body = std::string("\x01\x02\x03\x63\x04\x05\x06\x63", 8);
    harness::Temp_dir dir;
    std::string path = str(dir.path / "odd.lbm");
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        // In the packed form the control byte 3 announces four literal bytes, so the pad byte is
        // inside the run and has to be unpacked before it is dropped.
        std::string data = packed ? std::string("\x03\x01\x02\x03\x63\x03\x04\x05\x06\x63", 10) : body;
        harness::Write_file(
            path, form("PBM ", bmhd(3, 2, 8, 0, packed ? 1 : 0) + cmap(palette, 256) + chunk("BODY", data)));
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.image.pixels, (std::vector<byte>{1, 2, 3, 4, 5, 6}));
    }
}

// The file is checked in three ways: its lengths by hand, its pixels through our own loader, and
// its colours through ilbmtoppm, so an error shared by our writer and reader can still show.
TEST(Iff, WrittenFilesReadBackHereAndInIlbmtoppm) {
    struct Case {
        const char *what;
        Image image;
    } cases[] = {
        {"320 x 200", Pattern(320, 200)},
        {"odd width", Pattern(37, 5, 77)},
        {"one pixel", Pattern(1, 1)},
        {"long runs", Pattern(500, 3, 1)},
    };
    harness::Temp_dir dir;
    std::string path = str(dir.path / "ours.lbm");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Save_as_brush(path, FORMAT_LBM, c.image), 0);
        std::string file = harness::Read_file(path);
        ASSERT_EQ(file.size() % 2, 0u);
        EXPECT_EQ(file.substr(0, 4), "FORM");
        EXPECT_EQ(file.substr(4, 4), be32(static_cast<dword>(file.size() - 8)));
        // FORM and its type take 12 bytes, BMHD 28 and a CMAP of 256 colours 8 + 768, which puts
        // the BODY at 816, its length at 820 and its data at 824.
        const dword body_length =
            static_cast<dword>(static_cast<byte>(file[820]) << 24 | static_cast<byte>(file[821]) << 16 |
                               static_cast<byte>(file[822]) << 8 | static_cast<byte>(file[823]));
        // An odd BODY is followed by a pad byte that its own length leaves out, though the FORM
        // length includes it.
        EXPECT_EQ(824 + body_length + (body_length & 1), file.size());
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.format, FORMAT_LBM);
        EXPECT_EQ(got.image.pixels, c.image.pixels);
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(got.image.palette[i].R >> 2, c.image.palette[i].R >> 2) << "entry " << i;
            EXPECT_EQ(got.image.palette[i].B >> 2, c.image.palette[i].B >> 2) << "entry " << i;
        }
        // ilbmtoppm pads no PBM row to an even length, so it misreads every odd width the format has.
        if (c.image.width % 2 == 0) {
            EXPECT_EQ(Tool_rgb("ilbmtoppm " + path, c.image.width, c.image.height), Rgb_of(c.image));
        }
    }
}

// In ByteRun1 a control byte n up to 127 is followed by n + 1 literal bytes, and one above 128
// repeats the next byte 257 - n times: 0xFE gives 3 copies, 0x81 gives 128, the longest run. A
// pair inside literals stays literal because breaking off costs more: 1 2 2 3 takes 5 bytes as one
// run, but 6 as three.
TEST(Iff, RowsArePackedByteRunOneAsThePackerMeansTo) {
    struct Case {
        const char *what;
        std::vector<byte> row; // even length, so no padding joins it
        std::vector<byte> packed;
    } cases[] = {
        {"three equal bytes then two others", {5, 5, 5, 7, 8, 9}, {0xFE, 5, 2, 7, 8, 9}},
        {"two equal bytes stay literal after a literal", {1, 2, 2, 3}, {3, 1, 2, 2, 3}},
        {"a literal run turning into a repeat", {1, 2, 2, 2}, {0, 1, 0xFE, 2}},
        {"130 equal bytes: 128, then 2", std::vector<byte>(130, 4), {0x81, 4, 0xFF, 4}},
        {"a pair first is a repeat", {6, 6, 1, 2}, {0xFF, 6, 1, 1, 2}},
    };
    harness::Temp_dir dir;
    std::string path = str(dir.path / "packed.lbm");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Pattern supplies the palette and the size, and the row then replaces its pixels; both
        // have the same length, so width and pixels still agree.
        Image image = Pattern(static_cast<int>(c.row.size()), 1);
        image.pixels = c.row;
        ASSERT_EQ(Save_as_brush(path, FORMAT_LBM, image), 0);
        std::string file = harness::Read_file(path);
        std::string body = file.substr(824, c.packed.size());
        EXPECT_EQ(std::vector<byte>(body.begin(), body.end()), c.packed);
        EXPECT_EQ(Load_as_surface(path).image.pixels, c.row);
    }
}

// Status 1 means that no picture could be set up, and status 2 that the BODY ended or broke off
// early, with the complete rows before that point kept. The FORM length is not relied upon: zero
// and a huge value both load.
TEST(Iff, BadFilesEndWithTheRightStatusAndKeepTheRowsRead) {
    Image image = Pattern(16, 4, 16);
    const std::string head = bmhd(16, 4, 4) + cmap(image.palette, 16);
    const std::string body = planar_body(image.pixels, 16, 4, 4, false); // 8 bytes a row
    const std::string good = form("ILBM", head + chunk("BODY", body));
    // A row takes 4 planes x 2 bytes = 8 bytes, so 20 bytes of BODY, or a stated length of 17,
    // hold two whole rows. In the repeat case 0x07 copies the 8 bytes of row one, then 0xF6 asks
    // for 257 - 246 = 11 copies where 8 fit. The 0x80 controls yield no data, so the loader must
    // stop when the input ends.
    struct Case {
        const char *what;
        std::string file;
        int status;
        int rows_kept;
    } cases[] = {
        {"valid", good, 0, 4},
        {"FORM length of zero", "FORM" + be32(0) + good.substr(8), 0, 4},
        {"FORM length past the end", "FORM" + be32(0xFFFFFFF0) + good.substr(8), 0, 4},
        {"no BMHD", form("ILBM", cmap(image.palette, 16) + chunk("BODY", body)), 1, 0},
        {"no CMAP", form("ILBM", bmhd(16, 4, 4) + chunk("BODY", body)), 1, 0},
        {"zero width", form("ILBM", bmhd(0, 4, 4) + cmap(image.palette, 16) + chunk("BODY", body)), 1, 0},
        {"nine planes", form("ILBM", bmhd(16, 4, 9) + cmap(image.palette, 16) + chunk("BODY", body)), 1, 0},
        {"CMAP of no colour", form("ILBM", bmhd(16, 4, 4) + chunk("CMAP", "\1\2") + chunk("BODY", body)), 1,
         0},
        {"file ends at the CMAP's pad byte",
         form("ILBM", bmhd(16, 4, 4) + cmap(image.palette, 3)).substr(0, 12 + 28 + 8 + 9), 1, 0},
        {"chunk length past the end of the file", form("ILBM", head + "ANNO" + be32(0xFFFFFFF0) + "x"), 1, 0},
        {"BODY shorter than its rows", form("ILBM", head + "BODY" + be32(32) + body.substr(0, 20)), 2, 2},
        {"BODY length shorter than its rows", form("ILBM", head + "BODY" + be32(17) + body), 2, 2},
        {"second row's repeat run reaches past its 8 bytes",
         form("ILBM", bmhd(16, 4, 4, 0, 1) + cmap(image.palette, 16) +
                          chunk("BODY", std::string("\x07", 1) + body.substr(0, 8) + "\xF6\x01")),
         2, 1},
        {"no-operation controls only",
         form("ILBM",
              bmhd(16, 4, 4, 0, 1) + cmap(image.palette, 16) + chunk("BODY", std::string(5000, '\x80'))),
         2, 0},
    };
    harness::Temp_dir dir;
    std::string path = str(dir.path / "bad.iff");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.file);
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, c.status);
        // With status 1 there is no picture whose rows could be compared.
        if (c.status == 1) continue;
        ASSERT_EQ(got.image.width, 16);
        std::vector<byte> rows(image.pixels.begin(), image.pixels.begin() + 16 * c.rows_kept);
        EXPECT_EQ(std::vector<byte>(got.image.pixels.begin(), got.image.pixels.begin() + 16 * c.rows_kept),
                  rows);
    }
}

TEST(Iff, EveryTruncationFailsCleanlyAndKeepsTheRowsBeforeIt) {
    harness::Temp_dir dir;
    std::string ppm = str(dir.path / "in.ppm"), ham = str(dir.path / "ham.iff"),
                planes = str(dir.path / "planes.iff");
    std::string ours = str(dir.path / "ours.lbm");
    Image image = Pattern(13, 5, 16);
    ASSERT_TRUE(Write_ppm(ppm, 13, 5, Rgb_of(image)));
    ASSERT_EQ(Save_as_brush(ours, FORMAT_LBM, image), 0);
    Shell("ppmtoilbm -hamforce " + ppm + " > " + ham + " 2>/dev/null");
    Shell("ppmtoilbm " + ppm + " > " + planes + " 2>/dev/null");
    std::string path = str(dir.path / "cut.iff");
    for (const std::string &source : {ours, ham, planes}) {
        const std::string whole = harness::Read_file(source);
        const std::size_t body = whole.find("BODY");
        // This also catches a ppmtoilbm that failed and left an empty file, since its exit status
        // is not looked at above.
        ASSERT_NE(body, std::string::npos);
        const std::size_t data = body + 8;
        // The low two bytes of the length are enough, as a 13 x 5 picture packs into far less than
        // 65536 bytes.
        const std::size_t data_end =
            data + (static_cast<byte>(whole[body + 6]) << 8 | static_cast<byte>(whole[body + 7]));
        // Every cut near the BODY and in it; a sample of those in the chunks before it.
        for (std::size_t length = 0; length < whole.size(); length += length + 16 < data ? 7 : 1) {
            SCOPED_TRACE(source + " cut at " + std::to_string(length));
            harness::Write_file(path, whole.substr(0, length));
            Loaded got = Load_as_surface(path);
            // Nothing is touched until the BODY is reached; a cut pad byte is harmless.
            EXPECT_EQ(got.status, length < data ? 1 : length < data_end ? 2 : 0);
        }
    }
}
