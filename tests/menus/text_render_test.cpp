// The text tool's renderers: a tiny SFont made here, read pixel by pixel, and an outline font of the
// system through SDL_ttf.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menus/sfont.h"
#include "menus/text.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/font_list.h"
#include "screen/image_surface.h"
#include "shell/alloc.h"
#include "support/harness.h"

namespace {

// Palette entries that the fixture fills with pure colours, so a rendered pixel can be read back
// as one of these indices.
constexpr byte RED = 5, GREEN = 6, BLUE = 7, YELLOW = 8, BACK = 9, FORE = 10;
// Letters and colours are paired by position, so both lists must keep the same order and length.
// The dot stands for the back colour.
const std::string Legend = "rgby.";
constexpr byte Legend_colours[] = {RED, GREEN, BLUE, YELLOW, BACK};

struct Colour {
    Uint8 r, g, b;
};
// The background of the font image and the colour of the marker runs in its top row.
constexpr Colour Key{10, 20, 30}, Magenta{255, 0, 255};

// Row 0: runs of magenta at x 0, 3 and 7-8, so "!" lies in x 1-2 with the run after it, '"' in x 4-6
// with the run after it, and no character from "#" on. The glyphs' last columns reach under the next run.
const char *const Font_rows[] = {
    "m..m...mm.",
    ".r.gbbb...",
    "..r.b.b...",
    "....bbbyy.",
};

// Turns rows of letters into a 24-bit image, one pixel per letter; each row must have at least as
// many letters as the width. The caller owns the result.
Surface_ptr Make_font_image(const char *const *rows, int width, int height) {
    Surface_ptr image(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xff, 0xff00, 0xff0000, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A dot matches no case below and stays the background colour.
            Colour c = Key;
            switch (rows[y][x]) {
            case 'm':
                c = Magenta;
                break;
            case 'r':
                // The glyph colours use 250 where the palette has 255, so the renderer has to look
                // for the nearest entry and cannot rely on an equal one.
                c = {250, 0, 0};
                break;
            case 'g':
                c = {0, 250, 0};
                break;
            case 'b':
                c = {0, 0, 250};
                break;
            case 'y':
                c = {250, 250, 0};
                break;
            }
            // Filling a rectangle of one pixel leaves the row pitch and the byte order to SDL.
            SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            SDL_FillRect(image.get(), &r, SDL_MapRGB(image->format, c.r, c.g, c.b));
        }
    return image;
}

// Swaps in a known palette and an empty font list. The saved copies are member initialisers, so
// they are taken before SetUp changes anything.
class Text_render : public ::testing::Test {
  protected:
    harness::Temp_dir folder;
    T_Palette saved_palette = Current_palette;
    T_Text_settings saved_settings = Text_settings;
    byte saved_fore = Fore_color, saved_back = Back_color;

    void SetUp() override {
        Clear_font_list();
        // Leaves every entry free to be chosen as the nearest colour.
        Excluded_colors.fill(0);
        // The blue part of 128 keeps this ramp apart from the six pure colours set next, whose
        // blue is 0 or 255.
        for (int i = 0; i < 256; ++i)
            Current_palette[i] = {static_cast<byte>(i), static_cast<byte>(i), 128};
        Current_palette[RED] = {255, 0, 0};
        Current_palette[GREEN] = {0, 255, 0};
        Current_palette[BLUE] = {0, 0, 255};
        Current_palette[YELLOW] = {255, 255, 0};
        Current_palette[BACK] = {0, 0, 0};
        Current_palette[FORE] = {255, 255, 255};
        Back_color = BACK;
        Fore_color = FORE;
    }
    void TearDown() override {
        Clear_font_list();
        Current_palette = saved_palette;
        Text_settings = saved_settings;
        Fore_color = saved_fore;
        Back_color = saved_back;
    }

    // Writes the image as a real file into the temporary folder and adds it to the list, so the
    // test goes through the same loading as a user's font. As SetUp emptied the list, the first
    // font added gets index 0.
    int Add_test_font(const char *const *rows, int width, int height, const std::string &name = "tiny.bmp") {
        Surface_ptr image = Make_font_image(rows, width, height);
        const std::string path = (folder.path / name).string();
        EXPECT_EQ(SDL_SaveBMP(image.get(), path.c_str()), 0);
        Add_font(path.c_str());
        return Font_count() - 1;
    }

