/*
 * Maps picture rectangles to the screen areas showing them. A refresh shifts the rectangle by the
 * scroll position for the normal view, then, if the magnifier is on, scales it for the zoomed
 * view; each view cuts its copy separately, so one may be empty while the other is refreshed.
 */
#include "drawing/view_refresh.h"

#include <algorithm>

#include "drawing/magnifier_grid.h"
#include "engine/view_state.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"

Preview_pixel_function Preview_pixel = Preview_pixel_in_views;

void Preview_pixel_in_views(word x, word y, byte colour) {
    (Magnifier_on ? Preview_pixel_magnified : Preview_pixel_normal)(x, y, colour);
}

// Fixes the choice until the next call, so it must be repeated when Magnifier_on or the installed
// routines change.
void Select_preview_pixel() {
    Preview_pixel = Magnifier_on ? Preview_pixel_magnified : Preview_pixel_normal;
}

int Normal_view_width() {
    return Magnifier_on ? Separator_x : Screen_width;
}

namespace {

// Shrinks a rectangle to the inclusive limits [left, right] x [top, bottom].
void Clip_to(int &x, int &y, int &width, int &height, int left, int top, int right, int bottom) {
    if (x < left) {
        width -= left - x;
        x = left;
    }
    // Limits are inclusive: x = 5, width = 10, right = 12 gives width 8. A rectangle wholly beyond
    // them ends with a size of 0 or less.
    if (x + width - 1 > right) width = right - x + 1;
    if (y < top) {
        height -= top - y;
        y = top;
    }
    if (y + height - 1 > bottom) height = bottom - y + 1;
}

} // namespace

void Clip_to_view(int &x, int &y, int &width, int &height) {
    Clip_to(x, y, width, height, Limit_left, Limit_top, Limit_right, Limit_bottom);
}

void Clip_to_zoom(int &x, int &y, int &width, int &height) {
    Clip_to(x, y, width, height, Zoom_limit_left, Zoom_limit_top, Zoom_limit_right, Zoom_limit_bottom);
}

namespace {

// Cuts [v, v + size) to [low, high); false when nothing is left.
bool Cut_span(int &v, int &size, int low, int high) {
    if (v < low) {
        size -= low - v;
        v = low;
    }
    if (v + size > high) size = high - v;
    return size > 0;
}

} // namespace

void Update_picture_rect(int x, int y, int width, int height) {
    // A negative size extends left or up from x, y; it is turned into a positive one from the
    // other corner.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    int sx = x - Scroll_x, sy = y - Scroll_y, sw = width, sh = height;
    // An empty rectangle must not reach Update_rect, where a size of 0 means the whole screen.
    if (Cut_span(sx, sw, 0, Normal_view_width()) && Cut_span(sy, sh, 0, Menu_top))
        Update_rect(static_cast<short>(sx), static_cast<short>(sy), static_cast<word>(sw),
                    static_cast<word>(sh));

    if (!Magnifier_on) return;
    int f = Magnifier_factor;
    int zx = f * (x - Magnifier_x) + Zoom_x, zy = f * (y - Magnifier_y), zw = f * width, zh = f * height;
    // Near its end the picture can be smaller than the zoomed view, so the cut stops at its last
    // pixel.
    int right = std::min<int>(Screen_width, Zoom_x + (Picture_width - Magnifier_x) * f);
    int bottom = std::min<int>(Menu_top, (Picture_height - Magnifier_y) * f);
    if (!Cut_span(zx, zw, Zoom_x, right) || !Cut_span(zy, zh, 0, bottom)) return;
    Draw_magnifier_grid(static_cast<word>(zx), static_cast<word>(zy), static_cast<word>(zw),
                        static_cast<word>(zh));
    Update_rect(static_cast<short>(zx), static_cast<short>(zy), static_cast<word>(zw), static_cast<word>(zh));
}
