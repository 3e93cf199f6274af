/*
 * Keeps the states of each picture in a doubly linked ring entered at the current page. A push
 * gathers all layer buffers first, then drops a page if the ring is full and links the new one
 * just after the current page. Since the ring is closed, current->newer is the page to give up
 * next.
 */
#include "picture/history.h"

#include "picture/layer_buffer.h"
#include "shell/settings.h"

Page_history Main_history;
Page_history Spare_history;

bool Init_history(Page_history *h) {
    Free_history(h);
    Picture_page *page = New_page(1);
    if (!page) return false;
    // Linked to itself, a lone page can be stepped from or pushed after without a special case.
    page->older = page->newer = page;
    h->current = page;
    h->count = 1;
    return true;
}

void Free_history(Page_history *h) {
    while (h->count > 1)
        Drop_oldest_page(h);
    Free_page(h->current);
    h->current = nullptr;
    h->count = 0;
}

void History_step_older(Page_history *h) {
    if (h->current) h->current = h->current->older;
}

void History_step_newer(Page_history *h) {
    if (h->current) h->current = h->current->newer;
}

void Drop_oldest_page(Page_history *h) {
    if (!h->current || h->count < 2) return;
    // With states A, B, C and C current, C->newer is A, the oldest; unlinking it leaves B and C
    // pointing at each other.
    Picture_page *page = h->current->newer;
    page->older->newer = page->newer;
    page->newer->older = page->older;
    Free_page(page);
    --h->count;
}

void Trim_history(Page_history *h, dword n) {
    while (h->count > n && h->count > 1)
        Drop_oldest_page(h);
}

void Drop_current_page(Page_history *h) {
    if (h->count < 2) return;
    // After the step the page to remove is current->newer, exactly the one Drop_oldest_page takes.
    History_step_older(h);
    Drop_oldest_page(h);
}

dword History_limit() {
    // The extra one is the current page: 10 undo pages allow 11 in the ring.
    return static_cast<dword>(Settings.Undo_pages) + 1;
}

bool Push_page(Picture_page *page, Page_history *h, dword mask) {
    Picture_page *current = h->current;
    std::size_t area = Page_area(page);
    for (int i = 0; i < page->layer_count; ++i) {
        // A masked layer is new; so is one the current page lacks (it has fewer layers).
        bool share = !Mask_bit(mask, i) && i < current->layer_count && current->layers[i];
        page->layers[i] = share ? Retain_layer_buffer(current->layers[i]) : New_layer_buffer(area);
        if (!page->layers[i]) {
            // Drops the references taken so far, so shared buffers return to their earlier counts.
            for (int j = 0; j < i; ++j)
                Release_layer(page, j);
            return false;
        }
    }
    // Only now, so that a refused push leaves every state in place.
    if (h->count >= History_limit()) Drop_oldest_page(h);
    page->older = current;
    page->newer = current->newer;
    current->newer->older = page;
    current->newer = page;
    h->current = page;
    ++h->count;
    return true;
}

void Trim_histories(dword n) {
    Trim_history(&Main_history, n + 1);
    Trim_history(&Spare_history, n + 1);
}
