/*
 * Takes an undo state by pushing a new page onto the main or spare history, so the page that was
 * current stays behind with its pixels. A backup makes a page, settles its size and lets Push_page
 * take or share the layer buffers. Only after a successful push are pixels copied or cleared and
 * reserved composites installed. Once the caller has changed and redrawn the picture,
 * End_of_modification copies the composite into its backup.
 */
#include "picture/backups.h"

#include <algorithm>
#include <cstring>

#include "picture/pages.h"
#include "picture/pages_report.h"
#include "shell/memory_limit.h"
#include "shell/settings.h"

namespace {

constexpr dword ALL_LAYERS = 0xFFFFFFFFu;

bool feedback() {
    return Settings.FX_feedback != 0;
}

// Masked layers of the new current page start as copies of the same layers one state older.
void copy_masked_layers(Picture_page *page, dword mask) {
    // Push_page sets this link, so the copy must run after the push; it then leads to the page
    // that was current before.
    const Picture_page *older = page->older;
    std::size_t area = Page_area(page);
    // A layer the older page lacks, or one of another area, is skipped: memcpy reads the full area
    // from the older buffer.
    for (int i = 0; i < page->layer_count; ++i)
        if (Mask_bit(mask, i) && i < older->layer_count && Page_area(older) == area)
            std::memcpy(page->layers[i], older->layers[i], area);
}

void fill_layers(Picture_page *page) {
    // Writes into each buffer of the page, so none may be shared with another state; both callers
    // push with ALL_LAYERS first.
    for (int i = 0; i < page->layer_count; ++i)
        std::memset(page->layers[i], page->transparent_color, Page_area(page));
}

// A size the 16-bit mirrors can hold; an empty side becomes one pixel, leaving something to draw on.
bool valid_size(int &width, int &height) {
    // 0 x 50 comes back through the references as 1 x 50, while a side of 65536 is refused.
    if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF) return false;
    width = std::max(width, 1);
    height = std::max(height, 1);
    return true;
}

// Sizes come from files and from the user: a page the memory limit refuses is not even tried.
bool fits_in_memory(int width, int height, int layer_count) {
    return Memory_refusal(Picture_bytes(width, height, layer_count)).empty();
}

} // namespace

bool Backup_layers(dword mask) {
    Picture_page *current = Main_history.current;
    Download_page_info(current);
    Picture_page *page = New_page(current->layer_count);
    if (!page) {
        REPORT_PAGES_ERROR();
        return false;
    }
    // Must precede Push_page, which sizes new buffers from the page's width and height.
    Copy_page_header(page, current);
    if (!Push_page(page, &Main_history, mask)) {
        Free_page(page);
        REPORT_PAGES_ERROR();
        return false;
    }
    Upload_page_info(page);
    Select_fx_source(feedback());
    copy_masked_layers(page, mask);
    Picture_modified = 1;
    return true;
}

bool Backup_current_layer() {
    // Layer 3 gives mask 8. From 32 up the shift would be undefined; mask 0 shares the layers
    // instead.
    return Backup_layers(Current_layer < 32 ? 1u << Current_layer : 0);
}

bool Backup_with_new_dimensions(bool store_first, int layer_count, int width, int height) {
    Picture_page *current = Main_history.current;
    if (store_first) Download_page_info(current);
    Composite_reservation composites;
    Picture_page *page = nullptr;
    // valid_size comes first because it may raise the sides the later tests use. New_page comes
    // last, so a failure here leaves no page to free, and the reservation's destructor gives back
    // its blocks.
    if (!valid_size(width, height) || !fits_in_memory(width, height, layer_count) ||
        !Reserve_composites(composites, width, height) || !(page = New_page(layer_count))) {
        REPORT_PAGES_ERROR();
        return false;
    }
    Download_page_info(page);
    page->width = width;
    page->height = height;
    std::memcpy(page->file_name, current->file_name, sizeof page->file_name);
    std::memcpy(page->directory, current->directory, sizeof page->directory);
    if (!Push_page(page, &Main_history, ALL_LAYERS)) {
        Free_page(page);
        REPORT_PAGES_ERROR();
        return false;
    }
    fill_layers(page);
    // Waits for the push, so a refused one leaves the old composite blocks in use.
    Commit_composites(composites);
    Upload_page_info(page);
    std::memcpy(Composite_backup, Composite_image, Composite_image_size.area());
    Select_fx_source(feedback());
    return true;
}

bool Backup_and_resize_the_spare(int width, int height) {
    Picture_page *current = Spare_history.current;
    Download_spare_info(current);
    Composite_reservation composite;
    Picture_page *page = nullptr;
    if (!valid_size(width, height) || !fits_in_memory(width, height, current->layer_count) ||
        !Reserve_spare_composite(composite, width, height) || !(page = New_page(current->layer_count))) {
        REPORT_PAGES_ERROR();
        return false;
    }
    // Brings over the whole header; the size is then replaced before Push_page reads it.
    Copy_page_header(page, current);
    page->width = width;
    page->height = height;
    if (!Push_page(page, &Spare_history, ALL_LAYERS)) {
        Free_page(page);
        REPORT_PAGES_ERROR();
        return false;
    }
    fill_layers(page);
    Commit_composites(composite);
    Upload_spare_info(page);
    Spare_modified = 1;
    return true;
}

bool Backup_the_spare(dword mask) {
    Picture_page *current = Spare_history.current;
    Download_spare_info(current);
    Picture_page *page = New_page(current->layer_count);
    if (!page) {
        REPORT_PAGES_ERROR();
        return false;
    }
    Copy_page_header(page, current);
    if (!Push_page(page, &Spare_history, mask)) {
        Free_page(page);
        REPORT_PAGES_ERROR();
        return false;
    }
    copy_masked_layers(page, mask);
    Spare_modified = 1;
    return true;
}

void End_of_modification() {
    std::size_t area = static_cast<std::size_t>(Picture_width) * Picture_height;
    // The picture and the two blocks can differ in size, so the smallest area bounds the copy:
    // with 64000, 10000 and 64000 pixels, 10000 are copied.
    area = std::min({area, Composite_image_size.area(), Composite_backup_size.area()});
    if (Composite_image && Composite_backup) std::memcpy(Composite_backup, Composite_image, area);
    Select_fx_source(feedback());
    ++Change_counter;
    if (Page_hooks.Note_change_for_backup) Page_hooks.Note_change_for_backup();
}
