/*
 * Draws the menu bars into the fixture's surface and compares pixels, layout values and the update
 * rectangle with known patterns. The menu code works through globals, so a test sets those it
 * needs, draws, and reads the result back with Bar_at or Get_screen_pixel. Where the stacking must
 * follow a change of a bar's visibility, Compute_menu_layout has to run before drawing. The
 * parameterised tests draw twice over identical stale pixels, the second time after
 * Forget_kept_menu, and require the same bytes both times. The paintbrush tests also put back the
 * global brush, which the fixture does not restore.
 */
#include "screen/menu_bars.h"

#include "menu_fixture.h"
#include "tools/paintbrush.h"

#include <algorithm>
#include <string>
#include <vector>

#include "menus/menu_button.h"
#include "screen/menu_image.h"

namespace {

using menu_fixture::Bar_pixel;
using menu_fixture::Layer_pixel;
using Menu_bars_test = menu_fixture::Menu_test;

// The bars are 35, 10 and 9 interface rows high, 54 in all. Menu_height and each top count
// interface rows, while Menu_top is in screen pixels, so only Menu_top is multiplied by the factor
// of 2.
TEST_F(Menu_bars_test, LayoutStacksTheVisibleBarsAboveTheScreenBottom) {
    Use({640, 400, 0, 2});
    EXPECT_EQ(Menu_height, 54);
    EXPECT_EQ(Menu_top, 400 - 54 * 2);
    EXPECT_EQ(Menu_bars[MENUBAR_TOOLS].top, 0);
    EXPECT_EQ(Menu_bars[MENUBAR_LAYERS].top, 35);
    EXPECT_EQ(Menu_bars[MENUBAR_STATUS].top, 45);

    // The flag alone moves nothing: the tops, Menu_height and Menu_top change when the layout is
    // computed again. Without the 10 rows of the layers bar the menu starts 20 screen pixels
    // lower, at 312 instead of 292.
    Menu_bars[MENUBAR_LAYERS].visible = 0;
    Compute_menu_layout();
    EXPECT_EQ(Menu_height, 44);
    EXPECT_EQ(Menu_top, 400 - 54 * 2 + 10 * 2);
    EXPECT_EQ(Menu_bars[MENUBAR_STATUS].top, 35) << "the status bar stays, under the tools bar";

    Menu_visible = 0;
    Compute_menu_layout();
    EXPECT_EQ(Menu_top, 400) << "a hidden menu gives the picture the whole screen";
}

TEST_F(Menu_bars_test, MenuShowsEachBarImageAndRepeatsItsLastTwoColumns) {
    const menu_fixture::Screen_setup setups[] = {
        {320, 200, 0, 1}, {640, 400, 0, 2}, {1280, 800, 3, 2}, {1280, 800, 5, 1}};
    for (const auto &s : setups) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " ratio " +
                     std::to_string(s.ratio));
        Use(s);
        Display_menu();
        int columns = Screen_width / Menu_factor_x;
        // The steps of 7 and 11 sample the image. The columns stop at 236 because the block
        // showing the fore and back colours covers 237 to 252; column 253, checked next, is image
        // again.
        for (int y = 0; y < MENU_BAR_HEIGHT; y += 7)
            for (int x = 0; x < 237; x += 11)
                ASSERT_EQ(Bar_at(MENUBAR_TOOLS, x, y), Bar_pixel(2, x, y));
        EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 253, 20), Bar_pixel(2, 253, 20));
        // In the colour block the back colour surrounds the fore colour, whose first pixel is at
        // column 241, row 2. Display_menu must therefore paint the block after the bar image or
        // the pattern would show here.
        EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 240, 1), Back_color);
        EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 241, 2), Fore_color);
        for (int y = 0; y < LAYER_BAR_HEIGHT; ++y)
            EXPECT_EQ(Bar_at(MENUBAR_LAYERS, 143, y), Bar_pixel(1, 143, y));
        // Row 0 of the status bar is above the status text; the text runs from column 18 to 210 and the
        // file name field holds the last 12 columns.
        for (int y = 0; y < STATUS_BAR_HEIGHT; ++y)
            for (int x : {0, 17, 19, 20, 21, 215, columns - 1}) {
                // Text covers these columns below row 0, so the image can be compared there only
                // in row 0. Columns 0, 17 and 215 are compared in every row.
                if (y > 0 && (x == columns - 1 || (x >= 18 && x < 210))) continue;
                // Beyond the image, an even column repeats the last but one image column and an
                // odd column the last. The parity is that of the bar column itself, not of its
                // distance from the image's end.
                int source = x < STATUS_BAR_WIDTH ? x : STATUS_BAR_WIDTH - 2 + (x & 1);
                ASSERT_EQ(Bar_at(MENUBAR_STATUS, x, y), Bar_pixel(0, source, y)) << x << ", " << y;
            }
        // The update rectangle's maxima are exclusive: a full-width menu ends at Screen_width, not
        // at Screen_width - 1.
        EXPECT_EQ(Update_min_x, 0);
        EXPECT_EQ(Update_min_y, Menu_top);
        EXPECT_EQ(Update_max_x, Screen_width);
        EXPECT_EQ(Update_max_y, Screen_height);
    }
}

