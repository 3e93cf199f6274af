// Rectangles, circles and ellipses, empty or filled, from two points chosen with the pointer.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "drawing/filled_shapes.h"
#include "drawing/shape_pixels.h"
#include "drawing/trace.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "input/input.h"
#include "picture/backups.h"
#include "screen/gui.h"
#include "screen/menu_bars.h"
#include "shell/settings.h"
#include "tools/paintbrush.h"
#include "tools/shape_marks.h"
#include "tools/shape_tools.h"
#include "tools/tool_operations.h"

// The root is cut down, not rounded: offsets (3, 4) give a limit of 25 and radius 5, offsets (2,
// 2) a limit of 8 and radius 2. Each call overwrites Circle_limit, so it belongs to the circle
// measured last.
short Circle_radius(Tool_point m, Tool_point q) {
    const int dx = q.x - m.x, dy = q.y - m.y;
    Circle_limit = dx * dx + dy * dy;
    return static_cast<short>(std::sqrt(static_cast<double>(Circle_limit)));
}

// Works the radius out again from the two points, so q must be the point the preview was drawn
// with. Circle_limit is left at that old circle's value.
void Erase_circle_preview(Tool_point m, Tool_point q) {
    Erase_empty_circle_preview(m.x, m.y, Circle_radius(m, q));
}

void Erase_ellipse_preview(Tool_point m, Tool_point q) {
    Erase_empty_ellipse_preview(m.x, m.y, static_cast<short>(std::abs(q.x - m.x)),
                                static_cast<short>(std::abs(q.y - m.y)));
}

namespace {

// Rectangles. Stack: colour, start corner S, last corner E. The backup waits for the release.

void Rectangle_start() {
    Begin_stroke();
    Print_size_start_text();
    const Tool_point p = Pointer_point();
    Xor_start_corner_marker(p);
    const byte button = Held_button();
    Select_shade_direction(button);
    // The colour goes in first and the corner twice, five entries in all; S and E coincide until
    // the pointer moves.
    Push_operation_value(Button_colour(button));
    Push_point(p);
    Push_point(p);
}

void Rectangle_end() {
    // The last E is dropped: the rectangle ends at the pointer as it is on release.
    Pop_point();
    const Tool_point s = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    // The marker goes first, with the same S that drew it, whether or not the backup succeeds.
    Xor_start_corner_marker(s);
    // Without a backup nothing is drawn, but the stack is already empty, so the tool is ready for
    // a new start.
    if (Backup_current_layer()) {
        const Tool_point p = Pointer_point();
        if (Current_operation == OP_EMPTY_RECTANGLE)
            Draw_empty_rectangle(s.x, s.y, p.x, p.y, c);
        else
            Fill_rectangle(s.x, s.y, p.x, p.y, c);
        End_of_modification();
    }
    Print_end_text();
}

// Circles. Stack: colour, centre M, defining point E.

void Print_radius_start_text() {
    // The number field is columns 7 to 10, right after the colon, where Circle_move prints.
    if (Relative_status()) Print_in_status_line("Radius:   0    ", 0);
}

// Circles and ellipses show only the pointed pixel while they are dragged.
void Round_shape_start() {
    Stroke_start start;
    // On failure nothing has been pushed, so the stack is left as it was and no drag begins.
    if (!Begin_modifying_stroke(start)) return;
    // Lasts for the whole drag; Circle_end and Ellipse_end undo it with Restore_paintbrush_shape.
    Show_pointed_pixel_only();
    Push_operation_value(start.colour);
    if (Current_operation == OP_EMPTY_CIRCLE || Current_operation == OP_FILLED_CIRCLE)
        Print_radius_start_text();
    else
        Print_start_text();
    Push_point(start.point);
    Push_point(start.point);
}

void Circle_end() {
    const Tool_point e = Pop_point();
    const Tool_point m = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    // E is the point of the last preview, so this removes exactly that circle before the permanent
    // one is drawn.
    Erase_circle_preview(m, e);
    Restore_paintbrush_shape();
    // Gives the radius of the preview just erased, and leaves Circle_limit set for the final
    // circle.
    const short r = Circle_radius(m, e);
    if (Current_operation == OP_EMPTY_CIRCLE)
        Draw_empty_circle_permanent(m.x, m.y, r, c);
    else
        Fill_circle(m.x, m.y, r, c);
    End_of_modification();
    Print_end_text();
}

void Ellipse_end() {
    const Tool_point e = Pop_point();
    const Tool_point m = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    Erase_ellipse_preview(m, e);
    Restore_paintbrush_shape();
    // The half-axes are the distances from the centre along x and y, whichever side E lies on: M
    // (20, 20) and E (15, 28) give 5 and 8.
    const auto rx = static_cast<short>(std::abs(e.x - m.x)), ry = static_cast<short>(std::abs(e.y - m.y));
    if (Current_operation == OP_EMPTY_ELLIPSE)
        Draw_empty_ellipse_permanent(m.x, m.y, rx, ry, c);
    else
        Fill_ellipse(m.x, m.y, rx, ry, c);
    End_of_modification();
    Print_end_text();
}

// Each row gives the operation, the button, the stack height, the handler, and the hide-cursor and
// merge-motion flags. Height 0 starts a shape. Height 5 is a shape in progress, one colour plus
// two points of two entries each: a held button drags it and button 0, the release, ends it. A
// start handler that pushed more or less would no longer reach its drag and end rows.
constexpr std::array<Tool_state, 30> Shape_states{{
    {OP_EMPTY_RECTANGLE, 1, 0, Rectangle_start, 1, 1},   {OP_EMPTY_RECTANGLE, 2, 0, Rectangle_start, 1, 1},
    {OP_EMPTY_RECTANGLE, 1, 5, Corner_drag_move, 0, 1},  {OP_EMPTY_RECTANGLE, 2, 5, Corner_drag_move, 0, 1},
    {OP_EMPTY_RECTANGLE, 0, 5, Rectangle_end, 1, 1},     {OP_FILLED_RECTANGLE, 1, 0, Rectangle_start, 1, 1},
    {OP_FILLED_RECTANGLE, 2, 0, Rectangle_start, 1, 1},  {OP_FILLED_RECTANGLE, 1, 5, Corner_drag_move, 0, 1},
    {OP_FILLED_RECTANGLE, 2, 5, Corner_drag_move, 0, 1}, {OP_FILLED_RECTANGLE, 0, 5, Rectangle_end, 1, 1},
    {OP_EMPTY_CIRCLE, 1, 0, Round_shape_start, 1, 1},    {OP_EMPTY_CIRCLE, 2, 0, Round_shape_start, 1, 1},
    {OP_EMPTY_CIRCLE, 1, 5, Circle_move, 0, 1},          {OP_EMPTY_CIRCLE, 2, 5, Circle_move, 0, 1},
    {OP_EMPTY_CIRCLE, 0, 5, Circle_end, 1, 1},           {OP_FILLED_CIRCLE, 1, 0, Round_shape_start, 1, 1},
    {OP_FILLED_CIRCLE, 2, 0, Round_shape_start, 1, 1},   {OP_FILLED_CIRCLE, 1, 5, Circle_move, 0, 1},
    {OP_FILLED_CIRCLE, 2, 5, Circle_move, 0, 1},         {OP_FILLED_CIRCLE, 0, 5, Circle_end, 1, 1},
    {OP_EMPTY_ELLIPSE, 1, 0, Round_shape_start, 1, 1},   {OP_EMPTY_ELLIPSE, 2, 0, Round_shape_start, 1, 1},
    {OP_EMPTY_ELLIPSE, 1, 5, Ellipse_move, 0, 1},        {OP_EMPTY_ELLIPSE, 2, 5, Ellipse_move, 0, 1},
    {OP_EMPTY_ELLIPSE, 0, 5, Ellipse_end, 1, 1},         {OP_FILLED_ELLIPSE, 1, 0, Round_shape_start, 1, 1},
    {OP_FILLED_ELLIPSE, 2, 0, Round_shape_start, 1, 1},  {OP_FILLED_ELLIPSE, 1, 5, Ellipse_move, 0, 1},
    {OP_FILLED_ELLIPSE, 2, 5, Ellipse_move, 0, 1},       {OP_FILLED_ELLIPSE, 0, 5, Ellipse_end, 1, 1},
}};

} // namespace

