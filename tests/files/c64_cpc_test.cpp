// C64 bitmaps both ways with their colour rules, and CPC screens.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "file_fixtures.h"
#include "files/formats/c64.h"
#include "screen/sdlscreen.h"
#include "support/harness.h"
#include "ui/boxes.h"

using namespace files_test;

namespace {

// The message hook is a plain function that can't reach the fixture, so it leaves the text here.
// It holds the last message only, and a test that saves several times must clear it in between.
std::string Shown_message;
void keep_message(const char *message) {
    Shown_message = message;
}

// The writers run with the settings chosen beforehand and their messages caught.
class C64_cpc : public ::testing::Test {
  protected:
    harness::Temp_dir dir;
    // Taken when the fixture is built, before a test can change the global, and put back by
    // TearDown.
    int saved_ratio = Pixel_ratio;

    void SetUp() override {
        C64_settings = {};
        // Marks the settings as already answered. Without it the writer would open its settings
        // window, and no test here sends it any input.
        C64_settings_chosen = true;
        Unshown_message = keep_message;
        Shown_message.clear();
    }
    // All of these are globals that outlive the test, so later tests would otherwise write with
    // its settings or keep sending messages to this hook.
    void TearDown() override {
        C64_settings = {};
        C64_settings_chosen = false;
        Unshown_message = nullptr;
        Pixel_ratio = saved_ratio;
    }
    std::string path(const std::string &name) const { return (dir.path / name).string(); }

    // A picture of C64 colours whose cells keep the rules: hires two colours per 8 x 8 cell, multicolour
    // the background (0, the most used) and three more per 4 x 8 cell.
    static Image c64_picture(bool multicolor) {
        // Both modes have 40 cells in a row: 160 / 4 and 320 / 8.
        const int width = multicolor ? 160 : 320, cell = multicolor ? 4 : 8;
        Image image;
        image.width = width;
        image.height = 200;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < width; ++x) {
                // c numbers the cells from 0 to 999 and k spreads five values over the pixels.
                // Both a and b lie between 1 and 15, so neither can be the background 0.
                const int c = x / cell + 40 * (y / 8), k = (x * 3 + y) % 5;
                const byte a = static_cast<byte>(1 + c % 15), b = static_cast<byte>(1 + (c * 7) % 15);
                byte pixel = k < 2 ? 0 : k < 4 ? a : b;
                // The two colours may coincide: in cell 49 both are 5, and the cell then holds a
                // single colour.
                if (!multicolor) pixel = k < 3 ? a : static_cast<byte>((c * 5) % 16);
                // Gives some of the pixels of b another colour, so a cell can reach three colours
                // beside the background, the most it may hold.
                if (multicolor && k == 4 && (x + y) % 2) pixel = static_cast<byte>(1 + (c * 11) % 15);
                image.pixels.push_back(pixel);
            }
        for (int i = 0; i < 16; ++i)
            image.palette[i] = C64_palette[i];
        return image;
    }
};

// Loads through a context of its own, because the ratio is read from the context after Load_image
// has set it.
byte load_ratio(const std::string &path) {
    const std::string name = Base_name_of(path);
    // Cutting the name off the end leaves the directory with its final separator.
    const std::string directory = path.substr(0, path.size() - name.size());
    Transfer_context context;
    Setup_surface_context(&context, name.c_str(), directory.c_str());
    Load_image(&context);
    // The surface is freed here and the ratio copied out before the context is released.
    if (context.Surface) SDL_FreeSurface(context.Surface);
    const byte ratio = context.Ratio;
    Release_context(&context);
    return ratio;
}

} // namespace

TEST_F(C64_cpc, C64RoundTripKeepsPixels) {
    for (bool multicolor : {false, true})
        for (byte address : {0x00, 0x60}) {
            SCOPED_TRACE(multicolor ? "multicolour" : "hires");
            SCOPED_TRACE(address);
            C64_settings.Address = address;
            const Image image = c64_picture(multicolor);
            const std::string file = path("p.c64");
            ASSERT_EQ(Save_as_brush(file, FORMAT_C64, image), 0) << Shown_message;
            // Multicolour is 8000 bytes of bitmap, 1000 of screen, 1000 of colour memory and 1 of
            // background; hires has only the first two parts. An address other than zero puts 2
            // bytes in front.
            EXPECT_EQ(Size_of_file(file), (multicolor ? 10001 : 9000) + (address ? 2 : 0));
            Loaded got = Load_as_surface(file);
            ASSERT_EQ(got.status, 0);
            EXPECT_EQ(got.format, FORMAT_C64);
            EXPECT_EQ(got.image.width, image.width);
            EXPECT_EQ(got.image.pixels, image.pixels);
            EXPECT_EQ(load_ratio(file), multicolor ? RATIO_WIDE : RATIO_SQUARE);
        }
}

