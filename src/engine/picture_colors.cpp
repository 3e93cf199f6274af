/*
 * Counts the colours of the current main page, renumbers its pixels through a map and repaints the
 * view beneath any open windows. Put_safety_colors chains these steps: the map obtained from the
 * palette and usage is applied to the pixels and then to the usage, so the counts follow without a
 * recount.
 */
#include "engine/picture_colors.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/view.h"
#include "engine/windows.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

// Counts add up over the layers: 10 pixels of a colour in one and 5 in another give 15, and the
// colour is counted once in the result. Null layers are skipped.
int Count_used_colors(Color_usage &usage) {
    usage.fill(0);
    const Picture_page *page = Main_history.current;
    if (!page) return 0;
    const std::size_t area = Page_area(page);
    for (int l = 0; l < page->layer_count; ++l) {
        const byte *pixels = page->layers[l];
        if (!pixels) continue;
        // Four tables side by side: counting into one stalls on runs of the same colour.
        std::array<std::array<qword, 256>, 4> part{};
        std::size_t i = 0;
        // Stops before a partial group; with an area of 10, two rounds take 8 pixels and the next
        // loop the last 2.
        for (; i + 4 <= area; i += 4) {
            ++part[0][pixels[i]];
            ++part[1][pixels[i + 1]];
            ++part[2][pixels[i + 2]];
            ++part[3][pixels[i + 3]];
        }
        for (; i < area; ++i)
            ++part[0][pixels[i]];
        for (int c = 0; c < 256; ++c)
            usage[c] += part[0][c] + part[1][c] + part[2][c] + part[3][c];
    }
    return static_cast<int>(std::count_if(usage.begin(), usage.end(), [](qword n) { return n != 0; }));
}

namespace {

// Each pixel is looked up once, so a map that swaps 3 and 7 works in place without turning a pixel
// back.
void Remap_block(byte *pixels, std::size_t size, const Color_map &map) {
    if (!pixels) return;
    for (std::size_t i = 0; i < size; ++i)
        pixels[i] = map[pixels[i]];
}

struct Window_place {
    short x, y;
    word width, height;
};

// The top window's place is in the Window_ globals; the stack entries give the places of those
// below it.
Window_place Place_of_level(int d) {
    if (d == Window_depth - 1) return {Window_x, Window_y, Window_width, Window_height};
    const Window_level &w = Window_stack[d];
    return {w.x, w.y, w.width, w.height};
}

} // namespace

void Redraw_view_under_windows() {
    if (!Screen_surface) return;
    for (int d = 0; d < Window_depth; ++d)
        if (!Window_stack[d].background) return; // what lies under it is not known: leave it be
    // Each window is lifted off, top first, keeping its look; the view is drawn; each is put back.
    std::array<std::unique_ptr<byte[]>, WINDOW_LEVELS> looks;
    // Top first, because an upper window may cover part of a lower one, whose full look appears
    // only once the upper one is lifted.
    for (int d = Window_depth - 1; d >= 0; --d) {
        const Window_place p = Place_of_level(d);
        Save_background(looks[d], p.x, p.y, p.width, p.height);
        if (!looks[d]) {
            // No room to keep this one: the others go back as they were.
            for (int e = d + 1; e < Window_depth; ++e) {
                // Levels above d are already lifted and are put back lowest first, each background
                // saved again before its window covers it. With three windows and a failure at
                // level 0, level 1 returns before level 2.
                const Window_place q = Place_of_level(e);
                Save_background(Window_stack[e].background, q.x, q.y, q.width, q.height);
                Restore_background(looks[e], q.x, q.y, q.width, q.height);
            }
            return;
        }
        Restore_background(Window_stack[d].background, p.x, p.y, p.width, p.height);
    }
    const short menu_top = Menu_top;
    // The view is drawn with the menu position from before the windows opened; the present one
    // returns right after.
    if (Window_depth > 0) Menu_top = Saved_before_windows.menu_top;
    Display_all_screen();
    Menu_top = menu_top;
    for (int d = 0; d < Window_depth; ++d) {
        const Window_place p = Place_of_level(d);
        // Saved after the redraw, so closing a window later uncovers the new view. Going upward,
        // an upper window's background includes the lower windows.
        Save_background(Window_stack[d].background, p.x, p.y, p.width, p.height);
        Restore_background(looks[d], p.x, p.y, p.width, p.height);
    }
    Update_rect(0, 0, static_cast<word>(Screen_width), static_cast<word>(Screen_height));
}

void Remap_picture(const Color_map &map) {
    Picture_page *page = Main_history.current;
    const std::size_t area = Page_area(page);
    for (int l = 0; l < page->layer_count; ++l)
        Remap_block(page->layers[l], area, map);
    Remap_block(Composite_image, Composite_image_size.area(), map);
    // Follows the pixels; left alone, the old number would make another colour transparent.
    page->transparent_color = map[page->transparent_color];
    Redraw_view_under_windows();
}

void Put_safety_colors(T_Palette &palette, Color_usage &usage) {
    const Color_map map = Set_safety_colors(palette, usage, Settings.Menu_colors);
    Remap_picture(map);
    Remap_usage(usage, map);
}
