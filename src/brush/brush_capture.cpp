/*
 * Both captures work in the same order: cut the area to the picture, take new buffers, fill them
 * from the current layer and only then install them, so a failed allocation leaves the old brush
 * in place. The rectangle is copied row by row. The lasso first uses the new buffer as a mask,
 * filling and tracing the polygon in a marker colour, and then replaces each marked cell with the
 * layer's pixel. While the mask is drawn, the file-wide lasso target and the global Shape_pixel
 * routine are borrowed, and both are put back before the layer is read.
 */
#include "brush/brush_capture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "brush/brush_buffers.h"
#include "brush/brush_state.h"
#include "drawing/pixel_effects.h"
#include "drawing/trace.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "palette/colors.h"
#include "picture/pages.h"

namespace {

// Rows of the layer lie Picture_width bytes apart, so pixel (x, y) is at y × Picture_width + x.
const byte *current_layer() {
    return Main_history.current->layers[Current_layer];
}

// The lasso's shape is drawn into the new brush through the shape-pixel routine.
struct Lasso_target {
    byte *pixels = nullptr;
    int left = 0, top = 0, width = 0, height = 0;
    byte colour = 0;
};
// Shape_pixel is a plain function pointer with no context argument, so lasso_pixel finds its
// buffer here. The buffer belongs to the capture in progress; a cleared target has no width and
// accepts no pixel.
Lasso_target lasso;

// Takes picture coordinates and drops those outside the captured box, which is needed because the
// outline is traced from uncut vertices. The colour argument is ignored in favour of the target's
// own.
void lasso_pixel(short x, short y, byte) {
    const int bx = x - lasso.left, by = y - lasso.top;
    if (bx >= 0 && by >= 0 && bx < lasso.width && by < lasso.height)
        lasso.pixels[std::size_t(by) * lasso.width + bx] = lasso.colour;
}

// Even-odd scanline fill through pixel centres; the outline traced afterwards covers the edges.
void fill_lasso_inside(int count, const short *points) {
    std::vector<float> crossings;
    for (int y = lasso.top; y < lasso.top + lasso.height; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const int j = (i + count - 1) % count;
            const int ax = points[2 * j], ay = points[2 * j + 1], bx = points[2 * i], by = points[2 * i + 1];
            // Horizontal edges are skipped, and an edge owns its upper end but not its lower one,
            // so a vertex passed on the way down counts once. With (0,0), (4,4), (0,8), row 4
            // crosses only the second and third edges, at x = 4 and x = 0, and the crossings stay
            // paired.
            if (ay == by || y < std::min(ay, by) || y >= std::max(ay, by)) continue;
            crossings.push_back(float(ax) + float(y - ay) * float(bx - ax) / float(by - ay));
        }
        std::sort(crossings.begin(), crossings.end());
        // Each pair of sorted crossings bounds one inside span, rounded inwards: 2.3 and 5.0 fill
        // x = 3 to 5.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
            for (int x = int(std::ceil(crossings[k])); x <= int(std::floor(crossings[k + 1])); ++x)
                lasso_pixel(short(x), short(y), lasso.colour);
    }
}

} // namespace

void Grab_brush_rectangle(word x1, word y1, word x2, word y2, bool clear) {
    const word x0 = std::min(x1, x2), y0 = std::min(y1, y2);
    if (x0 >= Picture_width || y0 >= Picture_height) return;
    Tiling_offset_x = Tiling_offset_y = 0;
    // Both corners belong to the rectangle, hence the + 1. In a picture 320 wide, corners at 310
    // and 330 ask for 21 columns and get 10.
    const word width = word(std::min(std::abs(int(x2) - int(x1)) + 1, int(Picture_width) - x0));
    const word height = word(std::min(std::abs(int(y2) - int(y1)) + 1, int(Picture_height) - y0));
    Brush_buffers grabbed;
    if (!Take_brush_buffers(width, height, grabbed, __func__)) return;
    const byte *layer = current_layer();
    for (word y = 0; y < height; ++y)
        std::memcpy(grabbed.pixels.get() + std::size_t(y) * width,
                    layer + std::size_t(y0 + y) * Picture_width + x0, width);
    Install_brush_buffers(std::move(grabbed));
    if (!clear) return;
    // Clearing has to follow the copy, since it overwrites the very pixels the brush was taken
    // from.
    for (word y = y0; y < y0 + height; ++y)
        for (word x = x0; x < x0 + width; ++x)
            Put_pixel_in_layer(x, y, Back_color, true);
    Update_picture_rect(x0, y0, width, height);
}

void Capture_brush_with_lasso(int count, const short *points, bool clear) {
    if (count < 1) return;
    int left = points[0], right = points[0], top = points[1], bottom = points[1];
    for (int i = 1; i < count; ++i) {
        left = std::min<int>(left, points[2 * i]), right = std::max<int>(right, points[2 * i]);
        top = std::min<int>(top, points[2 * i + 1]), bottom = std::max<int>(bottom, points[2 * i + 1]);
    }
    left = std::max<int>(left, Limit_left), right = std::min<int>(right, Limit_right);
    top = std::max<int>(top, Limit_top), bottom = std::min<int>(bottom, Limit_bottom);
    if (left > right || top > bottom || left >= Picture_width || top >= Picture_height) return;
    // The limits lie inside the picture, but guard a caller that set them wider.
    right = std::min<int>(right, Picture_width - 1), bottom = std::min<int>(bottom, Picture_height - 1);
    const word width = word(right - left + 1), height = word(bottom - top + 1);
    Tiling_offset_x = Tiling_offset_y = 0;
    Brush_buffers captured;
    if (!Take_brush_buffers(width, height, captured, __func__)) return;
    byte *pixels = captured.pixels.get();
    std::memset(pixels, Back_color, std::size_t(width) * height);

    // The complement differs from Back_color in every bit, so a marked cell cannot be mistaken for
    // background, whatever Back_color is.
    lasso = {pixels, left, top, width, height, byte(~Back_color)};
    fill_lasso_inside(count, points);
    // Trace_line draws through this global routine, so the previous one is kept and restored once
    // the outline is done; otherwise later shapes would go to the lasso.
    const Shape_pixel_function saved_shape_pixel = Shape_pixel;
    Shape_pixel = lasso_pixel;
    lasso_pixel(points[0], points[1], lasso.colour); // lines leave out their start point
    // The last round has to = 0, which closes the polygon back to its first vertex.
    for (int i = 1; i <= count; ++i) {
        const int from = i - 1, to = i % count;
        Trace_line(points[2 * from], points[2 * from + 1], points[2 * to], points[2 * to + 1], lasso.colour);
    }
    Shape_pixel = saved_shape_pixel;
    lasso = {};

    const byte *layer = current_layer();
    for (word y = 0; y < height; ++y)
        for (word x = 0; x < width; ++x) {
            byte &cell = pixels[std::size_t(y) * width + x];
            if (cell == Back_color) continue;
            const word px = word(left + x), py = word(top + y);
            cell = layer[std::size_t(py) * Picture_width + px];
            if (clear) Put_pixel_in_layer(px, py, Back_color, false);
        }
    Install_brush_buffers(std::move(captured));
}
