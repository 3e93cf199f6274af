/*
 * The brush is mapped onto a quadrilateral by splitting source rectangle and target quad together
 * into four until a piece spans at most one pixel, then sending one source pixel to one target
 * position. The recursion hands its pixels to a writer callback, which lets the same mapping serve
 * a buffer or the screen. Distort_brush sizes a new buffer to the corners' bounding box, clears it
 * to Back_color, runs the mapping with a writer into that buffer and installs it last, because the
 * old brush is read throughout.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "brush/brush.h"
#include "brush/brush_buffers.h"
#include "brush/brush_distort_map.h"
#include "brush/brush_state.h"
#include "palette/colors.h"

namespace {

// Each split shrinks the piece geometrically; this bound only guards against degenerate input.
constexpr int Max_depth = 40;

struct Subdivision {
    Distort_pixel_writer write;
    void *context;
};

Fixed_point middle(Fixed_point a, Fixed_point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The source rectangle (su0, sv0)–(su1, sv1) is in 16.16 brush pixels, and p holds its target
// corners clockwise from the top left. Each quarter must be passed in that same corner order, or
// its part of the brush would come out turned.
void subdivide(const Subdivision &job, std::int64_t su0, std::int64_t sv0, std::int64_t su1, std::int64_t sv1,
               const std::array<Fixed_point, 4> &p, int depth) {
    std::int64_t min_x = p[0].x, max_x = p[0].x, min_y = p[0].y, max_y = p[0].y;
    for (const auto &q : p) {
        min_x = std::min(min_x, q.x), max_x = std::max(max_x, q.x);
        min_y = std::min(min_y, q.y), max_y = std::max(max_y, q.y);
    }
    constexpr std::int64_t one = 1 << 16;
    if ((max_x - min_x > one || max_y - min_y > one) && depth < Max_depth) {
        // Neighbouring quarters share these midpoints exactly, so no gap opens between them. A
        // brush 8 wide on a quad 4 wide splits twice into pieces 2 source pixels wide, whose
        // middles pick columns 1, 3, 5 and 7.
        const std::int64_t su = (su0 + su1) / 2, sv = (sv0 + sv1) / 2;
        const Fixed_point top = middle(p[0], p[1]), right = middle(p[1], p[2]);
        const Fixed_point bottom = middle(p[2], p[3]), left = middle(p[3], p[0]);
        const Fixed_point centre{(p[0].x + p[1].x + p[2].x + p[3].x) / 4,
                                 (p[0].y + p[1].y + p[2].y + p[3].y) / 4};
        subdivide(job, su0, sv0, su, sv, {p[0], top, centre, left}, depth + 1);
        subdivide(job, su, sv0, su1, sv, {top, p[1], right, centre}, depth + 1);
        subdivide(job, su, sv, su1, sv1, {centre, right, p[2], bottom}, depth + 1);
        subdivide(job, su0, sv, su, sv1, {left, centre, bottom, p[3]}, depth + 1);
        return;
    }
    // A piece at most one pixel across: the middle of its source goes to the pixel under its middle.
    // Pieces that tile the quadrilateral this way leave no pixel of it without a write, also where the
    // mapping mirrors or shears the brush.
    const std::int64_t u = ((su0 + su1) / 2) >> 16, v = ((sv0 + sv1) / 2) >> 16;
    if (u >= Brush_state.Width || v >= Brush_state.Height) return;
    const byte colour = Brush_state.Pixels[std::size_t(v) * Brush_state.Width + std::size_t(u)];
    const std::int64_t x = (p[0].x + p[1].x + p[2].x + p[3].x) / 4,
                       y = (p[0].y + p[1].y + p[2].y + p[3].y) / 4;
    if (colour != Back_color) job.write(int(x >> 16), int(y >> 16), colour, job.context);
}

struct Brush_target {
    byte *pixels;
    int width, height;
};

// Drops positions outside the buffer, such as one lying exactly on the right or bottom edge.
void write_into_brush(int x, int y, byte colour, void *context) {
    auto *target = static_cast<Brush_target *>(context);
    if (x >= 0 && y >= 0 && x < target->width && y < target->height)
        target->pixels[std::size_t(y) * target->width + x] = colour;
}

} // namespace

void Subdivide_brush(const std::array<Fixed_point, 4> &corners, Distort_pixel_writer write, void *context) {
    subdivide({write, context}, 0, 0, std::int64_t(Brush_state.Width) << 16,
              std::int64_t(Brush_state.Height) << 16, corners, 0);
}

void Distort_brush(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4) {
    const std::array<short, 4> xs{x1, x2, x3, x4}, ys{y1, y2, y3, y4};
    const auto [min_x, max_x] = std::minmax_element(xs.begin(), xs.end());
    const auto [min_y, max_y] = std::minmax_element(ys.begin(), ys.end());
    // The corners are edges of the area, not pixels in it, so no + 1 is added: x from 10 to 14
    // gives width 4. Corners in one line still get a side of 1, as a zero side would be refused.
    const int width = std::max(*max_x - *min_x, 1), height = std::max(*max_y - *min_y, 1);
    if (width > 0xFFFF || height > 0xFFFF) return;
    Brush_buffers distorted;
    if (!Take_brush_buffers(word(width), word(height), distorted, __func__)) return;
    std::memset(distorted.pixels.get(), Back_color, std::size_t(width) * height);
    std::array<Fixed_point, 4> corners;
    // Measured from the bounding box's top left, so the coordinates are never negative and fit the
    // new buffer.
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = {std::int64_t(xs[i] - *min_x) << 16, std::int64_t(ys[i] - *min_y) << 16};
    Brush_target target{distorted.pixels.get(), width, height};
    Subdivide_brush(corners, write_into_brush, &target);
    Install_brush_buffers(std::move(distorted));
}
