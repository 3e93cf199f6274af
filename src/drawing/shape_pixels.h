// The shape-pixel routines that tracing feeds, and the wrappers that trace one shape through one of them
// and refresh its box: permanent (the paintbrush stamped), previews, and the erasing of a preview.
#pragma once
#include "shell/types.h"

// The paintbrush stamped into the picture at (x, y), the routine of the permanent shapes and the spray;
// the paintbrush module fills it.
using Paintbrush_stamp_function = void (*)(short x, short y, byte colour);
extern Paintbrush_stamp_function Paintbrush_stamp;

// Stamps the paintbrush permanently; flushes the screen at most every 100 ms, checked every 8th stamp.
void Stamp_shape_pixel(short x, short y, byte colour);
void Restart_stamp_timer();
// The others do nothing outside the drawing limits.
void Preview_shape_pixel(short x, short y, byte colour);
void Xor_preview_shape_pixel(short x, short y, byte colour);    // inverse of what the view shows
void Inverse_backup_shape_pixel(short x, short y, byte colour); // inverse of Composite_backup
void Erase_preview_shape_pixel(short x, short y, byte colour);  // the picture again; colour ignored
void Effects_shape_pixel(short x, short y, byte colour);        // Put_pixel_with_effects

void Draw_line_permanent(short x1, short y1, short x2, short y2, byte colour);
void Draw_line_preview(short x1, short y1, short x2, short y2, byte colour);
void Draw_line_preview_xor(short x1, short y1, short x2, short y2, byte colour);
void Draw_line_preview_inverse_backup(short x1, short y1, short x2, short y2, byte colour);
void Erase_line_preview(short x1, short y1, short x2, short y2);

// Circles need Circle_limit set by the caller.
void Draw_empty_circle_permanent(short cx, short cy, short r, byte colour);
void Draw_empty_circle_preview(short cx, short cy, short r, byte colour);
void Erase_empty_circle_preview(short cx, short cy, short r);

void Draw_empty_ellipse_permanent(short cx, short cy, short rx, short ry, byte colour);
void Draw_empty_ellipse_preview(short cx, short cy, short rx, short ry, byte colour);
void Erase_empty_ellipse_preview(short cx, short cy, short rx, short ry);

void Draw_curve_permanent(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4,
                          byte colour);
void Draw_curve_preview(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4,
                        byte colour);
void Erase_curve_preview(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4);

// Always stamped, each corner once; no refresh of its own.
void Draw_empty_rectangle(short x1, short y1, short x2, short y2, byte colour);

// Joins consecutive vertices (n pairs x, y) through Shape_pixel, then the first vertex to the last.
void Trace_polygon_outline(int n, const short *points, byte colour);
