// Taking the brush from the current layer: a rectangle, or the inside of a lasso polygon.
#pragma once
#include "shell/types.h"

// Copies the rectangle between two corners (cut at the picture's right and bottom edges) into the
// brush; with clear, the area then becomes Back_color on the layer and the screen.
void Grab_brush_rectangle(word x1, word y1, word x2, word y2, bool clear);

// Copies the inside and outline of the polygon of `count` vertices (x, y pairs), limited to the
// visible part of the picture, into the brush; the rest of the brush is Back_color. With clear, the
// captured pixels become Back_color on the layer (the caller redraws the screen).
void Capture_brush_with_lasso(int count, const short *points, bool clear);
