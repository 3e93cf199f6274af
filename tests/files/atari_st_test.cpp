// The Atari ST formats: the colour word, cropping and padding to the screen, PC1 packing and hostile files.
// Interoperability with netpbm's tools is in convert_interop_test.cpp.
#include <gtest/gtest.h>

#include <random>

#include "file_fixtures.h"
#include "files/formats/atari_st.h"
#include "support/harness.h"

using namespace files_test;

namespace {

std::string bytes_of(const std::vector<byte> &v) {
    return std::string(v.begin(), v.end());
}

// A 16-colour picture whose palette the ST word keeps exactly (components that are multiples of 16).
Image st_pattern(int width, int height) {
    Image image = Pattern(width, height, 16);
    for (int i = 0; i < 256; ++i)
        image.palette[i] = {static_cast<byte>(16 * (i % 16)), static_cast<byte>(16 * (15 - i % 16)),
                            static_cast<byte>(16 * ((i * 5) % 16))};
    return image;
}

struct St_format {
    const char *name;
    byte format;
    std::size_t size; // of the files we write; 0 for PC1, whose size depends on the packing
};

constexpr St_format St_formats[] = {
    {"pi1", FORMAT_PI1, 32066}, {"pc1", FORMAT_PC1, 0}, {"neo", FORMAT_NEO, 32128}};

} // namespace

TEST(Atari_st, ColourWord) {
    EXPECT_EQ(St_colour(0x0777), (T_Components{224, 224, 224}));
    EXPECT_EQ(St_colour(0x0F00), (T_Components{240, 0, 0}));
    EXPECT_EQ(St_colour(0x0008), (T_Components{0, 0, 16})); // the STE bit is the level's lowest
    for (int w = 0; w < 0x1000; ++w)
        ASSERT_EQ(St_colour_word(St_colour(static_cast<word>(w))), w) << std::hex << w;
}

// Rows of random bytes, against the rule for one pixel: bit p of its colour is its bit in plane p's byte.
TEST(Atari_st, RowPixelsTakeOneBitFromEachPlane) {
    std::mt19937 random(1);
    for (St_layout layout : {ST_INTERLEAVED, ST_LINE_PLANES}) {
        SCOPED_TRACE(layout);
        for (int trial = 0; trial < 20; ++trial) {
            std::array<byte, ST_ROW_BYTES> row;
            for (byte &b : row)
                b = static_cast<byte>(random());
            std::array<byte, ST_WIDTH> pixels{};
            St_row_to_pixels(layout, row.data(), pixels.data());
            for (int x = 0; x < ST_WIDTH; ++x) {
                int want = 0;
                for (int plane = 0; plane < 4; ++plane) {
                    // Interleaved: groups of 16 pixels as four big-endian words; line planes: 40 bytes each.
                    const std::size_t at = layout == ST_INTERLEAVED
                                               ? static_cast<std::size_t>(x / 16 * 8 + plane * 2 + x % 16 / 8)
                                               : static_cast<std::size_t>(plane * 40 + x / 8);
                    want |= ((row[at] >> (7 - x % 8)) & 1) << plane;
                }
                ASSERT_EQ(pixels[static_cast<std::size_t>(x)], want) << x;
            }
            std::array<byte, ST_ROW_BYTES> back{};
            St_pixels_to_row(layout, pixels.data(), back.data());
            EXPECT_EQ(back, row);
        }
    }
}

TEST(Atari_st, RoundTripCropsAndPads) {
    harness::Temp_dir dir;
    for (const St_format &f : St_formats) {
        SCOPED_TRACE(f.name);
        const std::string path = (dir.path / (std::string("p.") + f.name)).string();
        struct Case {
            const char *what;
            int width, height;
        } cases[] = {{"exact", 320, 200}, {"larger: cropped", 640, 480}, {"smaller: padded", 100, 100}};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            Image image = st_pattern(c.width, c.height);
            image.pixels[0] = 17; // only the low four bits are stored
            ASSERT_EQ(Save_as_brush(path, f.format, image), 0);
            if (f.size) {
                EXPECT_EQ(Size_of_file(path), static_cast<long long>(f.size));
            }
            Loaded got = Load_as_surface(path);
            ASSERT_EQ(got.status, 0);
            EXPECT_EQ(got.format, f.format);
            ASSERT_EQ(got.image.width, 320);
            ASSERT_EQ(got.image.height, 200);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(got.image.palette[i], image.palette[i]) << i;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    const byte want = x < c.width && y < c.height ? image.pixels[y * c.width + x] & 15 : 0;
                    ASSERT_EQ(got.image.pixels[y * 320 + x], want) << x << "," << y;
                }
        }
    }
}

