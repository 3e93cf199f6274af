// Freehand drawing: continuous strokes, stamps spaced in time, and one stamp per click.
#include <array>

#include "drawing/shape_pixels.h"
#include "drawing/spray.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/operations.h"
#include "picture/pages.h"
#include "tools/paintbrush.h"
#include "tools/tool_conventions.h"
#include "tools/tool_operations.h"

namespace {

void Stamp_at(Tool_point p, byte colour) {
    Draw_paintbrush(p.x, p.y, colour, false);
}

// The start shared by the three kinds; false when the stroke could not begin.
bool Start_freehand_stroke() {
    Stroke_start start;
    if (!Begin_modifying_stroke(start)) return false;
    Stamp_at(Pointer_point(), start.colour);
    return true;
}

void Freehand_start() {
    if (Start_freehand_stroke()) Push_point(Pointer_point());
}

void Freehand_move() {
    const Tool_point last = Pop_point();
    const Tool_point p = Pointer_point();
    if (p != last) {
        Cursor_hidden_scope hidden;
        Print_coordinates();
        // The line leaves out its start, so the joint stamped by the previous pass is not stamped twice.
        Draw_line_permanent(last.x, last.y, p.x, p.y, Button_colour(Held_button()));
    }
    Push_point(p);
}

void Stroke_end() {
    Finish_stroke();
}

void Discontinuous_start() {
    if (!Start_freehand_stroke()) return;
    Push_point(Pointer_point());
    Print_coordinates();
    Arm_stroke_deadline(Spray_delay);
}

void Discontinuous_move() {
    const Tool_point last = Pop_point();
    const Tool_point p = Pointer_point();
    if (p != last) {
        Print_coordinates();
        if (Stroke_deadline_passed(Spray_delay)) {
            Cursor_hidden_scope hidden;
            Stamp_at(p, Button_colour(Held_button()));
        }
    }
    Push_point(p);
}

void Dot_start() {
    if (Start_freehand_stroke()) Push_operation_value(0);
}

// Holding the button at stack 1 runs the default handler: one stamp per click.
void Dot_end() {
    End_of_modification();
    Pop_operation_value();
}

constexpr std::array<Tool_state, 13> Freehand_states{{
    {OP_FREEHAND_CONTINUOUS, 1, 0, Freehand_start, 1, 0},
    {OP_FREEHAND_CONTINUOUS, 2, 0, Freehand_start, 1, 0},
    {OP_FREEHAND_CONTINUOUS, 1, 2, Freehand_move, 0, 0},
    {OP_FREEHAND_CONTINUOUS, 2, 2, Freehand_move, 0, 0},
    {OP_FREEHAND_CONTINUOUS, 0, 2, Stroke_end, 0, 0},
    {OP_FREEHAND_DISCONTINUOUS, 1, 0, Discontinuous_start, 1, 0},
    {OP_FREEHAND_DISCONTINUOUS, 2, 0, Discontinuous_start, 1, 0},
    {OP_FREEHAND_DISCONTINUOUS, 1, 2, Discontinuous_move, 0, 0},
    {OP_FREEHAND_DISCONTINUOUS, 2, 2, Discontinuous_move, 0, 0},
    {OP_FREEHAND_DISCONTINUOUS, 0, 2, Stroke_end, 0, 0},
    {OP_FREEHAND_DOT, 1, 0, Dot_start, 1, 1},
    {OP_FREEHAND_DOT, 2, 0, Dot_start, 1, 1},
    {OP_FREEHAND_DOT, 0, 1, Dot_end, 0, 1},
}};

} // namespace

void Register_freehand_operations() {
    Register_tool_states(Freehand_states);
}
