/*
 * Keeps global copies of the current main and spare pages, and creates or frees the two histories
 * behind them. Upload functions carry a page's values into the globals and download functions
 * carry them back, so an edit to a global reaches its page only through a download. Init_pages
 * builds both pictures anew and Free_pages takes them down. Fx_source_layer is a bare pointer into
 * a page's layer, so it has to be chosen again when that layer goes away.
 */
#include "picture/pages.h"

#include <cstring>

#include "engine/view_state.h"
#include "shell/directories.h"
#include "shell/settings.h"

word Picture_width = 0;
word Picture_height = 0;
T_Palette Current_palette{};
char Current_comment[33]{};
byte Current_format = DEFAULT_PAGE_FORMAT;
word Spare_width = 0;
word Spare_height = 0;
T_Palette Spare_palette{};
byte Spare_format = DEFAULT_PAGE_FORMAT;

byte Current_layer = 0;
byte Spare_current_layer = 0;
dword Visible_layers = 0xFFFFFFFFu;
dword Spare_visible_layers = 0xFFFFFFFFu;

byte *Fx_source_layer = nullptr;

byte Picture_modified = 0;
byte Spare_modified = 0;
dword Change_counter = 0;
dword Spare_change_counter = 0;
T_Backup_series Backup_series{'a'};
T_Backup_series Spare_backup_series{'b'};

T_View_state Spare_view;
T_Page_hooks Page_hooks;

void Upload_page_info(const Picture_page *page) {
    // Compared before the mirrors are overwritten; afterwards the old size is gone.
    bool resized = Picture_width != page->width || Picture_height != page->height;
    Picture_width = static_cast<word>(page->width);
    Picture_height = static_cast<word>(page->height);
    Current_palette = page->palette;
    std::memcpy(Current_comment, page->comment, sizeof Current_comment);
    Current_comment[sizeof Current_comment - 1] = 0;
    Current_format = page->format;
    if (!resized) return;
    Magnifier_on = 0;
    Scroll_x = 0;
    Scroll_y = 0;
    // Called last, so the hook finds the new mirrors and a view already reset.
    if (Page_hooks.Picture_size_changed) Page_hooks.Picture_size_changed();
}

void Download_page_info(Picture_page *page) {
    page->width = Picture_width;
    page->height = Picture_height;
    page->palette = Current_palette;
    std::memcpy(page->comment, Current_comment, sizeof page->comment);
    page->comment[sizeof page->comment - 1] = 0;
    page->format = Current_format;
}

void Upload_spare_info(const Picture_page *page) {
    Spare_width = static_cast<word>(page->width);
    Spare_height = static_cast<word>(page->height);
    Spare_palette = page->palette;
    Spare_format = page->format;
}

void Download_spare_info(Picture_page *page) {
    page->width = Spare_width;
    page->height = Spare_height;
    page->palette = Spare_palette;
    page->format = Spare_format;
}

// With feedback off, a 320 x 200 page whose older page is 640 x 400 uses its own layer. No current
// page, or a Current_layer past its count, gives nullptr.
void Select_fx_source(bool feedback) {
    const Picture_page *current = Main_history.current;
    if (!current || Current_layer >= current->layer_count) {
        Fx_source_layer = nullptr;
        return;
    }
    const Picture_page *source = feedback ? current : current->older;
    // Effects read the source at the current page's coordinates: it must have that layer and that size.
    if (!source || Current_layer >= source->layer_count || source->width != current->width ||
        source->height != current->height)
        source = current;
    Fx_source_layer = source->layers[Current_layer];
}

namespace {

// The page needs its size set and slot 0 empty, since the slot is overwritten without a release.
bool blank_layer(Picture_page *page) {
    page->layers[0] = New_layer_buffer(Page_area(page));
    if (!page->layers[0]) return false;
    std::memset(page->layers[0], 0, Page_area(page));
    return true;
}

} // namespace

bool Init_pages(int width, int height) {
    Free_pages();
    // The mirrors are words, so larger sizes are refused. The old pictures are already freed at
    // this point, and a refusal does not bring them back.
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return false;
    if (!Init_history(&Main_history) || !Init_history(&Spare_history)) return false;
    // New pictures have one layer: it is the current one, and every layer shows.
    Current_layer = Spare_current_layer = 0;
    Visible_layers = Spare_visible_layers = 0xFFFFFFFF;

    Picture_page *main = Main_history.current;
    // The new page inherits palette, comment and format from the mirrors. Its size is then set
    // directly, which leaves the old size in the mirrors for Upload_page_info to compare with.
    Download_page_info(main);
    main->width = width;
    main->height = height;
    Copy_bounded(main->directory, Initial_directory);
    Copy_bounded(main->file_name, "NO_NAME.GIF");
    if (!blank_layer(main)) return false;

    if (!Realloc_composites(width, height) || !Realloc_spare_composite(width, height)) return false;
    Upload_page_info(main);
    Select_fx_source(Settings.FX_feedback != 0);

    Picture_page *spare = Spare_history.current;
    spare->width = width;
    spare->height = height;
    spare->palette = Current_palette;
    Copy_bounded(spare->comment, "");
    std::memcpy(spare->directory, main->directory, sizeof spare->directory);
    Copy_bounded(spare->file_name, "NO_NAME2.GIF");
    spare->format = DEFAULT_PAGE_FORMAT;
    Upload_spare_info(spare);
    if (!blank_layer(spare)) return false;

    End_of_modification();
    return true;
}

void Free_pages() {
    Free_history(&Main_history);
    Free_history(&Spare_history);
    Free_composites();
    // It pointed into a layer of the pages just freed.
    Fx_source_layer = nullptr;
}
