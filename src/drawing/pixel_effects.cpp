/*
 * Decides whether one pixel may change, works out its new colour and carries the result to the
 * layer, the composite and the view. Put_pixel_with_effects runs the sieve, stencil and mask
 * tests, passes the colour through Active_effect and gives the outcome to Put_pixel_in_layer. The
 * effects read the picture through Get_fx_pixel, and those that mix colours work on palette
 * components and return through Best_color to an index. Compute_blend_tables has to run after
 * Colorize_opacity changes and before Interpolate_effect is used.
 */
#include "drawing/pixel_effects.h"

#include <algorithm>

#include "brush/brush_state.h"
#include "drawing/effect_tables.h"
#include "drawing/view_refresh.h"
#include "palette/colors.h"
#include "picture/pages.h"

byte Shade_mode = 0, Quick_shade_mode = 0, Colorize_mode = 0, Smooth_mode = 0, Smear_mode = 0;
byte Stencil_mode = 0, Mask_mode = 0, Sieve_mode = 0, Grid_mode = 0, Tiling_mode = 0;
Effect_function Active_effect = No_effect;

std::array<byte, 256> Sieve_pattern = [] {
    std::array<byte, 256> p{};
    p.fill(1);
    return p;
}();
// Both are divisors in Put_pixel_with_effects, so neither may be zero; a height above 16 would
// read into the next column's cells.
word Sieve_width = 16, Sieve_height = 16;

byte Colorize_opacity = 50;
byte Colorize_kind = 0;
std::array<word, 256> Blend_paint_table{}, Blend_picture_table{};
// Quick_shade_effect also compares this pointer with Left_shade_table to tell which button is
// drawing.
std::array<byte, 256> *Active_shade_table = &Left_shade_table;
word Tiling_offset_x = 0, Tiling_offset_y = 0;

