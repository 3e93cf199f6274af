// The skins, fonts and icon the build draws from tools/art, read back as the program reads them.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "screen/font.h"
#include "screen/image_surface.h"
#include "screen/skin.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
// The tests read what the build has already generated under its share/tessel folder, so the art
// must be drawn before they run.
const fs::path Data = fs::path(TESSEL_BUILD_DIR) / "share" / "tessel";

// Distinctness is checked by putting the raw bytes of each drawing into a set: equal drawings
// collapse into one entry, so the size falls short as soon as two of them match byte for byte.
TEST(Shipped_skins, ParseAndHoldDistinctArt) {
    for (const char *name : {"skin_classic.png", "skin_slate.png"}) {
        SCOPED_TRACE(name);
        Surface_ptr image = Load_image_surface((Data / "skins" / name).string());
        // Fatal, because the parser needs a surface to read. It leaves the whole test, so a
        // failure in the first skin means the second is not tried.
        ASSERT_TRUE(image);
        auto skin = std::make_unique<Skin>();
        ASSERT_EQ(Parse_skin(image.get(), *skin), 0) << Skin_error;
        EXPECT_EQ(std::set<byte>(skin->gui_color, skin->gui_color + 5).size(), 5u);
        // The GUI colours keep their order of brightness.
        const auto lum = [&](int i) {
            const T_Components c = skin->default_palette[skin->gui_color[i]];
            // The weights add up to 100, so the result runs from 0 for black to 25500 for full
            // white and stays an integer. Only the order matters here, so it is not divided back.
            return 30 * c.R + 59 * c.G + 11 * c.B;
        };
        EXPECT_LT(lum(GUI_BLACK), lum(GUI_DARK));
        EXPECT_LT(lum(GUI_DARK), lum(GUI_LIGHT));
        EXPECT_LT(lum(GUI_LIGHT), lum(GUI_WHITE));
        // Every variant face of a button is its own drawing, and so is every layer number.
        std::set<std::string> sprites, layers;
        // The loop variable must stay a reference to the array: sizeof then gives the bytes of the
        // whole sprite, where a decayed pointer would give only the size of a pointer.
        for (const auto &s : skin->menu_sprites)
            sprites.insert(std::string(reinterpret_cast<const char *>(s), sizeof s));
        EXPECT_EQ(sprites.size(), 20u);
        for (const auto &row : skin->layer_sprites)
            for (const auto &s : row)
                layers.insert(std::string(reinterpret_cast<const char *>(s), sizeof s));
        // Three rows of 16 sprites, all put into one set, so a number must also differ from the
        // same number in another row.
        EXPECT_EQ(layers.size(), 48u);
        // The arrow points from its tip; the crosses and arrows are centred on their hot spot.
        EXPECT_EQ(skin->cursor_hot_x[0], 0);
        EXPECT_EQ(skin->cursor_hot_y[0], 0);
        // Cursor 0 is left out because its hot spot is its tip, as checked above, and cursor 3 is
        // not held to this symmetry.
        for (int n : {1, 2, 4, 5, 6, 7}) {
            // The bounds start inside out, beyond both ends of 0 to 14, so the first drawn pixel
            // replaces all four.
            int left = 15, right = -1, top = 15, bottom = -1;
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 15; ++x)
                    if (skin->cursor_sprites[n][y][x] != skin->gui_color[GUI_TRANSPARENT]) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            // Comparing sums avoids a rounded division. Columns 2 to 12 add up to 14 and need a
            // hot spot at 7, while columns 2 to 11 add up to 13 and match no hot spot, so the
            // drawing must have an odd width and height.
            EXPECT_EQ(left + right, 2 * skin->cursor_hot_x[n]) << n;
            EXPECT_EQ(top + bottom, 2 * skin->cursor_hot_y[n]) << n;
        }
        // A paintbrush icon is its preset's mask: nothing outside the preset's size, something inside.
        for (int n = 0; n < PAINTBRUSH_PRESETS; ++n) {
            // The conditional below selects which of the two counters the pixel's mask value is
            // added to. For a preset 8 wide and 1 high, only columns 0 to 7 of row 0 go to inside;
            // the other 248 pixels go to outside.
            int inside = 0, outside = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    (x < skin->preset_width[n] && y < skin->preset_height[n] ? inside : outside) +=
                        skin->paintbrush_icons[n][y][x];
            EXPECT_GT(inside, 0) << n;
            EXPECT_EQ(outside, 0) << n;
        }
        // A sieve is 16 words, one for each row, so the vectors compare whole patterns.
        std::set<std::vector<word>> sieves;
        for (const auto &s : skin->sieve_presets)
            sieves.insert(std::vector<word>(s, s + 16));
        EXPECT_EQ(sieves.size(), 12u);
    }
}

