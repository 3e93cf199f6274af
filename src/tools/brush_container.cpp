/*
 * Keeps copies of the paintbrush in a fixed array of slots and brings them back. Storing copies
 * the size, pixels, palette and transparent colour out of the current brush or mask and builds a
 * thumbnail; restoring puts the pixels, size and a brush's transparent colour back, then selects
 * the stored shape. Memory is obtained before anything is changed, so a failed allocation leaves
 * slot and brush as they were. A slot owns its pixels, and overwriting it frees the earlier ones.
 */
#include "tools/brush_container.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "brush/brush_buffers.h"
#include "brush/brush_state.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "shell/alloc.h"
#include "shell/errors.h"
#include "tools/paintbrush.h"

std::array<Brush_slot, BRUSH_CONTAINER_SLOTS> Brush_container;

namespace {

bool is_brush_kind(byte kind) {
    return kind == SHAPE_COLOR_BRUSH || kind == SHAPE_MONO_BRUSH;
}

// Every n-th pixel each way, n the smallest step that fits the longer side into the thumbnail.
void make_thumbnail(Brush_slot &slot, byte background) {
    slot.Thumbnail.fill(background);
    // Both divisions round up so that the longer side fits: 40 x 20 gives step 3 and a 14 x 7
    // thumbnail at left 1, top 4.
    const int step =
        std::max(1, (std::max(slot.Width, slot.Height) + SLOT_THUMBNAIL_SIDE - 1) / SLOT_THUMBNAIL_SIDE);
    const int w = (slot.Width + step - 1) / step, h = (slot.Height + step - 1) / step;
    const int left = (SLOT_THUMBNAIL_SIDE - w) / 2, top = (SLOT_THUMBNAIL_SIDE - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            slot.Thumbnail[std::size_t(top + y) * SLOT_THUMBNAIL_SIDE + left + x] =
                slot.Pixels[std::size_t(y) * step * slot.Width + std::size_t(x) * step];
}

} // namespace

void Init_brush_container() {
    for (auto &slot : Brush_container)
        slot = Brush_slot{};
}

int Store_brush(int index) {
    if (index < 0 || index >= BRUSH_CONTAINER_SLOTS) return 1;
    const byte kind = Paintbrush_shape;
    // Kinds past the free form are refused unless they are brush kinds, whose pixels come from
    // Brush_state instead of the mask.
    if (kind > SHAPE_FREE_FORM && !is_brush_kind(kind)) return 1;
    const bool brush = is_brush_kind(kind);
    const word width = brush ? Brush_state.Width : word(Paintbrush_width);
    const word height = brush ? Brush_state.Height : word(Paintbrush_height);
    std::unique_ptr<byte[]> pixels = Allocate<byte>(std::size_t(width) * height);
    if (!pixels) {
        REPORT_ERROR(E_FLASH);
        return 1;
    }
    // Brush pixels are already packed at their own width; mask rows lie PAINTBRUSH_MAX apart and
    // are packed one by one.
    if (brush)
        std::memcpy(pixels.get(), Brush_state.Pixels.get(), std::size_t(width) * height);
    else
        for (word y = 0; y < height; ++y)
            std::memcpy(pixels.get() + std::size_t(y) * width, Paintbrush_mask.data() + y * PAINTBRUSH_MAX,
                        width);

    Brush_slot &slot = Brush_container[std::size_t(index)];
    slot.Shape = kind;
    slot.Width = width;
    slot.Height = height;
    slot.Pixels = std::move(pixels);
    slot.Palette = Current_palette;
    slot.Transparent_colour = brush ? Back_color : 0;
    make_thumbnail(slot, slot.Transparent_colour);
    return 0;
}

int Restore_brush(int index) {
    if (index < 0 || index >= BRUSH_CONTAINER_SLOTS) return 1;
    const Brush_slot &slot = Brush_container[std::size_t(index)];
    if (slot.Shape == EMPTY_SLOT_SHAPE || !slot.Pixels) return 1;
    if (is_brush_kind(slot.Shape)) {
        Brush_buffers restored;
        // The new buffers are filled aside and installed when complete, so a failure here leaves
        // the current brush in place.
        if (!Take_brush_buffers(slot.Width, slot.Height, restored, __func__)) return 1;
        std::memcpy(restored.pixels.get(), slot.Pixels.get(), std::size_t(slot.Width) * slot.Height);
        Install_brush_buffers(std::move(restored));
        Back_color = slot.Transparent_colour;
    } else {
        // The packed rows return to their PAINTBRUSH_MAX spacing; cells outside Width x Height
        // keep what they held.
        for (word y = 0; y < slot.Height; ++y)
            std::memcpy(Paintbrush_mask.data() + y * PAINTBRUSH_MAX,
                        slot.Pixels.get() + std::size_t(y) * slot.Width, slot.Width);
        Paintbrush_width = short(slot.Width);
        Paintbrush_height = short(slot.Height);
        Paintbrush_offset_x = word(slot.Width / 2);
        Paintbrush_offset_y = word(slot.Height / 2);
    }
    Set_paintbrush_shape(slot.Shape);
    return 0;
}
