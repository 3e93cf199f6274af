/*
 * Draws the reduced picture and its facts while a file is being read. Start_preview must come
 * first: it stores the sampling steps and the corner in the context, and Put_preview_pixel then
 * uses them to keep one source pixel per step and clip it to the area. Show_preview_palette makes
 * the file's colours current.
 */
#include "files/preview.h"

#include <algorithm>
#include <cstdio>

#include "engine/cursor.h"
#include "engine/gui_palette.h"
#include "engine/window_colors.h"
#include "engine/windows.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

namespace {

bool wide_screen_mode() {
    return Pixel_ratio == 1 || Pixel_ratio == 5;
}
bool tall_screen_mode() {
    return Pixel_ratio == 2 || Pixel_ratio == 6;
}
// Rounds up for positive values: 121 over 120 gives 2, where plain division would give 1 and
// overrun the area by one column.
int ceil_div(int a, int b) {
    return (a + b - 1) / b;
}

// A context read without a window (tests, tools) computes its steps and draws nothing.
bool window_shown() {
    return Window_takes_controls();
}

struct Field {
    word x, y, width, height;
};
// Widths hold eight units a character: 9 for the size, 7 for the file size, 5 for the format.
constexpr Field Comment_field{45, 70, 256, 8};
constexpr Field Size_field{143, 59, 72, 8};
constexpr Field File_size_field{236, 59, 56, 8};
constexpr Field Format_field{59, 59, 40, 8};

void clear(const Field &f) {
    Rect_in_window(f.x, f.y, f.width, f.height, Gui_light);
    Update_window_rect(f.x, f.y, f.width, f.height);
}

void clear_preview_area() {
    Rect_in_window(PREVIEW_X, PREVIEW_Y, PREVIEW_WIDTH, PREVIEW_HEIGHT, Gui_light);
    Update_window_rect(PREVIEW_X, PREVIEW_Y, PREVIEW_WIDTH, PREVIEW_HEIGHT);
}

void put_clipped(int x, int y, byte color) {
    // The far edges are scaled from window units to screen pixels; the nearer of area edge and
    // screen edge wins.
    const int right = Window_x + (PREVIEW_X + PREVIEW_WIDTH) * Menu_factor_x;
    const int bottom = Window_y + (PREVIEW_Y + PREVIEW_HEIGHT) * Menu_factor_y;
    if (x >= std::min<int>(right, Screen_width) || y >= std::min<int>(bottom, Screen_height) || x < 0 ||
        y < 0)
        return;
    Put_screen_pixel(static_cast<word>(x), static_cast<word>(y), color);
}

} // namespace

std::string Preview_size_text(int width, int height) {
    if (width > 9999 || height > 9999) return "VERY BIG!";
    char text[32];
    std::snprintf(text, sizeof text, "%4dx%4d", width, height);
    return text;
}

std::string Preview_file_size_text(long long size) {
    char text[24];
    // Each form is seven characters: 1048575 prints whole, 1048576 becomes 1024Kb after a space,
    // and from 100000 Kb the word replaces the number.
    if (size < 1048576)
        std::snprintf(text, sizeof text, "%7lld", size);
    else if (size / 1024 > 99999)
        return "LARGE!!";
    else
        std::snprintf(text, sizeof text, "%5lldKb", size / 1024);
    return text;
}

void Clear_preview_fields() {
    if (!window_shown()) return;
    Cursor_hidden_scope hidden;
    for (const Field &f : {Comment_field, Size_field, File_size_field, Format_field})
        clear(f);
    clear_preview_area();
}

void Show_preview_comment(const char *comment) {
    if (!window_shown()) return;
    Cursor_hidden_scope hidden;
    // Clearing first removes the tail of a longer earlier comment.
    clear(Comment_field);
    Print_in_window_limited(Comment_field.x, Comment_field.y, comment, COMMENT_LENGTH, Gui_black, Gui_light);
}

void Start_preview(Transfer_context *context, int width, int height, long long file_size, byte format,
                   byte ratio) {
    const int w = (ratio == RATIO_WIDE && !wide_screen_mode()) ? width * 2 : width;
    const int h = (ratio == RATIO_TALL && !tall_screen_mode()) ? height * 2 : height;
    // Sized to the area itself, so the last columns and rows do not land on its frame.
    int step_x = std::max(1, ceil_div(w, PREVIEW_WIDTH * std::max<int>(1, Menu_factor_x)));
    // With menu factors of 2 the area is 240 by 160 pixels, so a 640 by 480 picture gets steps 3
    // and 3.
    int step_y = std::max(1, ceil_div(h, PREVIEW_HEIGHT * std::max<int>(1, Menu_factor_y)));
    // One common step keeps the proportions; the larger one is taken so both sides fit, as 6 and 3
    // become 6 and 6.
    if (!Settings.Maximize_preview) step_x = step_y = std::max(step_x, step_y);
    context->Preview_step_x = static_cast<short>(step_x);
    context->Preview_step_y = static_cast<short>(step_y);
    context->Preview_x = static_cast<short>(Window_x + PREVIEW_X * Menu_factor_x);
    context->Preview_y = static_cast<short>(Window_y + PREVIEW_Y * Menu_factor_y);
    if (!window_shown()) return;
    Cursor_hidden_scope hidden;
    Print_in_window(Size_field.x, Size_field.y, Preview_size_text(width, height).c_str(), Gui_black,
                    Gui_light);
    Print_in_window(File_size_field.x, File_size_field.y, Preview_file_size_text(file_size).c_str(),
                    Gui_black, Gui_light);
    if (format != context->Selector_filter)
        Print_in_window_limited(Format_field.x, Format_field.y,
                                std::string(Find_format(format).Label).c_str(), 5, Gui_black, Gui_light);
    clear(Comment_field);
    clear_preview_area();
}

void Put_preview_pixel(const Transfer_context *context, int x, int y, byte index) {
    const int sx = context->Preview_step_x, sy = context->Preview_step_y;
    // Steps are tested before the modulo, so a context without them draws nothing and never
    // divides by zero. With a step of 3, x of 0, 3 and 6 land in columns 0, 1 and 2.
    if (sx <= 0 || sy <= 0 || x % sx != 0 || y % sy != 0 || !window_shown()) return;
    const bool wide = context->Ratio == RATIO_WIDE && !wide_screen_mode();
    const bool tall = context->Ratio == RATIO_TALL && !tall_screen_mode();
    const int px = context->Preview_x + (wide ? 2 : 1) * (x / sx);
    const int py = context->Preview_y + (tall ? 2 : 1) * (y / sy);
    put_clipped(px, py, index);
    if (wide) put_clipped(px + 1, py, index);
    if (tall) put_clipped(px, py + 1, index);
}

void Show_preview_palette(const Transfer_context *context) {
    if (!window_shown()) return;
    Set_palette(context->Palette);
    Compute_gui_colors(context->Palette);
    Remap_interface_colors();
    if (!Find_format(context->Format).Palette_only) return;
    Cursor_hidden_scope hidden;
    // Sixteen columns of sixteen swatches: colour 35 goes to column 2, row 3, at 14 and 15 units
    // from the corner. The last swatch ends at 110 by 80, inside the area.
    for (int i = 0; i < 256; ++i)
        Rect_in_window(static_cast<word>(PREVIEW_X + 7 * (i / 16)),
                       static_cast<word>(PREVIEW_Y + 5 * (i % 16)), 5, 5, static_cast<byte>(i));
    Update_window_rect(PREVIEW_X, PREVIEW_Y, PREVIEW_WIDTH, PREVIEW_HEIGHT);
}