    // The rendered image as rows of legend letters; '?' for any other colour.
    static std::vector<std::string> Rows(const byte *pixels, int width, int height) {
        std::vector<std::string> out;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                // The renderer's rows follow each other without padding, so the width is also the
                // step from row to row.
                const byte p = pixels[y * width + x];
                char c = '?';
                for (std::size_t i = 0; i < Legend.size(); ++i)
                    if (Legend_colours[i] == p) c = Legend[i];
                row += c;
            }
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(Text_render, GlyphsAdvanceByTheirGapAndDrawUnderTheNextRun) {
    const int font = Add_test_font(Font_rows, 10, 4);
    int w = 0, h = 0;
    // "!" advances 2, the space as far as "!", '"' 3, and "#" lies beyond the runs: a space.
    auto image = Render_text("! \"!#", font, w, h);
    ASSERT_TRUE(image);
    // The advances add up to 2 + 2 + 3 + 2 + 2. The height is the image's 4 rows less the marker
    // row.
    ASSERT_EQ(w, 11);
    ASSERT_EQ(h, 3);
    // The first "!" is three columns wide but advances two, so its green pixel stands in the
    // space's area and is not wiped by it. The yellow pixels of '"' likewise survive under the
    // second "!", because background pixels of a glyph are not drawn.
    EXPECT_EQ(Rows(image.get(), w, h), (std::vector<std::string>{
                                           "r.g.bbbr.g.",
                                           ".r..b.b.r..",
                                           "....bbbyy..",
                                       }));
}

TEST_F(Text_render, SpacesAndCharactersOutsideTheFontFillWithTheBackColour) {
    const int font = Add_test_font(Font_rows, 10, 4);
    // Codes below the space, beyond the last glyph, and 0xff, which is negative where char is
    // signed. Each of the three characters advances 2 like a space, so every text is 6 wide.
    for (const char *text : {"   ", "\x01\x1f ", "~\xff#"}) {
        SCOPED_TRACE(text);
        int w = 0, h = 0;
        auto image = Render_text(text, font, w, h);
        ASSERT_TRUE(image);
        EXPECT_EQ(w, 6);
        EXPECT_EQ(Rows(image.get(), w, h), std::vector<std::string>(3, "......"));
    }
}

TEST_F(Text_render, TheLastGlyphIsCutAtTheTextsWidth) {
    const int font = Add_test_font(Font_rows, 10, 4);
    int w = 0, h = 0;
    auto image = Render_text("\"", font, w, h);
    ASSERT_TRUE(image);
    // The glyph is five columns wide but advances 3, and the text ends there, so the two yellow
    // columns are lost.
    EXPECT_EQ(Rows(image.get(), w, h), (std::vector<std::string>{"bbb", "b.b", "bbb"}));
}

TEST_F(Text_render, BrokenOrMissingFontsRenderNothing) {
    // A single marker run encloses no glyph, so this image loads but cannot be set up as a font.
    const char *const one_run[] = {"mm........", ".r........"};
    Add_test_font(one_run, 10, 2, "single.bmp");
    harness::Write_file(folder.path / "garbage.png", "not an image at all");
    Add_font((folder.path / "garbage.png").string().c_str());
    Add_font((folder.path / "gone.png").string().c_str());
    ASSERT_EQ(Font_count(), 3);
    // Finds a font by its file name, so the test does not depend on the order of the list.
    const auto index_of = [](const std::string &name) {
        for (int i = 0; i < Font_count(); ++i)
            if (std::filesystem::path(Font_path(i)).filename() == name) return i;
        return -1;
    };
    struct Case {
        int font;
        const char *trace;
    };
    // The last two cases are indices just past the end and below the start of the list; they too
    // must render nothing, though no message is asked of them.
    for (const Case c :
         {Case{index_of("single.bmp"), "Font init failed"},
          Case{index_of("garbage.png"), "Font loading failed"},
          Case{index_of("gone.png"), "Font loading failed"}, Case{3, nullptr}, Case{-1, nullptr}}) {
        SCOPED_TRACE(c.font);
        // Values other than 0 show that a failed rendering resets the size itself.
        int w = 5, h = 5;
        std::unique_ptr<byte[]> image;
        const std::string said = harness::Capture_stdout([&] { image = Render_text("!", c.font, w, h); });
        EXPECT_FALSE(image);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        if (c.trace) {
            EXPECT_NE(said.find(c.trace), std::string::npos) << said;
        }
    }
}

TEST_F(Text_render, ShortMemoryRendersNothing) {
    const int font = Add_test_font(Font_rows, 10, 4);
    // Opened only after the font has been added, so the failing allocations strike the rendering
    // and not the preparation.
    Allocation_failure_scope no_memory(0);
    int w = 0, h = 0;
    std::unique_ptr<byte[]> image;
    const std::string said = harness::Capture_stdout([&] { image = Render_text("!!", font, w, h); });
    EXPECT_FALSE(image);
    EXPECT_NE(said.find("Rendering failed"), std::string::npos) << said;
}

TEST(SFont_markers, TheScanStopsAt512EntriesAndOneRunIsNoFont) {
    // 600 runs of one pixel: only the first 256 fit.
    Surface_ptr image(SDL_CreateRGBSurface(SDL_SWSURFACE, 1200, 2, 8, 0, 0, 0, 0));
    SDL_Color colours[2] = {{0, 0, 0, 0}, {255, 0, 255, 0}};
    SDL_SetColors(image.get(), colours, 0, 2);
    SDL_FillRect(image.get(), nullptr, 0);
    // Row 0 starts at the first byte and each pixel is one byte, so no pitch is needed to set the
    // markers.
    for (int x = 0; x < 1200; x += 2)
        static_cast<byte *>(image->pixels)[x] = 1;
    SFont_font font;
    ASSERT_EQ(Init_SFont(image.get(), font), 0);
    // Each run stores its start and its end, so 256 runs give 512 entries. Run k starts at 2k and
    // ends at 2k + 1, which puts 511 in the last entry.
    EXPECT_EQ(font.Char_pos.size(), 512u);
    EXPECT_EQ(font.Char_pos[511], 511);
    EXPECT_EQ(font.Max_pos, 1199);
    // Character 255 is the 223rd counted from "!", so its runs are among the 256 that were kept.
    EXPECT_TRUE(SFont_character(font, 255).drawn);

    SDL_FillRect(image.get(), nullptr, 0);
    static_cast<byte *>(image->pixels)[5] = 1;
    EXPECT_EQ(Init_SFont(image.get(), font), 1) << "one run leaves the space without a width";
}

TEST(SFont_pixels, EveryDepthReadsTheSameColour) {
    for (int depth : {8, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        Surface_ptr image(SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 1, depth, 0, 0, 0, 0));
        // At 24 bits the surface is replaced by one with explicit masks, and the first is freed by
        // the reset.
        if (depth == 24)
            image.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 1, 24, 0xff0000, 0xff00, 0xff, 0));
        SDL_Color colours[2] = {{0, 0, 0, 0}, {255, 0, 255, 0}};
        // An 8-bit surface maps colours through its palette, so both must be there before
        // SDL_MapRGB can give them different indices.
        if (depth == 8) SDL_SetColors(image.get(), colours, 0, 2);
        SDL_FillRect(image.get(), nullptr, SDL_MapRGB(image->format, 0, 0, 0));
        SDL_Rect one{1, 0, 1, 1};
        const Uint32 magenta = SDL_MapRGB(image->format, 255, 0, 255);
        SDL_FillRect(image.get(), &one, magenta);
        // The raw pixel value is compared with what SDL maps for the same format, so rounding at
        // 16 bits affects both sides alike.
        EXPECT_EQ(GetPixel(image.get(), 1, 0), magenta);
        EXPECT_EQ(GetPixel(image.get(), 0, 0), SDL_MapRGB(image->format, 0, 0, 0));
    }
}

