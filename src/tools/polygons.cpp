// Polygons and polyforms, empty or filled, and the contour fill: closed outlines built side by side
// with the pointer, the filled ones collected in a vertex list and filled when the outline closes.
#include <algorithm>
#include <array>

#include "drawing/filled_shapes.h"
#include "drawing/shape_pixels.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "input/input.h"
#include "picture/backups.h"
#include "shell/alloc.h"
#include "shell/errors.h"
#include "shell/settings.h"
#include "tools/paintbrush.h"
#include "tools/polygon_tools.h"
#include "tools/shape_marks.h"
#include "tools/tool_operations.h"
#include "ui/boxes.h"

std::unique_ptr<short[]> Polygon_vertices;
dword Polygon_vertex_count = 0;

namespace {

constexpr byte FIRST_SIDE = 128; // in the polygons' flags until the first side is drawn

std::size_t Vertex_capacity() {
    return static_cast<std::size_t>(std::clamp(Settings.Vertices_per_polygon, 2, 16384));
}

} // namespace

bool Start_vertex_list(Tool_point first) {
    Polygon_vertices = Allocate<short>(2 * Vertex_capacity());
    if (!Polygon_vertices) {
        REPORT_ERROR(E_FLASH);
        Warning_box("Not enough memory for this shape");
        Wait_buttons_released_showing_cursor();
        return false;
    }
    Polygon_vertex_count = 0;
    Append_vertex(first);
    return true;
}

bool Vertex_list_full() {
    return Polygon_vertex_count >= Vertex_capacity();
}

bool Append_vertex(Tool_point p) {
    if (!Polygon_vertices || Vertex_list_full()) return false;
    Polygon_vertices[2 * Polygon_vertex_count] = p.x;
    Polygon_vertices[2 * Polygon_vertex_count + 1] = p.y;
    ++Polygon_vertex_count;
    return true;
}

void Free_vertex_list() {
    Polygon_vertices.reset();
    Polygon_vertex_count = 0;
}