TEST(Atari_st, Pc1PacksEachPlaneOfEachRow) {
    harness::Temp_dir dir;
    const std::string path = (dir.path / "p.pc1").string();
    Image image = st_pattern(320, 200);
    std::fill(image.pixels.begin(), image.pixels.end(), 15);
    ASSERT_EQ(Save_as_brush(path, FORMAT_PC1, image), 0);
    const std::string file = harness::Read_file(path);
    // 800 plane rows of 40 bytes 0xFF, one repeat packet each, then 16 bytes of colour cycling.
    ASSERT_EQ(file.size(), 34u + 800 * 2 + 16);
    EXPECT_EQ(file.substr(0, 2), std::string("\x80\x00", 2));
    for (std::size_t at = 34; at < 34 + 1600; at += 2)
        ASSERT_EQ(file.substr(at, 2), "\xD9\xFF") << at; // 257 - 40 = 0xD9
}

// Other writers pack the screen as one stream, packets running across rows: still read whole.
TEST(Atari_st, Pc1ReadsPacketsAcrossRows) {
    harness::Temp_dir dir;
    const std::string path = (dir.path / "stream.pc1").string();
    std::vector<byte> file{128, 0};
    file.insert(file.end(), 32, 0);
    file[2] = 0x07; // colour 0 white
    file[3] = 0x77;
    std::size_t left = ST_SCREEN_BYTES;
    while (left > 0) {
        const std::size_t n = std::min<std::size_t>(left, 129);
        if (n >= 2) {
            file.push_back(static_cast<byte>(257 - n));
            file.push_back(0x55); // every other pixel colour 15
        } else {
            file.push_back(0);
            file.push_back(0x55);
        }
        left -= n;
    }
    harness::Write_file(path, bytes_of(file));
    Loaded got = Load_as_surface(path);
    ASSERT_EQ(got.status, 0);
    EXPECT_EQ(got.format, FORMAT_PC1);
    EXPECT_EQ(got.image.palette[0], (T_Components{224, 224, 224}));
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(got.image.pixels[199 * 320 + x], x % 2 ? 15 : 0) << x;
}

TEST(Atari_st, HostileFiles) {
    harness::Temp_dir dir;
    const std::string header = std::string("\x80\x00", 2) + std::string(32, '\0');
    struct Case {
        const char *what;
        std::string name, content;
        signed char status; // of Load_image; -1: no test accepts the file
    } cases[] = {
        {"pi1 of another size", "a.pi1", std::string(32035, '\0'), -1},
        {"pi1 of another resolution", "b.pi1", "\x00\x01" + std::string(32032, '\0'), -1},
        {"neo of another size", "c.neo", std::string(32127, '\0'), -1},
        {"pc1 of only a signature", "d.pc1", std::string("\x80\x00", 2), 1},
        {"pc1 whose data stops short", "e.pc1", header + "\xD9\x11", 2},
        {"pc1 whose literal packet stops short", "f.pc1", header + "\x7F\x11\x22", 2},
        {"pc1 too large to be one", "g.pc1", header + std::string(33000, '\0'), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir.path / c.name).string();
        harness::Write_file(path, c.content);
        Loaded got = Load_as_surface(path);
        if (c.status < 0) {
            EXPECT_NE(got.status, 0);
            EXPECT_NE(got.format, FORMAT_PI1);
            EXPECT_NE(got.format, FORMAT_PC1);
            EXPECT_NE(got.format, FORMAT_NEO);
        } else {
            EXPECT_EQ(got.status, c.status);
        }
    }
    // A packet that runs past the screen: what fits is shown, and the file counts as damaged.
    std::string overflowing = header;
    for (int i = 0; i < 249; ++i)
        overflowing += "\x80\xFF"; // 249 x 129 = 32121 bytes of 0xFF
    const std::string path = (dir.path / "h.pc1").string();
    harness::Write_file(path, overflowing);
    Loaded got = Load_as_surface(path);
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.image.pixels.back(), 15);
}
