// The circle and ellipse tools' rubber bands, shared with the gradient sphere and ellipse.
#pragma once
#include "tools/tool_conventions.h"

// Sets Circle_limit to |q - m|^2 and returns the radius, its integer square root.
short Circle_radius(Tool_point m, Tool_point q);

// Handlers of the circle and ellipse while their defining point is dragged; stack c, M, E on top.
void Circle_move();
void Ellipse_move();
// The dragged preview of the circle or ellipse through q, removed.
void Erase_circle_preview(Tool_point m, Tool_point q);
void Erase_ellipse_preview(Tool_point m, Tool_point q);