namespace {

void Xor_side(Tool_point from, Tool_point to) {
    Draw_line_preview_xor(from.x, from.y, to.x, to.y, 0);
}

void Inverse_side(Tool_point from, Tool_point to) {
    Draw_line_preview_inverse_backup(from.x, from.y, to.x, to.y, 0);
}

void Permanent_side(Tool_point from, Tool_point to, byte c) {
    Draw_line_permanent(from.x, from.y, to.x, to.y, c);
}

// Every XOR and inverse side goes with the redraw; the fill then uses the list.
void Fill_vertex_list(byte c) {
    Display_all_screen();
    Fill_polygon(static_cast<int>(Polygon_vertex_count), Polygon_vertices.get(), c);
    Free_vertex_list();
    Paintbrush_hidden = 0;
}

// Empty polygon. Stack while a side is dragged: F, flags, c, S, E; between sides F, flags, flags, c,
// S, E. Its sides are drawn by the knotted lines' handlers.

void Polygon_start() {
    Stroke_start start;
    if (!Begin_modifying_stroke(start)) return;
    Show_pointed_pixel_only();
    Show_preview_point(start.point, start.colour);
    Print_start_text();
    Push_point(start.point);
    Push_operation_value(start.button | FIRST_SIDE);
    Push_operation_value(start.colour);
    Push_point(start.point);
    Push_point(start.point);
}

// A click on a polygon with the stack flags, c, S, E: the starting button again leaves the stack as it
// was and returns false; the other button pops down to the first vertex F and returns true.
bool Closing_click(Tool_point &s, Tool_point &e, byte &c) {
    e = Pop_point();
    s = Pop_point();
    c = static_cast<byte>(Pop_operation_value());
    const auto flags = static_cast<byte>(Pop_operation_value());
    Pop_operation_value();
    if (Held_button() == flags) {
        Push_operation_value(flags);
        Push_operation_value(c);
        Push_point(s);
        Push_point(e);
        return false;
    }
    return true;
}

void Polygon_click() {
    Tool_point s, e;
    byte c;
    if (!Closing_click(s, e, c)) return;
    // The other button closes the outline back to its first vertex.
    Remove_preview_point(s);
    Erase_line_preview(s.x, s.y, e.x, e.y);
    const Tool_point f = Pop_point();
    Restore_paintbrush_shape();
    Permanent_side(s, f, c);
    End_of_modification();
    Wait_buttons_released_showing_cursor();
    Print_end_text();
}

// Empty polyform. Stack: F, c, S, E, b.

// The polyforms' first stack, every point at the press: F, c, S, E, b.
void Push_polyform_start(Tool_point p, byte c, byte button) {
    Push_point(p);
    Push_operation_value(c);
    Push_point(p);
    Push_point(p);
    Push_operation_value(button);
}

void Polyform_start() {
    Stroke_start start;
    if (!Begin_modifying_stroke(start)) return;
    Draw_paintbrush(start.point.x, start.point.y, start.colour, false);
    Show_preview_point(start.point, start.colour);
    Push_polyform_start(start.point, start.colour, start.button);
}

void Polyform_draw() {
    const auto b = static_cast<byte>(Pop_operation_value());
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    const Tool_point p = Pointer_point();
    if (Held_button() == b) {
        if (p != s) {
            Cursor_hidden_scope hidden;
            Print_coordinates();
            const auto c = static_cast<byte>(Pop_operation_value());
            Remove_preview_point(s);
            Erase_line_preview(s.x, s.y, e.x, e.y);
            Permanent_side(s, p, c);
            Show_preview_point(p, c);
            Push_operation_value(c);
        }
        Push_point(p);
        Push_point(p);
        Push_operation_value(b);
        return;
    }
    const auto c = static_cast<byte>(Pop_operation_value());
    const Tool_point f = Pop_point();
    {
        Cursor_hidden_scope hidden;
        Print_coordinates();
        Erase_line_preview(s.x, s.y, e.x, e.y);
        Permanent_side(s, f, c);
    }
    End_of_modification();
    Wait_buttons_released();
}

// The button lies above E.
void Polyform_track() {
    const auto b = static_cast<byte>(Pop_operation_value());
    Drag_second_point_in_colour([](Tool_point s, Tool_point e, Tool_point p, byte c) {
        Print_coordinates();
        Erase_line_preview(s.x, s.y, e.x, e.y);
        Draw_line_preview(s.x, s.y, p.x, p.y, c);
    });
    Push_operation_value(b);
}

// Filled polygon. Stack as the empty polygon's; the sides are XOR lines until the fill.

void Filled_polygon_start() {
    Begin_stroke();
    const Tool_point p = Pointer_point();
    if (!Start_vertex_list(p)) return;
    if (!Begin_modification()) {
        Free_vertex_list();
        return;
    }
    const byte button = Held_button();
    Select_shade_direction(button);
    Paintbrush_hidden = 1;
    Xor_point(p);
    Print_start_text();
    Push_point(p);
    Push_operation_value(button | FIRST_SIDE);
    Push_operation_value(Button_colour(button));
    Push_point(p);
    Push_point(p);
}

void Xor_segment_track() {
    const Tool_point e = Pop_point();
    const Tool_point p = Pointer_point();
    if (p != e) {
        Cursor_hidden_scope hidden;
        const Tool_point s = Pop_point();
        Print_relative_coordinates(s.x, s.y);
        Xor_side(s, e);
        Xor_side(s, p);
        Push_point(s);
    }
    Push_point(p);
}

void Filled_polygon_segment_end() {
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    const auto flags = static_cast<byte>(Pop_operation_value() & ~FIRST_SIDE);
    Print_start_text();
    Xor_side(s, e);
    Push_operation_value(flags);
    Push_operation_value(flags);
    Push_operation_value(c);
    const Tool_point p = Pointer_point();
    Xor_side(s, p);
    if (Append_vertex(p)) {
        Push_point(p);
        Push_point(p);
    } else {
        // The list is full: the side stays a rubber band from the last vertex.
        Push_point(s);
        Push_point(p);
    }
}

void Filled_polygon_click() {
    Tool_point s, e;
    byte c;
    if (!Closing_click(s, e, c)) return;
    {
        Cursor_hidden_scope hidden;
        Xor_side(s, e);
        const Tool_point f = Pop_point();
        Xor_side(s, f);
        Fill_vertex_list(c);
        End_of_modification();
        Print_end_text();
    }
    Wait_buttons_released();
}

// Contour fill and filled polyform; Polyform_list_start and _track also serve the lasso.

// The outline is closed: the stack F, c, S, E, b emptied and the vertex list filled in c.
void Fill_polyform_list() {
    Operation_stack_size -= 5; // b, E, S
    const auto c = static_cast<byte>(Pop_operation_value());
    Pop_point();
    {
        Cursor_hidden_scope hidden;
        Print_coordinates();
        Fill_vertex_list(c);
    }
    End_of_modification();
}

void Polyform_list_draw() {
    const auto b = static_cast<byte>(Operation_stack[Operation_stack_size]);
    if (Held_button() == b) {
        Polyform_list_extend();
        return;
    }
    Fill_polyform_list();
    Wait_buttons_released();
}

void Contour_fill_end() {
    Fill_polyform_list();
}

constexpr std::array<Tool_state, 27> Polygon_states{{
    {OP_POLYGON, 1, 0, Polygon_start, 1, 1},
    {OP_POLYGON, 2, 0, Polygon_start, 1, 1},
    {OP_POLYGON, 1, 9, Polygon_click, 1, 1},
    {OP_POLYGON, 2, 9, Polygon_click, 1, 1},
    {OP_POLYFORM, 1, 0, Polyform_start, 1, 1},
    {OP_POLYFORM, 2, 0, Polyform_start, 1, 1},
    {OP_POLYFORM, 1, 8, Polyform_draw, 0, 0},
    {OP_POLYFORM, 2, 8, Polyform_draw, 0, 0},
    {OP_POLYFORM, 0, 8, Polyform_track, 0, 1},
    {OP_FILLED_POLYGON, 1, 0, Filled_polygon_start, 1, 1},
    {OP_FILLED_POLYGON, 2, 0, Filled_polygon_start, 1, 1},
    {OP_FILLED_POLYGON, 1, 8, Xor_segment_track, 0, 1},
    {OP_FILLED_POLYGON, 2, 8, Xor_segment_track, 0, 1},
    {OP_FILLED_POLYGON, 0, 9, Xor_segment_track, 0, 1},
    {OP_FILLED_POLYGON, 0, 8, Filled_polygon_segment_end, 1, 1},
    {OP_FILLED_POLYGON, 1, 9, Filled_polygon_click, 0, 1},
    {OP_FILLED_POLYGON, 2, 9, Filled_polygon_click, 0, 1},
    {OP_CONTOUR_FILL, 1, 0, Polyform_list_start, 1, 0},
    {OP_CONTOUR_FILL, 2, 0, Polyform_list_start, 1, 0},
    {OP_CONTOUR_FILL, 1, 8, Polyform_list_draw, 0, 0},
    {OP_CONTOUR_FILL, 2, 8, Polyform_list_draw, 0, 0},
    {OP_CONTOUR_FILL, 0, 8, Contour_fill_end, 0, 0},
    {OP_FILLED_POLYFORM, 1, 0, Polyform_list_start, 1, 1},
    {OP_FILLED_POLYFORM, 2, 0, Polyform_list_start, 1, 1},
    {OP_FILLED_POLYFORM, 1, 8, Polyform_list_draw, 0, 0},
    {OP_FILLED_POLYFORM, 2, 8, Polyform_list_draw, 0, 0},
    {OP_FILLED_POLYFORM, 0, 8, Polyform_list_track, 0, 1},
}};

} // namespace

