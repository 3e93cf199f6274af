/*
 * Checks that an image of 256 character cells is turned into the 8x8 system font, and that
 * unsuitable images are refused with the right message. Font_sheet paints a surface from the
 * formula in Sheet_pixel, the parser unpacks it, and the tests compare the bytes with the same
 * formula. The loading test sends such sheets through BMP files in a temporary folder, to which it
 * points Data_directory for the time being. Error texts are read from the shared Skin_error, which
 * keeps its last message until it is replaced or cleared.
 */
#include "screen/font.h"

#include <gtest/gtest.h>

#include "screen/skin.h"
#include "screen/skin_fixture.h"
#include "shell/alloc.h"
#include "shell/main.h"
#include "support/harness.h"

namespace {

// Character c of a font sheet `columns` cells wide gets pixel (x, y) set when (c + x + 3 * y) % 5 == 0.
byte Sheet_pixel(int c, int x, int y) {
    // Character 2 has its pixel (0, 1) set, since 2 + 0 + 3 is 5. The next character has the same
    // pattern one column further left, so a cell read from the wrong neighbour shows.
    return (c + x + 3 * y) % 5 == 0 ? 1 : 0;
}

Surface_ptr Font_sheet(int w, int h) {
    Surface_ptr s = fixture::Make_surface(w, h);
    // Rounded down: a sheet 130 wide has 16 columns, and its last two pixel columns are not
    // painted.
    const int columns = w / 8;
    if (columns == 0) return s;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < columns * 8; ++px) {
            // Cells are numbered from left to right, then downwards. On a sheet 128 wide, pixel
            // (9, 8) belongs to cell 1 * 16 + 1 = 17.
            const int c = (py / 8) * columns + px / 8;
            // Rows are pitch bytes apart, which can be more than the width.
            static_cast<byte *>(s->pixels)[px + py * s->pitch] = Sheet_pixel(c, px % 8, py % 8);
        }
    return s;
}

TEST(Parse_font, AcceptsEverySheetThatHolds256Cells) {
    struct Size_case {
        int w, h;
        const char *error; // nullptr: accepted
    };
    // Any arrangement of cells will do if there are enough: 40x416 gives 5 * 52 = 260, while
    // 40x408 gives 255 and 2040x8 also 255, one too few.
    const Size_case cases[] = {
        {128, 128, nullptr},
        {2048, 8, nullptr},
        {40, 416, nullptr},
        {40, 408, "Error in font file: Image is too small to be a 256-character 8x8 font.\n"},
        {2040, 8, "Error in font file: Image is too small to be a 256-character 8x8 font.\n"},
        {130, 128, "Error in font file: Image width is not a multiple of 8.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Surface_ptr sheet = Font_sheet(c.w, c.h);
        // 7 is no valid font value, so a byte the parser leaves unwritten fails the comparison.
        std::vector<byte> font(SYSTEM_FONT_SIZE, 7);
        Skin_error.clear();
        const int result = Parse_font(sheet.get(), font.data());
        if (c.error) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(Skin_error, c.error);
            continue;
        }
        ASSERT_EQ(result, 0) << Skin_error;
        // The font has one byte per pixel and 64 bytes per character, row after row.
        for (int ch = 0; ch < 256; ++ch)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(font[ch * 64 + y * 8 + x], Sheet_pixel(ch, x, y)) << ch;
    }
}

TEST(Parse_font, RefusesColoursOtherThan0And1) {
    Surface_ptr sheet = Font_sheet(128, 128);
    // The very last pixel of cell 255, so the check has to reach the end of the sheet.
    static_cast<byte *>(sheet->pixels)[127 + 127 * sheet->pitch] = 2;
    std::vector<byte> font(SYSTEM_FONT_SIZE);
    EXPECT_EQ(Parse_font(sheet.get(), font.data()), 1);
    EXPECT_EQ(Skin_error, "Error in font file: Only colors 0 and 1 can be used for the font.\n");
    // Pixels outside the 256 cells are not part of the font.
    Surface_ptr tall = Font_sheet(128, 136);
    static_cast<byte *>(tall->pixels)[5 + 130 * tall->pitch] = 9;
    EXPECT_EQ(Parse_font(tall.get(), font.data()), 0) << Skin_error;
}

TEST(Load_system_font, ReadsTheSkinsFolderAndReportsFailures) {
    harness::Temp_dir dir;
    std::filesystem::create_directories(dir.path / "skins");
    const std::string saved = Data_directory;
    Data_directory = dir.path.string() + "/";
    Surface_ptr sheet = Font_sheet(128, 128);
    ASSERT_EQ(SDL_SaveBMP(sheet.get(), (dir.path / "skins" / "font_test.bmp").c_str()), 0);
    // The width is a multiple of 8, but 15 * 16 cells are only 240.
    Surface_ptr bad = Font_sheet(120, 128);
    ASSERT_EQ(SDL_SaveBMP(bad.get(), (dir.path / "skins" / "font_small.bmp").c_str()), 0);

    std::unique_ptr<byte[]> font = Load_system_font("font_test.bmp");
    ASSERT_TRUE(font) << Skin_error;
    EXPECT_EQ(font[65 * 64 + 2 * 8 + 3], Sheet_pixel(65, 3, 2));
    EXPECT_FALSE(Load_system_font("font_small.bmp"));
    EXPECT_EQ(Skin_error, "Error in font file: Image is too small to be a 256-character 8x8 font.\n");
    EXPECT_FALSE(Load_system_font("font_none.png"));
    EXPECT_EQ(Skin_error, "Unable to load the skin image (missing? not an image file?)\n");
    {
        // The same file was loaded above, so only the lack of memory can make it fail now. The
        // braces end the scope before the rest of the test runs.
        Allocation_failure_scope no_memory(0);
        EXPECT_FALSE(Load_system_font("font_test.bmp"));
        EXPECT_EQ(Skin_error, "Not enough memory to read font file\n");
    }
    Data_directory = saved;
}

} // namespace
