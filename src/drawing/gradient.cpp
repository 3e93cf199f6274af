/*
 * Colours a sphere, an ellipse or a rectangle by position. Each shape sets Gradient_total, then
 * Gradient_rows passes the position of each covered pixel to Gradient_function; that rule makes a
 * colour index of it, Put clamps the index and finds the colour, and Gradient_pixel draws it.
 * These steps share globals, so Load_gradient must have set the range, mix and rule beforehand.
 * For plain painting Gradient_pixel is diverted to a row buffer while the shape is drawn.
 */
#include "drawing/gradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "drawing/gradient_presets.h"
#include "drawing/paint_spans.h"
#include "drawing/pixel_effects.h"
#include "drawing/trace.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "shell/alloc.h"

byte Gradient_lower = 0, Gradient_upper = 0;
int Gradient_inverted = 0;
int Gradient_mix = 1;
int Gradient_count = 1;
std::int64_t Gradient_total = 1;
Gradient_rule Gradient_function = Gradient_no_dithering;
Gradient_pixel_function Gradient_pixel = Put_pixel_with_effects;

namespace {

// The position scaled by the colour count, moved by the random mix (about +- mix / 128 steps).
std::int64_t Mixed_value(std::int64_t p) {
    const std::int64_t t = Gradient_total;
    // Dividing the result by Gradient_total gives the colour index. With a total of 100 and a mix
    // of 64 the random part is 0 to 98 and 50 is taken off, a shift of about half a colour step
    // either way. The mix must be at least 1 because of the remainder.
    return p * Gradient_count + (((std::rand() % Gradient_mix) * t) >> 6) - ((t * Gradient_mix) >> 7);
}

void Put(std::int64_t i, short x, short y) {
    // The far end of the shape, the mix and the dithering can all push the index out of range, so
    // it is held to the end colours. For colours 10 to 17 inverted, index 2 gives 15.
    if (i < 0) i = 0;
    if (i >= Gradient_count) i = Gradient_count - 1;
    const int colour = Gradient_inverted ? Gradient_upper - i : Gradient_lower + i;
    Gradient_pixel(static_cast<word>(x), static_cast<word>(y), static_cast<byte>(colour));
}

bool Even(int v) {
    return (v & 1) == 0;
}

std::int64_t Squared(std::int64_t v) {
    return v * v;
}

// The colours of the row being drawn when the gradient paints plainly: the rule puts them here and the
// row goes to the picture in spans.
byte *Row_colours = nullptr;
int Row_left = 0;
void Collect_row_colour(word x, word, byte c) {
    Row_colours[x - Row_left] = c;
}

// Gives each pixel of [left, right] x [top, bottom] where covered(x, y) holds the rule's colour for
// position(x, y), row by row; painted in spans when no effect and no preview is in the way.
template <typename Covered, typename Position>
void Gradient_rows(int left, int top, int right, int bottom, Covered covered, Position position) {
    const bool plain = Gradient_pixel == Put_pixel_with_effects && Plain_painting();
    // Without a buffer the rows are still drawn, pixel by pixel through Gradient_pixel.
    const auto row =
        plain && left <= right ? Allocate<byte>(static_cast<std::size_t>(right - left + 1)) : nullptr;
    if (row) {
        Row_colours = row.get();
        Row_left = left;
        Gradient_pixel = Collect_row_colour;
    }
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            if (covered(x, y))
                Gradient_function(position(x, y), static_cast<short>(x), static_cast<short>(y));
        // Buffer entries of uncovered pixels are never filled in; the same test keeps them out of
        // the spans.
        if (row)
            For_each_covered_run(
                right - left + 1, [&](int i) { return covered(left + i, y); },
                [&](int i, int n) {
                    Put_row(static_cast<word>(left + i), static_cast<word>(y), static_cast<word>(n),
                            row.get() + i);
                });
    }
    // The buffer is freed on return, so Gradient_pixel must not stay on Collect_row_colour. A
    // buffer exists only if the pointer was Put_pixel_with_effects before, so this restores it
    // exactly.
    if (row) Gradient_pixel = Put_pixel_with_effects;
}

// Every pixel of the box cut to the limits for which inside(dx, dy) holds gets its squared distance to
// the highlight as position.
template <typename Inside> void Radial(int cx, int cy, int rx, int ry, int hx, int hy, Inside inside) {
    const int top = std::max(cy - ry, int{Limit_top}), bottom = std::min(cy + ry, int{Limit_bottom});
    const int left = std::max(cx - rx, int{Limit_left}), right = std::min(cx + rx, int{Limit_right});
    Gradient_rows(
        left, top, right, bottom, [&](int x, int y) { return inside(x - cx, y - cy); },
        [&](int x, int y) { return Squared(x - hx) + Squared(y - hy); });
}

} // namespace

void Load_gradient(int index) {
    const T_Gradient_preset &g = Gradient_preset[static_cast<std::size_t>(index) & 15];
    Gradient_lower = g.first;
    Gradient_upper = g.last;
    Gradient_inverted = g.inverted ? 1 : 0;
    // Gives 1 to 256, so Mixed_value never takes a remainder by 0.
    Gradient_mix = static_cast<int>(std::min<dword>(g.mix, 255)) + 1;
    Gradient_count = std::abs(g.last - g.first) + 1;
    static constexpr std::array<Gradient_rule, 3> methods{Gradient_no_dithering, Gradient_basic_dithering,
                                                          Gradient_enhanced_dithering};
    Gradient_function = methods[g.method < methods.size() ? g.method : 0];
}

void Gradient_no_dithering(std::int64_t p, short x, short y) {
    Put(Mixed_value(p) / Gradient_total, x, y);
}

