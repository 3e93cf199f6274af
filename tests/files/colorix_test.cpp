/*
 * Saves pictures as ColoRIX files and loads them back, and feeds the loader files built byte by
 * byte. The layout runs from a 10-byte header through a palette of 6-bit components to the pixels,
 * which take one byte each or, when the header's last byte gives a plane count, one bit per plane.
 * Damage to the palette and damage to the rows end in different statuses.
 */
#include <gtest/gtest.h>

#include "file_fixtures.h"
#include "files/fileformats.h"
#include "support/harness.h"

using namespace files_test;

TEST(Colorix, WrittenFileHasTheLayoutAndReadsBackExactly) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "p.sci").string();
    Image image = Six_bit_pattern(21, 7);
    ASSERT_EQ(Save_as_brush(path, FORMAT_SCX, image), 0);
    const std::string file = harness::Read_file(path);
    // The exact size, 10 + 768 + 147 = 925, also shows that the odd rows of 21 pixels get no
    // padding.
    ASSERT_EQ(file.size(), 10u + 768 + 21 * 7);
    EXPECT_EQ(file.substr(0, 10), "RIX3" + Le(21, 2) + Le(7, 2) + Bytes({175, 0}));
    for (int i = 0; i < 256; ++i) {
        const T_Components &c = image.palette[i];
        EXPECT_EQ(file.substr(10 + 3 * i, 3), Bytes({c.R / 4, c.G / 4, c.B / 4})) << "entry " << i;
    }
    EXPECT_EQ(file.substr(778), std::string(image.pixels.begin(), image.pixels.end()));

    Loaded back = Load_as_surface(path);
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.format, FORMAT_SCX);
    EXPECT_EQ(back.image.pixels, image.pixels);
    EXPECT_EQ(back.image.palette, image.palette);
}

TEST(Colorix, TheQuestionMarkOfTheExtensionBecomesTheLetterOfTheWidth) {
    harness::Temp_dir dir;
    // Widths 320 and 321 pin the step from i to q. The letter takes the case of the extension, and
    // a name without a question mark is kept, even where its letter belongs to another width.
    struct Case {
        const char *name;
        int width;
        const char *written;
    } cases[] = {
        {"a.sc?", 320, "a.sci"}, {"a.sc?", 321, "a.scq"},  {"a.sc?", 360, "a.scq"}, {"a.sc?", 640, "a.scf"},
        {"a.sc?", 800, "a.scn"}, {"a.sc?", 1024, "a.sco"}, {"B.SC?", 320, "B.SCI"}, {"c.sco", 320, "c.sco"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.width));
        // Starting from an empty folder, the listing below also catches a second file or a literal
        // question mark.
        harness::fs::remove_all(dir.path / "out");
        harness::fs::create_directory(dir.path / "out");
        ASSERT_EQ(Save_as_brush((dir.path / "out" / c.name).string(), FORMAT_SCX, Pattern(c.width, 1)), 0);
        std::vector<std::string> names;
        for (const auto &e : harness::fs::directory_iterator(dir.path / "out"))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{c.written});
    }
}

TEST(Colorix, BitPlanesGiveEachPixelOneBitPerPlane) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "planes.sci").string();
    // 10 x 2 pixels in 2 planes of 2 bytes a row; plane k holds bit k, the leftmost pixel in the top bit.
    std::string palette = Bytes({0, 0, 0, 63, 0, 0, 0, 63, 0, 0, 0, 63});
    // Pixel 9 is the second bit of each plane's second byte, set in both planes of row 0: 1 + 2 =
    // 3. The six bits after it only fill the byte.
    std::string rows = Bytes({0b10100000, 0b01000000, 0b01100000, 0b11000000,   // row 0: planes 0, 1
                              0b00000000, 0b00000000, 0b11111111, 0b11000000}); // row 1
    harness::Write_file(path, "RIX3" + Le(10, 2) + Le(2, 2) + Bytes({175, 2}) + palette + rows);
    Loaded got = Load_as_surface(path);
    ASSERT_EQ(got.status, 0);
    EXPECT_EQ(got.image.pixels, (std::vector<byte>{1, 2, 3, 0, 0, 0, 0, 0, 2, 3, //
                                                   2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    // 63 widens to the full 255, where a plain multiplication by 4 would give 252.
    EXPECT_EQ(got.image.palette[1], (T_Components{255, 0, 0}));
    EXPECT_EQ(got.image.palette[4], (T_Components{0, 0, 0}))
        << "entries past the planes' colours are cleared";
}

TEST(Colorix, DamagedFilesEndWithTheirStatus) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "d.sci").string();
    const std::string header = "RIX3" + Le(4, 2) + Le(2, 2);
    const std::string palette(768, '\x01');
    // Status 1 stands for the palette, 2 for the rows. The nine-plane file has bytes to spare, so
    // its 1 comes from the plane count and not from a short read; the third case has 7 of its 4 x
    // 2 = 8 pixels.
    struct Case {
        const char *what;
        std::string file;
        int status;
    } cases[] = {
        {"nine planes would need a palette of 1536 bytes",
         header + Bytes({175, 9}) + std::string(1536 + 64, 1), 1},
        {"palette cut short", header + Bytes({175, 0}) + palette.substr(0, 700), 1},
        {"rows cut short", header + Bytes({175, 0}) + palette + std::string(7, '\x02'), 2},
        {"plane rows cut short", header + Bytes({175, 1}) + Bytes({1, 2, 3, 4, 5, 6}) + Bytes({0x80}), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.file);
        EXPECT_EQ(Detected_format(path), FORMAT_SCX);
        EXPECT_EQ(Read_directly(path, Load_SCx).status, c.status);
    }
}
