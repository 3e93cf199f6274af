/*
 * Draws outlines of shapes by pairing a tracing routine with a routine that handles each traced
 * pixel. Traced installs that routine in the shared Shape_pixel, runs the trace and then refreshes
 * the bounding box. Permanent shapes go through Stamp_shape_pixel after restarting its timer,
 * while previews change only what is displayed, and erasing follows the same path again to show
 * the picture's own pixels. Draw_empty_rectangle stamps directly, and Trace_polygon_outline relies
 * on the Shape_pixel its caller has set; neither refreshes a box itself.
 */
#include "drawing/shape_pixels.h"

#include <SDL.h>

#include <algorithm>

#include "drawing/pixel_effects.h"
#include "drawing/trace.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "picture/pages.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"

namespace {

unsigned Stamp_count = 0;
Uint32 Stamp_deadline = 0;

// The limits are inclusive. The test is made on signed coordinates because the callers then cast
// to word, where -1 would turn into 65535.
bool Visible(short x, short y) {
    return x >= Limit_left && x <= Limit_right && y >= Limit_top && y <= Limit_bottom;
}

// Runs one tracing with a shape pixel, then refreshes the box (x, y, w, h).
template <typename Trace> void Traced(Shape_pixel_function pixel, Trace trace, int x, int y, int w, int h) {
    // This must be set before the trace runs and is not restored afterwards, so later tracing
    // keeps this routine until another is installed.
    Shape_pixel = pixel;
    trace();
    Update_picture_rect(x, y, w, h);
}

void Line(Shape_pixel_function pixel, short x1, short y1, short x2, short y2, byte c,
          bool cut_negative = false) {
    int x = std::min(x1, x2), y = std::min(y1, y2);
    // Both end points belong to the line, hence the + 1: from x 3 to x 7 is 5 pixels.
    int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    // Only the corner moves, not the size: a line from x -4 to 5 refreshes 10 columns from 0,
    // which still covers its visible part.
    if (cut_negative) x = std::max(x, 0), y = std::max(y, 0);
    Traced(
        pixel, [&] { Trace_line(x1, y1, x2, y2, c); }, x, y, w, h);
}

// The points are x, y pairs, and the refreshed box spans all four of them, not just the two ends.
void Curve(Shape_pixel_function pixel, const short (&p)[8], byte c) {
    const int left = std::min({p[0], p[2], p[4], p[6]}), right = std::max({p[0], p[2], p[4], p[6]});
    const int top = std::min({p[1], p[3], p[5], p[7]}), bottom = std::max({p[1], p[3], p[5], p[7]});
    Traced(
        pixel, [&] { Trace_curve(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], c); }, left, top,
        right - left + 1, bottom - top + 1);
}

} // namespace

Paintbrush_stamp_function Paintbrush_stamp = nullptr;

// Called before a permanent shape, so that time and stamps left from the previous one cannot cause
// an early flush.
void Restart_stamp_timer() {
    Stamp_count = 0;
    Stamp_deadline = SDL_GetTicks() + 100;
}

// Coordinates reach the paintbrush without a test against the limits, unlike in the other pixel
// routines here. The clock is read only at every eighth stamp, so a flush comes at the first
// multiple of eight at or after the deadline.
void Stamp_shape_pixel(short x, short y, byte c) {
    if (Paintbrush_stamp) Paintbrush_stamp(x, y, c);
    // A long shape shows up progressively without flushing the screen at every stamp.
    if (++Stamp_count % 8 == 0) {
        Uint32 now = SDL_GetTicks();
        if (now >= Stamp_deadline) {
            Stamp_deadline = now + 100;
            Flush_updates();
        }
    }
}

void Preview_shape_pixel(short x, short y, byte c) {
    if (Visible(x, y)) Preview_pixel(static_cast<word>(x), static_cast<word>(y), c);
}

// Inverts what the screen shows now, ignoring the colour given. Inverting twice returns the first
// value, 5 to 250 and back to 5, so a second trace of the same line can remove the first.
void Xor_preview_shape_pixel(short x, short y, byte) {
    if (Visible(x, y))
        Preview_pixel(static_cast<word>(x), static_cast<word>(y),
                      static_cast<byte>(~Get_screen_pixel(static_cast<word>(x - Scroll_x),
                                                          static_cast<word>(y - Scroll_y))));
}

// Inverts the saved composite instead of the screen, so repeating the trace gives the same pixels
// again and does not undo it.
void Inverse_backup_shape_pixel(short x, short y, byte) {
    if (Visible(x, y))
        Preview_pixel(static_cast<word>(x), static_cast<word>(y),
                      static_cast<byte>(~Composite_backup[static_cast<std::size_t>(y) * Picture_width + x]));
}

// Previews leave the layers and composite untouched, so the colour to put back can be read from
// them. Erasing needs the same coordinates as the preview to reach the same pixels.
void Erase_preview_shape_pixel(short x, short y, byte) {
    if (Visible(x, y))
        Preview_pixel(static_cast<word>(x), static_cast<word>(y),
                      Get_visible_pixel(static_cast<word>(x), static_cast<word>(y)));
}