TEST(Shipped_fonts, HoldEveryGlyphTheInterfaceUses) {
    for (const char *name : {"font_classic.png", "font_bold.png"}) {
        SCOPED_TRACE(name);
        Surface_ptr image = Load_image_surface((Data / "skins" / name).string());
        ASSERT_TRUE(image);
        // A glyph takes 64 consecutive bytes from its code times 64, so the last one, code 255,
        // fills bytes 16320 to 16383 and the buffer must reach that far.
        std::vector<byte> font(SYSTEM_FONT_SIZE);
        ASSERT_EQ(Parse_font(image.get(), font.data()), 0) << Skin_error;
        const auto glyph = [&](int c) {
            return std::string(font.begin() + c * 64, font.begin() + c * 64 + 64);
        };
        // Counts the bytes equal to 1, which mark the set pixels of a glyph.
        const auto ink = [&](int c) {
            return std::count(font.begin() + c * 64, font.begin() + c * 64 + 64, 1);
        };
        // The space has to be blank, which is why the loop over the printable characters starts at
        // 33.
        EXPECT_EQ(ink(' '), 0);
        std::set<std::string> printable;
        for (int c = 33; c < 127; ++c) {
            EXPECT_GT(ink(c), 0) << c;
            printable.insert(glyph(c));
        }
        // Codes 33 to 126 are 94 characters, and no two may share a drawing.
        EXPECT_EQ(printable.size(), 94u);
        // These codes, and the block from 192 up, only need some ink; they may look like another
        // glyph.
        for (int c : {3, 18, 22, 24, 25, 29, 129, 133, 176, 177, 163, 186})
            EXPECT_GT(ink(c), 0) << c;
        for (int c = 192; c < 256; ++c)
            EXPECT_GT(ink(c), 0) << c;
    }
}

TEST(Shipped_icon, IsA32By32GifKeyedOnMagenta) {
    Surface_ptr icon(IMG_Load((Data / "tess.gif").c_str()));
    ASSERT_TRUE(icon) << IMG_GetError();
    EXPECT_EQ(icon->w, 32);
    EXPECT_EQ(icon->h, 32);
    // Fatal, because the lines below go through the palette, and a surface of another depth such
    // as 24 or 32 bits has none.
    ASSERT_EQ(icon->format->BitsPerPixel, 8);
    // The surface byte is a palette index, so the colour has to be looked up before it can be
    // compared with magenta.
    const SDL_Color corner = icon->format->palette->colors[Surface_byte(icon.get(), 0, 0)];
    // The parentheses around the arrays keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ((std::array<int, 3>{corner.r, corner.g, corner.b}), (std::array<int, 3>{255, 0, 255}));
    const SDL_Color middle = icon->format->palette->colors[Surface_byte(icon.get(), 16, 16)];
    EXPECT_FALSE(middle.r == 255 && middle.g == 0 && middle.b == 255);
}

// The generator refuses broken sources and then writes nothing.
TEST(Skin_generator, RefusesArtThatBreaksALayoutRule) {
    struct Break_case {
        const char *what;
        const char *file;
        const char *from, *to; // the first occurrence of `from` is replaced
        const char *message;
    };
    // Each `from` begins with a line break, so it matches only at the start of a line. In the
    // first case the shortened row is the first of its block and sets the width to 13, so it is
    // the next, intact row of 14 that gets reported. In the last case the letter A takes the code
    // 165, which is already drawn, so the complaint is about a duplicate.
    const Break_case cases[] = {
        {"a sprite row one pixel short", "skin/menu_sprites.txt", "\n: sprite 7\n______________\n",
         "\n: sprite 7\n_____________\n", "row of 14 pixels in a block 13 wide"},
        {"a sprite one row short", "skin/menu_sprites.txt", "\n: sprite 7\n______________\n",
         "\n: sprite 7\n", "\"sprite 7\" is 14 x 13, must be 14 x 14"},
        {"a transparent pixel in an effect icon of the face colours only", "skin/effect_sprites.txt",
         "\n: effect 3\n______________\n", "\n: effect 3\nx_____________\n", "\"effect 3\" row 0 uses 'x'"},
        {"a face drawn over the diagonal of a pair", "skin/menu_sprites.txt",
         "\n: sprite 10\n______________\n", "\n: sprite 10\n_____________#\n",
         "\"sprite 10\" draws on the diagonal"},
        {"a cursor hot spot off its sprite", "skin/cursors.txt", "\n: cursor 0 arrow @0,0\n",
         "\n: cursor 0 arrow @15,0\n", "hot spot outside the sprite"},
        {"a font without the letter A", "system_font.txt", "\n: 65 A\n", "\n: 165 yen again\n",
         "drawn twice"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case breaks its own fresh copy of the art, so the breaks do not add up and the
        // source tree stays untouched.
        harness::Temp_dir dir;
        fs::copy(fs::path(TESSEL_SOURCE_DIR) / "tools" / "art", dir.path / "art",
                 fs::copy_options::recursive);
        const fs::path file = dir.path / "art" / c.file;
        std::string text = harness::Read_file(file);
        const auto at = text.find(c.from);
        // If the art changes so that the text is no longer found, the case fails here instead of
        // running the generator on unbroken sources.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        harness::Write_file(file, text);
        const harness::Run_result r =
            harness::Run(fs::path(TESSEL_BUILD_DIR) / "tools" / "skingen",
                         {(dir.path / "art").string(), (dir.path / "out").string()});
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir.path / "out" / "skins" / "skin_classic.png") &&
                     fs::exists(dir.path / "out" / "skins" / "font_classic.png") &&
                     fs::exists(dir.path / "out" / "tess.gif"));
    }
}

} // namespace
