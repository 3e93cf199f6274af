/*
 * Flattens the visible layers of a page into one image and notes per pixel, in a depth map, which
 * layer lies there. Size changes take two stages: a reservation allocates zeroed blocks while the
 * old ones stay in use, then a commit swaps them into the globals. Redraws read a history's
 * current page together with the global layer selection, and draw nothing when a block's area
 * differs from the page's. The single-layer redraw relies on the depth map an earlier flatten left
 * behind.
 */
#include "picture/composite.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "picture/history.h"
#include "picture/pages.h"
#include "shell/alloc.h"
#include "shell/lanes.h"
#include "shell/settings.h"

byte *Composite_image = nullptr;
byte *Composite_backup = nullptr;
byte *Depth_map = nullptr;
byte *Spare_composite = nullptr;
T_Buffer_size Composite_image_size;
T_Buffer_size Composite_backup_size;
T_Buffer_size Depth_map_size;
T_Buffer_size Spare_composite_size;

namespace {

// Points at the global block pointer and its size, so one loop can replace any of the blocks by
// writing through the slot.
struct Composite_slot {
    byte **pixels;
    T_Buffer_size *size;
};
// The slot numbers index Composite_reservation::blocks as well, so reserving and committing must
// agree on this order.
constexpr int MAIN_SLOTS = 3;
Composite_slot main_slot(int i) {
    switch (i) {
    case 0:
        return {&Composite_image, &Composite_image_size};
    case 1:
        return {&Composite_backup, &Composite_backup_size};
    default:
        return {&Depth_map, &Depth_map_size};
    }
}
Composite_slot spare_slot() {
    return {&Spare_composite, &Spare_composite_size};
}

bool reserve(Composite_reservation &r, int width, int height, bool spare) {
    // A reservation used a second time gives back what it still holds; otherwise those blocks
    // would leak.
    for (byte *&block : r.blocks) {
        std::free(block);
        block = nullptr;
    }
    r.ok = false;
    r.spare = spare;
    r.width = width;
    r.height = height;
    // Must come before area(), where a negative side cast to size_t would become a huge number.
    if (width < 0 || height < 0) return false;
    T_Buffer_size wanted{width, height};
    for (int i = 0; i < (spare ? 1 : MAIN_SLOTS); ++i) {
        Composite_slot slot = spare ? spare_slot() : main_slot(i);
        // Area decides, not shape: going from 320 x 200 to 200 x 320 keeps the 64000-byte block
        // with its old pixels. The null entry in blocks then tells the commit to update only the
        // size.
        if (*slot.pixels && slot.size->area() == wanted.area()) continue;
        r.blocks[i] = static_cast<byte *>(Allocate_raw(wanted.area()));
        // Blocks already taken stay in r for its destructor, and ok is still false, so a commit
        // would do nothing.
        if (!r.blocks[i]) return false;
        std::memset(r.blocks[i], 0, wanted.area());
    }
    r.ok = true;
    return true;
}

// The page has exactly as many pixels as a buffer of this area.
bool layer_fits(const Picture_page *page, std::size_t area) {
    return page && Page_area(page) == area;
}

// One layer over a run of pixels, sixteen at a time with a mask instead of a branch per pixel.
template <bool COMPOSITE, bool DEPTH>
void merge_run(byte *composite, byte *depth, const byte *layer, std::size_t count, byte transparent,
               byte index) {
    Lanes clear = Lanes_of(transparent);
    Lanes indices = Lanes_of(index);
    std::size_t p = 0;
    for (; p + LANES <= count; p += LANES) {
        Lanes c = Load_lanes(layer + p);
        // A lane is all ones where the layer differs from the transparent colour. Those lanes take
        // the new value and the others store back what was there.
        auto opaque = reinterpret_cast<Lanes>(c != clear);
        if constexpr (COMPOSITE)
            Store_lanes(composite + p, Select_lanes(opaque, c, Load_lanes(composite + p)));
        if constexpr (DEPTH) Store_lanes(depth + p, Select_lanes(opaque, indices, Load_lanes(depth + p)));
    }
    // Handles the remainder that does not fill a group: of 100 pixels, 96 go through the lanes and
    // 4 through here.
    for (; p < count; ++p) {
        if (layer[p] == transparent) continue;
        if constexpr (COMPOSITE) composite[p] = layer[p];
        if constexpr (DEPTH) depth[p] = index;
    }
}

void merge_layer(byte *composite, byte *depth, const byte *layer, std::size_t count, byte transparent,
                 byte index) {
    // Chooses the variant once per block, which keeps the null tests out of the pixel loop.
    if (composite && depth)
        merge_run<true, true>(composite, depth, layer, count, transparent, index);
    else if (composite)
        merge_run<true, false>(composite, nullptr, layer, count, transparent, index);
    else if (depth)
        merge_run<false, true>(nullptr, depth, layer, count, transparent, index);
}

// Steps 1 to 3 of the flattening over pixels [begin, end); composite or depth may be nullptr to skip
// writing it. The pixels are merged a block at a time, every layer over one block while it is still in
// the cache.
void flatten(const Picture_page *page, byte *composite, byte *depth, int current_layer, dword visible,
             std::size_t begin, std::size_t end) {
    constexpr std::size_t BLOCK = 16384;
    int first = -1;
    for (int i = 0; i < page->layer_count && first < 0; ++i)
        if (Mask_bit(visible, i)) first = i;
    // With no visible layer both outputs keep their previous contents.
    if (first < 0) return;
    byte transparent = page->transparent_color;
    // A page of 64000 pixels takes three full blocks and a last one of 14848.
    for (std::size_t start = begin; start < end; start += BLOCK) {
        std::size_t count = std::min(BLOCK, end - start);
        byte *block_composite = composite ? composite + start : nullptr;
        byte *block_depth = depth ? depth + start : nullptr;
        // The lowest visible layer is the floor: it is copied whole, transparent pixels included,
        // and its index fills the depth map even when it is the current layer.
        if (block_composite) std::memcpy(block_composite, page->layers[first] + start, count);
        if (block_depth) std::memset(block_depth, first, count);
        for (int i = first + 1; i < page->layer_count; ++i) {
            if (!Mask_bit(visible, i)) continue;
            // Above the floor, the current layer reaches the composite but not the depth map.
            // Where layers 0 and 2 are both opaque and 2 is current, the composite shows layer 2
            // while the depth stays 0, which lets Redraw_current_layer find what lies under an
            // erased pixel.
            merge_layer(block_composite, i != current_layer ? block_depth : nullptr, page->layers[i] + start,
                        count, transparent, static_cast<byte>(i));
        }
    }
}

void flatten(const Picture_page *page, byte *composite, byte *depth, int current_layer, dword visible) {
    flatten(page, composite, depth, current_layer, visible, 0, Page_area(page));
}

bool main_composite_fits(const Picture_page *page) {
    return layer_fits(page, Composite_image_size.area()) && layer_fits(page, Depth_map_size.area()) &&
           Composite_image && Depth_map;
}

// The rows where a visible layer of the page differs from the same layer of `before`; a layer both
// share is the same buffer, so only the others are compared, and only on rows not found yet.
std::vector<bool> changed_rows(const Composite_source &before, const Picture_page *page) {
    std::vector<bool> changed(page->height, false);
    std::size_t width = page->width;
    // Counts the rows not yet known to differ; at zero the remaining layers need no comparison.
    int left = page->height;
    for (int i = 0; i < page->layer_count && left > 0; ++i) {
        const byte *old = before.layers[i], *now = page->layers[i];
        if (old == now || !Mask_bit(before.visible, i)) continue;
        for (int y = 0; y < page->height; ++y)
            if (!changed[y] && std::memcmp(old + y * width, now + y * width, width) != 0) {
                changed[y] = true;
                --left;
            }
    }
    return changed;
}

} // namespace

