/*
 * Paints filled shapes row by row inside the drawing limits, passing each row to Paint_covered_row
 * with a test for the pixels to cover, and then hands the area to Update_picture_rect. Circles and
 * ellipses test each pixel of a clipped box, while Fill_polygon walks down the rows with a sorted
 * list of the sides crossing each one and fills between pairs of them. Plain_painting is asked
 * once per shape, so its answer has to hold until the shape is done.
 */
#include "drawing/filled_shapes.h"

#include <algorithm>
#include <cstring>

#include "drawing/paint_spans.h"
#include "drawing/pixel_effects.h"
#include "drawing/shape_pixels.h"
#include "drawing/trace.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "picture/pages.h"
#include "shell/alloc.h"
#include "shell/errors.h"
#include "shell/settings.h"

namespace {

// Draws every pixel of the box cut to the limits for which inside(dx, dy) holds (offsets from cx, cy).
template <typename Inside> void Fill_box(int cx, int cy, int rx, int ry, byte c, Inside inside) {
    const int top = std::max(cy - ry, int{Limit_top}), bottom = std::min(cy + ry, int{Limit_bottom});
    const int left = std::max(cx - rx, int{Limit_left}), right = std::min(cx + rx, int{Limit_right});
    const bool plain = Plain_painting();
    for (int y = top; y <= bottom; ++y)
        Paint_covered_row(y, left, right, c, plain, [&](int x) { return inside(x - cx, y - cy); });
}

// A polygon side during the scan. On the current row it spans x to x + width; both row numbers are
// inclusive, and Key is the middle of the span, by which the active sides are ordered.
struct Polygon_edge {
    short top_y, bottom_y;
    float x, slope, width;
    float Key() const { return width / 2 + x; }
};

// A list of edge indexes in order, kept in one array.
struct Edge_list {
    int *at = nullptr;
    int size = 0;
    void Insert(int position, int edge) {
        std::memmove(at + position + 1, at + position, sizeof(int) * (size - position));
        at[position] = edge;
        ++size;
    }
    void Remove(int position) {
        std::memmove(at + position, at + position + 1, sizeof(int) * (size - position - 1));
        --size;
    }
};

} // namespace

void Fill_rectangle(short x1, short y1, short x2, short y2, byte c) {
    const int left = std::max<int>(std::min(x1, x2), Limit_left),
              right = std::min<int>(std::max(x1, x2), Limit_right);
    const int top = std::max<int>(std::min(y1, y2), Limit_top),
              bottom = std::min<int>(std::max(y1, y2), Limit_bottom);
    const bool plain = Plain_painting();
    for (int y = top; y <= bottom; ++y)
        Paint_covered_row(y, left, right, c, plain, [](int) { return true; });
    if (left <= right && top <= bottom) Update_picture_rect(left, top, right - left + 1, bottom - top + 1);
}

void Fill_circle(short cx, short cy, short r, byte c) {
    Fill_box(cx, cy, r, r, c, Pixel_in_circle);
    const int left = std::max(cx - r, int{Limit_left}), top = std::max(cy - r, int{Limit_top});
    const int right = std::min(cx + r, int{Limit_right}), bottom = std::min(cy + r, int{Limit_bottom});
    if (left <= right && top <= bottom) Update_picture_rect(left, top, right - left + 1, bottom - top + 1);
}

void Fill_ellipse(short cx, short cy, short rx, short ry, byte c) {
    // Pixel_in_ellipse takes only the offsets, so the radii must be set before the box is tested.
    Set_ellipse_limits(rx, ry);
    Fill_box(cx, cy, rx, ry, c, Pixel_in_ellipse);
    Update_picture_rect(cx - rx, cy - ry, 2 * rx + 1, 2 * ry + 1);
}

