/*
 * Checks how the palette cells in the tools bar are sized, placed, hit by the mouse position,
 * drawn and scrolled. Settings give the wanted columns and rows, Compute_palette_layout turns them
 * into cell sizes and a valid First_colour, and the drawing and the Cell_x, Cell_y and Colour_at
 * conversions rely on that result. A test that changes the cell counts must therefore call Use or
 * Compute_palette_layout before looking at cells. The colour setters are checked both for the mark
 * they move and for whether they scroll First_colour.
 */
#include "screen/palette_area.h"

#include "menu_fixture.h"

#include <string>

namespace {

using Palette_area_test = menu_fixture::Menu_test;

// The screen width, menu factor and requested cell counts go in; the last three values are the
// expected columns and the cell size in interface pixels.
struct Layout_case {
    int screen_width;
    byte factor;
    word setting_x, setting_y;
    word cells_x, cell_width, cell_height;
};

TEST_F(Palette_area_test, ColumnsNarrowerThanThreePixelsAreDropped) {
    const Layout_case cases[] = {
        {320, 1, 8, 8, 8, 8, 4},     // 66 columns right of the bar image, 64 for the cells
        {320, 1, 32, 8, 21, 3, 4},   // 32 columns would be 2 wide: 21 columns of 3
        {640, 2, 8, 8, 8, 8, 4},     // the same in interface pixels
        {1280, 1, 16, 4, 16, 64, 8}, // (1280 − 256) / 16
        {320, 1, 0, 0, 1, 64, 35},   // 0 counts as 1
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.screen_width) + " wide, " + std::to_string(c.setting_x) + " columns");
        Settings.Palette_cells_X = c.setting_x;
        Settings.Palette_cells_Y = c.setting_y;
        Use({c.screen_width, 400, 0, c.factor});
        EXPECT_EQ(Cells_x, c.cells_x);
        EXPECT_EQ(Cell_width, c.cell_width);
        // The expected heights share out the 35 rows of the tools bar, rounded down: 35 / 8 = 4,
        // 35 / 4 = 8 and 35 / 1 = 35.
        EXPECT_EQ(Cell_height(), c.cell_height);
        // The last pixel column is left out of the button, so 8 columns of 8 give 63.
        EXPECT_EQ(Palette_button_width, Cell_width * Cells_x - 1);
    }
}

TEST_F(Palette_area_test, NoRoomForCellsKeepsOneColumn) {
    Settings.Palette_cells_X = 8;
    Use({256, 200, 0, 1}); // narrower than any real mode: no division by zero, one empty column
    EXPECT_EQ(Cells_x, 1);
    EXPECT_EQ(Cell_width, 0);
    // With a cell width of 0 no position can belong to a cell, so the lookup has to answer -1
    // before it divides by the width.
    EXPECT_EQ(Colour_at(255, Menu_top + 5), -1);
}

TEST_F(Palette_area_test, FirstColourSnapsToTheLayoutStep) {
    First_colour = 13;
    Compute_palette_layout();
    // The step is one column of 8 colours, and 13 rounds down to 8.
    EXPECT_EQ(First_colour, 8);
    First_colour = 150; // 150 → 144, and 144 + 2 × 64 passes 255: the last page
    Compute_palette_layout();
    EXPECT_EQ(First_colour, 192);
}

TEST_F(Palette_area_test, EveryShownCellIsHitAtItsCentreInBothLayouts) {
    for (byte vertical : {0, 1}) {
        SCOPED_TRACE(vertical ? "along rows" : "down columns");
        Settings.Palette_vertical = vertical;
        Settings.Palette_cells_X = 8;
        Settings.Palette_cells_Y = 4;
        // 32 is a multiple of both steps, 4 down columns and 8 along rows, so computing the layout
        // in Use leaves it unchanged.
        First_colour = 32;
        Use({640, 400, 0, 2});
        for (int c = First_colour; c < First_colour + 32; ++c) {
            // Half a cell is added in screen pixels, because Cell_x and Cell_y already include the
            // menu factor.
            int x = Cell_x(c) + Cell_width * Menu_factor_x / 2,
                y = Cell_y(c) + Cell_height() * Menu_factor_y / 2;
            ASSERT_EQ(Colour_at(x, y), c);
        }
        EXPECT_EQ(Colour_at(Cell_x(40) + 3, Cell_y(40) + 4), 40);
    }
    // Layout 0 puts colour + 1 under colour; layout 1 beside it.
    Settings.Palette_vertical = 0;
    EXPECT_EQ(Cell_x(33), Cell_x(32));
    EXPECT_GT(Cell_y(33), Cell_y(32));
    Settings.Palette_vertical = 1;
    EXPECT_EQ(Cell_y(33), Cell_y(32));
    EXPECT_GT(Cell_x(33), Cell_x(32));
}

