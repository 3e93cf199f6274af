#include "picture/page_commands.h"

#include <utility>

#include "engine/view_state.h"
#include "picture/pages.h"
#include "picture/pages_report.h"

void Clamp_current_layer() {
    const Picture_page *page = Main_history.current;
    if (Current_layer < page->layer_count) return;
    Current_layer = static_cast<byte>(page->layer_count - 1);
    Visible_layers |= 1u << Current_layer;
}

namespace {

void show_current_page(const Composite_source *before = nullptr) {
    Upload_page_info(Main_history.current);
    Clamp_current_layer();
    if (before)
        Redraw_composite_since(*before);
    else
        Redraw_composite();
    End_of_modification();
}

// Undo and redo: the composite blocks for the target page are taken before the step, so a refusal
// leaves the picture on the page it was on. Most steps change a few rows of one layer: only those are
// flattened again.
bool step(void (*move)(Page_history *), const Picture_page *target) {
    Download_page_info(Main_history.current);
    Composite_reservation composites;
    if (!Reserve_composites(composites, target->width, target->height)) return false;
    Composite_source before = Main_composite_source();
    move(&Main_history);
    Commit_composites(composites);
    show_current_page(&before);
    return true;
}

void swap_view_state() {
    std::swap(Scroll_x, Spare_view.Scroll_x);
    std::swap(Scroll_y, Spare_view.Scroll_y);
    std::swap(Scroll_x_before_zoom, Spare_view.Scroll_x_before_zoom);
    std::swap(Scroll_y_before_zoom, Spare_view.Scroll_y_before_zoom);
    std::swap(Magnifier_on, Spare_view.Magnifier_on);
    std::swap(Magnifier_factor, Spare_view.Magnifier_factor);
    std::swap(Magnifier_width, Spare_view.Magnifier_width);
    std::swap(Magnifier_height, Spare_view.Magnifier_height);
    std::swap(Magnifier_x, Spare_view.Magnifier_x);
    std::swap(Magnifier_y, Spare_view.Magnifier_y);
    std::swap(Separator_x, Spare_view.Separator_x);
    std::swap(Zoom_x, Spare_view.Zoom_x);
    std::swap(Separator_ratio, Spare_view.Separator_ratio);
}

// Everything that belongs to one picture changes sides; doing it twice gives the starting state.
void swap_pictures() {
    Download_page_info(Main_history.current);
    Download_spare_info(Spare_history.current);
    std::swap(Main_history, Spare_history);
    Picture_width = static_cast<word>(Main_history.current->width);
    Picture_height = static_cast<word>(Main_history.current->height);
    Upload_page_info(Main_history.current);
    Upload_spare_info(Spare_history.current);
    std::swap(Composite_image, Spare_composite);
    std::swap(Composite_image_size, Spare_composite_size);
    std::swap(Current_layer, Spare_current_layer);
    std::swap(Visible_layers, Spare_visible_layers);
    std::swap(Picture_modified, Spare_modified);
    std::swap(Change_counter, Spare_change_counter);
    std::swap(Backup_series, Spare_backup_series);
    swap_view_state();
    if (Page_hooks.Exchange_picture_state) Page_hooks.Exchange_picture_state();
    if (Page_hooks.Pages_exchanged) Page_hooks.Pages_exchanged();
}

} // namespace

bool Undo_step() {
    if (step(History_step_older, Main_history.current->older)) return true;
    REPORT_PAGES_ERROR();
    return false;
}

bool Redo_step() {
    if (step(History_step_newer, Main_history.current->newer)) return true;
    REPORT_PAGES_ERROR();
    return false;
}

bool Kill_current_page() {
    if (Main_history.count < 2) return false;
    const Picture_page *older = Main_history.current->older;
    Composite_reservation composites;
    if (!Reserve_composites(composites, older->width, older->height)) {
        REPORT_PAGES_ERROR();
        return false;
    }
    Drop_current_page(&Main_history);
    Commit_composites(composites);
    show_current_page();
    return true;
}

bool Exchange_pages() {
    swap_pictures();
    if (!Realloc_composites(Picture_width, Picture_height)) {
        swap_pictures();
        REPORT_PAGES_ERROR();
        return false;
    }
    // The spare composite may be older than the spare's layers; rebuilding costs one pass per layer.
    Redraw_composite();
    End_of_modification();
    return true;
}
