/*
 * Turns shapes into points and hands each one to Shape_pixel, so the caller's choice of routine
 * decides what happens to them. Round shapes scan one quarter with an inside test and mirror it,
 * then add the four axis ends the scan leaves out; curves are chains of lines. The inside tests
 * read shared limits: Circle_limit must be set before a circle is traced, while the ellipse tracer
 * sets its own.
 */
#include "drawing/trace.h"

#include <array>
#include <cmath>
#include <numbers>

// Does nothing until a caller installs a routine, so the pointer can be called without a null
// check.
Shape_pixel_function Shape_pixel = [](short, short, byte) {};
std::int32_t Circle_limit = 0;

namespace {
std::int64_t Ellipse_a = 1, Ellipse_b = 1, Ellipse_ab = 1;

void Emit(int x, int y, byte c) {
    Shape_pixel(static_cast<short>(x), static_cast<short>(y), c);
}

// Scans the upper-left quarter row by row: the first inside pixel of a row, then the pixels along the
// row whose upper neighbour is still outside (so flat parts stay continuous). Mirrors go to `emit4`.
template <typename Inside, typename Emit4>
void Trace_quarter(int cx, int cy, int rx, int ry, Inside inside, Emit4 emit4) {
    // The centre row and column are left to the callers, as mirroring would emit them twice.
    for (int y = cy - ry; y < cy; ++y) {
        int oy = y - cy;
        int x = cx - rx;
        while (x < cx && !inside(x - cx, oy))
            ++x;
        // No inside pixel left of the centre column: r = 2 with limit 4 gives none at dy = -2,
        // since 1 + 4 is over 4.
        if (x >= cx) continue;
        emit4(x, y);
        for (++x; x < cx && !inside(x - cx, oy - 1); ++x)
            emit4(x, y);
    }
}
} // namespace

bool Pixel_in_circle(int dx, int dy) {
    return static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dy) * dy <= Circle_limit;
}

// Needs 64 bits: radii of 1000 already make A B about 10^12.
void Set_ellipse_limits(short rx, short ry) {
    Ellipse_a = static_cast<std::int64_t>(rx + 1) * (rx + 1);
    Ellipse_b = static_cast<std::int64_t>(ry + 1) * (ry + 1);
    Ellipse_ab = Ellipse_a * Ellipse_b;
}

bool Pixel_in_ellipse(int dx, int dy) {
    return static_cast<std::int64_t>(dx) * dx * Ellipse_b + static_cast<std::int64_t>(dy) * dy * Ellipse_a <=
           Ellipse_ab;
}

void Trace_line(short x1, short y1, short x2, short y2, byte c) {
    int ix = x1 < x2 ? 1 : -1, dx = x1 < x2 ? x2 - x1 : x1 - x2;
    int iy = y1 < y2 ? 1 : -1, dy = y1 < y2 ? y2 - y1 : y1 - y2;
    int x = x1, y = y1;
    if (dy > dx) {
        int e = dy >> 1;
        for (int i = 1; i < dy; ++i) {
            y += iy;
            e += dx;
            if (e >= dy) {
                e -= dy;
                x += ix;
            }
            Emit(x, y, c);
        }
    } else {
        // The error starts at half the long side, which centres the steps: (0, 0) to (4, 2) gives
        // (1, 1), (2, 1), (3, 2), then the end.
        int e = dx >> 1;
        for (int i = 1; i < dx; ++i) {
            x += ix;
            e += dy;
            if (e >= dx) {
                e -= dx;
                y += iy;
            }
            Emit(x, y, c);
        }
    }
    // The end is emitted exactly; a segment of no length emits nothing, so coinciding curve points
    // add no duplicates.
    if (x2 != x1 || y2 != y1) Emit(x2, y2, c);
}

// Here r sets only the scanned square and the axis ends; Circle_limit shapes the rest.
void Trace_empty_circle(short cx, short cy, short r, byte c) {
    Trace_quarter(cx, cy, r, r, Pixel_in_circle, [&](int x, int y) {
        Emit(x, y, c);
        Emit(2 * cx - x, y, c);
        Emit(2 * cx - x, 2 * cy - y, c);
        Emit(x, 2 * cy - y, c);
    });
    Emit(cx, cy - r, c);
    Emit(cx - r, cy, c);
    Emit(cx + r, cy, c);
    Emit(cx, cy + r, c);
}