void Fill_polygon(int n, const short *p, byte c) {
    if (n < 1) return;
    Effects_shape_pixel(p[0], p[1], c);
    if (n == 1) {
        Update_picture_rect(p[0], p[1], 1, 1);
        return;
    }
    auto edges = Allocate<Polygon_edge>(n);
    auto order = Allocate<int>(2 * static_cast<std::size_t>(n));
    if (!edges || !order) {
        REPORT_ERROR(E_FLASH);
        return;
    }
    Select_fx_source(false);
    Shape_pixel = Effects_shape_pixel;
    const bool plain = Plain_painting();

    // Both lists share one allocation: the first n entries are sides waiting for their top row,
    // the last n those being crossed. A side is in one list at a time, so neither outgrows its
    // half.
    Edge_list pending{order.get()}, active{order.get() + n};
    // When all sides are horizontal these values stay and the row loop does not run.
    int count = 0, min_top = 0x7fff, max_bottom = -0x8000;
    for (int side = 0; side < n; ++side) {
        // The sides in order: (last, first), (first, second), (second, third), ...
        const int a = side == 0 ? n - 1 : side - 1, b = side == 0 ? 0 : side;
        const short ax = p[2 * a], ay = p[2 * a + 1], bx = p[2 * b], by = p[2 * b + 1];
        if (ay == by) continue;
        const bool b_upper = by < ay;
        const short ux = b_upper ? bx : ax, uy = b_upper ? by : ay, lx = b_upper ? ax : bx,
                    ly = b_upper ? ay : by;
        // The lowest row is left out, so a vertex joining an upper and a lower side counts once: a
        // side from y = 2 to 5 covers rows 2 to 4.
        Polygon_edge e{uy, static_cast<short>(ly - 1), 0, 0, 0};
        e.slope = static_cast<float>(lx - ux) / static_cast<float>(ly - uy);
        e.x = static_cast<float>(static_cast<double>(ux) + 0.4999999);
        // A side flatter than 45 degrees spans several pixels per row, and x has to be their left
        // end. From (10, 0) to (4, 2) the slope is -3 and the width 2, so x becomes about 8.5 and
        // row 0 spans 8 to 10.
        e.width = std::max(std::abs(e.slope) - 1, 0.0f);
        if (e.slope < -1) e.x = e.x + e.slope + 1;
        if (e.bottom_y < e.top_y) continue;
        min_top = std::min<int>(min_top, e.top_y);
        max_bottom = std::max<int>(max_bottom, e.bottom_y);
        edges[count] = e;
        int at = 0;
        while (at < pending.size && edges[pending.at[at]].top_y < e.top_y)
            ++at;
        pending.Insert(at, count++);
    }

    for (int y = min_top; y <= max_bottom; ++y) {
        while (pending.size && edges[pending.at[0]].top_y == y) {
            const int e = pending.at[0];
            pending.Remove(0);
            // Taking the middle half a row further down separates sides that leave the same
            // vertex: at x = 10.5, slopes of -0.5 and 0.5 give 10.25 and 10.75.
            const float key = (edges[e].width + edges[e].slope) / 2 + edges[e].x;
            int at = 0;
            while (at < active.size &&
                   (edges[active.at[at]].width + edges[active.at[at]].slope) / 2 + edges[active.at[at]].x <
                       key)
                ++at;
            active.Insert(at, e);
        }
        // Only the painting is skipped outside the limits; the sides still have to advance on
        // those rows.
        if (y >= Limit_top && y <= Limit_bottom) {
            for (int i = 0; i + 1 < active.size; i += 2) {
                const Polygon_edge &first = edges[active.at[i]], &second = edges[active.at[i + 1]];
                const int from = std::max(static_cast<int>(first.x), int{Limit_left});
                const int to = std::min(static_cast<int>(second.x + second.width), int{Limit_right});
                Paint_covered_row(y, from, to, c, plain, [](int) { return true; });
            }
        }
        for (int i = 0; i < active.size;) {
            Polygon_edge &e = edges[active.at[i]];
            if (e.bottom_y <= y) {
                // The next side moves into place i, so i is not increased.
                active.Remove(i);
                continue;
            }
            e.x += e.slope;
            // Puts sides that have crossed back in order. Those before i have already advanced, so
            // the keys compared belong to the same row.
            for (int j = i; j > 0 && edges[active.at[j]].Key() < edges[active.at[j - 1]].Key(); --j)
                std::swap(active.at[j], active.at[j - 1]);
            ++i;
        }
    }
    // The outline also covers what the scan left out, such as horizontal sides and the lowest row.
    for (int i = 0; i + 1 < n; ++i)
        Trace_line(p[2 * i], p[2 * i + 1], p[2 * i + 2], p[2 * i + 3], c);
    Trace_line(p[0], p[1], p[2 * n - 2], p[2 * n - 1], c);
    Select_fx_source(Settings.FX_feedback != 0);
    // After the outline too: the magnifier grid is drawn again over everything the polygon painted.
    int left = p[0], right = p[0], top = p[1], bottom = p[1];
    for (int i = 1; i < n; ++i) {
        left = std::min<int>(left, p[2 * i]), right = std::max<int>(right, p[2 * i]);
        top = std::min<int>(top, p[2 * i + 1]), bottom = std::max<int>(bottom, p[2 * i + 1]);
    }
    Update_picture_rect(left, top, right - left + 1, bottom - top + 1);
}
