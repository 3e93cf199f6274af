/*
 * Free rotation works from the outline inwards. The brush's corners are turned about its middle,
 * each keeping the brush pixel it carries; the four edges are walked to find the leftmost and
 * rightmost point of every target row; and each row is filled by interpolating brush coordinates
 * between those two ends. Rotate_brush runs these steps in order into a Back_color buffer the size
 * of the turned bounding box, and installs it only after the last row, since the rows read the old
 * brush.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "brush/brush.h"
#include "brush/brush_buffers.h"
#include "brush/brush_rotation_map.h"
#include "brush/brush_state.h"
#include "palette/colors.h"

namespace {

// Nearest integer, halves away from zero.
int nearest(float value) {
    return int(std::lround(value));
}

bool empty(const Rotation_edge_end &end) {
    return std::isnan(end.x);
}

// Keeps only the outermost two points of a row, in whatever order they arrive: x = 5, 3, 4, 9 ends
// with left 3 and right 9. Emptiness is tested before comparing, because any ordering comparison
// with NaN is false.
void add_point(Rotation_row &row, const Rotation_edge_end &point) {
    if (empty(row.left)) {
        row.left = point;
    } else if (point.x < row.left.x) {
        if (empty(row.right)) row.right = row.left;
        row.left = point;
    } else if (empty(row.right) || point.x > row.right.x) {
        row.right = point;
    }
}

// Bresenham along the longer axis, both ends included; u, v follow that axis linearly.
void walk_edge(std::vector<Rotation_row> &rows, const Rotation_corner &a, const Rotation_corner &b) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    const int adx = std::abs(dx), ady = std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool by_x = adx >= ady;
    const int steps = by_x ? adx : ady;
    int x = a.x, y = a.y;
    // Starting at half the length centres the minor step. An edge 4 across and 1 down visits
    // (0,0), (1,0), (2,0), (3,1), (4,1).
    int error = steps / 2;
    for (int i = 0; i <= steps; ++i) {
        if (y >= 0 && y < int(rows.size())) {
            // A zero-length edge, as in a brush one pixel wide, would divide by zero here, so it
            // takes its start point's values.
            const float t = steps == 0 ? 0.0f
                            : by_x     ? float(x - a.x) / float(dx)
                                       : float(y - a.y) / float(dy);
            add_point(rows[std::size_t(y)], {float(x), a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)});
        }
        if (by_x) {
            x += sx;
            error -= ady;
            if (error < 0) y += sy, error += adx;
        } else {
            y += sy;
            error -= adx;
            if (error < 0) x += sx, error += ady;
        }
    }
}

} // namespace

Rotation_map Map_rotated_brush(float angle) {
    const float c = float(std::cos(double(angle))), s = float(std::sin(double(angle)));
    const int w = Brush_state.Width, h = Brush_state.Height;
    // The corners are pixel positions, so right - left is w - 1: a width of 4 runs from -1 to 2,
    // and angle 0 keeps the brush's size.
    const int left = 1 - w / 2, right = w - w / 2, top = 1 - h / 2, bottom = h - h / 2;
    // The screen's y runs downwards, which is why the sine is subtracted in y for a
    // counter-clockwise turn. At a quarter turn (x, y) goes to (y, -x), so the top right corner
    // ends up at the top left.
    auto turn = [&](int x, int y, float u, float v) {
        return Rotation_corner{nearest(float(x) * c + float(y) * s), nearest(float(y) * c - float(x) * s), u,
                               v};
    };
    Rotation_map map;
    map.corners = {turn(left, top, 0, 0), turn(right, top, float(w - 1), 0),
                   turn(right, bottom, float(w - 1), float(h - 1)), turn(left, bottom, 0, float(h - 1))};
    map.min_x = map.max_x = map.corners[0].x;
    map.min_y = map.max_y = map.corners[0].y;
    for (const auto &corner : map.corners) {
        map.min_x = std::min(map.min_x, corner.x), map.max_x = std::max(map.max_x, corner.x);
        map.min_y = std::min(map.min_y, corner.y), map.max_y = std::max(map.max_y, corner.y);
    }
    return map;
}

std::vector<Rotation_row> Rotation_edge_table(const Rotation_map &map) {
    constexpr float none = std::numeric_limits<float>::quiet_NaN();
    std::vector<Rotation_row> rows(std::size_t(map.max_y - map.min_y + 1),
                                   Rotation_row{{none, none, none}, {none, none, none}});
    std::array<Rotation_corner, 4> shifted = map.corners;
    for (auto &corner : shifted)
        corner.x -= map.min_x, corner.y -= map.min_y;
    const auto &[tl, tr, br, bl] = shifted;
    // The four edges form a closed outline, so every row between min_y and max_y receives at least
    // one point.
    walk_edge(rows, tl, bl);
    walk_edge(rows, bl, br);
    walk_edge(rows, br, tr);
    walk_edge(rows, tr, tl);
    return rows;
}

void Map_rotation_row(const Rotation_row &row, byte *line, int width) {
    if (empty(row.left)) return;
    // A row with a single point uses it as both ends, so its brush coordinates stay constant.
    const Rotation_edge_end &l = row.left, &r = empty(row.right) ? row.left : row.right;
    const int first = nearest(l.x), last = nearest(r.x);
    const float span = float(last - first + 1);
    for (int x = std::max(first, 0); x <= last && x < width; ++x) {
        // Sampling at the cell's middle over the inclusive span keeps an unturned row exact: ends
        // 0 and 3 carrying u = 0 and 3 give 0.375, 1.125, 1.875 and 2.625, which round to 0, 1, 2,
        // 3.
        const float t = (float(x) + 0.5f - l.x) / span;
        const int u = nearest(l.u + t * (r.u - l.u)), v = nearest(l.v + t * (r.v - l.v));
        if (u >= 0 && v >= 0 && u < Brush_state.Width && v < Brush_state.Height)
            line[x] = Brush_state.Pixels[std::size_t(v) * Brush_state.Width + u];
    }
}

void Rotate_brush(float angle) {
    const Rotation_map map = Map_rotated_brush(angle);
    const int width = map.max_x - map.min_x + 1, height = map.max_y - map.min_y + 1;
    // Brush sides are stored as word, so a larger box is given up before the casts could cut it.
    if (width > 0xFFFF || height > 0xFFFF) return;
    Brush_buffers turned;
    if (!Take_brush_buffers(word(width), word(height), turned, __func__)) return;
    byte *out = turned.pixels.get();
    std::memset(out, Back_color, std::size_t(width) * height);
    const std::vector<Rotation_row> rows = Rotation_edge_table(map);
    for (int y = 0; y < height; ++y)
        Map_rotation_row(rows[std::size_t(y)], out + std::size_t(y) * width, width);
    Install_brush_buffers(std::move(turned));
}
