// Where the picture is shown: the scroll position, the magnifier geometry and the visible limits.
#pragma once
#include "shell/types.h"

extern short Scroll_x, Scroll_y; // picture point at the top-left of the normal view
extern byte Magnifier_on;
extern short Magnifier_factor;                  // one of the zoom factors, 4 at start
extern short Magnifier_width, Magnifier_height; // magnified region, picture pixels
extern short Magnifier_x, Magnifier_y;          // its top-left picture pixel
extern short Separator_x;                       // screen X of the separator bar's left edge
extern short Zoom_x;                            // screen X where the magnified view begins

// Picture area visible in the normal view (also the drawing limits), inclusive.
extern short Limit_left, Limit_top, Limit_right, Limit_bottom;
// Picture area of the magnified view, inclusive.
extern short Zoom_limit_left, Zoom_limit_top, Zoom_right_edge, Zoom_bottom_edge;

// Scroll position saved while the magnifier is on, and the normal view's preferred share of the width.
extern short Scroll_x_before_zoom, Scroll_y_before_zoom;
extern float Separator_ratio;
