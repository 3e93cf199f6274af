// Operations: the drawing tools as state machines. A tool's state is the depth of Operation_stack and
// the values on it; Operation_table maps (operation, pointer buttons, depth) to the handler of that state.
#pragma once
#include <array>
#include <cstddef>

#include "engine/cursor.h"
#include "shell/types.h"

enum Operation_code : word {
    OP_FREEHAND_CONTINUOUS,
    OP_FREEHAND_DISCONTINUOUS,
    OP_FREEHAND_DOT,
    OP_CONTOUR_FILL,
    OP_LINE,
    OP_KNOTTED_LINES,
    OP_CONCENTRIC_LINES,
    OP_EMPTY_RECTANGLE,
    OP_FILLED_RECTANGLE,
    OP_EMPTY_CIRCLE,
    OP_FILLED_CIRCLE,
    OP_EMPTY_ELLIPSE,
    OP_FILLED_ELLIPSE,
    OP_FLOODFILL,
    OP_REPLACE_COLOR,
    OP_BRUSH_GRAB,
    OP_LASSO,
    OP_PIPETTE,
    OP_MAGNIFIER_CHOICE,
    OP_CURVE_3_POINTS,
    OP_CURVE_4_POINTS,
    OP_SPRAY,
    OP_POLYGON,
    OP_POLYFORM,
    OP_FILLED_POLYGON,
    OP_FILLED_POLYFORM,
    OP_ADJUST_PICTURE,
    OP_GRADIENT_SPHERE,
    OP_GRADIENT_ELLIPSE,
    OP_ROTATE_BRUSH,
    OP_STRETCH_BRUSH,
    OP_DISTORT_BRUSH,
    OP_GRADIENT_RECTANGLE,
    NB_OPERATIONS
};
constexpr int OPERATION_COUNT = NB_OPERATIONS;
static_assert(OPERATION_COUNT == 33);

constexpr int OPERATION_STACK_SLOTS = 15; // no tool needs more
constexpr int BUTTON_STATES = 3;          // none, left (also with right), right alone

using Operation_handler = void (*)();

struct Operation_entry {
    Operation_handler handler;
    byte hide_cursor;  // the main loop hides the cursor around the call
    byte merge_motion; // 0: the handler must see every pointer position (with Merge_movement 0)
};

extern std::array<std::array<std::array<Operation_entry, OPERATION_STACK_SLOTS + 1>, BUTTON_STATES>,
                  OPERATION_COUNT>
    Operation_table;

// Slots 1 to Operation_stack_size are in use; slot 0 stays unused.
extern std::array<word, OPERATION_STACK_SLOTS + 1> Operation_stack;
extern byte Operation_stack_size;

extern word Current_operation;
extern word Previous_operation;    // where a temporary operation returns
extern bool Keys_during_operation; // special shortcuts 6 to 15 still run while the stack is not empty
// Where the stroke in progress began, so that the pointer stays in that view.
extern bool Stroke_in_magnifier;

// One row per operation, in code order: the cursor shape it installs.
struct Operation_row {
    Operation_code code;
    Cursor_shape_code cursor_shape;
};
constexpr std::array<Operation_row, OPERATION_COUNT> Operation_rows{{
    {OP_FREEHAND_CONTINUOUS, CURSOR_TARGET},
    {OP_FREEHAND_DISCONTINUOUS, CURSOR_TARGET},
    {OP_FREEHAND_DOT, CURSOR_TARGET},
    {OP_CONTOUR_FILL, CURSOR_TARGET},
    {OP_LINE, CURSOR_TARGET},
    {OP_KNOTTED_LINES, CURSOR_TARGET},
    {OP_CONCENTRIC_LINES, CURSOR_TARGET},
    {OP_EMPTY_RECTANGLE, CURSOR_FULL_CROSS},
    {OP_FILLED_RECTANGLE, CURSOR_FULL_CROSS},
    {OP_EMPTY_CIRCLE, CURSOR_TARGET},
    {OP_FILLED_CIRCLE, CURSOR_TARGET},
    {OP_EMPTY_ELLIPSE, CURSOR_TARGET},
    {OP_FILLED_ELLIPSE, CURSOR_TARGET},
    {OP_FLOODFILL, CURSOR_TARGET},
    {OP_REPLACE_COLOR, CURSOR_TARGET},
    {OP_BRUSH_GRAB, CURSOR_FULL_CROSS},
    {OP_LASSO, CURSOR_TARGET},
    {OP_PIPETTE, CURSOR_PICKER_TARGET},
    {OP_MAGNIFIER_CHOICE, CURSOR_MAGNIFIER_FRAME},
    {OP_CURVE_3_POINTS, CURSOR_TARGET},
    {OP_CURVE_4_POINTS, CURSOR_TARGET},
    {OP_SPRAY, CURSOR_TARGET},
    {OP_POLYGON, CURSOR_TARGET},
    {OP_POLYFORM, CURSOR_TARGET},
    {OP_FILLED_POLYGON, CURSOR_TARGET},
    {OP_FILLED_POLYFORM, CURSOR_TARGET},
    {OP_ADJUST_PICTURE, CURSOR_FOUR_WAY},
    {OP_GRADIENT_SPHERE, CURSOR_TARGET},
    {OP_GRADIENT_ELLIPSE, CURSOR_TARGET},
    {OP_ROTATE_BRUSH, CURSOR_ROTATION_FRAME},
    {OP_STRETCH_BRUSH, CURSOR_FULL_CROSS},
    {OP_DISTORT_BRUSH, CURSOR_TARGET},
    {OP_GRADIENT_RECTANGLE, CURSOR_FULL_CROSS},
}};
static_assert([] {
    for (std::size_t i = 0; i < Operation_rows.size(); ++i)
        if (Operation_rows[i].code != i) return false;
    return true;
}());

constexpr bool Is_temporary_operation(int code) {
    return (code >= OP_BRUSH_GRAB && code <= OP_MAGNIFIER_CHOICE) || code == OP_ROTATE_BRUSH ||
           code == OP_STRETCH_BRUSH;
}

// A sixteenth value is refused with a trace, and so is a pop from an empty stack (which gives 0).
void Push_operation_value(word value);
word Pop_operation_value();

void Register_operation(int operation, int buttons, int stack_size, Operation_handler handler,
                        byte hide_cursor, byte merge_motion);
// Every entry becomes the coordinate display; the tools' registration (from the start-up) then puts their
// handlers over it.
using Operation_registration = void (*)();
void Init_operation_table(Operation_registration register_tools);
void Start_operation(word code);

// 0 no button, 1 whenever the left one is held (also with the right), 2 the right one alone.
int Button_state(byte buttons);
const Operation_entry &Current_operation_entry();
