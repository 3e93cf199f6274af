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
extern short View_right_edge, View_bottom_edge; // the same before the cut to the picture
// Picture area of the magnified view, inclusive; the edges are not cut to the picture.
extern short Zoom_limit_left, Zoom_limit_top, Zoom_right_edge, Zoom_bottom_edge;
extern short Zoom_limit_right, Zoom_limit_bottom;

// Scroll position saved while the magnifier is on, and the normal view's preferred share of the width.
extern short Scroll_x_before_zoom, Scroll_y_before_zoom;
extern float Separator_ratio;

// The picture point under the pointer, after grid snapping and the axis lock.
extern short Picture_x, Picture_y;
// Shift axis lock: 0 off, 1 armed, 2 row locked (Y fixed), 3 column locked (X fixed).
extern byte Axis_lock;
extern short Axis_lock_x, Axis_lock_y; // where it was armed
