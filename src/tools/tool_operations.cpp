/*
 * Gathers the registrations of the separate tool groups behind one call, so the caller needs no
 * knowledge of how the tools are grouped.
 */
#include "tools/tool_operations.h"

void Register_tool_operations() {
    Register_freehand_operations();
    Register_line_operations();
    Register_spray_operation();
    Register_fill_operations();
    Register_shape_operations();
    Register_curve_operations();
    Register_gradient_operations();
    Register_polygon_operations(); // after the lines, whose handlers it shares
    Register_brush_tool_operations();
    Register_view_tool_operations();
}
