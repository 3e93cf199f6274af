/*
 * Checks that palettes are saved as JASC text and read from both that text and raw blocks of
 * six-bit components. Files are written by Save_as_brush or by hand, then passed to Load_PAL
 * through Read_directly with a known start palette. Entries that still hold the start colour
 * afterwards are ones the reader did not touch.
 */
#include <gtest/gtest.h>

#include "file_fixtures.h"
#include "files/fileformats.h"
#include "support/harness.h"

using namespace files_test;

namespace {

// The same 9 9 9 in each entry makes it plain which ones a broken file left unchanged.
T_Palette start_palette() {
    T_Palette p;
    p.fill({9, 9, 9});
    return p;
}

} // namespace

TEST(PaletteFile, WrittenAsJascTextAndReadBackExactly) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "p.pal").string();
    Image image = Pattern(2, 2);
    ASSERT_EQ(Save_as_brush(path, FORMAT_PAL, image), 0);
    std::string want = "JASC-PAL\n0100\n256\n";
    for (const T_Components &c : image.palette)
        want += std::to_string(c.R) + " " + std::to_string(c.G) + " " + std::to_string(c.B) + "\n";
    EXPECT_EQ(harness::Read_file(path), want);
    EXPECT_EQ(Detected_format(path), FORMAT_PAL);
    Direct_read back = Read_directly(path, Load_PAL, start_palette());
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.palette, image.palette);
}

TEST(PaletteFile, RawBlocksOfSixBitComponentsAreStretchedAndSurviveASave) {
    harness::Temp_dir dir;
    std::string raw = (dir.path / "raw.pal").string(), text = (dir.path / "text.pal").string();
    std::string block;
    for (int i = 0; i < 256; ++i)
        block += Bytes({i % 64, 63 - i % 64, (i / 4) % 64, 0xAA});
    harness::Write_file(raw, block);
    EXPECT_EQ(Detected_format(raw), FORMAT_PAL);
    Direct_read read = Read_directly(raw, Load_PAL, start_palette());
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.palette[0], (T_Components{0, 255, 0}));
    // Entry 33 is stored as 33, 63 - 33 = 30 and 33 / 4 = 8, three different values, so swapped
    // components would show.
    EXPECT_EQ(read.palette[33],
              (T_Components{Six_to_eight_bits(33), Six_to_eight_bits(30), Six_to_eight_bits(8)}));
    EXPECT_EQ(read.palette[63], (T_Components{255, 0, Six_to_eight_bits(15)}));

    Image image = Pattern(1, 1);
    image.palette = read.palette;
    ASSERT_EQ(Save_as_brush(text, FORMAT_PAL, image), 0);
    // The text holds components of up to 255, so reading it back must not stretch them a second
    // time.
    EXPECT_EQ(Read_directly(text, Load_PAL, start_palette()).palette, read.palette);
}

TEST(PaletteFile, JascTextIsReadLineByLineAndItsFaultsGiveStatus2) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "j.pal").string();
    struct Case {
        const char *what;
        std::string text;
        int status;
        // At most 256 entries, because they are copied over a whole palette below.
        std::vector<T_Components> first; // entries from 0; the rest keep the start palette
    } cases[] = {
        {"three colours with CRLF line ends",
         "JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n255 0 128\r\n7 8 9\r\n",
         0,
         {{1, 2, 3}, {255, 0, 128}, {7, 8, 9}}},
        {"a count above 256 stops at 256",
         "JASC-PAL\n0100\n300\n" +
             [] {
                 std::string s;
                 for (int i = 0; i < 300; ++i)
                     s += "4 5 6\n";
                 return s;
             }(),
         0, std::vector<T_Components>(256, {4, 5, 6})},
        {"version line 101", "JASC-PAL\n0101\n1\n1 2 3\n", 2, {}},
        {"fewer lines than the count", "JASC-PAL\n0100\n5\n1 2 3\n4 5 6\n", 2, {{1, 2, 3}, {4, 5, 6}}},
        {"a component above 255", "JASC-PAL\n0100\n2\n1 2 3\n4 256 6\n", 2, {{1, 2, 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.text);
        // Detection accepts the faulty files too, even the one with the wrong version line, and
        // leaves the fault to the reader.
        EXPECT_EQ(Detected_format(path), FORMAT_PAL);
        Direct_read read = Read_directly(path, Load_PAL, start_palette());
        EXPECT_EQ(read.status, c.status);
        T_Palette want = start_palette();
        std::copy(c.first.begin(), c.first.end(), want.begin());
        // Colours before the fault stay and the faulty line stores nothing: in "4 256 6" the valid
        // 4 must not reach the entry.
        EXPECT_EQ(read.palette, want);
    }
}