void Trace_empty_ellipse(short cx, short cy, short rx, short ry, byte c) {
    Set_ellipse_limits(rx, ry);
    Trace_quarter(cx, cy, rx, ry, Pixel_in_ellipse, [&](int x, int y) {
        Emit(x, y, c);
        Emit(2 * cx - x, y, c);
        Emit(x, 2 * cy - y, c);
        Emit(2 * cx - x, 2 * cy - y, c);
    });
    // Very narrow ellipses leave the centre column or row open between their mirrored quarters.
    for (int y = cy - ry + 1; y <= cy + ry - 1; ++y)
        if (!Pixel_in_ellipse(-1, y - cy)) Emit(cx, y, c);
    // With rx = 5 and ry = 0, (dx, -1) is inside only at dx = 0, so this fills dx -4 to 4 except
    // 0, which the axis points add.
    for (int x = cx - rx + 1; x <= cx + rx - 1; ++x)
        if (!Pixel_in_ellipse(x - cx, -1)) Emit(x, cy, c);
    Emit(cx, cy - ry, c);
    Emit(cx - rx, cy, c);
    Emit(cx + rx, cy, c);
    Emit(cx, cy + ry, c);
}

void Trace_curve(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4, byte c) {
    const float ax = static_cast<float>(3 * x2 + x4 - x1 - 3 * x3),
                ay = static_cast<float>(3 * y2 + y4 - y1 - 3 * y3);
    const float bx = static_cast<float>(3 * x1 + 3 * x3 - 6 * x2),
                by = static_cast<float>(3 * y1 + 3 * y3 - 6 * y2);
    const float cxf = static_cast<float>(3 * x2 - 3 * x1), cyf = static_cast<float>(3 * y2 - 3 * y1);
    // Trace_line leaves out its start, so the curve's first point is emitted here.
    Emit(x1, y1, c);
    short px = x1, py = y1;
    float t = 0.0f;
    for (int i = 0; i < 20; ++i) {
        t += 0.05f;
        float t2 = t * t, t3 = t2 * t;
        float fx = t3 * ax + t2 * bx + t * cxf + static_cast<float>(x1);
        float fy = t3 * ay + t2 * by + t * cyf + static_cast<float>(y1);
        auto nx = static_cast<short>(std::lround(fx)), ny = static_cast<short>(std::lround(fy));
        Trace_line(px, py, nx, ny, c);
        px = nx;
        py = ny;
    }
}

void Snap_line_to_angle(short ax, short ay, short &bx, short &by) {
    int dx = bx - ax, dy = by - ay;
    if (dx == 0 || dy == 0) return;
    // atan2(dx, dy): 0 points down, +90 degrees points right.
    auto t = static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)));
    int sector = 0; // 0 .. 15 from -180 degrees, each 22.5 wide and centred on its direction
    constexpr double step = std::numbers::pi / 16;
    static const std::array<float, 15> bounds = [] {
        std::array<float, 15> b{};
        for (int k = 0; k < 15; ++k)
            b[k] = static_cast<float>(step * (2 * k - 15));
        return b;
    }();
    // bounds[k] is the lower edge of sector k + 1; the first and last sectors both mean straight up.
    while (sector < 15 && t >= bounds[sector])
        ++sector;
    if (t > static_cast<float>(step * 15)) sector = 16; // 168.75 < t: straight up again
    int x = bx, y = by;
    // An odd long side gives an even number of pixels, so the 1:2 slope runs in whole pairs: dx =
    // 10, dy = 4 becomes 11 and 5, twelve columns over six rows.
    const int dy1 = dy | 1, dx1 = dx | 1;
    switch (sector % 8) {
    case 0:
        x = ax;
        break; // vertical
    case 1:
        x = ax + dy1 / 2;
        y = ay + dy1;
        break; // steep, right of up
    case 2:
        // Averages both offsets: A (0, 0) and B (10, 8) give (9, 9).
        y = (by + ay + dx) / 2;
        x = ax - ay + y;
        break; // diagonal
    case 3:
        x = ax + dx1;
        y = ay + dx1 / 2;
        break; // shallow
    case 4:
        y = ay;
        break; // horizontal
    case 5:
        x = ax + dx1;
        y = ay - dx1 / 2;
        break;
    case 6:
        y = (by + ay - dx) / 2;
        x = ax + ay - y;
        break; // other diagonal
    case 7:
        x = ax - dy1 / 2;
        y = ay + dy1;
        break;
    }
    bx = static_cast<short>(x);
    by = static_cast<short>(y);
}