void Polyform_list_start() {
    Begin_stroke();
    const Tool_point p = Pointer_point();
    const byte button = Held_button();
    if (!Start_vertex_list(p)) return;
    // The left-button lasso only copies the picture: no undo step.
    const bool modifies = Current_operation != OP_LASSO || button == 2;
    if (modifies && !Begin_modification()) {
        Free_vertex_list();
        return;
    }
    Select_shade_direction(button);
    Paintbrush_hidden = 1;
    Xor_point(p);
    Push_polyform_start(p, Button_colour(button), button);
}

void Polyform_list_extend() {
    const auto b = static_cast<byte>(Pop_operation_value());
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    const Tool_point p = Pointer_point();
    if (p != s && !Vertex_list_full()) {
        Cursor_hidden_scope hidden;
        Print_coordinates();
        // The contour fill shows its outline against the picture as it was, so crossings stay visible.
        if (Current_operation == OP_CONTOUR_FILL) {
            Inverse_side(s, e);
            Inverse_side(s, p);
        } else {
            Xor_side(s, e);
            Xor_side(s, p);
        }
        Append_vertex(p);
        Push_point(p);
        Push_point(p);
    } else if (Vertex_list_full()) {
        // Only a rubber band from the last stored vertex follows the pointer.
        if (p != e) {
            Cursor_hidden_scope hidden;
            Print_coordinates();
            Xor_side(s, e);
            Xor_side(s, p);
        }
        Push_point(s);
        Push_point(p);
    } else {
        Push_point(p);
        Push_point(p);
    }
    Push_operation_value(b);
}

// The button lies above E.
void Polyform_list_track() {
    const auto b = static_cast<byte>(Pop_operation_value());
    Drag_second_point([](Tool_point s, Tool_point e, Tool_point p) {
        Print_coordinates();
        Xor_side(s, e);
        Xor_side(s, p);
    });
    Push_operation_value(b);
}

void Register_polygon_operations() {
    Register_tool_states(Polygon_states);
    // The empty polygon's sides are knotted lines: the same rubber band, the same permanent side.
    const Operation_entry &track = Operation_table[OP_KNOTTED_LINES][1][6];
    const Operation_entry &side_end = Operation_table[OP_KNOTTED_LINES][0][6];
    for (int button : {1, 2})
        Register_operation(OP_POLYGON, button, 8, track.handler, track.hide_cursor, track.merge_motion);
    Register_operation(OP_POLYGON, 0, 9, track.handler, track.hide_cursor, track.merge_motion);
    Register_operation(OP_POLYGON, 0, 8, side_end.handler, side_end.hide_cursor, side_end.merge_motion);
}