Composite_source Main_composite_source() {
    const Picture_page *page = Main_history.current;
    Composite_source source;
    // The empty layer list cannot match a page that has layers, so a later Redraw_composite_since
    // falls back to the full redraw.
    if (!page) return source;
    source.width = page->width;
    source.height = page->height;
    source.transparent = page->transparent_color;
    source.current = Current_layer;
    source.visible = Visible_layers;
    source.layers.assign(page->layers, page->layers + page->layer_count);
    return source;
}

void Redraw_composite_since(const Composite_source &before) {
    const Picture_page *page = Main_history.current;
    // The current layer counts too: selecting another one changes the depth map even when no pixel
    // differs. Equal sizes and layer counts also keep changed_rows inside both sets of buffers.
    bool same_shape = page && before.width == page->width && before.height == page->height &&
                      before.transparent == page->transparent_color &&
                      static_cast<int>(before.layers.size()) == page->layer_count &&
                      before.current == Current_layer && before.visible == Visible_layers;
    if (!same_shape || !main_composite_fits(page)) {
        Redraw_composite();
        return;
    }
    std::vector<bool> changed = changed_rows(before, page);
    std::size_t width = page->width;
    for (int y = 0; y < page->height;) {
        if (!changed[y]) {
            ++y;
            continue;
        }
        // Neighbouring changed rows are flattened in one call. If rows 10 to 12 changed, end stops
        // at 13 and the range runs from 10 * width up to, not including, 13 * width.
        int end = y;
        while (end < page->height && changed[end])
            ++end;
        flatten(page, Composite_image, Depth_map, Current_layer, Visible_layers, y * width, end * width);
        y = end;
    }
    Select_fx_source(Settings.FX_feedback != 0);
}

