// The text tool's fonts that the build draws from tools/art/fonts, read back as the text tool reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "menus/sfont.h"
#include "screen/font_list.h"
#include "screen/image_surface.h"

namespace {

namespace fs = std::filesystem;
const fs::path Fonts = fs::path(TESSEL_BUILD_DIR) / "share" / "tessel" / "fonts";

// What each file must give: the height the text tool reports and the last code that has a drawing.
struct Shipped_font {
    const char *file;
    int height, last_code;
};
constexpr Shipped_font Shipped[] = {
    {"Tiny_5x7.png", 8, 126},
    {"Tessel_8x8.png", 8, 255},
    {"Bold_8x16.png", 16, 255},
    {"Gilded_18x34.png", 34, 255},
};

TEST(Shipped_text_fonts, AreValidSFontImagesWithEveryCharacterDrawn) {
    for (const Shipped_font &f : Shipped) {
        SCOPED_TRACE(f.file);
        Surface_ptr image = Load_image_surface((Fonts / f.file).string());
        ASSERT_TRUE(image);
        SFont_font font;
        ASSERT_EQ(Init_SFont(image.get(), font), 0);
        EXPECT_EQ(SFont_height(font), f.height);
        EXPECT_GT(SFont_character(font, ' ').advance, 0);
        std::set<std::string> looks;
        for (int c = 33; c <= 255; ++c) {
            const SFont_glyph g = SFont_character(font, static_cast<byte>(c));
            // Tiny_5x7 ends at 126, so its codes from 127 up must report no drawing, while the
            // other fonts draw through 255.
            ASSERT_EQ(g.drawn, c <= f.last_code) << c;
            // Codes 127 to 160 had to pass the check above, but they may be blank or look alike.
            if (!g.drawn || (c >= 127 && c <= 160)) continue;
            std::string look;
            for (int y = 1; y < image->h; ++y)
                for (int x = g.source_x; x < g.source_x + g.advance; ++x)
                    look += GetPixel(image.get(), x, y) == font.transparent ? '.' : '#';
            EXPECT_NE(look.find('#'), std::string::npos) << "character " << c << " is blank";
            looks.insert(look);
        }
        // Every printable character is a drawing of its own.
        const std::size_t printable = f.last_code == 126 ? 94 : 94 + 95;
        // Codes 33 to 126 make 94 and 161 to 255 another 95. The set merges equal drawings, so two
        // characters that look the same lower the count.
        EXPECT_EQ(looks.size(), printable);
    }
}

TEST(Shipped_text_fonts, AreListedAsImageFonts) {
    // The list is global, so it is emptied before the test and again after it.
    Clear_font_list();
    Add_fonts_of_folder(Fonts.string());
    ASSERT_EQ(Font_count(), 4);
    EXPECT_EQ(Truetype_font_count(), 0);
    // Labels drop the extension and are filled with spaces to 19 characters; the order is by name.
    EXPECT_EQ(std::string(Font_label(0)), "Bold_8x16          ");
    EXPECT_EQ(std::string(Font_label(3)), "Tiny_5x7           ");
    Clear_font_list();
}

} // namespace
