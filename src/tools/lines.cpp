// Line tools: the classical line with its rubber band, chains of knotted lines, and lines that all
// start from one centre.
#include <array>

#include "drawing/shape_pixels.h"
#include "drawing/smear.h"
#include "drawing/trace.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/operations.h"
#include "input/input.h"
#include "picture/pages.h"
#include "tools/paintbrush.h"
#include "tools/tool_conventions.h"
#include "tools/tool_operations.h"

namespace {

constexpr byte FIRST_SEGMENT = 128; // in the knotted lines' flags until the chain's first point is stamped

void Stamp_at(Tool_point p, byte colour) {
    Draw_paintbrush(p.x, p.y, colour, false);
}

void Erase_band(Tool_point from, Tool_point to) {
    Erase_line_preview(from.x, from.y, to.x, to.y);
}

// The rubber band from `from` to `to`, its start marked by a preview point.
void Show_band(Tool_point from, Tool_point to, byte colour) {
    Show_preview_point(from, colour);
    Draw_line_preview(from.x, from.y, to.x, to.y, colour);
}

void Remove_band(Tool_point from, Tool_point to) {
    Remove_preview_point(from);
    Erase_band(from, to);
}

// The line's start is stamped with the paintbrush; the traced line leaves out its start point.
void Draw_permanent_line(Tool_point from, Tool_point to, byte colour) {
    Draw_line_permanent(from.x, from.y, to.x, to.y, colour);
}

// Classical line. Stack: colour, start S, end E.

void Line_start() {
    Stroke_start start;
    if (!Begin_modifying_stroke(start)) return;
    Show_pointed_pixel_only();
    Show_preview_point(start.point, start.colour);
    Push_operation_value(start.colour);
    Print_start_text();
    Push_point(start.point);
    Push_point(start.point);
}

void Line_move() {
    Drag_second_point(
        [](Tool_point s, Tool_point e, Tool_point n) {
            Print_relative_coordinates(s.x, s.y);
            Erase_band(s, e);
            Show_band(s, n, Button_colour(Held_button()));
        },
        true);
}

void Line_end() {
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    Restore_paintbrush_shape();
    Remove_band(s, e);
    Stamp_at(s, c);
    Draw_permanent_line(s, e, c);
    End_of_modification();
    Print_end_text();
}

// Knotted lines. Stack while a segment is dragged: flags, colour, S, E; between segments the flags
// twice, colour, S, E. Flags hold the starting button.

void Knotted_start() {
    Stroke_start start;
    if (!Begin_modifying_stroke(start)) return;
    Show_pointed_pixel_only();
    Show_preview_point(start.point, start.colour);
    Print_start_text();
    Push_operation_value(start.button | FIRST_SEGMENT);
    Push_operation_value(start.colour);
    Push_point(start.point);
    Push_point(start.point);
}

void Segment_track() {
    Drag_second_point_in_colour([](Tool_point s, Tool_point e, Tool_point p, byte c) {
        Print_relative_coordinates(s.x, s.y);
        Erase_band(s, e);
        Show_band(s, p, c);
    });
}

void Knotted_segment_end() {
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    auto flags = static_cast<byte>(Pop_operation_value());
    Print_start_text();
    Remove_band(s, e);
    Restore_paintbrush_shape();
    if (flags & FIRST_SEGMENT) {
        Stamp_at(s, c);
        flags &= static_cast<byte>(~FIRST_SEGMENT);
    }
    const Tool_point p = Pointer_point();
    Draw_permanent_line(s, p, c);
    Show_pointed_pixel_only();
    Push_operation_value(flags);
    Push_operation_value(flags);
    Push_operation_value(c);
    Push_point(p);
    Push_point(p);
}

void Knotted_click() {
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    const auto c = static_cast<byte>(Pop_operation_value());
    const auto flags = static_cast<byte>(Pop_operation_value());
    Pop_operation_value();
    if (Mouse_buttons == flags) {
        // The next segment starts where the previous one ended.
        Push_operation_value(flags);
        Push_operation_value(c);
        Push_point(s);
        Push_point(e);
        return;
    }
    // The other button ends the chain without drawing anything more.
    Remove_band(s, e);
    Wait_buttons_released_showing_cursor();
    Restore_paintbrush_shape();
    End_of_modification();
    Print_end_text();
}

// Concentric lines. Stack: button, centre M, last drawn point D, last point E; while the centre is
// placed: button, M.

void Concentric_start() {
    Stroke_start start;
    if (!Begin_modifying_stroke(start)) return;
    Print_start_text();
    Push_operation_value(start.button);
    Push_point(Pointer_point());
}

void Concentric_centre_move() {
    Pop_point();
    Push_point(Pointer_point());
}

void Concentric_ready() {
    Pop_point();
    const auto button = static_cast<byte>(Pop_operation_value());
    const Tool_point p = Pointer_point();
    Show_preview_point(p, Button_colour(button));
    Show_pointed_pixel_only();
    Push_operation_value(button);
    Push_point(p);
    Push_point(p);
    Push_point(p);
}

// D and E are the drag's two points; the band runs from M under them.
void Concentric_track() {
    Drag_second_point([](Tool_point, Tool_point e, Tool_point p) {
        const Tool_point m = Pop_point();
        const auto button = static_cast<byte>(Pop_operation_value());
        const byte c = Button_colour(button);
        Print_relative_coordinates(m.x, m.y);
        Erase_band(m, e);
        Show_band(m, p, c);
        Push_operation_value(button);
        Push_point(m);
    });
}

void Concentric_click() {
    const Tool_point e = Pop_point();
    const Tool_point d = Pop_point();
    const Tool_point m = Pop_point();
    const auto button = static_cast<byte>(Pop_operation_value());
    const Tool_point p = Pointer_point();
    if (Mouse_buttons == button) {
        if (p != d || d != e) {
            Cursor_hidden_scope hidden;
            const byte c = Button_colour(button);
            Restore_paintbrush_shape();
            Remove_band(m, e);
            Smear_start = 1;
            Stamp_at(m, c);
            Draw_permanent_line(m, p, c);
            Show_pointed_pixel_only();
            Show_preview_point(p, c);
            Draw_line_preview(m.x, m.y, p.x, p.y, c);
        }
        // Also when nothing was drawn: holding the button still must keep the tool's state.
        Push_operation_value(button);
        Push_point(m);
        Push_point(p);
        Push_point(p);
        return;
    }
    {
        Cursor_hidden_scope hidden;
        Restore_paintbrush_shape();
        Remove_band(m, e);
        Print_end_text();
    }
    End_of_modification();
    Wait_buttons_released();
}

constexpr std::array<Tool_state, 21> Line_states{{
    {OP_LINE, 1, 0, Line_start, 1, 1},
    {OP_LINE, 2, 0, Line_start, 1, 1},
    {OP_LINE, 1, 5, Line_move, 0, 1},
    {OP_LINE, 2, 5, Line_move, 0, 1},
    {OP_LINE, 0, 5, Line_end, 1, 1},
    {OP_KNOTTED_LINES, 1, 0, Knotted_start, 1, 1},
    {OP_KNOTTED_LINES, 2, 0, Knotted_start, 1, 1},
    {OP_KNOTTED_LINES, 1, 6, Segment_track, 0, 1},
    {OP_KNOTTED_LINES, 2, 6, Segment_track, 0, 1},
    {OP_KNOTTED_LINES, 0, 7, Segment_track, 0, 1},
    {OP_KNOTTED_LINES, 0, 6, Knotted_segment_end, 1, 1},
    {OP_KNOTTED_LINES, 1, 7, Knotted_click, 1, 1},
    {OP_KNOTTED_LINES, 2, 7, Knotted_click, 1, 1},
    {OP_CONCENTRIC_LINES, 1, 0, Concentric_start, 1, 1},
    {OP_CONCENTRIC_LINES, 2, 0, Concentric_start, 1, 1},
    {OP_CONCENTRIC_LINES, 1, 3, Concentric_centre_move, 0, 1},
    {OP_CONCENTRIC_LINES, 2, 3, Concentric_centre_move, 0, 1},
    {OP_CONCENTRIC_LINES, 0, 3, Concentric_ready, 1, 1},
    {OP_CONCENTRIC_LINES, 0, 7, Concentric_track, 0, 1},
    {OP_CONCENTRIC_LINES, 1, 7, Concentric_click, 0, 1},
    {OP_CONCENTRIC_LINES, 2, 7, Concentric_click, 0, 1},
}};

} // namespace

void Register_line_operations() {
    Register_tool_states(Line_states);
}