TEST_F(Menu_bars_test, HiddenLayersBarLeavesItsRowsToTheStatusBar) {
    Menu_bars[MENUBAR_LAYERS].visible = 0;
    Compute_menu_layout();
    Display_menu();
    EXPECT_EQ(Bar_at(MENUBAR_STATUS, 0, 0), Bar_pixel(0, 0, 0));
    EXPECT_EQ(Get_screen_pixel(0, Menu_top + 35), Bar_pixel(0, 0, 0));
    // Colour 1 is what Use fills the surface with, so finding it here shows that the row above the
    // menu was left alone.
    EXPECT_EQ(Get_screen_pixel(0, Menu_top - 1), 1) << "nothing above the menu";
}

TEST_F(Menu_bars_test, NothingIsDrawnWhileTheMenuIsHidden) {
    // The layout is not computed again, so Menu_top still points at the old place: the flag by
    // itself has to stop both Display_menu and the redraw that Set_fore_color would make.
    Menu_visible = 0;
    Display_menu();
    Set_fore_color(3);
    for (int y = 0; y < Screen_height; y += 5)
        ASSERT_EQ(Get_screen_pixel(10, y), 1);
    // Reset_update leaves the maximum at 0, and any drawing that reported its area would have
    // raised it.
    EXPECT_EQ(Update_max_x, 0);
}

// The surface with a pattern of its own, so that a kept menu copied over stale pixels shows.
void Scribble(SDL_Surface *s, int seed) {
    auto *p = static_cast<byte *>(s->pixels);
    // Going by the pitch also fills padding bytes at the row ends, which Surface_bytes compares
    // too. With seed 1 the bytes run 1, 8, 15 and so on, and the same seed gives the same
    // background each time.
    for (int i = 0; i < s->pitch * s->h; ++i)
        p[i] = static_cast<byte>(i * 7 + seed);
}

// Copies the pixels out, so the result stays valid when the surface is drawn on again.
std::vector<byte> Surface_bytes(SDL_Surface *s) {
    const auto *p = static_cast<const byte *>(s->pixels);
    return {p, p + static_cast<std::ptrdiff_t>(s->pitch) * s->h};
}

// One change to make between two drawings. The lambdas capture nothing, which lets them convert to
// a plain function pointer; the name also becomes part of the test's name.
struct Menu_change {
    const char *name;
    void (*change)();
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Menu_change &c, std::ostream *os) {
    *os << c.name;
}

// Everything the bars and the palette show, changed behind the menu's back (no drawing).
const Menu_change Menu_changes[] = {
    {"nothing", [] {}},
    {"fore colour", [] { Fore_color = 9; }},
    {"back colour", [] { Back_color = 7; }},
    {"palette scrolled", [] { First_colour = 16; }},
    {"colours not separated", [] { Settings.Separate_colors = !Settings.Separate_colors; }},
    {"palette down the rows", [] { Settings.Palette_vertical = !Settings.Palette_vertical; }},
    {"current layer", [] { Current_layer = 4; }},
    {"layer hidden", [] { Visible_layers ^= 1; }},
    {"layer count", [] { Main_history.current->layer_count = 3; }},
    {"tools image", [] { Current_skin->menu_bar_image[5 * MENU_BAR_WIDTH + 7] = 201; }},
    {"layers image", [] { Current_skin->layer_bar_image[LAYER_BAR_WIDTH - 1] = 202; }},
    {"status image", [] { Current_skin->status_bar_image[2 * STATUS_BAR_WIDTH] = 203; }},
    {"layer sprite", [] { Current_skin->layer_sprites[1][2][3][4] = 204; }},
    {"interface white", [] { Gui_white = 205; }},
    {"layers bar hidden",
     [] {
         Menu_bars[MENUBAR_LAYERS].visible = 0;
         Compute_menu_layout();
     }},
};

