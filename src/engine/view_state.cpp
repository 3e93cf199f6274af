/*
 * Holds the view state that view.cpp computes and the display and drawing code reads. The limits
 * start at 0 and mean nothing until Compute_view_limits has run.
 */
#include "engine/view_state.h"

short Scroll_x = 0, Scroll_y = 0;
byte Magnifier_on = 0;
short Magnifier_factor = 4;
short Magnifier_width = 0, Magnifier_height = 0;
short Magnifier_x = 0, Magnifier_y = 0;
short Separator_x = 0;
short Zoom_x = 0;
short Limit_left = 0, Limit_top = 0, Limit_right = 0, Limit_bottom = 0;
short View_right_edge = 0, View_bottom_edge = 0;
short Zoom_limit_left = 0, Zoom_limit_top = 0, Zoom_right_edge = 0, Zoom_bottom_edge = 0;
short Zoom_limit_right = 0, Zoom_limit_bottom = 0;
short Scroll_x_before_zoom = 0, Scroll_y_before_zoom = 0;
// On a screen 640 wide this asks for Zoom_x near 192.
float Separator_ratio = 0.3f;
short Picture_x = 0, Picture_y = 0;
byte Axis_lock = 0;
short Axis_lock_x = 0, Axis_lock_y = 0;
