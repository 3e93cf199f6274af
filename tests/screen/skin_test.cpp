/*
 * Checks that a skin image is turned into the right record, or refused with the right message. The
 * fixture draws an image in which each pixel follows from a formula, Parse runs the parser on it,
 * and Expect_object computes the same formula again to compare with what was stored. The refusal
 * cases damage a fresh image in one respect and compare the text left in the global Skin_error.
 * The loading tests do the same through files in a temporary data folder. Tests that change the
 * data folder, the settings or the interface colours save the old values first and put them back
 * afterwards.
 */
#include "screen/skin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "screen/gui_colors.h"
#include "screen/skin_fixture.h"
#include "shell/alloc.h"
#include "shell/main.h"
#include "shell/settings.h"
#include "support/harness.h"

namespace {

using namespace fixture;

// The values go through C variable arguments, so a %s needs a plain C string, while the byte
// constants widen to int and suit %d. A result longer than 511 characters is cut off.
std::string Format(const char *format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The record exists whether or not parsing worked, so callers check that result is 0 before they
// read from it; 1 means the image was refused.
struct Parsed {
    int result;
    std::unique_ptr<Skin> skin;
};

Parsed Parse(SDL_Surface *surface) {
    Parsed p{0, std::make_unique<Skin>()};
    // Skin_error is global and outlives a call, so it is emptied here to keep a message from an
    // earlier parse from passing for this one's.
    Skin_error.clear();
    p.result = Parse_skin(surface, *p.skin);
    return p;
}

// Compares one object of an element with the pattern the fixture drew there.
template <typename Get>
void Expect_object(const Skin_image &image, int element, int n, Get stored, const char *what) {
    const Skin_element &el = Skin_elements[element];
    for (int j = 0; j < el.height; ++j)
        for (int i = 0; i < el.width; ++i) {
            byte expected = Pattern(el.kind, n, i, j);
            // Bitmap elements are stored as a mask, 1 for white and 0 for transparent, while the
            // other kinds keep the palette index of the image.
            if (el.kind == KIND_BITMAP) expected = expected == WHITE ? 1 : 0;
            // The getter takes the column first and then the row. A mismatch leaves only this
            // helper, so a misplaced object reports one pixel instead of hundreds and the caller
            // goes on with the next object.
            ASSERT_EQ(stored(i, j), expected) << what << " " << n << " at " << i << "," << j;
        }
}

TEST(Parse_skin, ReadsEveryElementFromItsPlace) {
    const Skin_image image = Build_skin_image();
    Parsed p = Parse(image.surface.get());
    ASSERT_EQ(p.result, 0) << Skin_error;
    const Skin &s = *p.skin;
    EXPECT_EQ(std::vector<byte>(s.gui_color, s.gui_color + 5),
              (std::vector<byte>{BLACK, DARK, LIGHT, WHITE, TRANSPARENT}));
    // The fixture gives entry i the colour i, 255 - i, i * 7 cut to a byte. For 200 the last is
    // 1400, which wraps to 120; without the cast the constant would not be allowed inside the
    // braces.
    EXPECT_EQ(s.default_palette[200], (T_Components{200, 55, static_cast<byte>(200 * 7)}));

    // The bars and logos are flat arrays whose row length is the width of the element, so pixel
    // (i, j) of the menu is at j * 254 + i.
    Expect_object(
        image, SKIN_MENU, 0, [&](int i, int j) { return s.menu_bar_image[j * 254 + i]; }, "menu");
    Expect_object(
        image, SKIN_LOGO, 0, [&](int i, int j) { return s.logo[j * 173 + i]; }, "logo");
    Expect_object(
        image, SKIN_LAYER_BAR, 0, [&](int i, int j) { return s.layer_bar_image[j * 144 + i]; }, "layers");
    Expect_object(
        image, SKIN_STATUS_BAR, 0, [&](int i, int j) { return s.status_bar_image[j * 20 + i]; }, "status");
    Expect_object(
        image, SKIN_LOGO_MENU, 0, [&](int i, int j) { return s.logo_menu[j * 231 + i]; }, "logo menu");
    // Sprites are indexed by number, row and column, so j comes before i in the getters.
    for (int n = 0; n < 9; ++n)
        Expect_object(
            image, SKIN_EFFECT_SPRITES, n, [&](int i, int j) { return s.effect_sprites[n][j][i]; }, "effect");
    // The 48 objects lie in reading order and are stored as three rows of 16: object 35 becomes
    // [2][3].
    for (int n = 0; n < 48; ++n)
        Expect_object(
            image, SKIN_LAYER_SPRITES, n, [&](int i, int j) { return s.layer_sprites[n / 16][n % 16][j][i]; },
            "layer sprite");
    for (int n = 0; n < 20; ++n)
        Expect_object(
            image, SKIN_MENU_SPRITES, n, [&](int i, int j) { return s.menu_sprites[n][j][i]; },
            "menu sprite");
    for (int n = 0; n < 48; ++n)
        Expect_object(
            image, SKIN_BRUSH_ICONS, n, [&](int i, int j) { return s.paintbrush_icons[n][j][i]; }, "brush");
    for (int n = 0; n < 7; ++n)
        Expect_object(
            image, SKIN_DRIVE_SPRITES, n, [&](int i, int j) { return s.drive_sprites[n][j][i]; }, "drive");
    // A sieve row is packed into one word with its leftmost pixel in the lowest bit, so shifting
    // by the column yields the 0 or 1 that a bitmap element expects.
    for (int n = 0; n < 12; ++n)
        Expect_object(
            image, SKIN_SIEVE_PATTERNS, n, [&](int i, int j) { return (s.sieve_presets[n][j] >> i) & 1; },
            "sieve");
    for (int n = 0; n < 256; ++n) {
        Expect_object(
            image, SKIN_HELP_FONT_NORMAL, n, [&](int i, int j) { return s.help_font_normal[n][j][i]; },
            "norm");
        Expect_object(
            image, SKIN_HELP_FONT_BOLD, n, [&](int i, int j) { return s.help_font_bold[n][j][i]; }, "bold");
        // Cell n of the title sheet: even/odd picks the left/right half, bit 6 the bottom half.
        const int table = (n & 1) + ((n & 64) ? 2 : 0);
        // The sheet is cut into four tables of 64 cells. Cell 197 is odd and has bit 6 set, so its
        // table is 3; it lies in the second half of 128, which adds 32, and 197 & 63 is 5, half of
        // which is 2, so its index is 34.
        const int index = (n / 128) * 32 + (n & 63) / 2;
        Expect_object(
            image, SKIN_HELP_FONT_TITLE, n,
            [&](int i, int j) { return s.help_font_title[table][index][j][i]; }, "title");
    }
}

// A cursor cell is 29 x 29 with its centre at 14,14, and the parser cuts a 15 x 15 sprite out of
// it. The centre of the cell is the hot spot, so its place in the sprite depends on where the
// drawing begins.
TEST(Parse_skin, CropsCursorsAroundTheCellCentre) {
    const Skin_image image = Build_skin_image();
    Parsed p = Parse(image.surface.get());
    ASSERT_EQ(p.result, 0) << Skin_error;
    // An all-transparent cell keeps its centre block and a hot spot in the sprite's corner.
    EXPECT_EQ(p.skin->cursor_hot_x[0], 0);
    EXPECT_EQ(p.skin->cursor_hot_y[0], 0);
    for (int j = 0; j < 15; ++j)
        for (int i = 0; i < 15; ++i)
            ASSERT_EQ(p.skin->cursor_sprites[0][j][i], TRANSPARENT);
    for (int n = 1; n < 8; ++n) {
        SCOPED_TRACE(n);
        // These are the corners at which the fixture starts each drawing. Cursor 3 starts at
        // column 3 and row 10, so its hot spot must come out as 11,4. Using a different sum for
        // each axis exposes swapped coordinates.
        const int left = n, top = 13 - n;
        EXPECT_EQ(p.skin->cursor_hot_x[n], 14 - left);
        EXPECT_EQ(p.skin->cursor_hot_y[n], 14 - top);
        // The fixture computes the pattern from cell coordinates, so the crop offset has to be
        // added back. The interface pattern has no transparent pixels, which makes the edges of
        // the drawing exact.
        for (int j = 0; j < 15; ++j)
            for (int i = 0; i < 15; ++i)
                ASSERT_EQ(p.skin->cursor_sprites[n][j][i], Pattern(KIND_INTERFACE, n, left + i, top + j));
    }
}

// The fixture patterns the whole 16 x 16 cell of each icon, whatever its number, so a size such as
// 1 x 1 cannot have been measured from the drawing. It must follow from the index alone.
TEST(Parse_skin, FillsThePresetPaintbrushes) {
    const Skin_image image = Build_skin_image();
    Parsed p = Parse(image.surface.get());
    ASSERT_EQ(p.result, 0) << Skin_error;
    struct Preset_case {
        int index, width, height, shape;
    };
    const Preset_case cases[] = {{0, 1, 1, 1},  {9, 16, 16, 11}, {21, 15, 15, 10}, {27, 8, 1, 2},
                                 {31, 1, 8, 3}, {44, 13, 13, 6}, {47, 7, 7, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(p.skin->preset_width[c.index], c.width);
        EXPECT_EQ(p.skin->preset_height[c.index], c.height);
        EXPECT_EQ(p.skin->preset_shape[c.index], c.shape);
        // The offset is half the size rounded down: 8 for a width of 16, 7 for 15, and 0 for 1.
        EXPECT_EQ(p.skin->preset_offset_x[c.index], c.width / 2);
        EXPECT_EQ(p.skin->preset_offset_y[c.index], c.height / 2);
    }
}

// Two cases expect this text. Messages are compared whole, so the final line break is part of
// them.
constexpr const char *SQUARES =
    "Error in GUI skin file: should start with 5 consecutive squares for black, dark, light, white, "
    "transparent, then a neutral color\n";

// A break may also swap the surface for a smaller copy. The recorded object positions are left as
// they were, and still hold because a crop keeps the top-left corner.
struct Broken_case {
    const char *what;
    // Breaks the image and returns the message the parser must give.
    std::function<std::string(Skin_image &)> breaks;
};

TEST(Parse_skin, RefusesEveryBrokenLayoutWithItsMessage) {
    const Broken_case cases[] = {
        {"no neutral colour after the squares",
         [](Skin_image &im) {
             // From the right edge of the fifth square on, row 0 repeats the transparent colour,
             // so no sixth colour turns up there to serve as the neutral one.
             for (int x = 5 * SQUARE; x < im.surface->w; ++x)
                 im.Pixel(x, 0) = TRANSPARENT;
             return std::string(SQUARES);
         }},
        {"column 0 all black",
         [](Skin_image &im) {
             // The black square is measured down column 0 and needs another colour to end it.
             for (int y = 0; y < im.surface->h; ++y)
                 im.Pixel(0, y) = BLACK;
             return std::string(SQUARES);
         }},
        {"a palette of 16 colours",
         [](Skin_image &im) {
             // Only the count changes; the 256 colours stay in place, so it is the count alone
             // that gets the image refused.
             im.surface->format->palette->ncolors = 16;
             return std::string("Not a 256-color palette");
         }},
        {"the logo touches the right edge",
         [](Skin_image &im) {
             const Placed logo = im.Object(SKIN_LOGO, 0);
             // The copy still holds the whole logo, but its last column is now the last of the
             // image. The parser wants one more column to the right of an object.
             im.surface = Crop(im.surface.get(), logo.x + 173, im.surface->h);
             return Format(
                 "Error in skin file: Was looking at %d,%d for a %d*%d object (%s) but it doesn't fit the "
                 "image.\n",
                 logo.x, logo.y, 173, 16, "logo");
         }},
        {"the last title row touches the bottom",
         [](Skin_image &im) {
             // Object 255 is the last of its row, yet the message gives column 0, because the
             // first glyph of that row already fails to fit.
             const Placed last = im.Object(SKIN_HELP_FONT_TITLE, 255);
             im.surface = Crop(im.surface.get(), im.surface->w, last.y + 8);
             return Format(
                 "Error in skin file: Was looking at %d,%d for a %d*%d object (%s) but it doesn't fit the "
                 "image.\n",
                 0, last.y, 6, 8, "help font (title)");
         }},
        {"nothing below the status bar",
         [](Skin_image &im) {
             const Placed status = im.Object(SKIN_STATUS_BAR, 0);
             // The status bar is 9 high and keeps one neutral row below it, so it still fits. The
             // failure moves on to the search for the next element, which starts just below the
             // bar.
             im.surface = Crop(im.surface.get(), im.surface->w, status.y + 9 + 1);
             return Format(
                 "Error in skin file: Was looking down from %d,%d for a '%s', and reached the end of the "
                 "image\n",
                 0, status.y + 9, "effect sprite");
         }},
        {"the last effect sprite missing",
         [](Skin_image &im) {
             const Placed e = im.Object(SKIN_EFFECT_SPRITES, 8);
             for (int j = 0; j < 14; ++j)
                 for (int i = 0; i < 14; ++i)
                     im.Pixel(e.x + i, e.y + j) = NEUTRAL;
             // The search for the ninth sprite starts at the first column after the eighth, 14
             // pixels from its left edge.
             const Placed before = im.Object(SKIN_EFFECT_SPRITES, 7);
             return Format(
                 "Error in skin file: Was looking right from %d,%d for a '%s', and reached the edege of the "
                 "image\n",
                 before.x + 14, before.y, "effect sprite");
         }},
        {"the logo missing",
         [](Skin_image &im) {
             // With the logo painted over, the search runs right from column 254, just past the
             // menu, to the edge. The search message calls this element "preview", where the
             // message about the fit calls it "logo".
             const Placed logo = im.Object(SKIN_LOGO, 0);
             for (int j = 0; j < 16; ++j)
                 for (int i = 0; i < 173; ++i)
                     im.Pixel(logo.x + i, logo.y + j) = NEUTRAL;
             return Format(
                 "Error in skin file: Was looking right from %d,%d for a '%s', and reached the edege of the "
                 "image\n",
                 254, logo.y, "preview");
         }},
        {"a transparent pixel in the menu",
         [](Skin_image &im) {
             const Placed m = im.Object(SKIN_MENU, 0);
             // The bottom right pixel of the menu shows that the check reaches the last row and
             // column. Transparent is one of the five squares but not one of the four colours
             // allowed in an interface element.
             im.Pixel(m.x + 253, m.y + 34) = TRANSPARENT;
             return Format(
                 "Error in skin file: Was looking at %d,%d for a %d*%d object (%s) but at %d,%d a pixel was "
                 "found with color %d which isn't one of the GUI colors (which were detected as "
                 "%d,%d,%d,%d.\n",
                 m.x, m.y, 254, 35, "menu", m.x + 253, m.y + 34, TRANSPARENT, BLACK, DARK, LIGHT, WHITE);
         }},
        {"a stray colour in a cursor cell",
         [](Skin_image &im) {
             const Placed c = im.Object(SKIN_MOUSE_CURSORS, 3);
             // This corner lies far outside the 15 x 15 block cut out for cursor 3, which shows
             // that the whole cell is checked and not just the part that is kept.
             im.Pixel(c.x + 28, c.y + 28) = STRAY;
             return Format(
                 "Error in skin file: Was looking at %d,%d for a %d*%d object (%s) but at %d,%d a pixel was "
                 "found with color %d which isn't one of the mouse colors (which were detected as "
                 "%d,%d,%d,%d,%d.\n",
                 c.x, c.y, 29, 29, "mouse cursor", c.x + 28, c.y + 28, STRAY, BLACK, DARK, LIGHT, WHITE,
                 TRANSPARENT);
         }},
        {"a dark pixel in a paintbrush icon",
         [](Skin_image &im) {
             const Placed b = im.Object(SKIN_BRUSH_ICONS, 30);
             // Dark is a valid interface colour, but a brush icon may hold only white and
             // transparent.
             im.Pixel(b.x + 5, b.y + 6) = DARK;
             return Format(
                 "Error in skin file: Was looking at %d,%d for a %d*%d object (%s) but at %d,%d a pixel was "
                 "found with color %d which isn't one of the brush colors (which were detected as %d on "
                 "%d.\n",
                 b.x, b.y, 16, 16, "brush icon", b.x + 5, b.y + 6, DARK, WHITE, TRANSPARENT);
         }},
        {"a light pixel in a sieve pattern",
         [](Skin_image &im) {
             const Placed b = im.Object(SKIN_SIEVE_PATTERNS, 11);
             // Sieve patterns follow the same rule as brush icons, and their message speaks of
             // brush colours too.
             im.Pixel(b.x, b.y + 15) = LIGHT;
             return Format(
                 "Error in skin file: Was looking at %d,%d for a %d*%d object (%s) but at %d,%d a pixel was "
                 "found with color %d which isn't one of the brush colors (which were detected as %d on "
                 "%d.\n",
                 b.x, b.y, 16, 16, "sieve pattern", b.x, b.y + 15, LIGHT, WHITE, TRANSPARENT);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, since the breaks write into the image. The break must run
        // before the parse, and it takes the positions in its message from the same image.
        Skin_image image = Build_skin_image();
        const std::string expected = c.breaks(image);
        Parsed p = Parse(image.surface.get());
        EXPECT_EQ(p.result, 1);
        EXPECT_EQ(Skin_error, expected);
    }
}

TEST(Parse_skin, RefusesImagesThatAreNotPaletted) {
    // A 32-bit surface has no palette, so the depth has to be checked before the palette is looked
    // at.
    Surface_ptr rgb(SDL_CreateRGBSurface(SDL_SWSURFACE, 500, 500, 32, 0xff0000, 0xff00, 0xff, 0));
    Parsed p = Parse(rgb.get());
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(Skin_error, "Not a 8-bit image");
}

TEST(Parse_skin, AcceptsTheSmallestImageThatHoldsEverything) {
    // The fixture is already one pixel wider and taller than its content; the logo ends one pixel
    // before the right edge and the last title row one pixel above the bottom.
    const Skin_image image = Build_skin_image();
    const Placed logo = image.Object(SKIN_LOGO, 0);
    // The width of the logo and one spare column; the check below does the same with the height of
    // a title glyph. Removing either spare line gives an image that the cases above see refused.
    EXPECT_EQ(logo.x + 173 + 1, image.surface->w);
    EXPECT_EQ(image.Object(SKIN_HELP_FONT_TITLE, 255).y + 8 + 1, image.surface->h);
    EXPECT_EQ(Parse(image.surface.get()).result, 0) << Skin_error;
}

// Points the program at an empty data folder for the length of a test. The old path is copied
// before the constructor body replaces it, and the destructor body puts it back before the folder
// object is destroyed.
struct Data_dir_scope {
    harness::Temp_dir dir;
    std::string saved = Data_directory;
    Data_dir_scope() {
        std::filesystem::create_directories(dir.path / "skins");
        Data_directory = dir.path.string() + "/";
    }
    ~Data_dir_scope() { Data_directory = saved; }
};

TEST(Load_skin, ReadsTheFileFromTheSkinsFolder) {
    Data_dir_scope data;
    const Skin_image image = Build_skin_image();
    ASSERT_EQ(SDL_SaveBMP(image.surface.get(), (data.dir.path / "skins" / "skin_test.bmp").c_str()), 0);
    std::unique_ptr<Skin> skin = Load_skin("skin_test.bmp");
    ASSERT_TRUE(skin) << Skin_error;
    EXPECT_EQ(skin->gui_color[GUI_WHITE], WHITE);
    // Column 2 of row 3 is at index 695, and the pattern there is 2 + 7 * 3 = 23.
    EXPECT_EQ(skin->logo_menu[231 * 3 + 2], Pattern(KIND_ANY, 0, 2, 3));
}

TEST(Load_skin, ReportsEachFailure) {
    Data_dir_scope data;
    const Skin_image image = Build_skin_image();
    ASSERT_EQ(SDL_SaveBMP(image.surface.get(), (data.dir.path / "skins" / "skin_test.bmp").c_str()), 0);
    harness::Write_file(data.dir.path / "skins" / "skin_text.png", "not an image at all");
    // One column less makes the logo touch the right edge, so this file loads as an image but
    // fails in the parser. It tells a layout error apart from a file that cannot be read.
    Surface_ptr broken = Crop(image.surface.get(), image.surface->w - 1, image.surface->h);
    ASSERT_EQ(SDL_SaveBMP(broken.get(), (data.dir.path / "skins" / "skin_narrow.bmp").c_str()), 0);

    EXPECT_FALSE(Load_skin("skin_missing.png"));
    EXPECT_EQ(Skin_error, "Unable to load the skin image (missing? not an image file?)\n");
    EXPECT_FALSE(Load_skin("skin_text.png"));
    EXPECT_EQ(Skin_error, "Unable to load the skin image (missing? not an image file?)\n");
    EXPECT_FALSE(Load_skin("skin_narrow.bmp"));
    EXPECT_NE(Skin_error.find("(logo) but it doesn't fit the image."), std::string::npos) << Skin_error;
    {
        // The file named here is the intact one, so only the failing allocation can explain the
        // refusal. The inner block confines the failure to these two checks.
        Allocation_failure_scope no_memory(0);
        EXPECT_FALSE(Load_skin("skin_test.bmp"));
        EXPECT_EQ(Skin_error, "Not enough memory to read skin file\n");
    }
}

TEST(Set_current_skin, HandsTheSkinColoursToTheInterface) {
    const Skin_image image = Build_skin_image();
    Parsed p = Parse(image.surface.get());
    ASSERT_EQ(p.result, 0);
    const std::string saved_name = Settings.Skin_file;
    const auto saved_colors = Settings.Menu_colors;
    const int saved_gui[5] = {Gui_black, Gui_dark, Gui_light, Gui_white, Gui_transparent};
    // Ownership moves away in the call below. The plain pointer is kept to show that the same
    // record, not a copy, becomes the current one.
    const Skin *raw = p.skin.get();
    Set_current_skin("skin_other.png", std::move(p.skin));
    EXPECT_EQ(Current_skin.get(), raw);
    EXPECT_EQ(Settings.Skin_file, "skin_other.png");
    // The fixture's four colours are the consecutive indices 10 to 13, so BLACK + i walks through
    // them in the order of the menu colours.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Settings.Menu_colors[i], raw->default_palette[BLACK + i]);
    EXPECT_EQ((std::vector<int>{Gui_black, Gui_dark, Gui_light, Gui_white, Gui_transparent}),
              (std::vector<int>{BLACK, DARK, LIGHT, WHITE, TRANSPARENT}));
    // The setting's own text as the name leaves it as it is; the previous record is freed.
    Set_current_skin(Settings.Skin_file, std::make_unique<Skin>(*raw));
    // The second record was copied from the first before the call replaced it. From here on raw
    // points to a freed record and must not be used.
    EXPECT_EQ(Settings.Skin_file, "skin_other.png");
    EXPECT_NE(Current_skin.get(), nullptr);
    Current_skin.reset();
    // The restoring is reached even when a check above fails, because those do not leave the test;
    // the one that does stands before the first change.
    Settings.Skin_file = saved_name;
    Settings.Menu_colors = saved_colors;
    Gui_black = saved_gui[0], Gui_dark = saved_gui[1], Gui_light = saved_gui[2], Gui_white = saved_gui[3];
    Gui_transparent = saved_gui[4];
}

} // namespace
