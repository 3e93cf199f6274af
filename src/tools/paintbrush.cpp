/*
 * Draws the current paintbrush at a picture position, either into the picture or as a preview on
 * the screen, and takes the preview away again. Each request first becomes a rectangle cut to the
 * drawing limits, whose cells are then looked up in the mask or in the grabbed brush. Permanent
 * stamps go on to smearing, whole runs or single pixels with effects. Previews and their removal
 * touch only the display, and removal works out its rectangle from the current shape and size, so
 * these must not change while a preview is showing.
 */
#include "tools/paintbrush.h"

#include "brush/brush_state.h"
#include "drawing/effect_tables.h"
#include "drawing/paint_spans.h"
#include "drawing/pixel_effects.h"
#include "drawing/shape_pixels.h"
#include "drawing/smear.h"
#include "drawing/view_refresh.h"
#include "engine/cursor.h"
#include "engine/view_state.h"
#include "input/input.h"
#include "palette/colors.h"
#include "picture/pages.h"

namespace {

// The stamp's picture rectangle cut to the drawing limits, and the image cell of its top-left pixel.
struct Stamp_area {
    int x, y, width, height, row, column;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// The handle is the cell that lands on (x, y). With x 2, handle 5 and width 11 the rectangle
// starts at -3; cut at a left limit of 0 it starts at 0 with width 8, and column becomes 3, so the
// first three columns are skipped.
Stamp_area Cut_stamp(short x, short y, int handle_x, int handle_y, int width, int height) {
    Stamp_area a{x - handle_x, y - handle_y, width, height, 0, 0};
    const int x0 = a.x, y0 = a.y;
    Clip_to_view(a.x, a.y, a.width, a.height);
    a.column = a.x - x0;
    a.row = a.y - y0;
    return a;
}

bool Uses_grabbed_brush() {
    return Paintbrush_shape == SHAPE_COLOR_BRUSH || Paintbrush_shape == SHAPE_MONO_BRUSH;
}

Stamp_area Current_stamp(short x, short y) {
    if (Uses_grabbed_brush())
        return Cut_stamp(x, y, Brush_state.Handle_x, Brush_state.Handle_y, Brush_state.Width,
                         Brush_state.Height);
    return Cut_stamp(x, y, Paintbrush_offset_x, Paintbrush_offset_y, Paintbrush_width, Paintbrush_height);
}

// Mask rows are PAINTBRUSH_MAX cells apart whatever the current width, the same layout
// Build_paintbrush writes.
bool Mask_covers(int row, int column) {
    return Paintbrush_mask[row * PAINTBRUSH_MAX + column] != 0;
}

byte Brush_cell(int row, int column) {
    return Brush_state.Pixels[static_cast<std::size_t>(row) * Brush_state.Width + column];
}

// Cells in the back colour are transparent. The test uses the present Back_color, so changing that
// colour also changes which parts of a grabbed brush are painted.
bool Brush_covers(int row, int column) {
    return Brush_cell(row, column) != Back_color;
}

// Calls paint(picture x, picture y, row, column) for every covered cell of the area, row by row.
template <typename Covers, typename Paint>
void For_each_cell(const Stamp_area &a, Covers covers, Paint paint) {
    for (int dy = 0; dy < a.height; ++dy)
        for (int dx = 0; dx < a.width; ++dx)
            if (covers(a.row + dy, a.column + dx))
                paint(static_cast<word>(a.x + dx), static_cast<word>(a.y + dy), a.row + dy, a.column + dx);
}

// All four limits are inclusive.
bool Pointed_pixel_visible() {
    return Picture_x >= Limit_left && Picture_x <= Limit_right && Picture_y >= Limit_top &&
           Picture_y <= Limit_bottom;
}

void Stamp(const Stamp_area &a, byte c) {
    // The button is told from the active shade table, not from the mouse, so that table must be
    // selected before stamping.
    const bool left = Active_shade_table == &Left_shade_table;
    const bool brush = Uses_grabbed_brush();
    // Smearing belongs to the left button; with the right one the stamp is painted in the ordinary
    // way.
    if (Smear_mode && left) {
        Smear_stamp(a.x, a.y, a.width, a.height, a.row, a.column, brush ? Brush_covers : Mask_covers);
        return;
    }
    // The colour brush keeps its colours with the left button; otherwise the shape takes the colour.
    const bool own_colours = brush && Paintbrush_shape == SHAPE_COLOR_BRUSH && left;
    const auto covers = brush ? Brush_covers : Mask_covers;
    // Without effects, neighbouring covered cells can be written as one run. With effects each
    // pixel has to be worked out by itself.
    if (Plain_painting()) {
        for (int dy = 0; dy < a.height; ++dy) {
            const int row = a.row + dy;
            const auto y = static_cast<word>(a.y + dy);
            For_each_covered_run(
                a.width, [&](int dx) { return covers(row, a.column + dx); },
                [&](int dx, int n) {
                    const auto x = static_cast<word>(a.x + dx);
                    // A run lies within one brush row, so its colours are contiguous and can be
                    // copied straight from the brush.
                    if (own_colours)
                        Put_row(x, y, static_cast<word>(n),
                                &Brush_state.Pixels[static_cast<std::size_t>(row) * Brush_state.Width +
                                                    a.column + dx]);
                    else
                        Put_span(x, y, static_cast<word>(n), c);
                });
        }
    } else {
        For_each_cell(a, covers, [c, own_colours](word px, word py, int i, int j) {
            Put_pixel_with_effects(px, py, own_colours ? Brush_cell(i, j) : c);
        });
    }
    Update_picture_rect(a.x, a.y, a.width, a.height);
}

// Only the colour brush previews in its own colours. Other shapes use Fore_color, whatever colour
// was passed to Draw_paintbrush.
void Preview(const Stamp_area &a) {
    if (Paintbrush_shape == SHAPE_COLOR_BRUSH)
        For_each_cell(a, Brush_covers,
                      [](word px, word py, int i, int j) { Preview_pixel(px, py, Brush_cell(i, j)); });
    else
        For_each_cell(a, Uses_grabbed_brush() ? Brush_covers : Mask_covers,
                      [](word px, word py, int, int) { Preview_pixel(px, py, Fore_color); });
    Update_picture_rect(a.x, a.y, a.width, a.height);
}

} // namespace

void Draw_paintbrush(short x, short y, byte c, bool preview) {
    // Nothing is previewed while a button is held, and Hide_paintbrush makes the same test.
    if (preview && Mouse_buttons) return;
    // The point shape follows Picture_x and Picture_y rather than the arguments and goes through
    // Preview_pixel even for a permanent stamp.
    if (Paintbrush_shape == SHAPE_POINT) {
        if (Pointed_pixel_visible()) {
            Preview_pixel(static_cast<word>(Picture_x), static_cast<word>(Picture_y), c);
            Update_picture_rect(x, y, 1, 1);
        }
        return;
    }
    if (Paintbrush_shape > SHAPE_MONO_BRUSH) return;
    const Stamp_area a = Current_stamp(x, y);
    if (a.Empty()) return;
    if (preview)
        Preview(a);
    else
        Stamp(a, c);
}

void Hide_paintbrush(short x, short y) {
    if (Mouse_buttons) return;
    if (Paintbrush_shape == SHAPE_POINT) {
        if (Pointed_pixel_visible()) {
            const auto px = static_cast<word>(Picture_x), py = static_cast<word>(Picture_y);
            // The composite image holds the colour that belongs under the preview.
            Preview_pixel(px, py, Composite_image[static_cast<std::size_t>(py) * Picture_width + px]);
            Update_picture_rect(Picture_x, Picture_y, 1, 1);
        }
        return;
    }
    if (Paintbrush_shape > SHAPE_MONO_BRUSH) return;
    const Stamp_area a = Current_stamp(x, y);
    // A rectangle wholly outside the limits had nothing drawn, so there is nothing to restore.
    if (a.Empty()) return;
    // The whole rectangle comes back from the picture, whatever the shape covered.
    For_each_cell(
        a, [](int, int) { return true; },
        [](word px, word py, int, int) {
            Preview_pixel(px, py, Composite_image[static_cast<std::size_t>(py) * Picture_width + px]);
        });
    Update_picture_rect(a.x, a.y, a.width, a.height);
}

// Tracing and the cursor sit below the paintbrush and reach it through their hooks, filled as this module
// loads.
[[maybe_unused]] static const bool paintbrush_hooks_installed = [] {
    // The order in which source files initialise their statics is not fixed, so static
    // initialisers elsewhere must not count on these hooks being set.
    Paintbrush_stamp = [](short x, short y, byte c) { Draw_paintbrush(x, y, c, false); };
    Paintbrush_preview = {[](short x, short y, byte c) { Draw_paintbrush(x, y, c, true); }, Hide_paintbrush};
    return true;
}();
