#include "drawing/fill.h"

#include "drawing/effect_tables.h"
#include "drawing/paint_spans.h"
#include "drawing/pixel_effects.h"
#include "drawing/region_marks.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "picture/pages.h"
#include "shell/errors.h"
#include "shell/settings.h"

void Fill_region(byte colour) {
    Fill_region_at(Picture_x, Picture_y, colour);
}

void Fill_region_at(short x0, short y0, byte colour) {
    const Fill_area limits{Limit_left, Limit_top, Limit_right, Limit_bottom};
    if (x0 < limits.left || x0 > limits.right || y0 < limits.top || y0 > limits.bottom) return;
    // The region is found before the backup: when memory is short the picture and its history stay as
    // they were.
    Region_marks marks;
    const byte *layer = Main_history.current->layers[Current_layer];
    if (Mark_fill_region(layer, Picture_width, limits, x0, y0, marks) != MARK_DONE) {
        REPORT_ERROR(E_FLASH);
        return;
    }
    if (!Backup_current_layer()) return;
    // Effects read the picture as it was, so the order in which region pixels are drawn does not matter.
    Select_fx_source(false);
    const Fill_area &box = marks.box;
    const bool plain = Plain_painting();
    for (int y = box.top; y <= box.bottom; ++y) {
        marks.For_each_run(y,
                           [y, colour, plain](int x, int count) { Paint_run(x, y, count, colour, plain); });
    }
    Select_fx_source(Settings.FX_feedback != 0);
    Update_picture_rect(box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1);
    End_of_modification();
}

bool Replace_color(byte colour) {
    const short x = Picture_x, y = Picture_y;
    if (x < 0 || y < 0 || x >= Picture_width || y >= Picture_height) return false;
    byte *layer = Main_history.current->layers[Current_layer];
    const byte old = layer[static_cast<std::size_t>(y) * Picture_width + x];
    if (old == colour || (Stencil_mode && Stencil_table[old])) return false;
    // No effect applies, so the pixels of the old colour go in whole spans.
    for (word py = 0; py < Picture_height; ++py) {
        const byte *row = layer + static_cast<std::size_t>(py) * Picture_width;
        For_each_covered_run(
            Picture_width, [row, old](int i) { return row[i] == old; },
            [py, colour](int i, int n) { Put_span(static_cast<word>(i), py, static_cast<word>(n), colour); });
    }
    Update_picture_rect(0, 0, Picture_width, Picture_height);
    return true;
}
