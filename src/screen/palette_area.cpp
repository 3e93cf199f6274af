/*
 * Lays out a grid of colour cells right of the tools bar image, draws it, and turns colours into
 * positions and back. Compute_palette_layout settles the grid from the settings and screen width;
 * Place_of then maps a colour to its cell, and Colour_at reverses that. The setters change
 * Fore_color or Back_color first and redraw afterwards, because Display_palette_cell chooses its
 * marking from the current values. Drawing is skipped while the tools bar is hidden.
 */
#include "screen/palette_area.h"

#include <algorithm>

#include "menus/menu_button.h"
#include "palette/drawing_colors.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/settings.h"

word Cells_x = 8, Cells_y = 8;
word Cell_width = 8;
byte First_colour = 0;
word Palette_button_width = 0, Palette_button_height = 0;

constexpr int PALETTE_LEFT = 255; // interface column of the first cell

// At least one interface row per cell, so the hit test never divides by zero.
word Cell_height() {
    return static_cast<word>(std::max(1, MENU_BAR_HEIGHT / std::max<int>(Cells_y, 1)));
}

word Palette_step() {
    return Settings.Palette_vertical ? Cells_x : Cells_y;
}

void Compute_palette_layout() {
    Cells_x = std::max<word>(Settings.Palette_cells_X, 1);
    Cells_y = std::clamp<word>(Settings.Palette_cells_Y, 1, MENU_BAR_HEIGHT);
    // A screen 640 wide at factor 2 has 320 interface columns, leaving 64 here, so eight columns
    // of cells are 8 wide each.
    int room = Screen_width / std::max<int>(Menu_factor_x, 1) - 256;
    Cell_width = static_cast<word>(std::max(room, 0) / Cells_x);
    // One column is the least: narrower screens get cells of whatever width is left.
    while (Cell_width <= 2 && Cells_x > 1) {
        // With room for 20, eight and seven columns give cells 2 wide; six give 3 and the loop
        // stops.
        --Cells_x;
        Cell_width = static_cast<word>(std::max(room, 0) / Cells_x);
    }
    int step = Palette_step();
    // Rounded down to a whole step so the first cell starts a column or row: with step 8, colour
    // 13 becomes 8.
    First_colour = static_cast<byte>(First_colour / step * step);
    if (First_colour + 2 * Cells_x * Cells_y > 255)
        First_colour = static_cast<byte>((255 / Cells_y - Cells_x) * Cells_y + Cells_y);
    Palette_button_width = static_cast<word>(Cell_width * Cells_x - 1);
    Palette_button_height = static_cast<word>(Cells_y * ((Menu_height - 11) / Cells_y) - 1);
    // Called last, once the cell grid and button sizes are settled.
    Follow_menu_layout();
}

static int Cell_count() {
    return Cells_x * Cells_y;
}

static bool Shown(byte color) {
    return color >= First_colour && color - First_colour < Cell_count();
}

struct Cell_place {
    int column, row;
};

static Cell_place Place_of(byte color) {
    // With 8 × 8 cells from colour 16, colour 27 is the 11th after the first: column 3, row 1
    // along the rows, or column 1, row 3 down the columns.
    int k = color - First_colour;
    if (Settings.Palette_vertical) return {k % Cells_x, k / Cells_x};
    return {k / Cells_y, k % Cells_y};
}

// Interface position of a cell in the tools bar.
static int Cell_left(byte color) {
    return Place_of(color).column * Cell_width + PALETTE_LEFT;
}
static int Cell_top(byte color) {
    return Place_of(color).row * Cell_height() + 1;
}

short Cell_x(byte color) {
    return static_cast<short>(Menu_factor_x * Cell_left(color));
}
short Cell_y(byte color) {
    return static_cast<short>(Menu_top + Menu_factor_y * Cell_top(color));
}

// The zero tests guard the divisions below. Only the range 0 to 255 is checked on the result, so
// the caller has to know that the point lies in the palette.
int Colour_at(int screen_x, int screen_y) {
    if (Menu_factor_x == 0 || Menu_factor_y == 0 || Cell_width == 0) return -1;
    int row = ((screen_y - Menu_top) / Menu_factor_y - 2) / Cell_height();
    int column = (screen_x / Menu_factor_x - PALETTE_LEFT) / Cell_width;
    int color = Settings.Palette_vertical ? Cells_x * row + First_colour + column
                                          : Cells_y * column + First_colour + row;
    return (color < 0 || color > 255) ? -1 : color;
}

static bool Tools_bar_shown() {
    return Menu_visible && Menu_bars[MENUBAR_TOOLS].visible;
}

// Screen rectangle of an interface rectangle of the tools bar.
static void Fill_tools(int x, int y, int w, int h, byte color) {
    Fill_screen_rect(x * Menu_factor_x, Menu_top + (y + Menu_bars[MENUBAR_TOOLS].top) * Menu_factor_y,
                     w * Menu_factor_x, h * Menu_factor_y, color);
}

