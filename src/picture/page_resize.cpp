/*
 * Gives either picture a new size by pushing a fresh page onto its history and copying the shared
 * top-left area out of the page it replaced, now the older one. The composite is redrawn last,
 * once the layers are filled.
 */
#include "picture/page_resize.h"

#include <algorithm>
#include <cstring>

#include "picture/pages.h"

// Rows go one at a time because the strides differ: 4 x 3 into 6 x 2 copies two rows of 4 bytes,
// to offsets 0 and 6.
void Copy_overlap(const byte *from, int from_width, int from_height, byte *to, int to_width, int to_height) {
    const int w = std::min(from_width, to_width), h = std::min(from_height, to_height);
    // A negative width would turn into a huge size in memcpy.
    if (w <= 0) return;
    for (int y = 0; y < h; ++y)
        std::memcpy(to + static_cast<std::size_t>(y) * to_width,
                    from + static_cast<std::size_t>(y) * from_width, static_cast<std::size_t>(w));
}

namespace {

// The new current page was pushed over the old one: its layers take what fits of the old ones.
void Keep_overlap_from_older(const Page_history &h) {
    const Picture_page *page = h.current, *old = page->older;
    const int n = std::min(page->layer_count, old->layer_count);
    for (int i = 0; i < n; ++i)
        Copy_overlap(old->layers[i], old->width, old->height, page->layers[i], page->width, page->height);
}

} // namespace

bool Resize_picture(int width, int height) {
    const Picture_page *before = Main_history.current;
    if (!Backup_with_new_dimensions(true, before->layer_count, width, height)) return false;
    Keep_overlap_from_older(Main_history);
    Picture_modified = 1;
    Redraw_composite();
    return true;
}

bool Resize_the_spare(int width, int height) {
    if (!Backup_and_resize_the_spare(width, height)) return false;
    Keep_overlap_from_older(Spare_history);
    Redraw_spare_composite();
    return true;
}
