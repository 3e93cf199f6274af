/*
 * Checks the commands behind the menu buttons by what they do to the layers, the undo history, the
 * spare page, the menu bars and the palette. Most tests click through the fixture and then read
 * the globals. Main_history.count serves as the measure of undo steps, so a command with nothing
 * to do must leave it alone. The palette's scroll limits are also tested by calling the function
 * directly with a table of cases.
 */
#include <cstring>

#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "menus_fixture.h"

namespace menus_tests {
namespace {

constexpr int LEFT = 1, RIGHT = 2;

class Commands_test : public Menus_test {
  protected:
    // Goes through Main_history.current on each call, because a command that adds an undo step
    // makes another page current, and a kept pointer would show the old one.
    static byte Pixel(int layer, int i) { return Main_history.current->layers[layer][i]; }
    static int Layers() { return Main_history.current->layer_count; }
    // A click on layer button i of the layers bar.
    static void Click_layer(int i, int click) {
        // Layer buttons start at LAYER_BAR_WIDTH and are Layer_button_width wide, in unscaled
        // units; the 2 and the 4 move the point inside. Only these parts are multiplied by the
        // menu factors, as Menu_top is already in screen pixels.
        int x = (LAYER_BAR_WIDTH + i * Layer_button_width + 2) * Menu_factor_x;
        int y = Menu_top + (Menu_bars[MENUBAR_LAYERS].top + 4) * Menu_factor_y;
        Click_at(x, y, click);
    }
};

TEST_F(Commands_test, LayerButtonsStopAtTheirLimits) {
    Click(BUTTON_DELETE_LAYER, LEFT);
    Click(BUTTON_MERGE_LAYER, LEFT);
    Click(BUTTON_LAYER_DOWN, LEFT);
    EXPECT_EQ(Main_history.count, 1u) << "nothing to do with a single layer: no undo step";
    for (int n = 2; n <= MAX_LAYERS; ++n) {
        Click(BUTTON_ADD_LAYER, LEFT);
        ASSERT_EQ(Layers(), n);
        EXPECT_EQ(Current_layer, n - 1) << "a new layer comes above the current one";
    }
    // Taken with all layers in use: adding one more, or raising the top layer, must add no undo
    // step.
    dword steps = Main_history.count;
    Click(BUTTON_ADD_LAYER, LEFT);
    Click(BUTTON_LAYER_UP, LEFT);
    EXPECT_EQ(Layers(), MAX_LAYERS);
    EXPECT_EQ(Main_history.count, steps);
    EXPECT_EQ(Menu_buttons[BUTTON_ADD_LAYER].pressed, 0);
    Click(BUTTON_DELETE_LAYER, LEFT);
    EXPECT_EQ(Layers(), MAX_LAYERS - 1);
    Click(BUTTON_MERGE_LAYER, LEFT);
    EXPECT_EQ(Layers(), MAX_LAYERS - 2);
}

TEST_F(Commands_test, LayerButtonsSelectAndToggle) {
    Click(BUTTON_ADD_LAYER, LEFT);
    Click(BUTTON_ADD_LAYER, LEFT);
    ASSERT_EQ(Layers(), 3);
    Click_layer(0, LEFT);
    EXPECT_EQ(Current_layer, 0);
    Visible_layers = 0b101;
    Click_layer(1, LEFT);
    EXPECT_EQ(Current_layer, 1);
    EXPECT_EQ(Visible_layers, 0b111u) << "the chosen layer is shown";

    // On the current layer the right click cycles between it alone and every layer.
    Click_layer(1, RIGHT);
    EXPECT_EQ(Visible_layers, 0b010u);
    Click_layer(1, RIGHT);
    EXPECT_EQ(Visible_layers, 0b111u);
    Click_layer(1, RIGHT);
    EXPECT_EQ(Visible_layers, 0b010u);
    // On another layer it toggles that one.
    Click_layer(2, RIGHT);
    EXPECT_EQ(Visible_layers, 0b110u);
    Click_layer(2, RIGHT);
    EXPECT_EQ(Visible_layers, 0b010u);
    // Left of the first layer button is layer 0; beyond the last one nothing happens.
    Mouse_x = static_cast<word>((LAYER_BAR_WIDTH - 1) * Menu_factor_x);
    EXPECT_EQ(Layer_under_pointer(), 0);
    Click_layer(5, LEFT);
    EXPECT_EQ(Current_layer, 1);
    EXPECT_EQ(Menu_buttons[BUTTON_LAYER_SELECT].pressed, 0);
}

TEST_F(Commands_test, TransparentColourBothWays) {
    Back_color = 7;
    Click(BUTTON_TRANSPARENT_COLOR, RIGHT);
    EXPECT_EQ(Main_history.current->transparent_color, 7);
    EXPECT_EQ(Main_history.count, 2u) << "one undo step";
    Click(BUTTON_TRANSPARENT_COLOR, RIGHT);
    EXPECT_EQ(Main_history.count, 2u) << "the same colour again changes nothing";
    // The right click made the back colour the transparent one; the left click goes the other way,
    // so the back colour must first differ from 7.
    Back_color = 3;
    Click(BUTTON_TRANSPARENT_COLOR, LEFT);
    EXPECT_EQ(Back_color, 7);
}

TEST_F(Commands_test, ClearRespectsTheStencilAndUndoes) {
    std::vector<byte> before(Main_history.current->layers[0],
                             Main_history.current->layers[0] + PICTURE_W * PICTURE_H);
    Stencil_table = {};
    // Only colour 16 is protected: with the setting on, pixels of 16 stay and the others become
    // the back colour 9.
    Stencil_table[16] = 1;
    Stencil_mode = 1;
    Settings.Clear_with_stencil = 1;
    Back_color = 9;
    Click(BUTTON_CLEAR, RIGHT);
    for (int i : {0, 1, 97, 98, 200}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Pixel(0, i), before[i] == 16 ? 16 : 9);
        EXPECT_EQ(Composite_image[i], Pixel(0, i));
    }
    Settings.Clear_with_stencil = 0;
    Click(BUTTON_CLEAR, LEFT);
    EXPECT_EQ(Pixel(0, 0), Main_history.current->transparent_color);
    Stencil_mode = 0;

