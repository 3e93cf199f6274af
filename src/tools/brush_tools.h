// The operations that take or reshape the brush, and what they share.
#pragma once
#include "tools/tool_conventions.h"

// The common end of every operation that produced a new brush: back to the tool that the grab or
// transform interrupted (freehand after a distortion) with the new brush as the paintbrush.
void After_brush_grab();
// The freehand tool of the kind last chosen, switched to discontinuous drawing when the settings ask.
void Select_freehand_for_brush();
// The angle of q about the rotation centre, counter-clockwise on the screen from the right, 0..2pi.
float Rotation_angle_of(Tool_point q);
// Inverts the 2 x 2 pixels up and left of (x, y) in the views; a second call removes it.
void Xor_corner_marker(Tool_point p);