TEST_F(C64_cpc, C64FileKindsBySize) {
    struct Case {
        std::size_t size;
        int width;
        const char *comment;
    } cases[] = {
        {1000, 320, "C64 screen, no addr"},      {1002, 320, "C64 screen, load at $6000"},
        {8000, 320, "C64 bitmap, no addr"},      {8002, 320, "C64 bitmap, load at $6000"},
        {9000, 320, "C64 hires, no addr"},       {9002, 320, "C64 hires, load at $6000"},
        {10001, 160, "C64 multicolor, no addr"}, {10003, 160, "C64 multicolor, load at $6000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        std::string content(c.size, '\0');
        // Sets the high byte of a little-endian load address, which makes it $6000. The even sizes
        // with an address leave 2 when divided by 1000; 10003 is the one odd size that has one.
        if (c.size % 2 == 0 ? c.size % 1000 == 2 : c.size == 10003) content[1] = 0x60;
        // The first bitmap byte after the address: its first pixel set, the next one clear (and not the
        // 0x80, 0x00 that PC1 files start with, whose test comes first).
        const std::size_t first = c.size % 1000 == 2 || c.size == 10003 ? 2 : 0;
        content[first] = static_cast<char>(0xA0);
        const std::string file = path("k.c64");
        harness::Write_file(file, content);
        Loaded got = Load_as_surface(file);
        ASSERT_EQ(got.status, 0);
        EXPECT_EQ(got.image.width, c.width);
        EXPECT_EQ(got.image.height, 200);
        EXPECT_EQ(got.image.comment, c.comment);
        // The files carry no palette, so this colour has to come from the loader.
        EXPECT_EQ(got.image.palette[7], (T_Components{184, 199, 111}));
        if (c.size <= 8002) {
            // No screen memory: set bits black, clear ones white; past a short file's end, all clear.
            EXPECT_EQ(got.image.pixels[0], 0);
            EXPECT_EQ(got.image.pixels[1], 1);
            EXPECT_EQ(got.image.pixels.back(), 1);
        }
    }
    // One byte more than a hires file: the size has to match exactly, not just come close.
    harness::Write_file(path("odd.c64"), std::string(9001, '\0'));
    EXPECT_NE(Load_as_surface(path("odd.c64")).format, FORMAT_C64);
}

// Every pixel of files of random bytes, against the rule for one pixel: its cell's bitmap byte picks the
// colour among the cell's screen nibbles (and, multicolour, the colour memory and the background).
TEST_F(C64_cpc, C64PixelsFollowTheirCellsBitmapAndColours) {
    // The seed is fixed, so a failure comes back with the same bytes in the next run.
    std::mt19937 random(64);
    // One size for each kind of content: a short bitmap, a whole bitmap, hires and multicolour,
    // two of them with a load address.
    for (std::size_t size : {1000u, 8002u, 9000u, 10003u}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        for (char &c : content)
            c = static_cast<char>(random());
        const bool address = size % 1000 == 2 || size == 10003, multicolor = size >= 10001;
        // The low byte of the address is 0, as the writer makes it too; the high byte stays
        // random.
        if (address) content[0] = 0;
        if (!address && !multicolor) content[0] = 0x40; // not the 0x80, 0x00 that PC1 files start with
        const std::string file = path("r.c64");
        harness::Write_file(file, content);
        Loaded got = Load_as_surface(file);
        ASSERT_EQ(got.status, 0);
        const std::size_t skip = address ? 2 : 0;
        // Skips the load address and gives 0 past the end. The 1000-byte file covers three rows of
        // cells and five cells of the fourth, and clear bits are expected from there on.
        auto at = [&](std::size_t i) {
            return skip + i < size ? static_cast<byte>(content[skip + i]) : byte{0};
        };
        const int width = multicolor ? 160 : 320;
        ASSERT_EQ(got.image.width, width);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < width; ++x) {
                const int r = y / 8, k = y % 8, c = multicolor ? x / 4 : x / 8;
                // The bitmap is stored cell by cell, 8 bytes each, so a row of cells takes 320
                // bytes. The hires pixel (10, 9) has r, k and c all 1 and is found in byte 320 + 8
                // + 1 = 329.
                const byte bits = at(static_cast<std::size_t>(320 * r + 8 * c + k));
                const std::size_t cell = static_cast<std::size_t>(40 * r + c);
                byte want;
                if (multicolor) {
                    const byte screen = at(8000 + cell);
                    // The order is that of the 2-bit codes: background, upper screen nibble, lower
                    // screen nibble, colour memory.
                    const byte choices[4] = {static_cast<byte>(at(10000) & 15),
                                             static_cast<byte>(screen >> 4), static_cast<byte>(screen & 15),
                                             static_cast<byte>(at(9000 + cell) & 15)};
                    // The leftmost pixel has the two highest bits, so x % 4 of 0, 1, 2 and 3
                    // shifts by 6, 4, 2 and 0.
                    want = choices[(bits >> (6 - 2 * (x % 4))) & 3];
                } else {
                    // Without screen memory the value 1 is used: its upper nibble 0 colours the
                    // set bits and its lower nibble 1 the clear ones.
                    const byte screen = size >= 9000 ? at(8000 + cell) : 1;
                    want = (bits >> (7 - x % 8)) & 1 ? screen >> 4 : screen & 15;
                }
                ASSERT_EQ(got.image.pixels[static_cast<std::size_t>(y * width + x)], want) << x << "," << y;
            }
    }
}

