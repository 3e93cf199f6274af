// The screen-drawing routines of the current pixel ratio: every screen pixel is a block of
// Pixel_width × Pixel_height surface pixels. All drawing on the screen goes through these pointers.
#pragma once
#include "shell/types.h"

using Func_put_pixel = void (*)(word x, word y, byte color);
using Func_get_pixel = byte (*)(word x, word y);
using Func_show_picture = void (*)(word width, word height, word picture_width);
using Func_fill_rect = void (*)(word x, word y, word width, word height, byte color);
using Func_preview_pixel = void (*)(word picture_x, word picture_y, byte color);
using Func_xor_line = void (*)(word x, word y, word length);
// Also the shape of Erase_brush, which ignores brush x, brush y and the transparent colour.
using Func_show_brush_colour = void (*)(word x, word y, word brush_x, word brush_y, word width, word height,
                                        byte transparent, word brush_width);
using Func_show_brush_mono = void (*)(word x, word y, word brush_x, word brush_y, word width, word height,
                                      byte transparent, byte color, word brush_width);
using Func_remap_rect = void (*)(word x, word y, word width, word height, const byte *table);
using Func_draw_row = void (*)(word x, word y, word width, const byte *pixels);
using Func_read_row = void (*)(word x, word y, word width, byte *buffer);
using Func_show_picture_zoomed = void (*)(word width, word height, word picture_width, byte *buffer);
// Also the shape of Erase_brush_zoomed (picture x, picture y in place of the brush position).
using Func_show_brush_colour_zoomed = void (*)(word x, word y, word brush_x, word brush_y, word width,
                                               word end_y, byte transparent, word brush_width, byte *buffer);
using Func_show_brush_mono_zoomed = void (*)(word x, word y, word brush_x, word brush_y, word width,
                                             word end_y, byte transparent, byte color, word brush_width,
                                             byte *buffer);
using Func_show_brush_buffer = void (*)(const byte *buffer, word x, word y, word buffer_x, word buffer_y,
                                        word width, word height, byte transparent, word buffer_width);

// One complete set of the 20 routines for one pixel ratio, in installation order.
struct Scaler_set {
    Func_put_pixel Put_screen_pixel;
    Func_get_pixel Get_screen_pixel;
    Func_show_picture Show_picture;
    Func_fill_rect Fill_screen_rect;
    Func_preview_pixel Preview_pixel_normal;
    Func_preview_pixel Preview_pixel_magnified;
    Func_xor_line Xor_hline;
    Func_xor_line Xor_vline;
    Func_show_brush_colour Show_brush_colour;
    Func_show_brush_mono Show_brush_mono;
    Func_show_brush_colour Erase_brush;
    Func_remap_rect Remap_screen_rect;
    Func_draw_row Draw_screen_row;
    Func_draw_row Draw_screen_row_scaled;
    Func_read_row Read_screen_row;
    Func_show_picture_zoomed Show_picture_zoomed;
    Func_show_brush_colour_zoomed Show_brush_colour_zoomed;
    Func_show_brush_mono_zoomed Show_brush_mono_zoomed;
    Func_show_brush_colour_zoomed Erase_brush_zoomed;
    Func_show_brush_buffer Show_brush_buffer;
};

// The eight instances, one per pixel ratio (each in its own file).
extern const Scaler_set Scaler_set_simple;    // 1 × 1
extern const Scaler_set Scaler_set_wide;      // 2 × 1
extern const Scaler_set Scaler_set_tall;      // 1 × 2
extern const Scaler_set Scaler_set_double;    // 2 × 2
extern const Scaler_set Scaler_set_triple;    // 3 × 3
extern const Scaler_set Scaler_set_wide2;     // 4 × 2
extern const Scaler_set Scaler_set_tall2;     // 2 × 4
extern const Scaler_set Scaler_set_quadruple; // 4 × 4

// The installed routines.
extern Func_put_pixel Put_screen_pixel;
extern Func_get_pixel Get_screen_pixel;
extern Func_show_picture Show_picture;
extern Func_fill_rect Fill_screen_rect;
extern Func_preview_pixel Preview_pixel_normal;
extern Func_preview_pixel Preview_pixel_magnified;
extern Func_xor_line Xor_hline;
extern Func_xor_line Xor_vline;
extern Func_show_brush_colour Show_brush_colour;
extern Func_show_brush_mono Show_brush_mono;
extern Func_show_brush_colour Erase_brush;
extern Func_remap_rect Remap_screen_rect;
extern Func_draw_row Draw_screen_row;
extern Func_draw_row Draw_screen_row_scaled;
extern Func_read_row Read_screen_row;
extern Func_show_picture_zoomed Show_picture_zoomed;
extern Func_show_brush_colour_zoomed Show_brush_colour_zoomed;
extern Func_show_brush_mono_zoomed Show_brush_mono_zoomed;
extern Func_show_brush_colour_zoomed Erase_brush_zoomed;
extern Func_show_brush_buffer Show_brush_buffer;

// What the magnified view draws of the floors above the screen; the engine fills it at start-up. Empty,
// the magnified view shows no grid.
struct Scaler_services {
    // Over a just redrawn screen rectangle of the magnified view.
    void (*draw_magnifier_grid)(word x, word y, word width, word height) = nullptr;
};
extern Scaler_services Scaler_hooks;

// Installs the set of a pixel ratio (0..7; anything else gets the simple set).
void Install_scalers(int ratio);

// True where the processor shuffles bytes (SSSE3): Zoom_a_line then takes whole stores for factors
// below sixteen. Tests clear it to check the other path.
extern bool Zoom_by_byte_shuffles;

// Writes `factor` copies of each of the `width` source bytes: width × factor bytes.
void Zoom_a_line(const byte *source, byte *destination, word factor, word width);
