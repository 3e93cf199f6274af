/*
 * Carries changes in picture coordinates to the screen, in the normal view and, when it is on, the
 * magnified one. Both the refresh and the clipping helpers rely on the scroll position and limits
 * computed in view.cpp.
 */
#include "engine/view_preview.h"

#include <algorithm>

#include "drawing/magnifier_grid.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"

short Zoom_limit_right = 0, Zoom_limit_bottom = 0;
short Picture_x = 0, Picture_y = 0;
Preview_pixel_function Preview_pixel = Preview_pixel_in_views;

void Preview_pixel_in_views(word x, word y, byte c) {
    (Magnifier_on ? Preview_pixel_magnified : Preview_pixel_normal)(x, y, c);
}

void Update_picture_rect(int x, int y, int w, int h) {
    // A negative size means the rectangle extends left or up: x 10 with w -4 becomes x 6 with w 4.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    int sx = x - Scroll_x, sy = y - Scroll_y, sw = w, sh = h;
    if (sx < 0) sw += sx, sx = 0;
    if (sy < 0) sh += sy, sy = 0;
    sw = std::min(sw, (Magnifier_on ? Separator_x : Screen_width) - sx);
    sh = std::min(sh, Menu_top - sy);
    if (sw > 0 && sh > 0)
        Update_rect(static_cast<short>(sx), static_cast<short>(sy), static_cast<word>(sw),
                    static_cast<word>(sh));
    if (!Magnifier_on) return;
    int f = Magnifier_factor;
    int zx = f * (x - Magnifier_x) + Zoom_x, zy = f * (y - Magnifier_y), zw = f * w, zh = f * h;
    if (zx < Zoom_x) zw -= Zoom_x - zx, zx = Zoom_x;
    if (zy < 0) zh += zy, zy = 0;
    // The zoom limits already stop at the picture's edges.
    zw = std::min(zw, std::min<int>(Screen_width, Zoom_x + (Zoom_limit_right - Magnifier_x + 1) * f) - zx);
    zh = std::min(zh, std::min<int>(Menu_top, (Zoom_limit_bottom - Magnifier_y + 1) * f) - zy);
    if (zw <= 0 || zh <= 0) return;
    // The grid goes over the refreshed pixels before Update_rect presents them.
    Draw_magnifier_grid(static_cast<word>(zx), static_cast<word>(zy), static_cast<word>(zw),
                        static_cast<word>(zh));
    Update_rect(static_cast<short>(zx), static_cast<short>(zy), static_cast<word>(zw), static_cast<word>(zh));
}

namespace {
// The left and top cuts come first, as the right and bottom tests use the moved corner. With
// limits 0 to 99, x -5 and w 20 become 0 and 15. A rectangle wholly outside ends with a size of 0
// or less, which callers must check.
void Clip(int &x, int &y, int &w, int &h, int left, int top, int right, int bottom) {
    if (x < left) w -= left - x, x = left;
    if (y < top) h -= top - y, y = top;
    if (x + w - 1 > right) w = right - x + 1;
    if (y + h - 1 > bottom) h = bottom - y + 1;
}
} // namespace

void Clip_to_view(int &x, int &y, int &w, int &h) {
    Clip(x, y, w, h, Limit_left, Limit_top, Limit_right, Limit_bottom);
}

void Clip_to_zoom(int &x, int &y, int &w, int &h) {
    Clip(x, y, w, h, Zoom_limit_left, Zoom_limit_top, Zoom_limit_right, Zoom_limit_bottom);
}