TEST_F(C64_cpc, C64RulesRefuseAndWriteNothing) {
    struct Case {
        const char *what;
        bool multicolor;
        std::function<void(Image &)> change;
        const char *message;
    } cases[] = {
        {"17 colours", false,
         [](Image &i) {
             // The 40 also gives its cell a third colour, yet the message about 16 colours is
             // expected: the count over the picture comes before the cells.
             i.pixels[0] = 40;
             i.pixels[8] = 41;
         },
         "Error: Max 16 colors"},
        {"wrong size", false,
         [](Image &i) {
             i.width = 100;
             i.height = 100;
             i.pixels.resize(10000);
         },
         "must be 320x200 or 160x200"},
        {"three colours in a hires cell", false,
         [](Image &i) {
             i.pixels[0] = 15;
             i.pixels[1] = 14;
             i.pixels[2] = 13;
         },
         "More than 2 colors in 8x8 pixels"},
        {"hires colour above 15", false,
         [](Image &i) {
             // With the picture brought down to the colours 1 and 20, neither the limit of 16
             // colours nor the rule of two per cell can answer first.
             for (byte &p : i.pixels)
                 p = 1;
             for (int y = 0; y < 8; ++y)
                 for (int x = 1; x < 8; ++x)
                     i.pixels[y * 320 + x] = 20;
         },
         "Color above 15 used"},
        // Four colours none of which is the background would need five codes.
        {"four colours without the background", true,
         [](Image &i) {
             for (int y = 0; y < 8; ++y)
                 for (int x = 0; x < 4; ++x)
                     i.pixels[y * 160 + x] = static_cast<byte>(5 + x);
         },
         "More than 4 colors in 4x8"},
        {"five colours with the background", true,
         [](Image &i) {
             // Pixels 0 to 3 are the first line of the cell and pixel 160 starts its second, so
             // all five colours share one cell.
             i.pixels[0] = 0;
             i.pixels[1] = 5;
             i.pixels[2] = 6;
             i.pixels[3] = 7;
             i.pixels[160] = 8;
         },
         "More than 4 colors in 4x8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The picture keeps the rules until the change breaks them, so a refusal can only come
        // from the change.
        Image image = c64_picture(c.multicolor);
        c.change(image);
        // Otherwise the text of the case before could pass for a message of this one.
        Shown_message.clear();
        const std::string file = path("r.c64");
        EXPECT_EQ(Save_as_brush(file, FORMAT_C64, image), 1);
        EXPECT_EQ(Shown_message, c.message);
        EXPECT_FALSE(Path_exists(file));
    }
    // The background and three more colours in every cell is what multicolour holds.
    Image full = c64_picture(true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            full.pixels[y * 160 + x] = static_cast<byte>(x == 0 ? 0 : 4 + x);
    ASSERT_EQ(Save_as_brush(path("full.c64"), FORMAT_C64, full), 0) << Shown_message;
    EXPECT_EQ(Load_as_surface(path("full.c64")).image.pixels, full.pixels);
}

TEST_F(C64_cpc, C64DataChoices) {
    // Hires has no colour memory, so asking for that part alone gives an empty file, and the save
    // still counts as a success.
    struct Case {
        bool multicolor;
        byte data, address;
        long long size;
    } cases[] = {
        {true, C64_DATA_COLOR, 0, 1000},     {true, C64_DATA_BITMAP, 0x20, 8002},
        {true, C64_DATA_SCREEN, 0xE0, 1002}, {false, C64_DATA_COLOR, 0, 0},
        {false, C64_DATA_BITMAP, 0, 8000},   {false, C64_DATA_ALL, 0xA0, 9002},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.multicolor << " " << int(c.data) << " " << int(c.address));
        C64_settings = {c.data, c.address};
        const Image image = c64_picture(c.multicolor);
        const std::string file = path("d.c64");
        ASSERT_EQ(Save_as_brush(file, FORMAT_C64, image), 0);
        const std::string written = harness::Read_file(file);
        EXPECT_EQ(static_cast<long long>(written.size()), c.size);
        if (c.address) {
            // The braces make a string of two characters; the leading zero byte is kept and
            // doesn't end it.
            EXPECT_EQ(written.substr(0, 2), std::string({'\0', static_cast<char>(c.address)}));
        }
        // The next case uses the same name, and a file left over from this one could hide that
        // nothing was written.
        std::remove(file.c_str());
    }
    // The colour memory of a multicolour cell is its third colour; the background byte comes last.
    C64_settings = {};
    Image image = c64_picture(true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            image.pixels[y * 160 + x] = static_cast<byte>(x == 0 ? 0 : 10 + x); // 11, 12, 13
    ASSERT_EQ(Save_as_brush(path("m.c64"), FORMAT_C64, image), 0);
    const std::string all = harness::Read_file(path("m.c64"));
    // Without a load address, screen, colour memory and background start at 8000, 9000 and 10000.
    // Colour 11 in the upper nibble and 12 in the lower give 188.
    EXPECT_EQ(static_cast<byte>(all[8000]), 12 + 16 * 11); // codes 2 and 1
    EXPECT_EQ(static_cast<byte>(all[9000]), 13);           // code 3
    EXPECT_EQ(static_cast<byte>(all[10000]), 0);
}

TEST_F(C64_cpc, CpcScreenLayout) {
    // The ratio decides the mode and with it the pixels in a byte: 2 in mode 0, 4 in mode 1 and 8
    // in mode 2. Each full-width line therefore takes 80 bytes.
    struct Case {
        const char *what;
        int ratio, width;
        std::vector<byte> first_pixels; // inks from (0, 0) on
        // The eight lines of a character row lie in eight blocks, 2048 bytes apart. The last block
        // ends after its 25 rows of 80 bytes, so the total is 14336 + 2000 = 16336.
        long long size;
        // Mode 1 splits an ink over both halves of the byte. Ink 2 in the first pixel gives 0x08
        // and ink 3 in the second gives 0x44, together 0x4C.
        byte first_byte;
    } cases[] = {
        {"mode 1", 0, 320, {1}, 7 * 2048 + 24 * 80 + 80, 0x80},
        {"mode 0 from a wide ratio", 1, 160, {15, 0}, 7 * 2048 + 25 * 80, 0xAA},
        {"mode 0 from wide2", 5, 160, {0, 15}, 7 * 2048 + 25 * 80, 0x55},
        {"mode 2 from a tall ratio", 2, 640, {1, 0, 1}, 7 * 2048 + 25 * 80, 0xA0},
        {"mode 1, ink 2 and 3", 3, 320, {2, 3}, 7 * 2048 + 25 * 80, 0x4C},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Pixel_ratio = c.ratio;
        Image image = Pattern(c.width, 200, 1);
        for (std::size_t i = 0; i < c.first_pixels.size(); ++i)
            image.pixels[i] = c.first_pixels[i];
        image.pixels[c.width] = 1; // line 1 starts the second 2048-byte block
        const std::string file = path("s.cpc");
        ASSERT_EQ(Save_as_brush(file, FORMAT_CPC, image), 0);
        const std::string written = harness::Read_file(file);
        EXPECT_EQ(static_cast<long long>(written.size()), c.size);
        EXPECT_EQ(static_cast<byte>(written[0]), c.first_byte);
        EXPECT_NE(static_cast<byte>(written[2048]), 0);
    }
    // The lines below the last whole character row are not written.
    Pixel_ratio = 0;
    ASSERT_EQ(Save_as_brush(path("odd.cpc"), FORMAT_CPC, Pattern(33, 20, 4)), 0);
    // 20 lines hold two whole character rows. 33 pixels at four to a byte need 9 bytes, and the
    // line is expected to take 10.
    EXPECT_EQ(Size_of_file(path("odd.cpc")), 7 * 2048 + 2 * 10);
}