void Effects_shape_pixel(short x, short y, byte c) {
    if (Visible(x, y)) Put_pixel_with_effects(static_cast<word>(x), static_cast<word>(y), c);
}

void Draw_line_permanent(short x1, short y1, short x2, short y2, byte c) {
    Restart_stamp_timer();
    Line(Stamp_shape_pixel, x1, y1, x2, y2, c);
}
void Draw_line_preview(short x1, short y1, short x2, short y2, byte c) {
    Line(Preview_shape_pixel, x1, y1, x2, y2, c);
}
void Draw_line_preview_xor(short x1, short y1, short x2, short y2, byte c) {
    Line(Xor_preview_shape_pixel, x1, y1, x2, y2, c, true);
}
void Draw_line_preview_inverse_backup(short x1, short y1, short x2, short y2, byte c) {
    Line(Inverse_backup_shape_pixel, x1, y1, x2, y2, c);
}
void Erase_line_preview(short x1, short y1, short x2, short y2) {
    Line(Erase_preview_shape_pixel, x1, y1, x2, y2, 0);
}

void Draw_empty_circle_permanent(short cx, short cy, short r, byte c) {
    Restart_stamp_timer();
    // The box holds the centre plus r pixels on either side: centre 10 and radius 3 cover 7 to 13,
    // which is 7 pixels.
    Traced(
        Stamp_shape_pixel, [&] { Trace_empty_circle(cx, cy, r, c); }, cx - r, cy - r, 2 * r + 1, 2 * r + 1);
}
void Draw_empty_circle_preview(short cx, short cy, short r, byte c) {
    Traced(
        Preview_shape_pixel, [&] { Trace_empty_circle(cx, cy, r, c); }, cx - r, cy - r, 2 * r + 1, 2 * r + 1);
}
void Erase_empty_circle_preview(short cx, short cy, short r) {
    Traced(
        Erase_preview_shape_pixel, [&] { Trace_empty_circle(cx, cy, r, 0); }, cx - r, cy - r, 2 * r + 1,
        2 * r + 1);
}

void Draw_empty_ellipse_permanent(short cx, short cy, short rx, short ry, byte c) {
    Restart_stamp_timer();
    Traced(
        Stamp_shape_pixel, [&] { Trace_empty_ellipse(cx, cy, rx, ry, c); }, cx - rx, cy - ry, 2 * rx + 1,
        2 * ry + 1);
}
void Draw_empty_ellipse_preview(short cx, short cy, short rx, short ry, byte c) {
    Traced(
        Preview_shape_pixel, [&] { Trace_empty_ellipse(cx, cy, rx, ry, c); }, cx - rx, cy - ry, 2 * rx + 1,
        2 * ry + 1);
}
void Erase_empty_ellipse_preview(short cx, short cy, short rx, short ry) {
    Traced(
        Erase_preview_shape_pixel, [&] { Trace_empty_ellipse(cx, cy, rx, ry, 0); }, cx - rx, cy - ry,
        2 * rx + 1, 2 * ry + 1);
}

void Draw_curve_permanent(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4,
                          byte c) {
    Restart_stamp_timer();
    Curve(Stamp_shape_pixel, {x1, y1, x2, y2, x3, y3, x4, y4}, c);
}
void Draw_curve_preview(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4,
                        byte c) {
    Curve(Preview_shape_pixel, {x1, y1, x2, y2, x3, y3, x4, y4}, c);
}
void Erase_curve_preview(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4) {
    Curve(Erase_preview_shape_pixel, {x1, y1, x2, y2, x3, y3, x4, y4}, 0);
}

void Draw_empty_rectangle(short x1, short y1, short x2, short y2, byte c) {
    Restart_stamp_timer();
    const short left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2),
                bottom = std::max(y1, y2);
    // A rectangle one pixel high or wide must not stamp its single row or column twice.
    for (int x = left; x <= right; ++x) {
        Stamp_shape_pixel(static_cast<short>(x), top, c);
        if (bottom != top) Stamp_shape_pixel(static_cast<short>(x), bottom, c);
    }
    // The corners were stamped with the horizontal sides, so the vertical ones skip them. From (2,
    // 2) to (5, 4) that makes 8 stamps and then 2.
    for (int y = top + 1; y <= bottom - 1; ++y) {
        Stamp_shape_pixel(left, static_cast<short>(y), c);
        if (right != left) Stamp_shape_pixel(right, static_cast<short>(y), c);
    }
}

// Takes n points as 2 * n shorts and traces nothing for fewer than two.
void Trace_polygon_outline(int n, const short *p, byte c) {
    for (int i = 0; i + 1 < n; ++i)
        Trace_line(p[2 * i], p[2 * i + 1], p[2 * i + 2], p[2 * i + 3], c);
    // The closing side runs from the first point to the last, not the other way round; three
    // points give sides 0-1, 1-2 and 0-2.
    if (n > 1) Trace_line(p[0], p[1], p[2 * n - 2], p[2 * n - 1], c);
}