    // One undo for each of the two clears; the right click below then redoes the first one, which
    // left 9 in pixel 1.
    Click(BUTTON_UNDO, LEFT);
    Click(BUTTON_UNDO, LEFT);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Main_history.current->layers[0]));
    Click(BUTTON_UNDO, RIGHT);
    EXPECT_EQ(Pixel(0, 1), 9);
    EXPECT_EQ(Menu_buttons[BUTTON_UNDO].pressed, 0);
}

TEST_F(Commands_test, JumpToSpareExchangesThePictures) {
    // The address shows that the page itself moved to the other history, not a copy of it.
    Picture_page *main_page = Main_history.current;
    Magnifier_on = 0;
    Spare_view.Magnifier_on = 1;
    Click(BUTTON_SPARE_PAGE, LEFT);
    EXPECT_EQ(Spare_history.current, main_page);
    EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 1) << "the magnifier button follows the picture";
    Click(BUTTON_SPARE_PAGE, LEFT);
    EXPECT_EQ(Main_history.current, main_page);
    EXPECT_EQ(Menu_buttons[BUTTON_MAGNIFIER].pressed, 0);
}

TEST_F(Commands_test, MenubarsHideAndComeBackAsTheyWere) {
    short full = Menu_top;
    Click(BUTTON_MENUBARS, LEFT);
    EXPECT_EQ(Menu_top, Screen_height - STATUS_BAR_HEIGHT);
    Click(BUTTON_MENUBARS, LEFT);
    EXPECT_EQ(Menu_top, full);
    // With one bar already hidden, the pair of clicks must bring back the tools bar alone, not
    // both.
    Set_bar_visible(MENUBAR_LAYERS, false);
    short tools_only = Menu_top;
    Click(BUTTON_MENUBARS, LEFT);
    Click(BUTTON_MENUBARS, LEFT);
    EXPECT_EQ(Menu_top, tools_only);
    EXPECT_EQ(Menu_bars[MENUBAR_LAYERS].visible, 0);
    EXPECT_EQ(Menu_bars[MENUBAR_TOOLS].visible, 1);
}

