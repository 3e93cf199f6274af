// The gradient rule with its three dithering methods and the three gradient shapes.
#pragma once
#include <cstdint>

#include "shell/types.h"

// Working copy of the preset in use (Load_gradient fills it).
extern byte Gradient_lower, Gradient_upper;
extern int Gradient_inverted;
extern int Gradient_mix;   // 1 .. 256
extern int Gradient_count; // colours in the range
// Largest position of the shape being drawn; 64 bits since squared distances of big spheres overflow 32.
extern std::int64_t Gradient_total;

using Gradient_rule = void (*)(std::int64_t position, short x, short y);
extern Gradient_rule Gradient_function;
void Gradient_no_dithering(std::int64_t position, short x, short y);
void Gradient_basic_dithering(std::int64_t position, short x, short y);
void Gradient_enhanced_dithering(std::int64_t position, short x, short y);

// Draws the final pixel: Put_pixel_with_effects, or a screen writer while the Gradation menu previews.
using Gradient_pixel_function = void (*)(word x, word y, byte colour);
extern Gradient_pixel_function Gradient_pixel;

// Circle_limit set by the caller; (hx, hy) is the highlight.
void Draw_gradient_sphere(short cx, short cy, short r, short hx, short hy);
void Draw_gradient_ellipse(short cx, short cy, short rx, short ry, short hx, short hy);
// The gradient vector runs from (vx1, vy1) to (vx2, vy2); a zero vector draws nothing.
void Draw_gradient_rectangle(short x1, short y1, short x2, short y2, short vx1, short vy1, short vx2,
                             short vy2);
