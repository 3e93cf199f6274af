// The paintbrush's record: its kind, size, position cell and mask, which the menu bar, the brush
// container and the shortcuts read from below. The behaviour is in tools/paintbrush.h.
#pragma once
#include <array>

#include "shell/types.h"

enum Paintbrush_kind : byte {
    SHAPE_DISC = 0,
    SHAPE_SQUARE,
    SHAPE_HORIZONTAL_BAR,
    SHAPE_VERTICAL_BAR,
    SHAPE_SLASH,
    SHAPE_BACKSLASH,
    SHAPE_RANDOM,
    SHAPE_CROSS_X,
    SHAPE_CROSS_PLUS,
    SHAPE_DIAMOND,
    SHAPE_SIEVE_DISC,
    SHAPE_SIEVE_SQUARE,
    SHAPE_FREE_FORM,   // copied from a skin preset; its size cannot change
    SHAPE_POINT,       // only the pointed pixel is previewed, nothing is painted
    SHAPE_COLOR_BRUSH, // the grabbed brush with its colours
    SHAPE_MONO_BRUSH,  // the grabbed brush's shape in one colour
};

constexpr int PAINTBRUSH_MAX = 127; // largest side; also the mask's row stride

extern byte Paintbrush_shape;
extern short Paintbrush_width, Paintbrush_height;     // 1 .. 127
extern word Paintbrush_offset_x, Paintbrush_offset_y; // the mask cell under the paintbrush position
// Cell (i, j) of row i and column j at i * PAINTBRUSH_MAX + j; 1 where the paintbrush covers it.
extern std::array<byte, PAINTBRUSH_MAX * PAINTBRUSH_MAX> Paintbrush_mask;
// Shapes set aside while the flood fill or the pipette shows only the pointed pixel.
extern byte Fill_saved_shape, Pipette_saved_shape;

// Redraws the paintbrush button of the menu; installed by the menu bars, nothing while none exists.
extern void (*Paintbrush_menu_display)();
