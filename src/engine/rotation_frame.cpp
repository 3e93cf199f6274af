/*
 * Works out where the brush outline falls for a pointer position and draws it with a centre mark
 * and a line to the pointer. The frame is a plain value in picture coordinates, so erasing means
 * drawing the same frame again, not one computed after the brush, centre or pointer has changed.
 */
#include "engine/rotation_frame.h"

#include <cmath>

#include "brush/brush_state.h"
#include "drawing/shape_pixels.h"
#include "drawing/trace.h"
#include "engine/view.h"
#include "tools/rotation_centre.h"

namespace {

// As the brush rotation turns its corners: nearest integer, halves away from zero.
short Turned(float v) {
    return static_cast<short>(std::lround(v));
}

} // namespace

Rotation_frame Compute_rotation_frame(short x, short y) {
    const int w = Brush_state.Width, h = Brush_state.Height;
    // Inclusive offsets from the centre: width 5 gives -1 to 3, width 4 gives -1 to 2.
    const int left = 1 - w / 2, right = w - w / 2, top = 1 - h / 2, bottom = h - h / 2;
    Rotation_frame f{};
    f.pointer_x = x;
    f.pointer_y = y;
    if (!Rotation_centre_placed) {
        // Unturned, its right edge at the pointer.
        const auto l = static_cast<short>(x + 1 - w), t = static_cast<short>(y + top),
                   b = static_cast<short>(y + bottom);
        f.corners = {l, t, x, t, x, b, l, b};
        // Puts the mark where the offsets fit the outline: with width 5 and x 100 the mark is at
        // 97 and the edges at 96 and 100.
        f.mark_x = static_cast<short>(x - right);
        f.mark_y = y;
        return f;
    }
    // These values stand when the pointer is on the centre, where the division would be by zero.
    float cos_a = 1.0f, sin_a = 0.0f;
    const int dx = x - Rotation_centre_x, dy = y - Rotation_centre_y;
    if (dx != 0 || dy != 0) {
        cos_a =
            static_cast<float>(dx / std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
        sin_a = std::sin(std::acos(cos_a));
        // The arc cosine loses the sign of dy, restored here. For a pointer straight below, cosine
        // 0 and sine -1 send offset (3, 0) to (0, 3), so the right edge faces the pointer.
        if (dy > 0) sin_a = -sin_a;
    }
    const std::array<int, 8> unturned{left, top, right, top, right, bottom, left, bottom};
    for (int i = 0; i < 8; i += 2) {
        const auto cx = static_cast<float>(unturned[i]), cy = static_cast<float>(unturned[i + 1]);
        // Rounded before the centre is added, so halves move away from the centre: -2.5 about 10
        // gives 7, while rounding 7.5 would give 8.
        f.corners[i] = static_cast<short>(Turned(cx * cos_a + cy * sin_a) + Rotation_centre_x);
        f.corners[i + 1] = static_cast<short>(Turned(cy * cos_a - cx * sin_a) + Rotation_centre_y);
    }
    f.mark_x = Rotation_centre_x;
    f.mark_y = Rotation_centre_y;
    return f;
}

void Xor_rotation_frame(const Rotation_frame &f) {
    // The cursor may be drawn in the middle of a tool's tracing: leave its pixel routine as it was.
    const Shape_pixel_function saved = Shape_pixel;
    Xor_preview_shape_pixel(f.mark_x, f.mark_y, 0);
    Update_picture_rect(f.mark_x, f.mark_y, 1, 1);
    Draw_line_preview_xor(f.mark_x, f.mark_y, f.pointer_x, f.pointer_y, 0);
    for (int i = 0; i < 8; i += 2) {
        // Wraps from the last corner to the first to close the outline.
        const int j = (i + 2) % 8;
        Draw_line_preview_xor(f.corners[i], f.corners[i + 1], f.corners[j], f.corners[j + 1], 0);
    }
    Shape_pixel = saved;
}
