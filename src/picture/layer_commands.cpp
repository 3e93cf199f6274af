/*
 * Edits a page's layer list and keeps the current layer and the visibility mask in step with it.
 * Adding and deleting work in place on either history. The other picture changes go through
 * Backup_layers, then fetch Main_history.current again because the push replaced it, edit that
 * page and finish with a redraw.
 */
#include "picture/layer_commands.h"

#include <cstring>
#include <utility>

#include "palette/colors.h"
#include "picture/pages.h"
#include "picture/pages_report.h"
#include "shell/alloc.h"

namespace {

constexpr dword ALL_LAYERS = 0xFFFFFFFFu;

struct Layer_selection {
    byte *current;
    dword *visible;
};
// A history other than Spare_history gets the main picture's selection.
Layer_selection selection_of(const Page_history *h) {
    if (h == &Spare_history) return {&Spare_current_layer, &Spare_visible_layers};
    return {&Current_layer, &Visible_layers};
}

dword low_bits(int n) {
    // low_bits(3) is 7; from 32 up the shift would be undefined.
    return n >= 32 ? ALL_LAYERS : (1u << n) - 1;
}

bool finish_layer_action() {
    // The redraw comes first because End_of_modification copies the composite into its backup.
    Redraw_composite();
    End_of_modification();
    return true;
}

// Raise (+1) or lower (-1) the current layer by swapping it with its neighbour.
bool move_current_layer(int direction) {
    const Picture_page *page = Main_history.current;
    int from = Current_layer;
    int to = from + direction;
    if (from >= page->layer_count || to < 0 || to >= page->layer_count) return false;
    // Mask 0 shares the pixels: the swap only reorders the new page's pointers, and the older page
    // keeps its own order.
    if (!Backup_layers(0)) return false;
    Picture_page *fresh = Main_history.current;
    std::swap(fresh->layers[from], fresh->layers[to]);
    // Flipping both bits swaps them when they differ: moving layer 1 to 2 turns mask 0011 into
    // 0101.
    if (Mask_bit(Visible_layers, from) != Mask_bit(Visible_layers, to))
        Visible_layers ^= (1u << from) | (1u << to);
    Current_layer = static_cast<byte>(to);
    return finish_layer_action();
}

} // namespace

int Add_layer(Page_history *h, int position) {
    Picture_page *page = h->current;
    int n = page->layer_count;
    if (n >= MAX_LAYERS) return 1;
    // Both allocations precede any change to the list, so a refusal leaves the page as it was.
    byte *buffer = New_layer_buffer(Page_area(page));
    if (!buffer) {
        REPORT_PAGES_ERROR();
        return 1;
    }
    auto *slots =
        static_cast<byte **>(Reallocate_raw(page->layers, sizeof(byte *) * static_cast<std::size_t>(n + 1)));
    if (!slots) {
        Release_layer_buffer(buffer);
        REPORT_PAGES_ERROR();
        return 1;
    }
    // Stored at once, since the reallocation may have moved the array.
    page->layers = slots;
    // A position outside the list appends on top.
    int index = (position >= 0 && position < n) ? position : n;
    std::memmove(slots + index + 1, slots + index, sizeof(byte *) * static_cast<std::size_t>(n - index));
    slots[index] = buffer;
    std::memset(buffer, page->transparent_color, Page_area(page));
    page->layer_count = static_cast<byte>(n + 1);

    Layer_selection s = selection_of(h);
    // Bits from index up move one place and the new layer is made visible: inserting at 1 turns
    // 1011 into 10111.
    dword old = *s.visible;
    dword low = old & low_bits(index);
    *s.visible = low | ((old & ~low) << 1) | (1u << index);
    *s.current = static_cast<byte>(index);
    return 0;
}

int Delete_layer(Page_history *h, int index) {
    Picture_page *page = h->current;
    int n = page->layer_count;
    // A page keeps at least one layer.
    if (n <= 1) return 1;
    int b = (index >= 0 && index < n) ? index : n - 1;
    Release_layer(page, b);
    std::memmove(page->layers + b, page->layers + b + 1,
                 sizeof(byte *) * static_cast<std::size_t>(n - 1 - b));
    page->layers[n - 1] = nullptr;
    page->layer_count = static_cast<byte>(n - 1);

    Layer_selection s = selection_of(h);
    int c = *s.current;
    // A current layer at or above the removed one moves down with its neighbours.
    if (c >= b && c > 0) --c;
    if (c > n - 2) c = n - 2;
    *s.current = static_cast<byte>(c);
    dword old = *s.visible;
    dword low = old & low_bits(b);
    *s.visible = low | ((old & ~low) >> 1) | (1u << c);
    return 0;
}

bool Merge_layer_down() {
    int top = Current_layer;
    if (top == 0 || top >= Main_history.current->layer_count) return false;
    // Only the lower layer is written, so only it needs a private copy: top 3 gives mask 4.
    if (!Backup_layers(1u << (top - 1))) return false;
    Picture_page *page = Main_history.current;
    const byte *from = page->layers[top];
    byte *below = page->layers[top - 1];
    byte transparent = page->transparent_color;
    for (std::size_t p = 0, area = Page_area(page); p < area; ++p)
        if (from[p] != transparent) below[p] = from[p];
    // Releases this page's reference to the upper layer, while the older page keeps its own, and
    // moves the selection down to the merged layer.
    Delete_layer(&Main_history, top);
    return finish_layer_action();
}

bool Raise_layer() {
    return move_current_layer(+1);
}

bool Lower_layer() {
    return move_current_layer(-1);
}

bool Set_transparent_color() {
    if (Main_history.current->transparent_color == Back_color) return false;
    // Only the page record changes: a backup sharing every layer is the whole undo step.
    if (!Backup_layers(0)) return false;
    Main_history.current->transparent_color = Back_color;
    return finish_layer_action();
}

bool Get_transparent_color() {
    byte transparent = Main_history.current->transparent_color;
    if (transparent == Back_color) return false;
    // The picture itself is unchanged, so no backup is taken.
    Back_color = transparent;
    return true;
}
