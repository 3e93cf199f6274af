// Everything that reshapes the brush: flips, turns, stretch, free rotation, distortion, outline,
// nibble and recolouring. Each one either completes or, when memory is short, flashes the warning and
// leaves the brush as it was. Back_color is the brush's transparent colour throughout.
#pragma once
#include "shell/types.h"

void Flip_brush_horizontally();
void Flip_brush_vertically();
// Half turn; the handle goes to the middle.
void Rotate_180_deg();
// Quarter turn counter-clockwise: the brush becomes Height wide and Width high.
void Rotate_90_deg();

// Resamples the brush to the box between two corners, mirrored on an axis whose corners are reversed.
void Stretch_brush(short x1, short y1, short x2, short y2);
// Free rotation counter-clockwise on the screen, angle in radians; uncovered corners are Back_color.
void Rotate_brush(float angle);
// Maps the brush onto the quadrilateral of its top-left, top-right, bottom-right, bottom-left corners.
void Distort_brush(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4);

// Grows the brush by one pixel each side, outlining its shape in Fore_color.
void Outline_brush();
// Removes the border pixels of the shape and shrinks the brush by one pixel each side.
void Nibble_brush();
