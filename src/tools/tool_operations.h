// The drawing tools' states in Operation_table, one registration per group of tools.
#pragma once

// Every group below; Init_operation_table calls it after filling the table with the default.
void Register_tool_operations();

void Register_freehand_operations(); // continuous, discontinuous and dot-by-dot freehand
void Register_line_operations();     // classical, knotted and concentric lines
void Register_spray_operation();
void Register_fill_operations();       // flood fill and colour replacement
void Register_shape_operations();      // rectangles, circles and ellipses
void Register_curve_operations();      // curves with three and four points
void Register_gradient_operations();   // gradient sphere, ellipse and rectangle
void Register_polygon_operations();    // polygons, polyforms and the contour fill
void Register_brush_tool_operations(); // brush grab, lasso, rotation, stretch and distortion
void Register_view_tool_operations();  // pipette, magnifier placement and picture adjustment