TEST_F(Palette_area_test, CellsBeyondColour255AreNone) {
    First_colour = 192;
    Use({320, 200, 0, 1});
    EXPECT_EQ(Colour_at(Cell_x(255) + 2, Cell_y(255) + 2), 255);
    Settings.Palette_cells_X = 9;
    Compute_palette_layout();
    // Set after the layout, which would pull it back so that all 72 cells hold a colour. The
    // position then hit is in the ninth column, whose first colour would be 192 + 8 × 8 = 256.
    First_colour = 192; // a ninth column would start at 256
    EXPECT_EQ(Colour_at(Menu_factor_x * (255 + 8 * Cell_width) + 1, Menu_top + 4), -1);
}

TEST_F(Palette_area_test, SeparatedCellsWithFrameMarksForForeAndBack) {
    Settings.Separate_colors = 1;
    Fore_color = 9;
    Back_color = 2;
    Display_palette_area();
    // 8 × 8 cells of 8 × 4 interface pixels from column 255, row 1; each filled 7 × 3.
    for (int c = 0; c < 64; ++c) {
        if (c == 9 || c == 2) continue;
        int x = Cell_x(c), y = Cell_y(c);
        ASSERT_EQ(Get_screen_pixel(x, y), c);
        ASSERT_EQ(Get_screen_pixel(x + 6, y + 2), c);
        // Colour 1 sits directly left of colour 9, so the gap to its right holds the frame of 9
        // instead of black.
        bool framed_neighbour = c + 8 == 9 || c + 8 == 2; // its frame lies in this gap
        if (!framed_neighbour) {
            ASSERT_EQ(Get_screen_pixel(x + 7, y + 2), Gui_black) << "gap after colour " << c;
        }
    }
    // Colour 9: column 1, row 1. Its frame is one pixel outside the 7 × 3 cell.
    int x = Cell_x(9), y = Cell_y(9);
    EXPECT_EQ(Get_screen_pixel(x, y), 9);
    // The run from -1 to 7 includes the corners, so the top and bottom edges are 9 pixels long and
    // the sides need only the 3 rows between them.
    for (int i = -1; i < 8; ++i) {
        EXPECT_EQ(Get_screen_pixel(x + i, y - 1), Gui_white) << i;
        EXPECT_EQ(Get_screen_pixel(x + i, y + 3), Gui_white) << i;
    }
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(Get_screen_pixel(x - 1, y + j), Gui_white);
        EXPECT_EQ(Get_screen_pixel(x + 7, y + j), Gui_white);
    }
    // The back colour has the same kind of frame in the dark colour, which tells it from the white
    // frame of the fore colour.
    EXPECT_EQ(Get_screen_pixel(Cell_x(2) + 7, Cell_y(2)), Gui_dark);
    EXPECT_EQ(Get_screen_pixel(254, Menu_top), Gui_black);
    EXPECT_EQ(Update_min_x, 254);
    EXPECT_EQ(Update_min_y, Menu_top);
    EXPECT_EQ(Update_max_x, 320);
    EXPECT_EQ(Update_max_y, Menu_top + 35);
}

