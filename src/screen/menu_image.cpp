/*
 * Saves the surface rows the menu covers after a drawing and copies them back when the same state
 * is asked for again. Draw_and_keep_menu runs the drawing, records its update rectangle and pixels
 * in Kept, and files them under the state. Show_kept_menu compares states and replays both.
 * Forget_kept_menu only empties the state, which is enough to make the next comparison fail.
 */
#include "screen/menu_image.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "screen/sdlscreen.h"

namespace {

struct Kept_menu {
    std::vector<byte> state;
    std::vector<Menu_span> spans;
    std::vector<byte> pixels; // each span's surface rows in turn, width × Pixel_width bytes each
    short min_x = 10000, min_y = 10000, max_x = 0, max_y = 0; // the drawing's update rectangle
};

Kept_menu Kept;

// Calls copy(surface row, kept row, bytes) for every surface row of the spans, in order.
template <typename Copy> void For_each_row(Copy copy) {
    auto *surface = static_cast<byte *>(Screen_surface->pixels);
    std::size_t at = 0;
    // Saving and restoring share this walk, so the running offset finds the same row both times.
    for (const Menu_span &s : Kept.spans) {
        std::size_t bytes = static_cast<std::size_t>(s.width) * Pixel_width;
        for (int r = s.top * Pixel_height; r < (s.top + s.rows) * Pixel_height; ++r, at += bytes)
            copy(surface + static_cast<std::ptrdiff_t>(r) * Screen_surface->pitch, Kept.pixels.data() + at,
                 bytes);
    }
}

void Add_kept_update() {
    Update_min_x = std::min(Update_min_x, Kept.min_x);
    Update_min_y = std::min(Update_min_y, Kept.min_y);
    Update_max_x = std::max(Update_max_x, Kept.max_x);
    Update_max_y = std::max(Update_max_y, Kept.max_y);
}

} // namespace

bool Show_kept_menu(const std::vector<byte> &state) {
    // An empty kept state means nothing is kept, so even an empty request is refused.
    if (!Screen_surface || Kept.state.empty() || state != Kept.state) return false;
    For_each_row(
        [](byte *surface, const byte *kept, std::size_t bytes) { std::memcpy(surface, kept, bytes); });
    Add_kept_update();
    return true;
}

void Draw_and_keep_menu(std::vector<byte> state, std::span<const Menu_span> spans, void (*draw)()) {
    // The drawing's own update rectangle, apart from what was already waiting.
    short min_x = Update_min_x, min_y = Update_min_y, max_x = Update_max_x, max_y = Update_max_y;
    // An empty rectangle, minima high and maxima zero, lets the drawing's own extent be measured.
    Update_min_x = Update_min_y = 10000;
    Update_max_x = Update_max_y = 0;
    draw();
    Kept.min_x = Update_min_x, Kept.min_y = Update_min_y, Kept.max_x = Update_max_x,
    Kept.max_y = Update_max_y;
    Update_min_x = min_x, Update_min_y = min_y, Update_max_x = max_x, Update_max_y = max_y;
    Add_kept_update();

    Kept.state.clear();
    if (!Screen_surface) return;
    Kept.spans.assign(spans.begin(), spans.end());
    std::size_t total = 0;
    for (const Menu_span &s : Kept.spans)
        total += static_cast<std::size_t>(s.width) * Pixel_width * s.rows * Pixel_height;
    Kept.pixels.resize(total);
    For_each_row(
        [](const byte *surface, byte *kept, std::size_t bytes) { std::memcpy(kept, surface, bytes); });
    // Set last, so a state is never kept without its pixels.
    Kept.state = std::move(state);
}

void Forget_kept_menu() {
    Kept.state.clear();
}
