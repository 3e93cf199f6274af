// Inside the brush module: the quad subdivision shared by the distortion and its preview.
#pragma once
#include <array>
#include <cstdint>

#include "shell/types.h"

struct Fixed_point {
    std::int64_t x, y; // 16.16
};

// Receives one brush pixel (never Back_color) and the integer position it lands on.
using Distort_pixel_writer = void (*)(int x, int y, byte colour, void *context);

// Maps the whole brush onto the quadrilateral (top-left, top-right, bottom-right, bottom-left),
// splitting until each piece is at most one pixel across each way.
void Subdivide_brush(const std::array<Fixed_point, 4> &corners, Distort_pixel_writer write, void *context);
