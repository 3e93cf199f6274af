/*
 * Builds the transformed picture in a new history page, layer by layer, from the page that was
 * current before. Transform_picture settles the new size, obtains the page, fills its layers from
 * the old ones, then marks the picture modified and redraws. The two arithmetic helpers touch no
 * shared state.
 */
#include "brush/picture_transform.h"

#include <algorithm>
#include <cstring>

#include "brush/block_transforms.h"
#include "picture/pages.h"

int Clamped_ratio(int a, int b, int c) {
    // A zero or negative divisor counts as an unbounded ratio and gives the maximum.
    if (c <= 0) return PICTURE_TRANSFORM_MAX;
    const long long r = static_cast<long long>(a) * b / c;
    return static_cast<int>(std::clamp<long long>(r, 1, PICTURE_TRANSFORM_MAX));
}

void Lowest_terms(int &n, int &d) {
    // After a common factor the search restarts at 2: 12/8 becomes 6/4, then 3/2, where no factor
    // is left.
    for (int i = 2; n >= i && i <= d;) {
        if (n % i == 0 && d % i == 0) {
            n /= i;
            d /= i;
            i = 2;
        } else {
            ++i;
        }
    }
}

bool Transform_picture(Picture_transform_kind kind, int width, int height) {
    const word w = Picture_width, h = Picture_height;
    switch (kind) {
    case TRANSFORM_TURN_RIGHT:
    case TRANSFORM_TURN_LEFT:
        width = h;
        height = w;
        break;
    case TRANSFORM_RESIZE:
        width = std::clamp(width, 1, PICTURE_TRANSFORM_MAX);
        height = std::clamp(height, 1, PICTURE_TRANSFORM_MAX);
        break;
    default:
        width = w;
        height = h;
    }
    // Taken before the backup makes another page current; its layers are the source below.
    Picture_page *before = Main_history.current;
    if (!Backup_with_new_dimensions(true, before->layer_count, width, height)) return false;
    const Picture_page *after = Main_history.current;
    const std::size_t area = std::size_t(w) * h;
    const auto nw = static_cast<word>(width), nh = static_cast<word>(height);
    for (int i = 0; i < after->layer_count; ++i) {
        const byte *s = before->layers[i];
        byte *d = after->layers[i];
        switch (kind) {
        case TRANSFORM_MIRROR_X:
            // Mirrors and the half turn work in place, so the pixels are copied first; the other
            // kinds go from s to d.
            std::memcpy(d, s, area);
            Mirror_block_horizontally(d, w, h);
            break;
        case TRANSFORM_MIRROR_Y:
            std::memcpy(d, s, area);
            Mirror_block_vertically(d, w, h);
            break;
        case TRANSFORM_TURN_RIGHT:
            Quarter_turn_right(s, d, w, h);
            break;
        case TRANSFORM_TURN_LEFT:
            Quarter_turn_left(s, d, w, h);
            break;
        case TRANSFORM_HALF_TURN:
            std::memcpy(d, s, area);
            Half_turn_block(d, w, h);
            break;
        case TRANSFORM_RESIZE:
            Resample_block(s, w, h, d, nw, nh, false, false);
            break;
        }
    }
    Picture_modified = 1;
    Redraw_composite();
    return true;
}
