#include "drawing/paint_spans.h"

#include <algorithm>
#include <cstring>

#include "drawing/byte_scans.h"
#include "drawing/pixel_effects.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "picture/pages.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/lanes.h"

bool Plain_painting() {
    return !Sieve_mode && !Stencil_mode && !Mask_mode && Active_effect == No_effect;
}

namespace {

// The normal view's part of n composite pixels of row y from x, as Preview_pixel_normal shows each.
void Show_normal(int x, int y, int n, const byte *pixels) {
    if (y < Limit_top || y > Limit_bottom) return;
    const int from = std::max(x, int{Limit_left}), to = std::min(x + n - 1, int{Limit_right});
    if (from <= to)
        Draw_screen_row(static_cast<word>(from - Scroll_x), static_cast<word>(y - Scroll_y),
                        static_cast<word>(to - from + 1), pixels + (from - x));
}

// The magnified view's part, one screen rectangle per run of one colour.
void Show_magnified(int x, int y, int n, const byte *pixels) {
    if (y < Zoom_limit_top || y > Zoom_bottom_edge) return;
    const int f = Magnifier_factor, top = f * (y - Magnifier_y);
    const int height = std::min(f, Menu_top - top); // the last magnified row may be cut by the menu
    if (height <= 0) return;
    const int from = std::max(x, int{Zoom_limit_left}), to = std::min(x + n - 1, int{Zoom_right_edge});
    for (int i = from; i <= to;) {
        const byte c = pixels[i - x];
        const int end = x + First_other(pixels, i - x + 1, to - x + 1, c);
        const int width = std::min(f * (end - i), int{Screen_width});
        Fill_screen_rect(static_cast<word>(Zoom_x + f * (i - Magnifier_x)), static_cast<word>(top),
                         static_cast<word>(width), static_cast<word>(height), c);
        i = end;
    }
}

// What Preview_pixel would show of n composite pixels; any other preview routine gets them one by one.
void Show(int x, int y, int n, const byte *pixels) {
    const bool in_views = Preview_pixel == Preview_pixel_in_views;
    if (in_views || Preview_pixel == Preview_pixel_normal || Preview_pixel == Preview_pixel_magnified) {
        Show_normal(x, y, n, pixels);
        if (in_views ? Magnifier_on != 0 : Preview_pixel == Preview_pixel_magnified)
            Show_magnified(x, y, n, pixels);
        return;
    }
    for (int i = 0; i < n; ++i)
        Preview_pixel(static_cast<word>(x + i), static_cast<word>(y), pixels[i]);
}

// The layer's pixels over those below wherever they are not the transparent colour.
void Merge_over(byte *composite, const byte *layer, const byte *below, int n, byte transparent) {
    const Lanes clear = Lanes_of(transparent);
    int i = 0;
    for (; i + LANES <= n; i += LANES) {
        const Lanes c = Load_lanes(layer + i);
        Store_lanes(composite + i,
                    Select_lanes(reinterpret_cast<Lanes>(c != clear), c, Load_lanes(below + i)));
    }
    for (; i < n; ++i)
        composite[i] = layer[i] != transparent ? layer[i] : below[i];
}

// A visible layer above the current one may cover pixels of the current one.
bool Covered_from_above(const Picture_page *page) {
    for (int i = Current_layer + 1; i < page->layer_count; ++i)
        if (Mask_bit(Visible_layers, i)) return true;
    return false;
}

// The current layer's n pixels of row y from x are written: the composite and the views follow wherever
// no higher layer covers them, with the transparent colour showing the layer that lies below.
void Show_layer_span(word x, word y, int n, bool opaque) {
    if (!Mask_bit(Visible_layers, Current_layer)) return;
    const Picture_page *page = Main_history.current;
    const std::size_t at = static_cast<std::size_t>(y) * Picture_width + x;
    const byte *layer = page->layers[Current_layer] + at;
    const byte *depth = Depth_map + at;
    byte *composite = Composite_image + at;
    const byte transparent = page->transparent_color;
    const auto compose = [&](int from, int count) {
        if (opaque) {
            std::memcpy(composite + from, layer + from, count);
        } else {
            // Where the layer is transparent the composite shows the layer the depth map names, which
            // changes seldom along a row.
            for (int i = from, end = from + count; i < end;) {
                const byte d = depth[i];
                const int run = First_other(depth, i, end, d) - i;
                const byte *below = d < page->layer_count ? page->layers[d] + at : layer;
                Merge_over(composite + i, layer + i, below + i, run, transparent);
                i += run;
            }
        }
        Show(x + from, y, count, composite + from);
    };
    if (Covered_from_above(page))
        For_each_covered_run(
            n, [&](int i) { return depth[i] <= Current_layer; }, compose);
    else
        compose(0, n);
}

} // namespace

void Put_span(word x, word y, word width, byte colour) {
    if (width == 0) return;
    std::memset(Main_history.current->layers[Current_layer] + static_cast<std::size_t>(y) * Picture_width + x,
                colour, width);
    Show_layer_span(x, y, width, colour != Main_history.current->transparent_color);
}

void Put_row(word x, word y, word width, const byte *colours) {
    if (width == 0) return;
    std::memcpy(Main_history.current->layers[Current_layer] + static_cast<std::size_t>(y) * Picture_width + x,
                colours, width);
    Show_layer_span(x, y, width, false);
}
