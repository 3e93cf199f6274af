/*
 * Draws the temporary marks of a shape under construction and prints its size in the status line.
 * The marks are XORed, so a caller takes one away by repeating the call with the same points. The
 * size text is laid out once at the start, and later calls overwrite only its numbers. The drag
 * handler keeps its points on the operation stack between calls.
 */
#include "tools/shape_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "drawing/shape_pixels.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "engine/xor_marks.h"
#include "screen/gui.h"
#include "screen/menu_bars.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

byte Saved_cursor_hidden = 0;
byte Saved_paintbrush_hidden = 0;

bool Relative_status() {
    return Settings.Coordinates && Menu_visible;
}

void Print_size_start_text() {
    if (Relative_status()) Print_in_status_line("\035:   1   \022:   1", 0);
}

void Print_size(int width, int height) {
    char text[16];
    // Columns 2 and 11 follow the two colons of the start text; padding to four characters covers
    // the digits printed before.
    std::snprintf(text, sizeof text, "%*lu", 4, static_cast<unsigned long>(width));
    Print_in_status_line(text, 2);
    std::snprintf(text, sizeof text, "%*lu", 4, static_cast<unsigned long>(height));
    Print_in_status_line(text, 11);
}

void Print_size_display(Tool_point s) {
    if (!Settings.Coordinates) {
        Print_coordinates();
        return;
    }
    // Both end pixels count: from x = 10 to x = 14 the width is 5.
    if (Menu_visible) Print_size(std::abs(Picture_x - s.x) + 1, std::abs(Picture_y - s.y) + 1);
}

void Xor_cross_marker(Tool_point q) {
    const int width = Normal_view_width(), height = Menu_top;
    // The place depends on the scroll, so a second call removes the cross only while Scroll_x and
    // Scroll_y are unchanged.
    const int x = q.x - Scroll_x, y = q.y - Scroll_y;
    Xor_clipped_row(x - 3, y, 7, width, height);
    Xor_clipped_column(x, y - 3, 7, width, height);
    Update_clipped(x - 3, y - 3, 7, 7);
}

void Xor_start_corner_marker(Tool_point s) {
    Xor_full_cross(s.x, s.y);
}

void Xor_rectangle_outline(Tool_point a, Tool_point b) {
    const short left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const short top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    for (int x = left; x <= right; ++x) {
        Xor_preview_shape_pixel(static_cast<short>(x), top, 0);
        if (bottom != top) Xor_preview_shape_pixel(static_cast<short>(x), bottom, 0);
    }
    // The rows already hold the corners, and a second XOR would undo them, so the columns run from
    // top + 1 to bottom - 1.
    for (int y = top + 1; y < bottom; ++y) {
        Xor_preview_shape_pixel(left, static_cast<short>(y), 0);
        if (right != left) Xor_preview_shape_pixel(right, static_cast<short>(y), 0);
    }
    Update_picture_rect(left, top, right - left + 1, bottom - top + 1);
}

void Xor_point(Tool_point p) {
    Xor_preview_shape_pixel(p.x, p.y, 0);
    Update_picture_rect(p.x, p.y, 1, 1);
}

int Rounded_distance(Tool_point a, Tool_point b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy)));
}

void Corner_drag_move() {
    const Tool_point e = Pop_point();
    const Tool_point p = Pointer_point();
    if (p != e) {
        const Tool_point s = Pop_point();
        Print_size_display(s);
        Push_point(s);
    }
    // Moved or not, the stack keeps its height, which selects the next handler.
    Push_point(p);
}
