// Filled rectangles, circles, ellipses and polygons, drawn through the effects inside the drawing limits.
#pragma once
#include "shell/types.h"

void Fill_rectangle(short x1, short y1, short x2, short y2, byte colour);
// Circle_limit set by the caller.
void Fill_circle(short cx, short cy, short r, byte colour);
void Fill_ellipse(short cx, short cy, short rx, short ry, byte colour);
// points: n pairs (x, y). The outline is drawn over the filling with effects reading the picture as it
// was, so both give the same colours.
void Fill_polygon(int n, const short *points, byte colour);