// Stack c, M, E on top; what lies below (the gradient shapes' button) stays.
void Circle_move() {
    Drag_second_point_in_colour([](Tool_point m, Tool_point e, Tool_point p, byte c) {
        if (Settings.Coordinates) {
            // In Relative mode with the menu hidden nothing is printed, as there is no status line
            // to hold the radius.
            if (Menu_visible) {
                char text[16];
                // The radius shown is rounded while the drawn one is cut down: offsets (2, 2)
                // print 3 but draw with 2. The width of 4 wipes the digits of a longer earlier
                // number.
                std::snprintf(text, sizeof text, "%*lu", 4,
                              static_cast<unsigned long>(Rounded_distance(m, p)));
                Print_in_status_line(text, 7);
            }
        } else {
            Print_coordinates();
        }
        // The old circle goes before the new one is drawn, or erasing would also take the pixels
        // they share. The order also leaves Circle_limit at the new circle's value.
        Erase_circle_preview(m, e);
        Draw_empty_circle_preview(m.x, m.y, Circle_radius(m, p), c);
    });
}

// Stack c, M, E on top, as the circles'.
void Ellipse_move() {
    Drag_second_point_in_colour([](Tool_point m, Tool_point e, Tool_point p, byte c) {
        Print_relative_coordinates(m.x, m.y);
        // Erases with the half-axes of the old point E, then draws with those of the pointer P;
        // the centre stays fixed.
        Erase_ellipse_preview(m, e);
        Draw_empty_ellipse_preview(m.x, m.y, static_cast<short>(std::abs(p.x - m.x)),
                                   static_cast<short>(std::abs(p.y - m.y)), c);
    });
}

void Register_shape_operations() {
    Register_tool_states(Shape_states);
}
