// Point sets of lines, circles, ellipses and curves, emitted through a replaceable shape-pixel routine.
#pragma once
#include <cstdint>

#include "shell/types.h"

// Receives every point of the shape being traced; each caller picks it before tracing.
using Shape_pixel_function = void (*)(short x, short y, byte colour);
extern Shape_pixel_function Shape_pixel;

// Squared radius that decides circle membership (set by the circle tools and the fills).
extern std::int32_t Circle_limit;
bool Pixel_in_circle(int dx, int dy);

// Ellipse membership for radii rx, ry: A = (rx + 1)^2, B = (ry + 1)^2, inside when dx^2 B + dy^2 A <= A B.
void Set_ellipse_limits(short rx, short ry);
bool Pixel_in_ellipse(int dx, int dy);

// The start point is never emitted, so a chain of segments draws each joint once.
void Trace_line(short x1, short y1, short x2, short y2, byte colour);
void Trace_empty_circle(short cx, short cy, short r, byte colour);
void Trace_empty_ellipse(short cx, short cy, short rx, short ry, byte colour);
// Cubic Bezier from P1 to P4 with P2, P3 as control points, as 20 joined line segments.
void Trace_curve(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4, byte colour);
// Moves the free end B onto the nearest of 16 directions from A (0, 45, 90 degrees and the 1:2 slopes).
void Snap_line_to_angle(short ax, short ay, short &bx, short &by);
