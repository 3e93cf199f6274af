// Bezier curves: the end points are dragged as a line, then the control points are set, by dragging
// them one at a time (four points) or by one point that pulls both (three points).
#include <array>
#include <cmath>
#include <cstdlib>

#include "drawing/shape_pixels.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "input/input.h"
#include "picture/backups.h"
#include "tools/curves.h"
#include "tools/shape_marks.h"
#include "tools/tool_operations.h"

namespace {

// The colour goes in first and the four points above it, nine values in all; Pop_curve relies on
// this order.
void Push_curve(byte c, const Curve_points &k) {
    Push_operation_value(c);
    for (const Tool_point &p : k)
        Push_point(p);
}

// Pops P4 to P1 and then the colour.
Curve_points Pop_curve(byte &c) {
    Curve_points k;
    for (int i = 3; i >= 0; --i)
        k[i] = Pop_point();
    c = static_cast<byte>(Pop_operation_value());
    return k;
}

void Preview_curve(const Curve_points &k, byte c) {
    Draw_curve_preview(k[0].x, k[0].y, k[1].x, k[1].y, k[2].x, k[2].y, k[3].x, k[3].y, c);
}

void Erase_curve(const Curve_points &k) {
    Erase_curve_preview(k[0].x, k[0].y, k[1].x, k[1].y, k[2].x, k[2].y, k[3].x, k[3].y);
}

void Draw_curve(const Curve_points &k, byte c) {
    Draw_curve_permanent(k[0].x, k[0].y, k[1].x, k[1].y, k[2].x, k[2].y, k[3].x, k[3].y, c);
}

// Drawn by exclusive or, so the markers must be removed with the same points that drew them,
// before k is changed.
void Xor_control_markers(const Curve_points &k) {
    Xor_cross_marker(k[1]);
    Xor_cross_marker(k[2]);
}

// Stack while the end points are dragged: colour, P1, P4.

void Curve_start() {
    Stroke_start start;
    // On failure nothing has been pushed, so the next press starts afresh.
    if (!Begin_modifying_stroke(start)) return;
    Paintbrush_hidden = 1;
    Show_preview_point(start.point, start.colour);
    Print_start_text();
    Push_operation_value(start.colour);
    // P1 and P4 begin at the same point; dragging moves the upper one.
    Push_point(start.point);
    Push_point(start.point);
}

void Curve_line_move() {
    Drag_second_point([](Tool_point p1, Tool_point p4, Tool_point p) {
        Print_relative_coordinates(p1.x, p1.y);
        // The old line is erased with the old P4 before the new one is drawn. It runs through P1,
        // so that point is shown again afterwards.
        Erase_line_preview(p1.x, p1.y, p4.x, p4.y);
        const byte c = Button_colour(Held_button());
        Show_preview_point(p1, c);
        Draw_line_preview(p1.x, p1.y, p.x, p.y, c);
    });
}

// The end points fixed: from here the line gives way to the curve.
void Remove_end_line(Tool_point p1, Tool_point p4) {
    Erase_line_preview(p1.x, p1.y, p4.x, p4.y);
    Remove_preview_point(p1);
}

// Four points. Stack: colour, P1, P2, P3, P4.

void Curve4_place() {
    const Tool_point p4 = Pop_point();
    const Tool_point p1 = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    const Curve_points k = Curve4_controls(p1, p4);
    // The line goes before the curve is drawn, as erasing it later could cut into the curve's
    // preview.
    Remove_end_line(p1, p4);
    Preview_curve(k, c);
    Xor_control_markers(k);
    // The control points must be seen to be grabbed, whatever the show/hide toggle says.
    Saved_cursor_hidden = Cursor_hidden;
    Cursor_hidden = 0;
    Push_curve(c, k);
    Print_end_text();
}

void Curve4_edit() {
    byte c = 0;
    Curve_points k = Pop_curve(c);
    const Tool_point p = Pointer_point();
    // The nearer control point is taken, and P3 when both are equally near. Once moved it lies
    // under the pointer, so a continued drag picks it again unless the other point is there too.
    const int moved = Rounded_distance(p, k[1]) >= Rounded_distance(p, k[2]) ? 2 : 1;
    if (p != k[moved]) {
        Cursor_hidden_scope hidden;
        Print_coordinates();
        // Markers and curve are taken away with the old points first; after k changes, their
        // places would be lost.
        Xor_control_markers(k);
        Erase_curve(k);
        k[moved] = p;
        Preview_curve(k, c);
        Xor_control_markers(k);
    }
    Push_curve(c, k);
}

void Curve4_end() {
    byte c = 0;
    const Curve_points k = Pop_curve(c);
    {
        Cursor_hidden_scope hidden;
        Xor_control_markers(k);
        Paintbrush_hidden = 0;
        // Gives back the show/hide state that Curve4_place saved when it forced the cursor to be
        // visible.
        Cursor_hidden = Saved_cursor_hidden;
        Erase_curve(k);
        Draw_curve(k, c);
    }
    End_of_modification();
    // The stack is empty again, so a button still down would start another curve.
    Wait_buttons_released();
}

// Three points. Stack: colour, P1, P2, P3, P4, and the last pointer position.

void Curve3_place() {
    const Tool_point p4 = Pop_point();
    const Tool_point p1 = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    const Tool_point p = Pointer_point();
    const Curve_points k = Curve3_controls(p1, p4, p);
    Remove_end_line(p1, p4);
    Preview_curve(k, c);
    Print_end_text();
    Push_curve(c, k);
    // The pointer lies on top of the nine curve values, which makes the eleven that Curve3_track
    // and Curve3_end are registered for.
    Push_point(p);
}

void Curve3_track() {
    const Tool_point last = Pop_point();
    const Tool_point p = Pointer_point();
    // When the pointer is still, the curve stays untouched on the stack and just the position is
    // put back.
    if (p != last) {
        byte c = 0;
        Curve_points k = Pop_curve(c);
        Print_coordinates();
        {
            Cursor_hidden_scope hidden;
            Erase_curve(k);
            // P2 and P3 are worked out anew from the ends and the pointer; the old ones served to
            // erase the preview.
            k = Curve3_controls(k[0], k[3], p);
            Preview_curve(k, c);
        }
        Push_curve(c, k);
    }
    Push_point(p);
}

void Curve3_end() {
    Pop_point();
    byte c = 0;
    Curve_points k = Pop_curve(c);
    Paintbrush_hidden = 0;
    {
        Cursor_hidden_scope hidden;
        Erase_curve(k);
        // The pointer is read once more, so the final curve follows the click and not the last
        // tracked position; the erase before it still needs the stored points.
        k = Curve3_controls(k[0], k[3], Pointer_point());
        Draw_curve(k, c);
        End_of_modification();
    }
    Wait_buttons_released();
}

// The third value is the stack depth: 5 while the line is dragged, then 9 for four points or 11
// for three. The depth thus selects the stage of the curve.
constexpr std::array<Tool_state, 15> Curve_states{{
    {OP_CURVE_3_POINTS, 1, 0, Curve_start, 1, 1},
    {OP_CURVE_3_POINTS, 2, 0, Curve_start, 1, 1},
    {OP_CURVE_3_POINTS, 1, 5, Curve_line_move, 0, 1},
    {OP_CURVE_3_POINTS, 2, 5, Curve_line_move, 0, 1},
    {OP_CURVE_3_POINTS, 0, 5, Curve3_place, 1, 1},
    {OP_CURVE_3_POINTS, 0, 11, Curve3_track, 0, 1},
    {OP_CURVE_3_POINTS, 1, 11, Curve3_end, 0, 1},
    {OP_CURVE_3_POINTS, 2, 11, Curve3_end, 0, 1},
    {OP_CURVE_4_POINTS, 1, 0, Curve_start, 1, 1},
    {OP_CURVE_4_POINTS, 2, 0, Curve_start, 1, 1},
    {OP_CURVE_4_POINTS, 1, 5, Curve_line_move, 0, 1},
    {OP_CURVE_4_POINTS, 2, 5, Curve_line_move, 0, 1},
    {OP_CURVE_4_POINTS, 0, 5, Curve4_place, 1, 1},
    {OP_CURVE_4_POINTS, 1, 9, Curve4_edit, 0, 1},
    {OP_CURVE_4_POINTS, 2, 9, Curve4_end, 0, 1},
}};

} // namespace

