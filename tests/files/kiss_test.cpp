/*
 * Checks the reader and writer of KiSS cells and palettes byte for byte. The helpers build the
 * expected headers, packed pixels and colours without the code under test. The tests either save a
 * Pattern picture and compare the raw bytes, or write bytes by hand and load them, often straight
 * through Load_CEL or Load_KCF with Read_directly. Status 0 means success, 1 a refused depth and 2
 * data that ends too early.
 */
#include <gtest/gtest.h>

#include "file_fixtures.h"
#include "files/fileformats.h"
#include "support/harness.h"

using namespace files_test;

namespace {

// Packs two pixels to a byte, the left one in the high half, and starts each row on a new byte. An
// odd row ends with a low half of 0: the row 1 2 3 becomes 0x12 0x30. Pixels must be below 16, or
// the right one would spill into the left.
std::string nibbles(const std::vector<byte> &pixels, int width) {
    std::string s;
    for (std::size_t row = 0; row < pixels.size() / width; ++row)
        for (int x = 0; x < width; x += 2) {
            int left = pixels[row * width + x], right = x + 1 < width ? pixels[row * width + x + 1] : 0;
            s += static_cast<char>((left << 4) | right);
        }
    return s;
}

std::string cell_header(int bits, int width, int height, int x_offset, int y_offset) {
    return "KiSS" + Bytes({0x20, bits, 0, 0}) + Le(width, 2) + Le(height, 2) + Le(x_offset, 2) +
           Le(y_offset, 2) + std::string(16, '\0');
}

std::string palette_header(int bits, int per_group, int groups) {
    return "KiSS" + Bytes({0x10, bits, 0, 0}) + Le(per_group, 2) + Le(groups, 2) + Le(0, 4) +
           std::string(16, '\0');
}

// The first byte holds red in its high half and blue in its low half; the second holds green in
// its low half. Each value moves to the high half of its component: 0x25 and 1 give 0x20, 0x10,
// 0x50.
T_Components twelve_bits(int first, int second) {
    return {static_cast<byte>(first & 0xF0), static_cast<byte>((second * 16) & 0xFF),
            static_cast<byte>((first * 16) & 0xFF)};
}

} // namespace

TEST(KissCell, PicturesOfSixteenColoursAreWrittenInTheOldForm) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "c.cel").string();
    for (auto [width, height] : {std::pair{10, 4}, std::pair{7, 3}}) {
        SCOPED_TRACE(width);
        Image image = Pattern(width, height, 16);
        ASSERT_EQ(Save_as_brush(path, FORMAT_CEL, image), 0);
        const std::string file = harness::Read_file(path);
        EXPECT_EQ(file, Le(width, 2) + Le(height, 2) + nibbles(image.pixels, width));
        if (width == 10) {
            EXPECT_EQ(file.size(), 24u);
        }
        // Cleared so that the checks below prove that this load set the screen size.
        Loaded_screen_width = Loaded_screen_height = 0;
        Loaded back = Load_as_surface(path);
        EXPECT_EQ(back.status, 0);
        EXPECT_EQ(back.format, FORMAT_CEL);
        EXPECT_EQ(back.image.pixels, image.pixels);
        EXPECT_EQ(Loaded_screen_width, width);
        EXPECT_EQ(Loaded_screen_height, height);
    }
}

TEST(KissCell, PicturesWithHigherColoursAreWrittenInTheNewFormFromTheirFirstColouredRowAndColumn) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "n.cel").string();
    // 6 x 5, colour 0 outside the 3 x 2 area from (2, 3); colour 20 inside.
    Image image = Pattern(6, 5, 1);
    const std::vector<byte> area = {20, 0, 5, 1, 2, 3};
    for (int i = 0; i < 6; ++i)
        image.pixels[(3 + i / 3) * 6 + 3 + i % 3] = area[i];
    // Column 2 is 0 in row 3 and 7 in row 4, so the left edge of the cell comes from its second
    // row. The cell is 4 x 2 at (2, 3), and the loaded width is 2 + 4 = 6.
    image.pixels[3 * 6 + 2] = 0;
    image.pixels[4 * 6 + 2] = 7;
    ASSERT_EQ(Save_as_brush(path, FORMAT_CEL, image), 0);
    const std::string file = harness::Read_file(path);
    EXPECT_EQ(file, cell_header(8, 4, 2, 2, 3) + Bytes({0, 20, 0, 5, 7, 1, 2, 3}));
    Loaded back = Load_as_surface(path);
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.image.width, 6);
    EXPECT_EQ(back.image.pixels, image.pixels);
}