TEST_F(Palette_area_test, JoinedCellsGetADottedBorder) {
    Settings.Separate_colors = 0;
    Fore_color = 9;
    Back_color = 2;
    Display_palette_area();
    int x = Cell_x(9), y = Cell_y(9);
    // Around the 8 × 4 cell clockwise from its top-left: black, white, black, ...
    const int perimeter[][2] = {{0, 0}, {1, 0}, {2, 0}, {7, 0}, {7, 1},
                                {7, 3}, {6, 3}, {0, 3}, {0, 2}, {0, 1}};
    // The border has 20 pixels: the top edge is 0 to 7, the right side goes on to 10, the bottom
    // runs back to 17, and the left side climbs to 19. An even total lets the alternation close,
    // with white 19 beside black 0.
    const int index[] = {0, 1, 2, 7, 8, 10, 11, 17, 18, 19};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(Get_screen_pixel(x + perimeter[k][0], y + perimeter[k][1]),
                  (index[k] & 1) ? Gui_white : Gui_black)
            << "border position " << index[k];
    EXPECT_EQ(Get_screen_pixel(x + 3, y + 1), 9) << "the inside keeps its colour";
    EXPECT_EQ(Get_screen_pixel(Cell_x(10) + 3, Cell_y(10)), 10) << "no gap between cells";
}

TEST_F(Palette_area_test, ForeColourOutsideTheCellsScrollsByWholeColumns) {
    Set_fore_color(70); // 8 × 8 cells show 0..63: one column further shows 8..71
    EXPECT_EQ(First_colour, 8);
    EXPECT_EQ(Fore_color, 70);
    EXPECT_EQ(Get_screen_pixel(Cell_x(8), Cell_y(8)), 8) << "the palette area was redrawn";
    // Scrolling goes only as far as needed: starting at 136 would end at 199, so the next column
    // start, 144, is the first that shows 200.
    Set_fore_color(200);
    EXPECT_EQ(First_colour, 144);
    Set_fore_color(3);
    EXPECT_EQ(First_colour, 0);
    Set_fore_color(60); // shown: no scrolling
    EXPECT_EQ(First_colour, 0);
}

TEST_F(Palette_area_test, RowLayoutScrollsByWholeRows) {
    Settings.Palette_vertical = 1;
    Settings.Palette_cells_X = 4;
    Settings.Palette_cells_Y = 5;
    Use({320, 200, 0, 1});
    // Along rows the step is the number of columns, so starting at 4 shows 4 to 23.
    Set_fore_color(22); // 20 cells from 0: one row of 4 further
    EXPECT_EQ(First_colour, 4);
}

TEST_F(Palette_area_test, BackColourSetterMovesTheMarkWithoutScrolling) {
    Settings.Separate_colors = 1;
    Display_palette_area();
    Set_back_color(100);
    EXPECT_EQ(Back_color, 100);
    EXPECT_EQ(First_colour, 0);
    // This is the corner of the frame round colour 0, the fixture's back colour. Colour 100 has no
    // cell on show, so the old frame must be erased even though no new one is drawn.
    EXPECT_EQ(Get_screen_pixel(Cell_x(0) - 1, Cell_y(0) - 1), Gui_black) << "old back colour unmarked";
    // The colour block in the tools bar is updated as well: row 1 lies above the fore colour and
    // shows the back colour.
    EXPECT_EQ(Get_screen_pixel(241, Menu_top + 1), 100);
}

TEST_F(Palette_area_test, ForeAndBackColoursShowInTheToolsBar) {
    Fore_color = 77;
    Back_color = 78;
    Use({640, 400, 0, 2});
    Display_fore_back_colours();
    // The back colour fills interface columns 237 to 252 and rows 1 to 7, with the fore colour
    // inside it on columns 241 to 248 and rows 2 to 6. At factor 2, adding 1 to a doubled
    // coordinate reaches the last screen pixel of an interface pixel.
    EXPECT_EQ(Get_screen_pixel(237 * 2, Menu_top + 2), 78);
    EXPECT_EQ(Get_screen_pixel(252 * 2 + 1, Menu_top + 7 * 2 + 1), 78);
    EXPECT_EQ(Get_screen_pixel(241 * 2, Menu_top + 2 * 2), 77);
    EXPECT_EQ(Get_screen_pixel(248 * 2 + 1, Menu_top + 6 * 2 + 1), 77);
    EXPECT_EQ(Get_screen_pixel(249 * 2, Menu_top + 4 * 2), 78);
    EXPECT_EQ(Update_min_x, 237 * 2);
    EXPECT_EQ(Update_max_x, 253 * 2);
    EXPECT_EQ(Update_min_y, Menu_top + 2);
    EXPECT_EQ(Update_max_y, Menu_top + 16);
}

} // namespace
