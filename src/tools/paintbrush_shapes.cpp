/*
 * Sets the size of the paintbrush and computes the mask of the built-in shapes, one cell at a time
 * from a formula for each kind. The shortcuts pick the next size and go through Build_paintbrush,
 * which clamps it, so they may ask for a size just out of range. The menu is told after a shortcut
 * step or a choice of shape, but not by Build_paintbrush itself.
 */
#include <cstdlib>

#include "engine/operations.h"
#include "tools/paintbrush.h"

namespace {

int Clamp_side(int v) {
    return v < 1 ? 1 : v > PAINTBRUSH_MAX ? PAINTBRUSH_MAX : v;
}

void Show_in_menu() {
    if (Paintbrush_menu_display) Paintbrush_menu_display();
}

bool Keeps_odd_width(byte kind) {
    return kind == SHAPE_CROSS_X || kind == SHAPE_CROSS_PLUS || kind == SHAPE_DIAMOND;
}

// The size one shortcut step away: bars keep their thin side, crosses and diamonds their odd width.
void Step_size(int delta) {
    // A cross 7 wide goes to 9 or 5 and so keeps a true centre cell. An even one moves by a single
    // cell, becomes odd, and from then on steps by two.
    int w = Paintbrush_width, h = Paintbrush_height;
    if (Paintbrush_shape == SHAPE_HORIZONTAL_BAR)
        Build_paintbrush(w + delta, 1);
    else if (Paintbrush_shape == SHAPE_VERTICAL_BAR)
        Build_paintbrush(1, h + delta);
    else if (Keeps_odd_width(Paintbrush_shape) && (w & 1))
        Build_paintbrush(w + 2 * delta, h + 2 * delta);
    else
        Build_paintbrush(w + delta, h + delta);
    Show_in_menu();
}

} // namespace

void Build_paintbrush(int width, int height) {
    const byte kind = Paintbrush_shape;
    // A bar is one cell thick whatever size is asked: stale cells beside it would otherwise be stamped.
    if (kind == SHAPE_HORIZONTAL_BAR) height = 1;
    if (kind == SHAPE_VERTICAL_BAR) width = 1;
    const int w = Clamp_side(width), h = Clamp_side(height);
    Paintbrush_width = static_cast<short>(w);
    Paintbrush_height = static_cast<short>(h);
    // An even size has no middle cell, so the offset takes the one after it: 2 for width 4 as well
    // as for width 5.
    Paintbrush_offset_x = static_cast<word>(w / 2);
    Paintbrush_offset_y = static_cast<word>(h / 2);
    // Later kinds, such as the grabbed brushes, get a size and offsets but leave the mask
    // untouched.
    if (kind > SHAPE_SIEVE_SQUARE) return;

    // c serves rows as well as columns, so the plus and the diamond expect equal width and height.
    const int limit = Paintbrush_disc_limit(w), c = w / 2;
    auto cell = [](int i, int j) -> byte & { return Paintbrush_mask[i * PAINTBRUSH_MAX + j]; };
    // The random case writes only some cells, so the old mask must be cleared first.
    if (kind == SHAPE_RANDOM)
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j)
                cell(i, j) = 0;
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            // Distances from the centre are doubled to stay whole numbers for even sizes too. At
            // size 3 the corners give 8 and the edge middles 4, so the tuned limit of 7 drops the
            // corners, which 9 would keep.
            const int e = 2 * i + 1 - h, f = 2 * j + 1 - w, d = e * e + f * f;
            switch (kind) {
            case SHAPE_DISC:
                cell(i, j) = d <= limit;
                break;
            case SHAPE_SQUARE:
            case SHAPE_HORIZONTAL_BAR:
            case SHAPE_VERTICAL_BAR:
                cell(i, j) = 1;
                break;
            case SHAPE_SLASH:
                cell(i, j) = j == h - 1 - i;
                break;
            case SHAPE_BACKSLASH:
                cell(i, j) = i == j;
                break;
            case SHAPE_RANDOM:
                // About one cell in eight is set. Clearing the neighbours to the left and above
                // ensures that no two set cells share a side.
                if (d < limit && (std::rand() & 7) == 0) {
                    cell(i, j) = 1;
                    if (j > 0) cell(i, j - 1) = 0;
                    if (i > 0) cell(i - 1, j) = 0;
                }
                break;
            case SHAPE_CROSS_X:
                cell(i, j) = i == j || j == h - 1 - i;
                break;
            case SHAPE_CROSS_PLUS:
                cell(i, j) = j == c || i == c;
                break;
            case SHAPE_DIAMOND:
                cell(i, j) = std::abs(i - c) + std::abs(j - c) <= c;
                break;
            case SHAPE_SIEVE_DISC:
                // At width 1 the only cell has an even sum and would be left out; the added 1
                // keeps the brush from being empty.
                cell(i, j) = ((i + j + (w == 1 ? 1 : 0)) & 1) && d < limit;
                break;
            case SHAPE_SIEVE_SQUARE:
                cell(i, j) = ((i + j) & 1) == 0;
                break;
            default:
                break;
            }
        }
    }
}

void Shrink_paintbrush() {
    if (Paintbrush_shape > SHAPE_SIEVE_SQUARE || (Paintbrush_width <= 1 && Paintbrush_height < 2)) return;
    Step_size(-1);
}

void Enlarge_paintbrush() {
    // Both sides must be at the maximum to stop here. A full-length bar still passes, and the
    // clamp then leaves its size unchanged.
    if (Paintbrush_shape > SHAPE_SIEVE_SQUARE || (Paintbrush_width > 126 && Paintbrush_height > 126)) return;
    Step_size(+1);
}

// Only the kind is stored; size and mask stay as they are until Build_paintbrush runs.
void Set_paintbrush_shape(byte kind) {
    // While the fill or the pipette shows only the pointed pixel, the choice waits for the tool to end.
    if (Current_operation == OP_FLOODFILL)
        Fill_saved_shape = kind;
    else if (Current_operation == OP_PIPETTE)
        Pipette_saved_shape = kind;
    else
        Paintbrush_shape = kind;
    Show_in_menu();
}
