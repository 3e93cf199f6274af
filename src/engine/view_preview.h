// The pieces of the picture view that drawing relies on: the pointer's picture point, the routine that
// previews one picture pixel, the refresh of a picture rectangle and the cuts to the two views.
#pragma once
#include "engine/view_state.h"
#include "shell/types.h"

// The magnified area's limits cut to the picture, inclusive.
extern short Zoom_limit_right, Zoom_limit_bottom;

// Picture point under the pointer: the paintbrush position.
extern short Picture_x, Picture_y;

using Preview_pixel_function = void (*)(word x, word y, byte colour);
// Shows one picture pixel in the views; the default follows Magnifier_on and the installed scalers.
extern Preview_pixel_function Preview_pixel;
void Preview_pixel_in_views(word x, word y, byte colour);

// Queues for refresh the screen areas that show a picture rectangle, with the magnifier grid drawn over
// the magnified part.
void Update_picture_rect(int x, int y, int width, int height);

// Shrink a picture rectangle to the normal or magnified view; width or height may end up 0 or negative.
void Clip_to_view(int &x, int &y, int &width, int &height);
void Clip_to_zoom(int &x, int &y, int &width, int &height);