static void Update_tools(int x, int y, int w, int h) {
    Update_rect(x * Menu_factor_x, Menu_top + (y + Menu_bars[MENUBAR_TOOLS].top) * Menu_factor_y,
                w * Menu_factor_x, h * Menu_factor_y);
}

void Display_palette_area() {
    if (!Tools_bar_shown()) return;
    int left = MENU_BAR_WIDTH * Menu_factor_x;
    if (Screen_width <= left) return;
    // Blacking the whole area first leaves the gaps between cells and the unused space beyond them
    // black.
    Fill_screen_rect(left, Menu_top + Menu_bars[MENUBAR_TOOLS].top * Menu_factor_y, Screen_width - left,
                     MENU_BAR_HEIGHT * Menu_factor_y, Gui_black);
    int gap = Settings.Separate_colors ? 1 : 0;
    // The counter is an int because a byte would wrap at 255 and never end the loop.
    for (int c = First_colour, drawn = 0; c < 256 && drawn < Cell_count(); ++c, ++drawn) {
        byte color = static_cast<byte>(c);
        Fill_tools(Cell_left(color), Cell_top(color), Cell_width - gap, Cell_height() - gap, color);
    }
    Display_palette_cell(Back_color);
    // The fore colour comes last so that its frame wins where it shares an edge with the back
    // colour's.
    Display_palette_cell(Fore_color);
    Update_rect(left, Menu_top + Menu_bars[MENUBAR_TOOLS].top * Menu_factor_y, Screen_width - left,
                MENU_BAR_HEIGHT * Menu_factor_y);
}

void Display_palette_cell(byte color) {
    if (!Tools_bar_shown() || !Shown(color)) return;
    // Black is the unmarked case: it wipes the frame of a colour that is no longer fore or back. A
    // colour that is both gets the fore mark.
    byte mark = color == Fore_color ? Gui_white : color == Back_color ? Gui_dark : Gui_black;
    int x = Cell_left(color), y = Cell_top(color), w = Cell_width, h = Cell_height();
    // A cell at column 263, 8 wide, has its face on 263 to 269 and its frame on columns 262 and
    // 270.
    if (Settings.Separate_colors) {
        // The frame lies in the gap around the cell, one interface pixel outside it.
        Fill_tools(x - 1, y - 1, w + 1, 1, mark);
        Fill_tools(x - 1, y + h - 1, w + 1, 1, mark);
        Fill_tools(x - 1, y, 1, h - 1, mark);
        Fill_tools(x + w - 1, y, 1, h - 1, mark);
        Update_tools(x - 1, y - 1, w + 1, h + 1);
        return;
    }
    // Refilling the face removes any dots left by an earlier marking.
    Fill_tools(x, y, w, h, color);
    if (mark != Gui_black) {
        // One dotted line around the cell's edge, the alternation carried on around the corners.
        int p = 0;
        auto dot = [&](int dx, int dy) { Fill_tools(x + dx, y + dy, 1, 1, (p++ & 1) ? mark : Gui_black); };
        for (int i = 0; i < w; ++i)
            dot(i, 0);
        for (int j = 1; j < h; ++j)
            dot(w - 1, j);
        // The size tests here and below keep a cell one pixel high or wide from having its single
        // line dotted twice.
        for (int i = w - 2; i >= 0 && h > 1; --i)
            dot(i, h - 1);
        for (int j = h - 2; j >= 1 && w > 1; --j)
            dot(0, j);
    }
    Update_tools(x, y, w, h);
}

void Scroll_palette_to_fore() {
    int step = Palette_step();
    int first = First_colour;
    // Moves by whole steps to keep the grid aligned. With 8 × 8 cells down the columns from 0,
    // fore colour 70 moves the first colour to 8, showing 8 to 71.
    while (Fore_color < first)
        first -= step;
    while (Fore_color >= first + Cell_count())
        first += step;
    first = std::max(first, 0);
    if (first == First_colour) return;
    First_colour = static_cast<byte>(first);
    Display_palette_area();
}

void Display_fore_back_colours() {
    if (!Tools_bar_shown()) return;
    Fill_tools(237, 1, 16, 7, Back_color);
    Fill_tools(241, 2, 8, 5, Fore_color);
    Update_tools(237, 1, 16, 7);
}

void Set_fore_color(byte color) {
    byte old = Fore_color;
    Fore_color = color;
    // Scrolling comes before the cell redraws, which place cells by First_colour and skip colours
    // out of view.
    Scroll_palette_to_fore();
    Display_fore_back_colours();
    Display_palette_cell(old);
    Display_palette_cell(color);
}

// The grid does not scroll for the back colour, so a choice out of view changes only the colour
// display.
void Set_back_color(byte color) {
    byte old = Back_color;
    Back_color = color;
    Display_fore_back_colours();
    Display_palette_cell(old);
    Display_palette_cell(color);
}
