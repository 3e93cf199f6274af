/*
 * Pins down the IMG format byte by byte: a 128-byte header, 256 palette entries of four bytes,
 * then one byte a pixel without padding or compression. Files written through Save_as_brush and
 * through Write_IMG_to_descriptor must be identical, and damaged copies of a good file show which
 * faults detection catches and which are left to the loader.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "file_fixtures.h"
#include "files/fileformats.h"
#include "files/formats/img.h"
#include "support/harness.h"

using namespace files_test;

TEST(Img, WrittenFileHasTheHeaderPaletteAndRowsOfTheLayoutAndReadsBack) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "p.img").string();
    Image image = Pattern(37, 5);
    ASSERT_EQ(Save_as_brush(path, FORMAT_IMG, image), 0);
    const std::string file = harness::Read_file(path);
    // The pixels start at 128 + 256 * 4 = 1152, so this picture takes 1152 + 185 = 1337 bytes.
    ASSERT_EQ(file.size(), 1152u + 37 * 5);

    // The expected header starts as zeros and only the known fields are put in; comparing all 128
    // bytes also proves that the rest is zero. Width and height are little-endian, at 6 and 8.
    std::string header(128, '\0');
    header.replace(0, 10, Bytes({0x01, 0x00, 0x47, 0x12, 0x6D, 0xB0}) + Le(37, 2) + Le(5, 2));
    header[14] = '\xFF';
    header[32] = '\x40';
    const std::string credit = "TESSEL by BrightHarbor (IMG format taken from PV (c)K.Lorendal)";
    header.replace(33, credit.size(), credit); // its zero is at 96
    EXPECT_EQ(file.substr(0, 128), header);
    for (int i = 0; i < 256; ++i) {
        const T_Components &c = image.palette[i];
        EXPECT_EQ(file.substr(128 + 4 * i, 4), Bytes({c.R, c.G, c.B, 0})) << "entry " << i;
    }
    EXPECT_EQ(file.substr(1152), std::string(image.pixels.begin(), image.pixels.end()));

    Loaded back = Load_as_surface(path);
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.format, FORMAT_IMG);
    EXPECT_EQ(back.image.width, 37);
    EXPECT_EQ(back.image.pixels, image.pixels);
    EXPECT_EQ(back.image.palette, image.palette);
}

// The gaps between the rows are filled with 0xEE, so a writer that ignored the stride of 20 would
// put those bytes into the file and differ from the saved one.
TEST(Img, TheDescriptorWriterOfTheBackupsWritesTheSameFile) {
    harness::Temp_dir dir;
    Image image = Pattern(13, 6);
    std::string saved = (dir.path / "saved.img").string(), direct = (dir.path / "direct.img").string();
    ASSERT_EQ(Save_as_brush(saved, FORMAT_IMG, image), 0);
    // Rows 20 bytes apart, as in a wider buffer.
    std::vector<byte> wide(20 * 6, 0xEE);
    for (int y = 0; y < 6; ++y)
        std::copy_n(image.pixels.begin() + 13 * y, 13, wide.begin() + 20 * y);
    int fd = open(direct.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(Write_IMG_to_descriptor(fd, 13, 6, image.palette, wide.data(), 20));
    close(fd);
    EXPECT_EQ(harness::Read_file(direct), harness::Read_file(saved));

    EXPECT_FALSE(Write_IMG_to_descriptor(-1, 13, 6, image.palette, wide.data(), 20));
    int read_only = open(direct.c_str(), O_RDONLY);
    EXPECT_FALSE(Write_IMG_to_descriptor(read_only, 13, 6, image.palette, wide.data(), 20));
    close(read_only);
    // Descriptor 1 is open for output, so it is the zero width that has to cause the refusal.
    EXPECT_FALSE(Write_IMG_to_descriptor(1, 0, 6, image.palette, wide.data(), 20)) << "an empty picture";
}

TEST(Img, DamagedFilesEndWithTheirStatus) {
    harness::Temp_dir dir;
    std::string path = (dir.path / "d.img").string();
    ASSERT_EQ(Save_as_brush(path, FORMAT_IMG, Pattern(8, 4)), 0);
    const std::string good = harness::Read_file(path);
    // Overwrites bytes in a copy without changing its length, so the later offsets stay valid and
    // good can serve the next case.
    auto with = [&](std::size_t at, const std::string &replacement) {
        std::string s = good;
        s.replace(at, replacement.size(), replacement);
        return s;
    };
    // Detection and loading are judged apart: a width of 40000 fits its 16-bit field and is
    // detected, but the loader refuses it. Dropping 3 of the 32 pixel bytes leaves three whole
    // rows and gives 2.
    struct Case {
        const char *what;
        std::string file;
        bool detected;
        int status;
    } cases[] = {
        {"signature changed", with(2, "X"), false, 1},
        {"height of zero", with(8, Le(0, 2)), false, 1},
        {"palette cut short", good.substr(0, 600), false, 1},
        {"last row cut short", good.substr(0, good.size() - 3), true, 2},
        {"width beyond what we keep", with(6, Le(40000, 2)), true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::Write_file(path, c.file);
        EXPECT_EQ(Detected_format(path) == FORMAT_IMG, c.detected);
        // Load_IMG is passed in directly, so its status is also tested on files that detection
        // turns down.
        EXPECT_EQ(Read_directly(path, Load_IMG).status, c.status);
    }
}
