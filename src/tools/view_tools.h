// Tools that look at the picture or move it rather than paint: the colour pick, the placing of the
// magnifier and the wrap-around shift of the picture.
#pragma once
#include "shell/types.h"

// destination ((x + dx) mod width, (y + dy) mod height) := source (x, y), both Picture_width x
// Picture_height; 0 <= dx <= width and 0 <= dy <= height, a full width or height being no shift.
// The buffers must differ.
void Wrap_shift_image(const byte *source, byte *destination, int dx, int dy);
