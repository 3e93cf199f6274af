/*
 * Inverts rows and columns of screen pixels and refreshes the areas touched. The full cross turns
 * a picture point into view coordinates, draws through the clipped runs and then updates each
 * strip. Erasing it means calling again with the same point while scroll and magnifier settings
 * are unchanged.
 */
#include "engine/xor_marks.h"

#include <algorithm>

#include "engine/view_state.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"

void Xor_clipped_row(int x, int y, int length, int width, int height) {
    if (y < 0 || y >= height) return;
    // The end is fixed before x is clamped: x = -3 with length 10 ends at 7 and draws 7 pixels,
    // not 10.
    int end = std::min(x + length, width);
    x = std::max(x, 0);
    if (end > x) Xor_hline(static_cast<word>(x), static_cast<word>(y), static_cast<word>(end - x));
}

void Xor_clipped_column(int x, int y, int length, int width, int height) {
    if (x < 0 || x >= width) return;
    int end = std::min(y + length, height);
    y = std::max(y, 0);
    if (end > y) Xor_vline(static_cast<word>(x), static_cast<word>(y), static_cast<word>(end - y));
}

void Update_clipped(int x, int y, int w, int h) {
    int right = std::min<int>(x + w, Screen_width), bottom = std::min<int>(y + h, Screen_height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (right > x && bottom > y)
        Update_rect(static_cast<short>(x), static_cast<short>(y), static_cast<word>(right - x),
                    static_cast<word>(bottom - y));
}

void Xor_full_cross(short picture_x, short picture_y) {
    // With the magnifier on, the normal view stops at the separator.
    int view_width = Magnifier_on ? Separator_x : Screen_width;
    int h = Menu_top;
    int row = picture_y - Scroll_y, column = picture_x - Scroll_x;
    if (row >= 0 && row < h && picture_y >= Limit_top) {
        Xor_clipped_row(0, row, view_width, view_width, h);
        Update_clipped(0, row, view_width, 1);
    }
    if (column >= 0 && column < view_width && picture_x >= Limit_left) {
        Xor_clipped_column(column, 0, h, view_width, h);
        Update_clipped(column, 0, 1, h);
    }
    if (!Magnifier_on) return;
    int f = Magnifier_factor;
    int zoom_width = Magnifier_width * f;
    if (picture_y >= Zoom_limit_top && picture_y <= Zoom_bottom_edge) {
        // One picture row covers f screen rows: 3 rows below Magnifier_y at factor 4 gives 12 to
        // 15.
        int top = (picture_y - Magnifier_y) * f;
        for (int r = top; r < top + f; ++r)
            Xor_clipped_row(Zoom_x, r, zoom_width, Screen_width, h);
        Update_clipped(Zoom_x, top, zoom_width, f);
    }
    if (picture_x >= Zoom_limit_left && picture_x <= Zoom_right_edge) {
        int left = Zoom_x + (picture_x - Magnifier_x) * f;
        // Cut at the menu here because Update_clipped cuts only to the screen.
        int height = std::min(Magnifier_height * f, h);
        for (int c = left; c < left + f; ++c)
            Xor_clipped_column(c, 0, height, Screen_width, h);
        Update_clipped(left, 0, f, height);
    }
}
