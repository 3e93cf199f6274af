// Pages, layers, the two undo histories and the mirrors of the current main and spare pages.
#pragma once
#include "picture/backups.h"
#include "picture/composite.h"
#include "picture/history.h"
#include "picture/layer_buffer.h"
#include "picture/layer_commands.h"
#include "picture/page_commands.h"
#include "picture/page_records.h"
#include "shell/types.h"

// Mirrors of the current main page, written back to it before it stops being current.
extern word Picture_width;
extern word Picture_height;
extern T_Palette Current_palette;
extern char Current_comment[33];
extern byte Current_format;
// Mirrors of the current spare page.
extern word Spare_width;
extern word Spare_height;
extern T_Palette Spare_palette;
extern byte Spare_format;

// Layer selection and visibility per picture; visibility bits at or above the layer count are ignored.
extern byte Current_layer;
extern byte Spare_current_layer;
extern dword Visible_layers;
extern dword Spare_visible_layers;

// The pixels effects read as "before": the current layer now (feedback) or as it was before the operation.
extern byte *Fx_source_layer;

extern byte Picture_modified;
extern byte Spare_modified;
// Modifications since the last safety backup, per picture.
extern dword Change_counter;
extern dword Spare_change_counter;

// Each picture's series of safety-backup files, named by its letter; it follows its picture when the
// pages are exchanged, so each picture keeps its own series.
struct T_Backup_series {
    char Letter = 'a';
    dword Counter = 0;   // the number of the next backup file
    dword Last_time = 0; // SDL ticks of the last backup
};
extern T_Backup_series Backup_series;
extern T_Backup_series Spare_backup_series;

// The view state of the spare picture while the main one is shown; Exchange_pages swaps it with the view's.
struct T_View_state {
    short Scroll_x = 0;
    short Scroll_y = 0;
    short Scroll_x_before_zoom = 0;
    short Scroll_y_before_zoom = 0;
    byte Magnifier_on = 0;
    short Magnifier_factor = 4;
    short Magnifier_width = 0;
    short Magnifier_height = 0;
    short Magnifier_x = 0;
    short Magnifier_y = 0;
    short Separator_x = 0;
    short Zoom_x = 0;
    float Separator_ratio = 0.3f;
};
extern T_View_state Spare_view;

// Calls out to the modules built on top of this one; each stays empty until its module fills it in.
struct T_Page_hooks {
    // The main picture changed size: normal preview routine, view limits, picture position under the pointer.
    void (*Picture_size_changed)() = nullptr;
    // The pages were exchanged: the views follow the picture now shown (preview routine, magnifier
    // layout, view limits, picture position under the pointer), whatever its size.
    void (*Pages_exchanged)() = nullptr;
    // Swap the per-picture state other modules keep (file selector, safety backups).
    void (*Exchange_picture_state)() = nullptr;
    // The safety-backup check run after every counted modification.
    void (*Note_change_for_backup)() = nullptr;
};
extern T_Page_hooks Page_hooks;

// page -> mirrors; a new size also switches the magnifier off and scrolls to the top-left corner.
void Upload_page_info(const Picture_page *page);
void Download_page_info(Picture_page *page);
void Upload_spare_info(const Picture_page *page);
void Download_spare_info(Picture_page *page);
// Points Fx_source_layer at the current layer of the current main page (feedback) or of the older one;
// an older page without that layer or of another size gives the current page's.
void Select_fx_source(bool feedback);
// Both pictures as one blank zero-filled page of one layer; false when memory is short.
bool Init_pages(int width, int height);
// Frees both histories and the composite buffers (shutdown).
void Free_pages();
