/*
 * These operations fall into two kinds. Flips and the half turn keep the brush's size and work in
 * place, so they need no memory and cannot fail. The quarter turn, stretch, outline and nibble
 * take new buffers, build the result from the untouched old brush and install it at the end.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "brush/block_transforms.h"
#include "brush/brush.h"
#include "brush/brush_buffers.h"
#include "brush/brush_state.h"
#include "palette/colors.h"

namespace {

// Both corners count, so equal ones give 1. Shorts can lie 65535 apart, and the resulting 65536
// would wrap to 0 as a word, hence the cap.
word box_side(int a, int b) {
    const int side = std::abs(a - b) + 1;
    return side > 0xFFFF ? word(0xFFFF) : word(side);
}

// Outline and nibble read only the old brush, so new border pixels never extend one another.
bool old_is_shape(int x, int y) {
    if (x < 0 || y < 0 || x >= Brush_state.Width || y >= Brush_state.Height) return false;
    return Brush_state.Pixels[std::size_t(y) * Brush_state.Width + x] != Back_color;
}

// Has no bounds test: (x, y) must lie at least one pixel inside the brush on every side, which
// Nibble_brush's offsets ensure.
bool old_touches_back(int x, int y) {
    auto back = [](int px, int py) {
        return Brush_state.Pixels[std::size_t(py) * Brush_state.Width + px] == Back_color;
    };
    return back(x - 1, y) || back(x + 1, y) || back(x, y - 1) || back(x, y + 1);
}

} // namespace

// Only pixels move; the handle keeps its coordinates.
void Flip_brush_horizontally() {
    Mirror_block_horizontally(Brush_state.Pixels.get(), Brush_state.Width, Brush_state.Height);
}

void Flip_brush_vertically() {
    Mirror_block_vertically(Brush_state.Pixels.get(), Brush_state.Width, Brush_state.Height);
}

void Rotate_180_deg() {
    Half_turn_block(Brush_state.Pixels.get(), Brush_state.Width, Brush_state.Height);
    Set_brush_handle(HANDLE_CENTRE);
}

void Rotate_90_deg() {
    Brush_buffers turned;
    // Height and Width are swapped on purpose, since the turned brush is Height wide.
    if (!Take_brush_buffers(Brush_state.Height, Brush_state.Width, turned, __func__)) return;
    Quarter_turn_left(Brush_state.Pixels.get(), turned.pixels.get(), Brush_state.Width, Brush_state.Height);
    Install_brush_buffers(std::move(turned));
}

void Stretch_brush(short x1, short y1, short x2, short y2) {
    Brush_buffers stretched;
    if (!Take_brush_buffers(box_side(x1, x2), box_side(y1, y2), stretched, __func__)) return;
    Resample_block(Brush_state.Pixels.get(), Brush_state.Width, Brush_state.Height, stretched.pixels.get(),
                   stretched.width, stretched.height, x2 < x1, y2 < y1);
    Install_brush_buffers(std::move(stretched));
}

void Outline_brush() {
    // Larger sides would wrap when 2 is added in a word.
    if (Brush_state.Width > 0xFFFF - 2 || Brush_state.Height > 0xFFFF - 2) return;
    Brush_buffers grown;
    if (!Take_brush_buffers(Brush_state.Width + 2, Brush_state.Height + 2, grown, __func__)) return;
    byte *out = grown.pixels.get();
    std::memset(out, Back_color, std::size_t(grown.width) * grown.height);
    for (word y = 0; y < Brush_state.Height; ++y)
        std::memcpy(out + std::size_t(y + 1) * grown.width + 1,
                    Brush_state.Pixels.get() + std::size_t(y) * Brush_state.Width, Brush_state.Width);
    // With equal colours the outline would be invisible, so the brush only gains its empty margin.
    if (Fore_color != Back_color)
        for (int y = 0; y < grown.height; ++y)
            for (int x = 0; x < grown.width; ++x) {
                // (x - 1, y - 1) is this pixel in the old brush's coordinates.
                const int ox = x - 1, oy = y - 1;
                if (old_is_shape(ox, oy)) continue;
                // Only the four direct neighbours count, so corners stay open: a brush of one
                // shape pixel becomes 3 × 3 with a plus around the middle.
                if (old_is_shape(ox - 1, oy) || old_is_shape(ox + 1, oy) || old_is_shape(ox, oy - 1) ||
                    old_is_shape(ox, oy + 1))
                    out[std::size_t(y) * grown.width + x] = Fore_color;
            }
    Install_brush_buffers(std::move(grown));
}

void Nibble_brush() {
    // A side of 2 or less would shrink to nothing, so such a brush is left as it is.
    if (Brush_state.Width <= 2 || Brush_state.Height <= 2) return;
    Brush_buffers shrunk;
    if (!Take_brush_buffers(Brush_state.Width - 2, Brush_state.Height - 2, shrunk, __func__)) return;
    byte *out = shrunk.pixels.get();
    for (word y = 0; y < shrunk.height; ++y)
        for (word x = 0; x < shrunk.width; ++x) {
            const int ox = x + 1, oy = y + 1; // the same pixel in the old brush, inside its frame
            const byte old = Brush_state.Pixels[std::size_t(oy) * Brush_state.Width + ox];
            // The outer frame is dropped by the smaller size alone, and this test removes border
            // pixels further in. A solid 5 × 5 brush becomes a solid 3 × 3, as none of its inner
            // pixels touches Back_color.
            out[std::size_t(y) * shrunk.width + x] =
                old != Back_color && old_touches_back(ox, oy) ? Back_color : old;
        }
    Install_brush_buffers(std::move(shrunk));
}
