/*
 * Checks the PKM format from both sides: what is saved must load back unchanged, the packed bytes
 * must be the expected ones, and damaged files must give the right status. Images are saved as a
 * brush and loaded as a surface, and the packing tests also read the raw file, taking the two
 * escape bytes from offsets 4 and 5 of its header.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "file_fixtures.h"
#include "support/harness.h"

using namespace files_test;

namespace {

// Returns what follows the 1036-byte header and the extension records, whose total length is
// stored low byte first at offset 1034. With 16 bytes of records the data starts at 1052. The
// casts to byte keep a char of 128 or more from turning negative.
std::string packed_data(const std::string &file) {
    int jump = static_cast<byte>(file[1034]) | (static_cast<byte>(file[1035]) << 8);
    return file.substr(1036 + jump);
}

} // namespace

// The images use six-bit palettes because the file stores six bits per component; other colours
// would return slightly changed.
TEST(Pkm, RoundTripKeepsPixelsPaletteAndComment) {
    harness::Temp_dir dir;
    struct Case {
        const char *what;
        Image image;
        const char *comment;
    } cases[] = {
        {"many colours", Six_bit_pattern(97, 61, 256), "a comment of exactly 32 chars..."},
        {"two colours, long runs", Six_bit_pattern(640, 3, 2), ""},
        {"one pixel", Six_bit_pattern(1, 1, 1), "x"},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.image.comment = c.comment;
        std::string path = (dir.path / "p.pkm").string();
        ASSERT_EQ(Save_as_brush(path, FORMAT_PKM, c.image), 0);
        Loaded got = Load_as_surface(path);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.format, FORMAT_PKM);
        EXPECT_EQ(got.image.width, c.image.width);
        EXPECT_EQ(got.image.pixels, c.image.pixels);
        EXPECT_EQ(got.image.palette, c.image.palette);
        EXPECT_EQ(got.image.comment, c.comment);
    }
}

TEST(Pkm, RunsAreWrittenInTheirShortestForm) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "r.pkm").string();
    // Colour usage makes 1 the short escape (least used of 1..255) and 0 the long one... unless 0 is used.
    struct Case {
        const char *what;
        Image image;
        std::string expected; // packed data; escapes read from the header
    };
    auto picture = [](int w, int h, std::vector<byte> pixels) {
        Image image = Six_bit_pattern(w, h, 1);
        image.pixels = std::move(pixels);
        return image;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"320 x 200 of colour 0: one long run", picture(320, 200, std::vector<byte>(64000, 0)), ""});
    cases.push_back({"640 x 480 of one colour: four full runs and the rest",
                     picture(640, 480, std::vector<byte>(640 * 480, 9)), ""});
    cases.push_back({"runs of 2 and 3", picture(5, 1, {7, 7, 8, 8, 8}), ""});
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Save_as_brush(path, FORMAT_PKM, c.image), 0);
        std::string file = harness::Read_file(path);
        int pack_byte = static_cast<byte>(file[4]), pack_word = static_cast<byte>(file[5]);
        std::string data = packed_data(file);
        if (c.image.pixels.size() == 64000) {
            // The length follows the colour with its high byte first: 64000 is 0xFA00. The run
            // goes on across all 200 rows, since packing does not stop at a row's end.
            EXPECT_EQ(data, Bytes({pack_word, 0, 0xFA, 0x00}));
        } else if (c.image.pixels.size() == 640 * 480) {
            // A length has 16 bits, so a run ends at 65535 pixels. 640 x 480 is 307200, and 307200
            // - 4 * 65535 leaves 45060 for the last token.
            std::string full = Bytes({pack_word, 9, 0xFF, 0xFF});
            EXPECT_EQ(data, full + full + full + full + Bytes({pack_word, 9, 45060 >> 8, 45060 & 0xFF}));
        } else {
            // A short token takes three bytes, so the run of 2 is cheaper as plain pixels, while
            // the run of 3 is packed.
            EXPECT_EQ(data, Bytes({7, 7, pack_byte, 8, 3}));
        }
        EXPECT_EQ(Load_as_surface(path).image.pixels, c.image.pixels);
    }
}

TEST(Pkm, PixelsEqualToAnEscapeByteAreAlwaysPacked) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "e.pkm").string();
    // Every colour is used once, so the escapes are the lowest candidates: 1 (short) and 0 (long).
    Image image = Six_bit_pattern(256, 1, 1);
    for (int i = 0; i < 256; ++i)
        image.pixels[i] = static_cast<byte>(i);
    ASSERT_EQ(Save_as_brush(path, FORMAT_PKM, image), 0);
    std::string file = harness::Read_file(path);
    ASSERT_EQ(static_cast<byte>(file[4]), 1);
    ASSERT_EQ(static_cast<byte>(file[5]), 0);
    std::string data = packed_data(file);
    // Pixels 0 and 1 equal the escapes and become runs of one, (1, 0, 1) and (1, 1, 1), or the
    // reader would take them for the start of a token. Pixel 2 is written plainly.
    EXPECT_EQ(data.substr(0, 7), Bytes({1, 0, 1, 1, 1, 1, 2}));
    EXPECT_EQ(Load_as_surface(path).image.pixels, image.pixels);
}

// Damage to the header or its records gives status 1, and data that ends too early gives 2. Each
// case changes one thing in a good file, so the status can be traced to it.
TEST(Pkm, BadFilesEndWithTheRightStatus) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "b.pkm").string();
    Image image = Six_bit_pattern(30, 20, 256);
    image.comment = "hello";
    std::fill(image.pixels.end() - 10, image.pixels.end(), byte{5}); // ends on a 3-byte token
    ASSERT_EQ(Save_as_brush(path, FORMAT_PKM, image), 0);
    const std::string good = harness::Read_file(path);
    // Extension fields: comment (7 bytes), screen size (6), back colour (3) -> Jump 16.
    auto with = [&](std::size_t at, std::string replacement) {
        std::string s = good;
        s.replace(at, replacement.size(), replacement);
        return s;
    };
    struct Case {
        const char *what;
        std::string bytes;
        int status;
    } cases[] = {
        // (not 1000 bytes long: that is the size of a C64 screen file, which its test accepts)
        {"header cut short", good.substr(0, 999), 1},
        {"screen-size record with the wrong size", with(1036 + 7 + 1, Bytes({5})), 1},
        {"Jump longer than the records", with(1034, Bytes({17, 0})), 1},
        {"comment record running past the end", good.substr(0, 1036 + 4), 1},
        {"packed data cut in a token", good.substr(0, good.size() - 1), 2},
        {"width of zero is not a PKM", with(6, Bytes({0, 0})), 1},
        {"width beyond what we keep", with(6, Bytes({0xFF, 0xFF})), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.bytes);
        EXPECT_EQ(Load_as_surface(path).status, c.status);
    }
}
