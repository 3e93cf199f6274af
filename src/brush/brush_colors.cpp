/*
 * A first pass over the brush marks which colour numbers occur, and both operations then touch
 * only those. One rewrites the pixels to fit the current palette, the other changes the palette to
 * fit the pixels.
 */
#include "brush/brush_colors.h"

#include <array>
#include <cstddef>

#include "brush/brush_state.h"
#include "palette/colors.h"
#include "picture/pages.h"

namespace {

// The colours present in the brush; the transparent one never counts.
std::array<bool, 256> used_colors() {
    std::array<bool, 256> used{};
    const std::size_t size = std::size_t(Brush_state.Width) * Brush_state.Height;
    for (std::size_t i = 0; i < size; ++i)
        used[Brush_state.Pixels[i]] = true;
    used[Back_color] = false;
    return used;
}

} // namespace

void Recolorize_brush() {
    const std::array<bool, 256> used = used_colors();
    std::array<byte, 256> table;
    for (int i = 0; i < 256; ++i) {
        const T_Components &c = Spare_palette[i];
        // The table is finished before any pixel changes, so a pixel is remapped once even if its
        // new number is itself a used colour.
        table[i] = used[i] ? Best_color(c.R, c.G, c.B) : byte(i);
    }
    const std::size_t size = std::size_t(Brush_state.Width) * Brush_state.Height;
    for (std::size_t i = 0; i < size; ++i)
        Brush_state.Pixels[i] = table[Brush_state.Pixels[i]];
}

void Get_colors_from_brush() {
    const std::array<bool, 256> used = used_colors();
    for (int i = 0; i < 256; ++i)
        if (used[i]) Current_palette[i] = Spare_palette[i];
}