class Kept_menu_test : public menu_fixture::Menu_test, public ::testing::WithParamInterface<Menu_change> {
  protected:
    // Clears the widths that drawing the layers bar sets. Otherwise values left from the previous
    // drawing would satisfy the comparison even if a kept menu failed to set them.
    static void Forget_hit_areas() {
        Layer_buttons_width = 0;
        Menu_buttons[BUTTON_LAYER_SELECT].width = 0;
    }
};

// After any change, on any screen (the last columns of a width that is not whole interface pixels
// included), the menu equals one drawn afresh over the same pixels, update rectangle and hit areas too.
TEST_P(Kept_menu_test, MenuEqualsOneDrawnAfresh) {
    // At factor 2 a width of 641 holds 320 whole interface pixels and leaves one screen column
    // over.
    const menu_fixture::Screen_setup setups[] = {
        {320, 200, 0, 1}, {641, 400, 0, 2}, {1279, 800, 4, 2}, {1280, 800, 5, 1}};
    for (const auto &setup : setups) {
        SCOPED_TRACE(std::to_string(setup.width) + " ratio " + std::to_string(setup.ratio));
        // GoogleTest has already run SetUp for the first screen. For the others the fixture is
        // rebuilt by hand, because some changes are toggles and would undo themselves on the next
        // pass. Comparing addresses works because setup is a reference into the array.
        if (&setup != setups) {
            TearDown();
            SetUp();
        }
        Use(setup);
        // This first drawing gives the menu something to keep. The change comes after it, so the
        // next Display_menu must notice that what it kept is out of date.
        Display_menu();
        GetParam().change();
        Forget_hit_areas();
        // Overwriting the surface removes the first drawing, so a part of the menu that is skipped
        // leaves scribble behind instead of pixels that happen to be right.
        Scribble(video.surface, 1);
        Reset_update();
        Display_menu();
        const std::vector<byte> shown = Surface_bytes(video.surface);
        const short shown_update[] = {Update_min_x, Update_min_y, Update_max_x, Update_max_y};
        const int layers_width = Menu_buttons[BUTTON_LAYER_SELECT].width;

        // From here the steps repeat with nothing kept, giving the reference picture. The seed
        // must match the earlier one, because pixels outside the menu are compared as well.
        Forget_kept_menu();
        Forget_hit_areas();
        Scribble(video.surface, 1);
        Reset_update();
        Display_menu();
        EXPECT_TRUE(shown == Surface_bytes(video.surface));
        const short update[] = {Update_min_x, Update_min_y, Update_max_x, Update_max_y};
        // Equal pixels are not enough: too small an update rectangle would leave part of the menu
        // unrefreshed on the real screen.
        EXPECT_TRUE(std::equal(update, update + 4, shown_update));
        EXPECT_EQ(Menu_buttons[BUTTON_LAYER_SELECT].width, layers_width);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, Kept_menu_test, ::testing::ValuesIn(Menu_changes),
                         [](const ::testing::TestParamInfo<Menu_change> &param_info) {
                             std::string name = param_info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "fore colour" becomes "fore_colour". The names must also
                             // stay unique within the table.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The first two values go into Layer_bar_layout: the columns free for buttons and the number of
// layers. The other three are the expected geometry.
struct Layer_layout_case {
    int room, layers, shown, width, stretch;
};

TEST(Layer_bar_layout, ButtonsStretchToFillTheBarUpToTwentyTimes) {
    const Layer_layout_case cases[] = {
        {176, 16, 12, 14, 1},                       // 320 columns: 12 of 16 layers
        {176, 5, 5, 34, 11},                        // (34 + 2) × 5 would pass 176
        {176, 2, 2, 52, 20},                        // the stretch stops at 20
        {1776, 16, 16, 52, 20}, {10, 3, 0, 52, 20}, // no room for one button
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + " columns, " + std::to_string(c.layers) + " layers");
        Layer_bar_geometry g = Layer_bar_layout(c.room, c.layers);
        EXPECT_EQ(g.shown, c.shown);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.stretch, c.stretch);
        // A button is 14 columns wide at stretch 1, and each further step repeats two of its
        // columns once more: stretch 11 gives 14 + 2 × 10 = 34.
        EXPECT_EQ(g.width, 14 + 2 * (g.stretch - 1));
    }
}

TEST_F(Menu_bars_test, TwelveOfSixteenLayersOnA320Screen) {
    Display_menu();
    EXPECT_EQ(Layer_button_width, 14);
    // The buttons take 168 of the 176 columns right of column 144. A thirteenth would need 182, so
    // columns 312 to 319 are left to the tail.
    EXPECT_EQ(Layer_buttons_width, 12 * 14);
    for (int i = 0; i < 12; ++i) {
        // Being current is tested before being hidden, so a current layer would show sprite kind 1
        // whatever its visibility. Here layer 2 is current, and layer 5 is the one the fixture
        // hides.
        int kind = i == Current_layer ? 1 : i == 5 ? 2 : 0;
        for (int x = 0; x < 14; ++x)
            ASSERT_EQ(Bar_at(MENUBAR_LAYERS, 144 + i * 14 + x, 4), Layer_pixel(kind, i, x, 4))
                << "layer " << i;
    }
    // The tail after the last button.
    for (int x = 144 + 168; x < 320; ++x)
        EXPECT_EQ(Bar_at(MENUBAR_LAYERS, x, 3), Bar_pixel(1, LAYER_BAR_WIDTH - 2 + (x & 1), 3));
}

TEST_F(Menu_bars_test, StretchedLayerButtonsRepeatColumnsOneAndEleven) {
    Main_history.current->layer_count = 5;
    Current_layer = 0;
    Visible_layers = 0x1F;
    Display_layer_bar();
    ASSERT_EQ(Layer_button_width, 34);
    const int stretch = 11;
    // Built independently of the drawing code: button columns 1 to 11 all come from sprite column
    // 1, 12 to 20 from 2 to 10, 21 to 31 from 11, and the last two from 12 and 13.
    std::vector<int> columns; // sprite column behind each button column
    for (int x = 0; x < 14; ++x)
        for (int k = 0; k < ((x == 1 || x == 11) ? stretch : 1); ++k)
            columns.push_back(x);
    ASSERT_EQ(columns.size(), 34u);
    for (int i = 0; i < 5; ++i)
        for (int x = 0; x < 34; ++x)
            ASSERT_EQ(Bar_at(MENUBAR_LAYERS, 144 + i * 34 + x, 6),
                      Layer_pixel(i == 0 ? 1 : 0, i, columns[x], 6))
                << "layer " << i << " column " << x;
    EXPECT_EQ(Update_min_x, 144);
    EXPECT_EQ(Update_min_y, Menu_top + 35);
    // Five buttons end at 144 + 170 = 314, yet the update rectangle runs to the screen edge
    // because the tail is redrawn with them.
    EXPECT_EQ(Update_max_x, 320);
    EXPECT_EQ(Update_max_y, Menu_top + 45);
}

TEST_F(Menu_bars_test, LongFileNameIsCutWithTheEllipsisAtTheRightEnd) {
    Copy_bounded(Main_history.current->file_name, "abcdefghijklmnopqrstuvwxyz.gif"); // 30 characters
    Display_file_name();
    // 12 characters fit on a 320-pixel screen: the last 96 columns.
    const int field = 320 - 96;
    for (int cell = 0; cell < 12; ++cell) {
        // Eleven letters, a to k, are kept, and the last cell holds character 133, the ellipsis.
        int c = cell < 11 ? 'a' + cell : 133;
        // This is the second pixel row of the glyph, hence the 8 added to i. For 'a', code 97,
        // pixel 0 gives 8 + 0 + 97 = 105, a multiple of 5, so it is black.
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(Get_screen_pixel(field + cell * 8 + i, Status_line_y + 1),
                      ((1 * 8 + i + c) % 5 == 0) ? Gui_black : Gui_light)
                << "cell " << cell;
    }
    EXPECT_EQ(Update_min_x, field);
    EXPECT_EQ(Update_max_x, 320);
}

TEST_F(Menu_bars_test, ShortFileNameIsRightAligned) {
    Copy_bounded(Main_history.current->file_name, "A.GIF");
    Use({640, 400, 0, 1}); // (640 − 320) / 8 + 12 = 52 characters
    // Colour 9 marks the line first, so that the pixel just left of the field shows whether
    // drawing began too early.
    Fill_screen_rect(0, Status_line_y, Screen_width, 8, 9);
    Display_file_name();
    const int field = 640 - 52 * 8;
    EXPECT_EQ(Get_screen_pixel(field - 1, Status_line_y), 9);
    // The fixture's font gives the space character set pixels too, so this padding is all light
    // only if it is filled rather than drawn as space glyphs.
    for (int x = field; x < 640 - 5 * 8; ++x)
        ASSERT_EQ(Get_screen_pixel(x, Status_line_y + 2), Gui_light) << x;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Get_screen_pixel(640 - 8 + i, Status_line_y), ((i + 'F') % 5 == 0) ? Gui_black : Gui_light);
}

