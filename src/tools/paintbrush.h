// The paintbrush: its shape, size and mask, the size shortcuts, and the stamp (permanent or preview).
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

// Clamps the size to 1 .. 127, sets the offsets to the centre cell and builds the mask of kinds 0 .. 11.
void Build_paintbrush(int width, int height);
void Shrink_paintbrush();
void Enlarge_paintbrush();
void Set_paintbrush_shape(byte kind);

// Stamps the paintbrush with its position cell at (x, y): into the picture through the effects, or
// (preview) only on screen. Hide_paintbrush removes a preview drawn at (x, y).
void Draw_paintbrush(short x, short y, byte colour, bool preview);
void Hide_paintbrush(short x, short y);

// Squared doubled radius of the disc of a width; a few small widths are tuned to look round. The skin
// generator draws the preset icons with it too.
constexpr int Paintbrush_disc_limit(int width) {
    switch (width) {
    case 3:
        return 7;
    case 9:
        return 79;
    case 11:
        return 115;
    case 14:
        return 192;
    default:
        return width * width;
    }
}
