// Gradient shapes: the sphere and the ellipse are dragged like the circle and ellipse, then a click
// places the highlight; the rectangle is dragged like a rectangle, then its gradient vector is drawn.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "drawing/filled_shapes.h"
#include "drawing/gradient.h"
#include "drawing/shape_pixels.h"
#include "drawing/trace.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "input/input.h"
#include "palette/colors.h"
#include "picture/backups.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"
#include "tools/shape_marks.h"
#include "tools/shape_tools.h"
#include "tools/tool_operations.h"

namespace {

// The sphere and the ellipse share every handler except the one that drags the outline, so the
// shared steps ask here which of the two is running. Any operation other than OP_GRADIENT_SPHERE
// is treated as the ellipse.
bool Is_sphere() {
    return Current_operation == OP_GRADIENT_SPHERE;
}

void Erase_round_preview(Tool_point m, Tool_point e) {
    if (Is_sphere())
        Erase_circle_preview(m, e);
    else
        Erase_ellipse_preview(m, e);
}

// The radii are absolute distances, so E may lie on any side of M: with M at (50, 40) and E at
// (30, 55) they are 20 and 15.
short Radius_x(Tool_point m, Tool_point e) {
    return static_cast<short>(std::abs(e.x - m.x));
}
short Radius_y(Tool_point m, Tool_point e) {
    return static_cast<short>(std::abs(e.y - m.y));
}

// Sphere and ellipse. Stack: button, colour, centre M, defining point E; while the highlight is chosen
// the last pointer position as well.

void Gradient_circle_start() {
    Stroke_start start;
    // On failure nothing has been pushed yet, so the stack is as it was before the click.
    if (!Begin_modifying_stroke(start)) return;
    // Kept until Leave_gradient_shape puts it back, which both ways out of the tool go through.
    Saved_paintbrush_hidden = Paintbrush_hidden;
    Paintbrush_hidden = 1;
    Show_preview_point(start.point, start.colour);
    if (Is_sphere()) {
        if (Relative_status()) Print_in_status_line("Radius:   0    ", 0);
    } else {
        Print_start_text();
    }
    Push_operation_value(start.button);
    Push_operation_value(start.colour);
    Push_point(start.point);
    // M and E start as the same point, a shape of radius zero. With button and colour this makes
    // six stack entries, the depth at which the move and fix handlers are registered.
    Push_point(start.point);
}

// The shape's outline stays previewed while the highlight is chosen; the end handler removes it.
void Leave_gradient_shape(Tool_point m, Tool_point e) {
    Erase_round_preview(m, e);
    Paintbrush_hidden = Saved_paintbrush_hidden;
    Cursor_shape = CURSOR_TARGET;
}

// Runs when the button that dragged the outline is released. The left button goes on to the choice
// of the highlight; the right one finishes the shape here and leaves the stack empty.
void Gradient_circle_fix() {
    const Tool_point e = Pop_point();
    const Tool_point m = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    const auto b = static_cast<byte>(Pop_operation_value());
    if (b == 1) {
        // Everything goes back in its old order with the pointer on top: eight entries instead of
        // six, which hands control to Gradient_track and Gradient_round_end.
        Push_operation_value(b);
        Push_operation_value(c);
        Push_point(m);
        Push_point(e);
        Push_point(Pointer_point());
        Cursor_shape = CURSOR_FULL_CROSS;
        // Drawn by inversion, so the second call at the same M in Gradient_round_end takes the
        // marker away again.
        Xor_cross_marker(m);
        if (Menu_visible) {
            Print_in_status_line(Settings.Coordinates ? "X:        Y:" : "X:       Y:             ", 0);
            Print_relative_coordinates(m.x, m.y);
        }
        return;
    }
    // The right button draws the plain shape in the back colour.
    Leave_gradient_shape(m, e);
    if (Is_sphere())
        Fill_circle(m.x, m.y, Circle_radius(m, e), Back_color);
    else
        Fill_ellipse(m.x, m.y, Radius_x(m, e), Radius_y(m, e), Back_color);
    End_of_modification();
    Print_end_text();
}

// M lies under E and the last position, so both must come off to read it and go back in the same
// order. A pointer that has not moved skips this and prints nothing.
void Gradient_track() {
    const Tool_point last = Pop_point();
    const Tool_point p = Pointer_point();
    if (p != last) {
        const Tool_point e = Pop_point();
        const Tool_point m = Pop_point();
        Print_relative_coordinates(m.x, m.y);
        Push_point(m);
        Push_point(e);
    }
    Push_point(p);
}

// A click of the other button cancels: the undo step then holds no change.
void Gradient_round_end() {
    // The tracked position is dropped because the pointer is read afresh below, at the moment of
    // the click.
    Pop_point();
    const Tool_point e = Pop_point();
    const Tool_point m = Pop_point();
    // The colour is not needed: neither gradient call takes one.
    Pop_operation_value();
    const auto b = static_cast<byte>(Pop_operation_value());
    {
        Cursor_hidden_scope hidden;
        Xor_cross_marker(m);
        Leave_gradient_shape(m, e);
        const Tool_point p = Pointer_point();
        // Only a shape begun with the left button gets this far, so b is 1: a left click draws, a
        // right click just removes the previews.
        if (Held_button() == b) {
            if (Is_sphere())
                Draw_gradient_sphere(m.x, m.y, Circle_radius(m, e), p.x, p.y);
            else
                Draw_gradient_ellipse(m.x, m.y, Radius_x(m, e), Radius_y(m, e), p.x, p.y);
        }
    }
    End_of_modification();
    // The stack is empty by now, so a button still held would match the start handler and begin
    // another shape.
    Wait_buttons_released();
    Print_end_text();
}

// Rectangle. Stack: button, S, E; then button, S, E, T while waiting for the vector; then button, S,
// E, V0, V1 while it is dragged.

void Gradient_rect_start() {
    Begin_stroke();
    if (!Begin_modification()) return;
    Print_size_start_text();
    const Tool_point p = Pointer_point();
    Xor_start_corner_marker(p);
    Select_shade_direction(1);
    // The table starts this tool with the left button only, so the button is pushed as a constant.
    Push_operation_value(1);
    Push_point(p);
    Push_point(p);
}

// Abandoned before any gradient was drawn: the backup already taken still closes its undo step.
void Abandon_gradient_rectangle() {
    // Gradient_rect_fix arrives here with the button still on the stack; resetting the size drops
    // it, and the tool is back at its start state.
    Operation_stack_size = 0;
    End_of_modification();
    Print_end_text();
}

void Gradient_rect_fix() {
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    // Second inversion at S: it removes the marker that Gradient_rect_start drew.
    Xor_start_corner_marker(s);
    const int left = std::min(s.x, e.x), top = std::min(s.y, e.y);
    // Only the top-left corner is tested; the rest may reach beyond the picture. In a picture 320
    // wide, a rectangle whose left edge is at 320 is given up, while one from 319 goes on.
    if (left < Picture_width && top < Picture_height && top - Scroll_y <= Menu_top + 1) {
        Xor_rectangle_outline(s, e);
        // The button was never popped, so these three points make seven entries. E is pushed twice
        // to give T a first value, which Gradient_rect_wait then replaces with the pointer
        // position.
        Push_point(s);
        Push_point(e);
        Push_point(e);
        return;
    }
    Abandon_gradient_rectangle();
}

void Gradient_rect_wait() {
    Pop_point();
    Print_coordinates();
    Push_point(Pointer_point());
}

void Gradient_rect_click() {
    const Tool_point t = Pop_point();
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    const auto b = static_cast<byte>(Pop_operation_value());
    if (Held_button() == b) {
        Push_operation_value(b);
        Push_point(s);
        Push_point(e);
        // T, the last position seen before the click, becomes the vector's start V0, and the
        // present pointer becomes V1. That makes nine entries, the depth of the vector drag.
        Push_point(t);
        Push_point(Pointer_point());
        return;
    }
    // The outline was drawn by inversion, so repeating it with the same corners removes it.
    Xor_rectangle_outline(s, e);
    Abandon_gradient_rectangle();
    // Otherwise the held left button would start a new rectangle at once.
    Wait_buttons_released_showing_cursor();
}

void Xor_vector(Tool_point v0, Tool_point v1) {
    Draw_line_preview_xor(v0.x, v0.y, v1.x, v1.y, 0);
}

void Gradient_vector_move() {
    Drag_second_point(
        [](Tool_point v0, Tool_point v1, Tool_point n) {
            Print_relative_coordinates(v0.x, v0.y);
            // The old vector is inverted away before the new one is drawn; each must be drawn
            // exactly twice, or a trace stays on the screen.
            Xor_vector(v0, v1);
            Xor_vector(v0, n);
        },
        true);
}

void Gradient_rect_end() {
    const Tool_point v1 = Pop_point();
    const Tool_point v0 = Pop_point();
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    Pop_operation_value();
    {
        Cursor_hidden_scope hidden;
        Erase_line_preview(v0.x, v0.y, v1.x, v1.y);
        // A click without a drag leaves a vector of no length, which gives no direction. The
        // outline is then removed and no gradient drawn, but the modification is still ended
        // below.
        if (v0 == v1)
            Xor_rectangle_outline(s, e);
        else
            Draw_gradient_rectangle(s.x, s.y, e.x, e.y, v0.x, v0.y, v1.x, v1.y);
    }
    End_of_modification();
    Wait_buttons_released();
    Print_end_text();
}

// Each row ties an operation, a button state and a stack depth to a handler. A point counts as two
// entries, so a handler that pushes more or less needs its rows changed too: button, colour, M and
// E give 6.
constexpr std::array<Tool_state, 24> Gradient_states{{
    {OP_GRADIENT_SPHERE, 1, 0, Gradient_circle_start, 1, 1},
    {OP_GRADIENT_SPHERE, 2, 0, Gradient_circle_start, 1, 1},
    {OP_GRADIENT_SPHERE, 1, 6, Circle_move, 0, 1},
    {OP_GRADIENT_SPHERE, 2, 6, Circle_move, 0, 1},
    {OP_GRADIENT_SPHERE, 0, 6, Gradient_circle_fix, 1, 1},
    {OP_GRADIENT_SPHERE, 0, 8, Gradient_track, 0, 1},
    {OP_GRADIENT_SPHERE, 1, 8, Gradient_round_end, 0, 1},
    {OP_GRADIENT_SPHERE, 2, 8, Gradient_round_end, 0, 1},
    {OP_GRADIENT_ELLIPSE, 1, 0, Gradient_circle_start, 1, 1},
    {OP_GRADIENT_ELLIPSE, 2, 0, Gradient_circle_start, 1, 1},
    {OP_GRADIENT_ELLIPSE, 1, 6, Ellipse_move, 0, 1},
    {OP_GRADIENT_ELLIPSE, 2, 6, Ellipse_move, 0, 1},
    {OP_GRADIENT_ELLIPSE, 0, 6, Gradient_circle_fix, 1, 1},
    {OP_GRADIENT_ELLIPSE, 0, 8, Gradient_track, 0, 1},
    {OP_GRADIENT_ELLIPSE, 1, 8, Gradient_round_end, 0, 1},
    {OP_GRADIENT_ELLIPSE, 2, 8, Gradient_round_end, 0, 1},
    {OP_GRADIENT_RECTANGLE, 1, 0, Gradient_rect_start, 0, 1},
    {OP_GRADIENT_RECTANGLE, 1, 5, Corner_drag_move, 0, 1},
    {OP_GRADIENT_RECTANGLE, 0, 5, Gradient_rect_fix, 1, 1},
    {OP_GRADIENT_RECTANGLE, 0, 7, Gradient_rect_wait, 0, 1},
    {OP_GRADIENT_RECTANGLE, 1, 7, Gradient_rect_click, 1, 1},
    {OP_GRADIENT_RECTANGLE, 2, 7, Gradient_rect_click, 1, 1},
    {OP_GRADIENT_RECTANGLE, 1, 9, Gradient_vector_move, 1, 1},
    {OP_GRADIENT_RECTANGLE, 0, 9, Gradient_rect_end, 0, 1},
}};

} // namespace

void Register_gradient_operations() {
    Register_tool_states(Gradient_states);
}
