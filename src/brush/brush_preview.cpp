/*
 * Each preview computes where the brush's pixels would land and passes them through one filter
 * that drops Back_color and anything outside the drawing limits, then queues the covered box for
 * refresh. The stretch repeats the resampling arithmetic directly, while rotation and distortion
 * call the mappings that the real operations use. Nothing is allocated for a new brush, and
 * Brush_state is only read.
 */
#include "brush/brush_preview.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "brush/brush_distort_map.h"
#include "brush/brush_rotation_map.h"
#include "brush/brush_state.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "palette/colors.h"
#include "tools/rotation_centre.h"

namespace {

bool inside_limits(int x, int y) {
    return x >= Limit_left && x <= Limit_right && y >= Limit_top && y <= Limit_bottom;
}

// The limits are tested while the coordinates are still int; cast to word first, a negative one
// would wrap to a large positive value.
void preview(int x, int y, byte colour) {
    if (colour != Back_color && inside_limits(x, y)) Preview_pixel(word(x), word(y), colour);
}

} // namespace

void Preview_stretched_brush(short x1, short y1, short x2, short y2) {
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int width = std::abs(x1 - x2) + 1, height = std::abs(y1 - y2) + 1;
    const bool mirror_x = x2 < x1, mirror_y = y2 < y1;
    // The same 16.16 stepping as the stretch itself, started where the limits cut the box.
    const std::int64_t full_x = std::int64_t(Brush_state.Width) << 16,
                       full_y = std::int64_t(Brush_state.Height) << 16;
    // A mirrored axis starts just below its far end and steps backwards. A brush 10 wide in a box
    // 5 wide steps by 2.0 and reads columns 0, 2, 4, 6, 8, or mirrored 9, 7, 5, 3, 1.
    const std::int64_t step_x = (mirror_x ? -1 : 1) * (full_x / width);
    const std::int64_t step_y = (mirror_y ? -1 : 1) * (full_y / height);
    const int first_x = std::max(left, int(Limit_left)),
              last_x = std::min(left + width - 1, int(Limit_right));
    const int first_y = std::max(top, int(Limit_top)), last_y = std::min(top + height - 1, int(Limit_bottom));
    for (int y = first_y; y <= last_y; ++y) {
        const std::int64_t row = (mirror_y ? full_y - 1 : 0) + (y - top) * step_y;
        const byte *source = Brush_state.Pixels.get() + std::size_t(row >> 16) * Brush_state.Width;
        // Skipped columns still count towards the position, so cutting the box at the limits does
        // not shift the picture inside it.
        std::int64_t column = (mirror_x ? full_x - 1 : 0) + (first_x - left) * step_x;
        for (int x = first_x; x <= last_x; ++x, column += step_x)
            preview(x, y, source[column >> 16]);
    }
    Update_picture_rect(left, top, width, height);
}

void Preview_rotated_brush(float angle) {
    Rotation_map map = Map_rotated_brush(angle);
    // Corners and bounds must move by the same offset, because the edge table measures the corners
    // from min_x and min_y.
    for (auto &corner : map.corners)
        corner.x += Rotation_centre_x, corner.y += Rotation_centre_y;
    map.min_x += Rotation_centre_x, map.max_x += Rotation_centre_x;
    map.min_y += Rotation_centre_y, map.max_y += Rotation_centre_y;
    const int width = map.max_x - map.min_x + 1, height = map.max_y - map.min_y + 1;
    const std::vector<Rotation_row> rows = Rotation_edge_table(map);
    std::vector<byte> line(static_cast<std::size_t>(width));
    for (int j = 0; j < height; ++j) {
        const int y = map.min_y + j;
        if (y < Limit_top || y > Limit_bottom) continue;
        // Map_rotation_row leaves uncovered cells untouched, so without this refill pixels of the
        // previous row would show up again here.
        std::fill(line.begin(), line.end(), Back_color);
        Map_rotation_row(rows[std::size_t(j)], line.data(), width);
        for (int i = 0; i < width; ++i)
            preview(map.min_x + i, y, line[std::size_t(i)]);
    }
    Update_picture_rect(map.min_x, map.min_y, width, height);
}

void Preview_distorted_brush(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4) {
    const std::array<short, 4> xs{x1, x2, x3, x4}, ys{y1, y2, y3, y4};
    std::array<Fixed_point, 4> corners;
    // Multiplied rather than shifted, since picture coordinates can be negative here and shifting
    // a negative value left is undefined before C++20.
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = {std::int64_t(xs[i]) * 65536, std::int64_t(ys[i]) * 65536};
    Subdivide_brush(
        corners, [](int x, int y, byte colour, void *) { preview(x, y, colour); }, nullptr);
    const auto [min_x, max_x] = std::minmax_element(xs.begin(), xs.end());
    const auto [min_y, max_y] = std::minmax_element(ys.begin(), ys.end());
    Update_picture_rect(*min_x, *min_y, *max_x - *min_x + 1, *max_y - *min_y + 1);
}