namespace {

std::size_t At(word x, word y) {
    return static_cast<std::size_t>(y) * Picture_width + x;
}

Picture_page *Page() {
    return Main_history.current;
}
byte *Layer() {
    return Page()->layers[Current_layer];
}
byte Transparent() {
    return Page()->transparent_color;
}

// Adds the weighted palette components of the pixel effects read at (x, y).
void Add_weighted(word x, word y, int weight, unsigned &r, unsigned &g, unsigned &b) {
    const T_Components &p = Current_palette[Get_fx_pixel(x, y)];
    r += weight * p.R;
    g += weight * p.G;
    b += weight * p.B;
}

// The % operator keeps the sign of a, so -3 % 8 is -3 and becomes 5 here; m must be positive.
int Modulo(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

} // namespace

byte Get_layer_pixel(word x, word y) {
    return Layer()[At(x, y)];
}

byte Get_undo_layer_pixel(word x, word y) {
    const Picture_page *older = Page()->older;
    // An older page of another shape has no pixel here: the current one stands for it.
    if (!older || Current_layer >= older->layer_count || older->width != Page()->width ||
        older->height != Page()->height)
        return Get_layer_pixel(x, y);
    return older->layers[Current_layer][At(x, y)];
}

byte Get_visible_pixel(word x, word y) {
    std::size_t i = At(x, y);
    byte c = Composite_image[i];
    if (c != Transparent()) return c;
    byte d = Depth_map[i];
    return d < Page()->layer_count ? Page()->layers[d][i] : c;
}

// Without an Fx_source_layer the effects read the layer being painted, so pixels already changed
// feed into later ones. The source is indexed with the picture's own width and must share its
// layout.
byte Get_fx_pixel(word x, word y) {
    return (Fx_source_layer ? Fx_source_layer : Layer())[At(x, y)];
}

byte Get_spare_pixel(word x, word y) {
    if (x < Spare_width && y < Spare_height && x < Spare_composite_size.width &&
        y < Spare_composite_size.height)
        return Spare_composite[static_cast<std::size_t>(y) * Spare_composite_size.width + x];
    return Spare_history.current ? Spare_history.current->transparent_color : 0;
}

void Put_pixel_in_layer_only(word x, word y, byte c) {
    Layer()[At(x, y)] = c;
}

void Put_pixel_in_layer(word x, word y, byte c, bool with_preview) {
    std::size_t i = At(x, y);
    Layer()[i] = c;
    // A hidden current layer shows nowhere; a higher visible layer covers the pixel.
    if (!Mask_bit(Visible_layers, Current_layer)) return;
    byte d = Depth_map[i];
    if (d > Current_layer) return;
    // The layer was written above, so when the depth map names the current layer itself this reads
    // back the same transparent colour.
    if (c == Transparent() && d < Page()->layer_count) c = Page()->layers[d][i];
    Composite_image[i] = c;
    if (with_preview) Preview_pixel(x, y, c);
}

void Put_pixel_with_effects(word x, word y, byte c) {
    // With a 16 x 16 sieve, pixel (18, 5) uses column 2, row 5, which is cell 37.
    if (Sieve_mode && !Sieve_pattern[(x % Sieve_width) * 16 + (y % Sieve_height)]) return;
    // The stencil looks at the colour already in the layer, not the one being painted, so this
    // test must come before the write.
    if (Stencil_mode && Stencil_table[Get_layer_pixel(x, y)]) return;
    if (Mask_mode && Mask_table[Get_spare_pixel(x, y)]) return;
    Put_pixel_in_layer(x, y, Active_effect(x, y, c), true);
}

byte No_effect(word, word, byte c) {
    return c;
}

byte Shade_effect(word x, word y, byte) {
    return (*Active_shade_table)[Get_fx_pixel(x, y)];
}

// Shifts the colour read within the range between the fore and back colours; colours outside it
// stay as they are. With fore 10, back 20, step 3 and the left button, 11 becomes 8, below the
// range: loop mode 0 gives 10, mode 1 wraps to 19, and other modes keep 11.
byte Quick_shade_effect(word x, word y, byte) {
    const int read = Get_fx_pixel(x, y);
    const bool upward = Fore_color <= Back_color;
    const int start = upward ? Fore_color : Back_color, end = upward ? Back_color : Fore_color;
    if (read < start || read > end || start == end) return static_cast<byte>(read);
    // Reducing the step below the width means a single addition or subtraction of the width brings
    // an overshoot back into range.
    const int width = end - start + 1, step = Quick_shade_step % width;
    // The left button steps from the back colour towards the fore colour, the right one the other way.
    const bool left = Active_shade_table == &Left_shade_table;
    int c = (upward == left) ? read - step : read + step;
    if (c < start)
        return static_cast<byte>(Quick_shade_loop == 0 ? start : Quick_shade_loop == 1 ? c + width : read);
    if (c > end)
        return static_cast<byte>(Quick_shade_loop == 0 ? end : Quick_shade_loop == 1 ? c - width : read);
    return static_cast<byte>(c);
}

byte Tiling_effect(word x, word y, byte) {
    const int w = Brush_state.Width, h = Brush_state.Height;
    // A true remainder: the offsets may exceed the brush after it shrank.
    const int bx = Modulo(x - Tiling_offset_x, w), by = Modulo(y - Tiling_offset_y, h);
    return Brush_state.Pixels[static_cast<std::size_t>(by) * w + bx];
}

// Takes the weighted mean of the pixel and its neighbours. Neighbours outside the picture add
// neither colour nor weight, so a corner is averaged over four pixels without darkening.
byte Smooth_effect(word x, word y, byte) {
    unsigned w = Smooth_matrix[4], r = 0, g = 0, b = 0;
    Add_weighted(x, y, static_cast<int>(w), r, g, b);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= Picture_width || ny >= Picture_height) continue;
            const int weight = Smooth_matrix[(dx + 1) * 3 + (dy + 1)];
            w += weight;
            Add_weighted(static_cast<word>(nx), static_cast<word>(ny), weight, r, g, b);
        }
    }
    if (w == 0) return Get_visible_pixel(x, y);
    return Best_color(static_cast<byte>(r / w), static_cast<byte>(g / w), static_cast<byte>(b / w));
}

// The opacity must stay within 0 to 100: at 100 the largest entry is 256 * 255 = 65280, which
// still fits a word.
void Compute_blend_tables() {
    const int p = Colorize_opacity * 256 / 100, q = (100 - Colorize_opacity) * 256 / 100;
    for (int i = 0; i < 256; ++i) {
        Blend_paint_table[i] = static_cast<word>(p * i);
        Blend_picture_table[i] = static_cast<word>(q * i);
    }
}

byte Interpolate_effect(word x, word y, byte c) {
    const T_Components &p = Current_palette[c], &q = Current_palette[Get_fx_pixel(x, y)];
    // At 50 percent both factors are 128, so 200 over 100 gives (25600 + 12800) >> 8 = 150.
    auto mix = [](byte a, byte b) {
        return static_cast<byte>((Blend_paint_table[a] + Blend_picture_table[b]) >> 8);
    };
    return Best_color(mix(p.R, q.R), mix(p.G, q.G), mix(p.B, q.B));
}

byte Additive_effect(word x, word y, byte c) {
    const T_Components &p = Current_palette[c], &q = Current_palette[Get_fx_pixel(x, y)];
    return Best_color(std::max(p.R, q.R), std::max(p.G, q.G), std::max(p.B, q.B));
}

byte Subtractive_effect(word x, word y, byte c) {
    const T_Components &p = Current_palette[c], &q = Current_palette[Get_fx_pixel(x, y)];
    return Best_color(std::min(p.R, q.R), std::min(p.G, q.G), std::min(p.B, q.B));
}