Composite_reservation::~Composite_reservation() {
    for (byte *block : blocks)
        std::free(block);
}

bool Reserve_composites(Composite_reservation &r, int width, int height) {
    return reserve(r, width, height, false);
}

bool Reserve_spare_composite(Composite_reservation &r, int width, int height) {
    return reserve(r, width, height, true);
}

void Commit_composites(Composite_reservation &r) {
    // A failed or already committed reservation must not touch the globals, since its sizes would
    // no longer describe the blocks.
    if (!r.ok) return;
    for (int i = 0; i < (r.spare ? 1 : MAIN_SLOTS); ++i) {
        Composite_slot slot = r.spare ? spare_slot() : main_slot(i);
        if (r.blocks[i]) {
            std::free(*slot.pixels);
            *slot.pixels = r.blocks[i];
            // Ownership has passed to the global; clearing the entry keeps the destructor from
            // freeing a block in use.
            r.blocks[i] = nullptr;
        }
        *slot.size = {r.width, r.height};
    }
    r.ok = false;
}

bool Realloc_composites(int width, int height) {
    Composite_reservation r;
    if (!Reserve_composites(r, width, height)) return false;
    Commit_composites(r);
    return true;
}

bool Realloc_spare_composite(int width, int height) {
    Composite_reservation r;
    if (!Reserve_spare_composite(r, width, height)) return false;
    Commit_composites(r);
    return true;
}

void Free_composites() {
    for (int i = 0; i < MAIN_SLOTS; ++i) {
        Composite_slot slot = main_slot(i);
        std::free(*slot.pixels);
        *slot.pixels = nullptr;
        *slot.size = {};
    }
    std::free(Spare_composite);
    Spare_composite = nullptr;
    Spare_composite_size = {};
}

void Redraw_composite() {
    const Picture_page *page = Main_history.current;
    // A composite of another size than the page would be overrun: wait for the caller's realloc.
    if (main_composite_fits(page)) flatten(page, Composite_image, Depth_map, Current_layer, Visible_layers);
    Select_fx_source(Settings.FX_feedback != 0);
}

void Rebuild_depth_map() {
    const Picture_page *page = Main_history.current;
    // Only the depth map has to fit, because the null composite argument leaves the image
    // untouched.
    if (layer_fits(page, Depth_map_size.area()) && Depth_map)
        flatten(page, nullptr, Depth_map, Current_layer, Visible_layers);
}

void Redraw_spare_composite() {
    const Picture_page *page = Spare_history.current;
    // The spare picture has no depth map, so only its image is written.
    if (layer_fits(page, Spare_composite_size.area()) && Spare_composite)
        flatten(page, Spare_composite, nullptr, Spare_current_layer, Spare_visible_layers);
}

void Redraw_current_layer() {
    const Picture_page *page = Main_history.current;
    std::size_t area = Composite_image_size.area();
    if (!layer_fits(page, area) || !layer_fits(page, Depth_map_size.area()) || !Composite_image ||
        !Depth_map || Current_layer >= page->layer_count)
        return;
    const byte *layer = page->layers[Current_layer];
    byte transparent = page->transparent_color;
    for (std::size_t p = 0; p < area; ++p) {
        byte d = Depth_map[p];
        // A greater depth means a higher layer covers this pixel. With current layer 2, depth 3
        // leaves the composite alone; at depth 1 an opaque pixel of layer 2 is shown, and a
        // transparent one lets layer 1 through.
        if (d > Current_layer) continue;
        byte c = layer[p];
        Composite_image[p] = (c != transparent || d >= page->layer_count) ? c : page->layers[d][p];
    }
}