TEST(KissCell, NewFormCellsArePlacedAtTheirOffsetAndFaultsGiveTheirStatus) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "f.cel").string();
    struct Case {
        const char *what;
        std::string file;
        int status;
        int width;
        std::vector<byte> pixels;
    } cases[] = {
        {"4-bit cell 3 x 2 at (1, 1)",
         cell_header(4, 3, 2, 1, 1) + Bytes({0x12, 0x30, 0x45, 0x60}),
         0,
         4,
         {0, 0, 0, 0, 0, 1, 2, 3, 0, 4, 5, 6}},
        {"8-bit cell without offset", cell_header(8, 2, 1, 0, 0) + Bytes({200, 17}), 0, 2, {200, 17}},
        {"2 bits per pixel", cell_header(2, 2, 1, 0, 0) + Bytes({1}), 1, 0, {}},
        {"rows cut short", cell_header(8, 2, 2, 0, 0) + Bytes({1, 2, 3}), 2, 2, {1, 2, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.file);
        EXPECT_EQ(Detected_format(path), FORMAT_CEL);
        Direct_read read = Read_directly(path, Load_CEL);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.width, c.width);
        // With status 1 there is no picture to compare. With status 2 the whole rows stay and the
        // broken one reads as 0.
        if (c.status != 1) {
            EXPECT_EQ(read.pixels, c.pixels);
        }
    }
    // Width 0 and height 5 need no pixel bytes, so the length agrees with the size and the empty
    // picture itself has to be turned away.
    harness::Write_file(path, Bytes({0, 0, 5, 0}));
    EXPECT_NE(Detected_format(path), FORMAT_CEL) << "4 bytes of size alone are no cell";
}

TEST(KissPalette, OldFormFillsEntries16To175AndCopiesTheFirstGroupBelow) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "o.kcf").string(), again = (dir.path / "again.kcf").string();
    std::string file;
    for (int i = 0; i < 160; ++i)
        file += Bytes({(i * 37) & 0xFF, i % 16});
    harness::Write_file(path, file);
    EXPECT_EQ(Detected_format(path), FORMAT_KCF);
    // A start palette that is not black shows that the reader clears the entries the file does not
    // cover.
    T_Palette start;
    start.fill({1, 2, 3});
    Direct_read read = Read_directly(path, Load_KCF, start);
    ASSERT_EQ(read.status, 0);
    for (int i = 0; i < 160; ++i)
        EXPECT_EQ(read.palette[16 + i], twelve_bits((i * 37) & 0xFF, i % 16)) << "entry " << 16 + i;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(read.palette[i], read.palette[16 + i]);
    EXPECT_EQ(read.palette[176], (T_Components{0, 0, 0})) << "the old form starts from black";

    // Written back from a picture of sixteen colours: the same bytes.
    Image image = Pattern(4, 4, 16);
    image.palette = read.palette;
    ASSERT_EQ(Save_as_brush(again, FORMAT_KCF, image), 0);
    EXPECT_EQ(harness::Read_file(again), file);

    // The length stays 320 bytes, so only the changed last byte can turn detection away.
    harness::Write_file(path, file.substr(0, 319) + Bytes({16}));
    EXPECT_NE(Detected_format(path), FORMAT_KCF) << "a second byte above 15 is no old-form colour";
}

TEST(KissPalette, PicturesWithHigherColoursWriteTheNewFormOf24Bits) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "n.kcf").string();
    Image image = Pattern(5, 5);
    ASSERT_EQ(Save_as_brush(path, FORMAT_KCF, image), 0);
    std::string colours;
    for (const T_Components &c : image.palette)
        colours += Bytes({c.R, c.G, c.B});
    EXPECT_EQ(harness::Read_file(path), palette_header(24, 256, 1) + colours);
    Direct_read read = Read_directly(path, Load_KCF);
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.palette, image.palette);
}

TEST(KissPalette, NewFormStopsAtTheLastEntryAndFaultsGiveTheirStatus) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "f.kcf").string();
    std::string twelve, twenty_four;
    for (int i = 0; i < 20 * 16; ++i)
        twelve += Bytes({i & 0xFF, i % 16});
    for (int i = 0; i < 300; ++i)
        twenty_four += Bytes({i & 0xFF, 1, 2});
    {
        SCOPED_TRACE("20 groups of 16 12-bit colours");
        harness::Write_file(path, palette_header(12, 16, 20) + twelve);
        Direct_read read = Read_directly(path, Load_KCF);
        EXPECT_EQ(read.status, 0);
        // Colour 0 of the file goes to entry 16, so entry 255 gets colour 239 and the last 80 are
        // dropped. Entry 3 shows the first group copied below 16.
        EXPECT_EQ(read.palette[255], twelve_bits(239, 239 % 16));
        EXPECT_EQ(read.palette[3], twelve_bits(3, 3));
    }
    {
        SCOPED_TRACE("300 24-bit colours in one group");
        harness::Write_file(path, palette_header(24, 300, 1) + twenty_four);
        Direct_read read = Read_directly(path, Load_KCF);
        EXPECT_EQ(read.status, 0);
        // 24-bit colours start at entry 0, so colour 255 is the last that fits and 44 are left
        // over.
        EXPECT_EQ(read.palette[255], (T_Components{255, 1, 2}));
        EXPECT_EQ(read.palette[0], (T_Components{0, 1, 2}));
    }
    struct Case {
        const char *what;
        std::string file;
        int status;
    } cases[] = {
        {"16 bits per colour", palette_header(16, 16, 1) + std::string(32, '\0'), 1},
        {"colours cut short", palette_header(24, 16, 1) + twenty_four.substr(0, 20), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.file);
        // Detection accepts both files; the reader is what finds the fault. The second holds 20 of
        // its 48 colour bytes.
        EXPECT_EQ(Detected_format(path), FORMAT_KCF);
        EXPECT_EQ(Read_directly(path, Load_KCF).status, c.status);
    }
}
