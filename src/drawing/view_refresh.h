// What drawing needs of the picture view: the pixel preview in both views, the cuts to each view and the
// refresh of a picture rectangle. It reads the view's geometry from its record (engine/view_state.h).
#pragma once
#include "screen/scalers.h"
#include "shell/types.h"

// Shows one picture pixel: the normal routine, or the magnified one while the magnifier is on.
using Preview_pixel_function = Func_preview_pixel;
extern Preview_pixel_function Preview_pixel;
// Follows Magnifier_on and the installed scalers: the routine in use until a video mode selects one.
void Preview_pixel_in_views(word x, word y, byte colour);
void Select_preview_pixel();

// Screen width of the normal view: up to the separator while the magnifier is on.
int Normal_view_width();

// Shrink a picture rectangle to the visible part of a view; a width or height of 0 or less is empty.
void Clip_to_view(int &x, int &y, int &width, int &height);
void Clip_to_zoom(int &x, int &y, int &width, int &height);
// Queues for refresh the screen areas that show a picture rectangle.
void Update_picture_rect(int x, int y, int width, int height);
