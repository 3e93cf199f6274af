#include "drawing/magnifier_grid.h"

#include "drawing/effect_tables.h"
#include "engine/view_state.h"
#include "screen/scalers.h"
#include "shell/settings.h"

byte Grid_view = 0;

// A true modulo: the picture offsets can exceed the thousand grid periods added to keep things positive.
static int Modulo(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

void Draw_magnifier_grid(word x, word y, word width, word height) {
    int f = Magnifier_factor;
    if (!Grid_view || f <= 0 || Grid_width == 0 || Grid_height == 0) return;
    byte xor_color = Settings.Grid_XOR_color;
    int right = x + width, bottom = y + height;

    // Each dot copies its neighbour outside the line, so drawing the grid twice gives the same screen.
    int k = Modulo(Grid_height * 1000 + Grid_offset_y - y / f - Magnifier_y - 1, Grid_height);
    for (int row = y + f * k + f - 1; row < bottom; row += Grid_height * f)
        for (int col = x | 1; col < right; col += 2)
            Put_screen_pixel(col, row, Get_screen_pixel(col, row - 1) ^ xor_color);

    k = Modulo(Grid_width * 1000 + Grid_offset_x - (x - Zoom_x) / f - Magnifier_x - 1, Grid_width);
    for (int col = x + f * k + f - 1; col < right; col += Grid_width * f)
        for (int row = y | 1; row < bottom; row += 2)
            Put_screen_pixel(col, row, Get_screen_pixel(col - 1, row) ^ xor_color);
}
