// The control points of the curve tools.
#pragma once
#include <array>

#include "tools/tool_conventions.h"

using Curve_points = std::array<Tool_point, 4>; // P1, P2, P3, P4

// The starting controls of the four-point curve: a third of the way from each end towards the other.
Curve_points Curve4_controls(Tool_point p1, Tool_point p4);
// Both controls pulled by one point p, so that the curve passes near it.
Curve_points Curve3_controls(Tool_point p1, Tool_point p4, Tool_point p);
