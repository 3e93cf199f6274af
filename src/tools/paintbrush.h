// The paintbrush: its shape, size and mask, the size shortcuts, and the stamp (permanent or preview).
#pragma once
#include "tools/paintbrush_state.h"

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