struct Scroll_case {
    int cells_x, cells_y, first, colors;
    bool by_page;
    int expected;
};

TEST_F(Commands_test, PaletteScrollStopsAtItsEnds) {
    // The last start is the first multiple of Cells_y from which colour 255 shows. With 8 x 8
    // cells that is 256 - 64 = 192, so 160 + 64 = 224 is cut to 192. With 8 x 6 it is 210: 204 +
    // 48 = 252 stops short of colour 255, while 210 + 48 = 258 takes it in. A start below 0
    // becomes 0, as for 32 - 64.
    const Scroll_case cases[] = {
        {8, 8, 0, -8, false, 0},    {8, 8, 16, -8, false, 8},   {8, 8, 32, -64, true, 0},
        {8, 8, 128, 64, true, 192}, {8, 8, 160, 64, true, 192}, {8, 8, 192, 64, true, 192},
        {8, 8, 184, 8, false, 192}, {8, 8, 192, 8, false, 192}, {8, 6, 198, 48, true, 210},
        {8, 6, 204, 6, false, 210}, {8, 6, 210, 6, false, 210}, {8, 6, 150, 48, true, 198},
    };
    for (const Scroll_case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cells_x << "x" << c.cells_y << " from " << c.first << " by " << c.colors);
        Cells_x = static_cast<word>(c.cells_x);
        Cells_y = static_cast<word>(c.cells_y);
        EXPECT_EQ(Scrolled_first_colour(c.first, c.colors, c.by_page), c.expected);
    }
}

TEST_F(Commands_test, PaletteButtonsScrollAndPick) {
    ASSERT_EQ(Cells_x * Cells_y, 64);
    First_colour = 160;
    Click(BUTTON_PALETTE_RIGHT, RIGHT);
    EXPECT_EQ(First_colour, 192) << "the last page that still shows colour 255";
    Click(BUTTON_PALETTE_RIGHT, RIGHT);
    Click(BUTTON_PALETTE_RIGHT, LEFT);
    EXPECT_EQ(First_colour, 192);
    Click(BUTTON_PALETTE_LEFT, LEFT);
    EXPECT_EQ(First_colour, 184);
    Click(BUTTON_PALETTE_LEFT, RIGHT);
    EXPECT_EQ(First_colour, 120);

    // Static, so that the lambda can count in it without a capture; the assignment below starts it
    // from 0 on a repeated run as well.
    static int editor_opened = 0;
    editor_opened = 0;
    Button_windows.Palette_menu = [] {
        ++editor_opened;
        Unselect_button(BUTTON_PALETTE_MENU);
    };
    byte c = 130;
    int x = Cell_x(c) + 1, y = Cell_y(c) + 1;
    Click_at(x, y, RIGHT);
    EXPECT_EQ(Back_color, c);
    Click_at(x, y, LEFT);
    EXPECT_EQ(Fore_color, c);
    EXPECT_EQ(editor_opened, 0);
    Click_at(x, y, LEFT);
    EXPECT_EQ(editor_opened, 1) << "a second click on the fore colour soon after opens the editor";
    // The clock moves past the double-click time, so the next click counts as a first one. The
    // click after it comes soon but one cell lower, on colour 131, and so opens nothing either.
    engine_tests::Fake_now += Settings.Double_click_speed + 1;
    Click_at(x, y, LEFT);
    Click_at(x, y + static_cast<int>(Cell_height()) * Menu_factor_y, LEFT);
    EXPECT_EQ(editor_opened, 1);
    EXPECT_EQ(Fore_color, c + 1);
    EXPECT_EQ(Menu_buttons[BUTTON_CHOOSE_COLOR].pressed, 0);
}

} // namespace
} // namespace menus_tests
