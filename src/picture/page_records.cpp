/*
 * Builds, copies and destroys single page records; linking them into a history is left to the
 * caller. A page is two raw allocations, the record and its slot array, and each filled slot holds
 * one reference to a layer buffer. Freeing therefore goes layers, slot array, record.
 */
#include "picture/page_records.h"

#include <cstdlib>
#include <new>

#include "picture/layer_buffer.h"
#include "shell/alloc.h"

Picture_page *New_page(int n) {
    if (n < 1 || n > MAX_LAYERS) return nullptr;
    void *record = Allocate_raw(sizeof(Picture_page));
    if (!record) return nullptr;
    // Both allocations succeed before the record is constructed, so a failure has only raw memory
    // to give back.
    auto *slots = static_cast<byte **>(Allocate_raw(sizeof(byte *) * static_cast<std::size_t>(n)));
    if (!slots) {
        std::free(record);
        return nullptr;
    }
    for (int i = 0; i < n; ++i)
        slots[i] = nullptr;
    auto *page = new (record) Picture_page{};
    page->layer_count = static_cast<byte>(n);
    page->layers = slots;
    return page;
}

// The caller unlinks the page first: older and newer are not repaired here.
void Free_page(Picture_page *page) {
    if (!page) return;
    Clear_page_layers(page);
    std::free(page->layers);
    page->~Picture_page();
    std::free(page);
}

void Copy_page_header(Picture_page *to, const Picture_page *from) {
    to->width = from->width;
    to->height = from->height;
    to->palette = from->palette;
    std::memcpy(to->comment, from->comment, sizeof to->comment);
    std::memcpy(to->directory, from->directory, sizeof to->directory);
    std::memcpy(to->file_name, from->file_name, sizeof to->file_name);
    to->format = from->format;
    to->background_transparent = from->background_transparent;
    to->transparent_color = from->transparent_color;
}

void Release_layer(Picture_page *page, int i) {
    if (i < 0 || i >= page->layer_count) return;
    Release_layer_buffer(page->layers[i]);
    // Emptying the slot keeps a second release from dropping the same reference twice.
    page->layers[i] = nullptr;
}

void Clear_page_layers(Picture_page *page) {
    for (int i = 0; i < page->layer_count; ++i)
        Release_layer(page, i);
    page->width = 0;
    page->height = 0;
}