// The outline renderer over the first outline font the system lists.
class Outline_render : public Text_render {
  protected:
    // Stays -1 when the system lists no font, and the tests that need one then skip.
    int font = -1;
    void SetUp() override {
        Text_render::SetUp();
        Add_system_fonts();
        // The first match ends the search. The full file name keeps out variants such as the bold
        // one, whose names differ before the extension.
        for (int i = 0; i < Font_count() && font < 0; ++i)
            if (std::string(Font_path(i)).find("DejaVuSans.ttf") != std::string::npos) font = i;
        // Without the preferred font the first one listed is used, so the tests must not depend on
        // a certain typeface.
        if (font < 0 && Font_count() > 0) font = 0;
        Text_settings.size = 24;
        Text_settings.bold = Text_settings.italic = false;
    }
    // Whether the colour is the one nearest to some blend of the fore and back colours.
    static bool Is_blend(byte index) {
        // Tries all weights from pure back colour at 0 to pure fore colour at 255. With white on
        // black, a weight of 128 gives grey 128, which is exactly entry 128 of the ramp.
        for (int t = 0; t <= 255; ++t) {
            const auto mix = [&](byte f, byte b) { return static_cast<byte>((f * t + b * (255 - t)) / 255); };
            const T_Components f = Current_palette[FORE], b = Current_palette[BACK];
            if (Best_color(mix(f.R, b.R), mix(f.G, b.G), mix(f.B, b.B)) == index) return true;
        }
        return false;
    }
};