TEST_F(Menu_bars_test, PixelInMenuAndImageAlsoChangesTheSkinImage) {
    Pixel_in_menu_and_image(MENUBAR_TOOLS, 3, 4, 222);
    EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 3, 4), 222);
    EXPECT_EQ(Current_skin->menu_bar_image[4 * MENU_BAR_WIDTH + 3], 222);
    // Only the flag changes here. The skin image must still take the pixel, so that it is there
    // when the bar is next shown.
    Menu_bars[MENUBAR_TOOLS].visible = 0;
    Pixel_in_menu_and_image(MENUBAR_TOOLS, 5, 4, 223);
    EXPECT_EQ(Current_skin->menu_bar_image[4 * MENU_BAR_WIDTH + 5], 223)
        << "the image changes even when hidden";
}

} // namespace

namespace {

using menu_fixture::Bar_pixel;
// The paintbrush is global: put it back as it was for the other tests.
class Paintbrush_button_test : public menu_fixture::Menu_test {
    // Member initialisers run when the test object is constructed, before SetUp and the test body,
    // so these hold the brush as it was before the test.
    byte saved_shape = Paintbrush_shape;
    short saved_width = Paintbrush_width, saved_height = Paintbrush_height;

  protected:
    void TearDown() override {
        // The shape is restored first because Build_paintbrush receives only the size and has to
        // take the shape from the global.
        Paintbrush_shape = saved_shape;
        Build_paintbrush(saved_width, saved_height);
        Menu_test::TearDown();
    }
};

TEST_F(Paintbrush_button_test, PaintbrushIsDrawnAroundItsHotSpotAndKeptInTheImage) {
    Paintbrush_shape = SHAPE_SQUARE;
    Build_paintbrush(3, 3);
    Display_paintbrush_in_menu();
    for (int y = 2; y <= 15; ++y)
        for (int x = 1; x <= 14; ++x) {
            // The button face covers columns 1 to 14 and rows 2 to 15. The hot spot of a 3 × 3
            // square is its middle pixel and lands on column 8, row 9, so the brush reaches one
            // pixel to each side.
            byte expected = (x >= 7 && x <= 9 && y >= 8 && y <= 10) ? Gui_black : Gui_light;
            ASSERT_EQ(Bar_at(MENUBAR_TOOLS, x, y), expected) << x << ", " << y;
            ASSERT_EQ(Current_skin->menu_bar_image[y * MENU_BAR_WIDTH + x], expected);
        }
    EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 0, 5), 1) << "outside the button face";
    EXPECT_EQ(Update_max_x, 17);
    EXPECT_EQ(Update_max_y, Menu_top + 17);
}

TEST_F(Paintbrush_button_test, LargePaintbrushIsClippedToTheButtonFace) {
    Paintbrush_shape = SHAPE_SQUARE;
    Build_paintbrush(40, 40);
    Display_paintbrush_in_menu();
    // These are opposite corners of the face, both covered by a 40 × 40 brush. The two pixels
    // checked after them lie one step outside and must keep the background colour 1.
    EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 1, 2), Gui_black);
    EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 14, 15), Gui_black);
    EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 15, 15), 1);
    EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 14, 16), 1);
}

TEST_F(Paintbrush_button_test, GrabbedBrushShowsMenuSpriteFour) {
    // The values rise from 100 in the first corner to 100 + 13 + 13 = 126 in the last, so the two
    // corners checked below reveal a shifted or flipped copy.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            Current_skin->menu_sprites[4][y][x] = static_cast<byte>(100 + x + y);
    Paintbrush_shape = SHAPE_COLOR_BRUSH;
    Display_paintbrush_in_menu();
    EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 1, 2), 100);
    EXPECT_EQ(Bar_at(MENUBAR_TOOLS, 14, 15), 126);
}

} // namespace