// In the first quarter of a colour step, pixels with even x + y take the previous colour; in the
// last quarter, those with odd x + y take the next. With a total of 100, v = 580 gives index 5 and
// quarter 3, so the odd pixels get 6.
void Gradient_basic_dithering(std::int64_t p, short x, short y) {
    const std::int64_t v = std::max<std::int64_t>(Mixed_value(p), 0);
    const int quarter = static_cast<int>((v * 4 / Gradient_total) & 3);
    std::int64_t i = v / Gradient_total;
    if (quarter == 0 && Even(x + y)) --i;
    if (quarter == 3 && !Even(x + y)) ++i;
    Put(i, x, y);
}

// Works in eighths of a colour step: half the pixels take the neighbouring colour in the outermost
// eighths, one in four in the next two on each side, and none in the middle two. The one-in-four
// pixels are a subset of the chequered half, so the pattern thins out towards the middle.
void Gradient_enhanced_dithering(std::int64_t p, short x, short y) {
    const std::int64_t v = std::max<std::int64_t>(Mixed_value(p), 0);
    const int eighth = static_cast<int>((v * 8 / Gradient_total) & 7);
    std::int64_t i = v / Gradient_total;
    switch (eighth) {
    case 0:
        i -= Even(x + y);
        break;
    case 1:
    case 2:
        i -= Even(x) && Even(y);
        break;
    case 5:
    case 6:
        i += Even(x) && !Even(y);
        break;
    case 7:
        i += !Even(x + y);
        break;
    default:
        break;
    }
    Put(i, x, y);
}

void Draw_gradient_sphere(short cx, short cy, short r, short hx, short hy) {
    const std::int64_t d2 = Squared(cx - hx) + Squared(cy - hy);
    // The farthest point of the circle lies at the highlight's distance from the centre plus r.
    // With Circle_limit equal to r * r this is that length squared: r = 10 and distance 5 give 25
    // + 100 + 100 = 225.
    Gradient_total = static_cast<std::int64_t>(static_cast<double>(d2 + Circle_limit) +
                                               2.0 * r * std::sqrt(static_cast<double>(d2)));
    if (Gradient_total <= 0) Gradient_total = 1;
    Radial(cx, cy, r, r, hx, hy, Pixel_in_circle);
    Update_picture_rect(cx - r, cy - r, 2 * r + 1, 2 * r + 1);
}

void Draw_gradient_ellipse(short cx, short cy, short rx, short ry, short hx, short hy) {
    Set_ellipse_limits(rx, ry);
    const std::int64_t d2 = Squared(cx - hx) + Squared(cy - hy), s = Squared(rx) + Squared(ry);
    // Half the diagonal of the box serves as the radius, as it is no shorter than rx or ry: radii
    // 3 and 4 with the highlight 2 from the centre give (5 + 2) squared, 49.
    Gradient_total =
        static_cast<std::int64_t>(static_cast<double>(d2 + s) + 2.0 * std::sqrt(static_cast<double>(s)) *
                                                                    std::sqrt(static_cast<double>(d2)));
    if (Gradient_total <= 0) Gradient_total = 1;
    Radial(cx, cy, rx, ry, hx, hy, Pixel_in_ellipse);
    const int left = std::max(cx - rx, int{Limit_left}), top = std::max(cy - ry, int{Limit_top});
    const int right = std::min(cx + rx, int{Limit_right}), bottom = std::min(cy + ry, int{Limit_bottom});
    if (left <= right && top <= bottom) Update_picture_rect(left, top, right - left + 1, bottom - top + 1);
}

void Draw_gradient_rectangle(short x1, short y1, short x2, short y2, short vx1, short vy1, short vx2,
                             short vy2) {
    const int left = std::max<int>(std::min(x1, x2), Limit_left),
              right = std::min<int>(std::max(x1, x2), Limit_right);
    const int top = std::max<int>(std::min(y1, y2), Limit_top),
              bottom = std::min<int>(std::max(y1, y2), Limit_bottom);
    if (vx1 == vx2) {
        if (vy1 == vy2) return;
        // Measured from the vector's end, so the colours run the other way from the general case.
        Gradient_total = std::abs(vy2 - vy1);
        Gradient_rows(
            left, top, right, bottom, [](int, int) { return true; },
            [&](int, int y) { return std::int64_t{std::abs(vy2 - y)}; });
    } else {
        Gradient_total = static_cast<std::int64_t>(
            std::sqrt(static_cast<double>(Squared(vx2 - vx1) + Squared(vy2 - vy1))));
        if (Gradient_total <= 0) Gradient_total = 1;
        // A vertical vector would divide by zero here, hence the separate branch above.
        const float a = static_cast<float>(vy2 - vy1) / static_cast<float>(vx2 - vx1);
        const float b = static_cast<float>(vy1) - a * static_cast<float>(vx1);
        Gradient_rows(
            left, top, right, bottom, [](int, int) { return true; },
            [&](int x, int y) {
                // The distance from (vx1, vy1) along the vector's line; rounding can leave the value under
                // the root a hair below zero, where the projection is 0.
                const float along = static_cast<float>(Squared(y - vy1) + Squared(x - vx1));
                const float off = -a * static_cast<float>(x) + static_cast<float>(y) - b;
                // By Pythagoras, the squared distance to the start less the squared distance to
                // the line. For a vector from (0, 0) to (10, 0), the point (3, 4) gives 25 - 16 =
                // 9 and so position 3; (-3, 4) gives 3 as well.
                const float under = along - off * off / (a * a + 1);
                return static_cast<std::int64_t>(std::sqrt(std::max(static_cast<double>(under), 0.0)));
            });
    }
    if (left <= right && top <= bottom) Update_picture_rect(left, top, right - left + 1, bottom - top + 1);
}