TEST_F(Outline_render, TheBrushIsAsWideAsTheTextAndHoldsOnlyForeBackAndBlends) {
    if (font < 0) GTEST_SKIP() << "no outline font installed";
    const char *text = "Tessel";
    for (const bool antialias : {false, true}) {
        SCOPED_TRACE(antialias ? "AntiAlias" : "one colour");
        Text_settings.antialias = antialias;
        int w = 0, h = 0;
        auto image = Render_text(text, font, w, h);
        ASSERT_TRUE(image) << Font_path(font);
        ASSERT_EQ(TTF_Init(), 0);
        // Measures the text with SDL_ttf directly, at the size set in SetUp, to have a width and
        // height that do not come from the renderer.
        TTF_Font *face = TTF_OpenFont(Font_path(font), 24);
        ASSERT_NE(face, nullptr);
        int tw = 0, th = 0;
        TTF_SizeText(face, text, &tw, &th);
        // The font has to be closed before TTF_Quit shuts the library down.
        TTF_CloseFont(face);
        TTF_Quit();
        EXPECT_EQ(w, tw);
        EXPECT_EQ(h, th);
        std::set<byte> seen(image.get(), image.get() + w * h);
        EXPECT_TRUE(seen.count(FORE));
        EXPECT_TRUE(seen.count(BACK));
        seen.erase(FORE);
        seen.erase(BACK);
        // Once fore and back are taken out, something must remain with antialiasing and nothing
        // without it.
        EXPECT_EQ(seen.empty(), !antialias) << (antialias ? "the edges blend" : "no blend without AntiAlias");
        for (byte p : seen)
            EXPECT_TRUE(Is_blend(p)) << int(p);
    }
}

TEST_F(Outline_render, SizeBoldAndItalicChangeTheImage) {
    if (font < 0) GTEST_SKIP() << "no outline font installed";
    Text_settings.antialias = false;
    // Reads Text_settings at the time of the call, so each change below takes effect with the next
    // measurement.
    const auto size_of = [&] {
        int w = 0, h = 0;
        auto image = Render_text("Word", font, w, h);
        EXPECT_TRUE(image);
        return std::pair{w, h};
    };
    const auto plain = size_of();
    Text_settings.size = 48;
    const auto big = size_of();
    // Twice the size should give about twice the image; asking for more than one and a half times
    // leaves room for rounding in the font's measures.
    EXPECT_GT(big.first, plain.first * 3 / 2);
    EXPECT_GT(big.second, plain.second * 3 / 2);
    Text_settings.size = 24;
    Text_settings.bold = true;
    EXPECT_GT(size_of().first, plain.first);
    Text_settings.bold = false;
    Text_settings.italic = true;
    // Slanting need not widen every font, so an equal width is accepted here, unlike for bold.
    EXPECT_GE(size_of().first, plain.first);
    // The size is kept within the field's range.
    Text_settings.italic = false;
    Text_settings.size = 100000;
    const auto largest = size_of();
    Text_settings.size = TEXT_SIZE_MAX;
    // Had 100000 been used as given, the image would differ from the one at the largest allowed
    // size.
    EXPECT_EQ(size_of(), largest);
}

TEST_F(Outline_render, ABrokenOutlineFontRendersNothing) {
    harness::Write_file(folder.path / "Broken.ttf", "not a font");
    Add_font((folder.path / "Broken.ttf").string().c_str());
    // The system's fonts are in the list as well, so the broken one is looked up by name; -1 would
    // mean that it was not listed.
    int broken = -1;
    for (int i = 0; i < Font_count(); ++i)
        if (std::string(Font_path(i)).find("Broken.ttf") != std::string::npos) broken = i;
    ASSERT_GE(broken, 0);
    int w = 0, h = 0;
    std::unique_ptr<byte[]> image;
    const std::string said = harness::Capture_stdout([&] { image = Render_text("x", broken, w, h); });
    EXPECT_FALSE(image);
    EXPECT_NE(said.find("Font loading failed"), std::string::npos) << said;
}

} // namespace