Curve_points Curve4_controls(Tool_point p1, Tool_point p4) {
    // The control points lie a third of the way in from either end, so the curve begins as a
    // nearly straight line: (0, 0) to (30, -9) gives (10, -3) and (20, -6). Differences under 3
    // leave them on the ends.
    const int dx = std::abs(p4.x - p1.x) / 3, dy = std::abs(p4.y - p1.y) / 3;
    Curve_points k{p1, p1, p4, p4};
    const int sx = p1.x < p4.x ? 1 : -1, sy = p1.y < p4.y ? 1 : -1;
    k[1].x = static_cast<short>(p1.x + sx * dx);
    k[2].x = static_cast<short>(p4.x - sx * dx);
    k[1].y = static_cast<short>(p1.y + sy * dy);
    k[2].y = static_cast<short>(p4.y - sy * dy);
    return k;
}

Curve_points Curve3_controls(Tool_point p1, Tool_point p4, Tool_point p) {
    const float mx = static_cast<float>((p1.x + p4.x) * 0.5);
    const float my = static_cast<float>((p1.y + p4.y) * 0.5);
    // The factor 8/3 makes the curve pass through the pointer at its middle parameter, where a
    // cubic is (P1 + 3 P2 + 3 P3 + P4) / 8. With ends at x = 0 and 80 and the pointer at 70, mx is
    // 40, tx 120, and the controls 60 and 100: (0 + 180 + 300 + 80) / 8 = 70.
    const auto tx = static_cast<float>(mx + (p.x - mx) * 2.6666666666666665);
    const auto ty = static_cast<float>(my + (p.y - my) * 2.6666666666666665);
    auto half = [](float t, short end) { return static_cast<short>(std::lround((t + end) * 0.5)); };
    return {p1, {half(tx, p1.x), half(ty, p1.y)}, {half(tx, p4.x), half(ty, p4.y)}, p4};
}

void Register_curve_operations() {
    Register_tool_states(Curve_states);
}
