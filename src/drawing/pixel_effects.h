// The pixel routine every permanent drawing goes through: sieve, stencil and mask decide whether a pixel
// may change, the one active effect transforms its colour, and the layer, composite and view follow.
#pragma once
#include <array>

#include "shell/types.h"

// Effect switches, 0 off. Grid_view (the grid drawn over the magnifier) lives with the magnifier grid.
extern byte Shade_mode, Quick_shade_mode, Colorize_mode, Smooth_mode, Smear_mode;
extern byte Stencil_mode, Mask_mode, Sieve_mode, Grid_mode, Tiling_mode;

using Effect_function = byte (*)(word x, word y, byte colour);
extern Effect_function Active_effect;
byte No_effect(word x, word y, byte colour);
byte Shade_effect(word x, word y, byte colour);
byte Quick_shade_effect(word x, word y, byte colour);
byte Tiling_effect(word x, word y, byte colour);
byte Smooth_effect(word x, word y, byte colour);
byte Interpolate_effect(word x, word y, byte colour);
byte Additive_effect(word x, word y, byte colour);
byte Subtractive_effect(word x, word y, byte colour);

// 16 x 16 cells, column-major: the cell of column c and row r at c * 16 + r; non-zero may be drawn.
extern std::array<byte, 256> Sieve_pattern;
extern word Sieve_width, Sieve_height; // 1 .. 16, the used part

extern byte Colorize_opacity; // percent
extern byte Colorize_kind;    // 0 interpolate, 1 additive, 2 subtractive
extern std::array<word, 256> Blend_paint_table, Blend_picture_table;
void Compute_blend_tables();

// Left_shade_table for a stroke with the left button, Right_shade_table for the right one.
extern std::array<byte, 256> *Active_shade_table;

extern word Tiling_offset_x, Tiling_offset_y;

// Pixel primitives; x, y must lie inside the picture.
byte Get_layer_pixel(word x, word y);
byte Get_undo_layer_pixel(word x, word y);
byte Get_visible_pixel(word x, word y);
byte Get_fx_pixel(word x, word y);
byte Get_spare_pixel(word x, word y); // the spare's transparent colour outside the spare picture
void Put_pixel_in_layer_only(word x, word y, byte colour);
// Writes the current layer and, where no higher visible layer covers the pixel, the composite and view.
void Put_pixel_in_layer(word x, word y, byte colour, bool with_preview);
void Put_pixel_with_effects(word x, word y, byte colour);
