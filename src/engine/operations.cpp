/*
 * Keeps the state of the tool in progress and finds the handler for it. Start_operation selects
 * the tool and empties the stack, handlers move between states by pushing and popping values, and
 * Current_operation_entry looks up the table by operation, buttons and depth. Init_operation_table
 * has to run before the first lookup, since the table starts with null handlers.
 */
#include "engine/operations.h"

#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "input/input.h"
#include "shell/errors.h"
#include "tools/pipette_state.h"
#include "tools/rotation_centre.h"

std::array<std::array<std::array<Operation_entry, OPERATION_STACK_SLOTS + 1>, BUTTON_STATES>, OPERATION_COUNT>
    Operation_table{};
std::array<word, OPERATION_STACK_SLOTS + 1> Operation_stack{};
byte Operation_stack_size = 0;
word Current_operation = OP_FREEHAND_CONTINUOUS;
word Previous_operation = OP_FREEHAND_CONTINUOUS;
bool Keys_during_operation = true;
bool Stroke_in_magnifier = false;

void Push_operation_value(word value) {
    if (Operation_stack_size >= OPERATION_STACK_SLOTS) {
        DEBUG_TRACE("Operation stack full, value dropped:", value);
        return;
    }
    // Only the first value of a stroke samples the view; later pushes keep it even if the pointer
    // has crossed into the other one.
    if (Operation_stack_size == 0) Stroke_in_magnifier = Pointer_in_magnifier();
    Operation_stack[++Operation_stack_size] = value;
}

word Pop_operation_value() {
    if (Operation_stack_size == 0) {
        DEBUG_TRACE("Operation stack empty, nothing to pop", 0);
        return 0;
    }
    return Operation_stack[Operation_stack_size--];
}

void Register_operation(int operation, int buttons, int stack_size, Operation_handler handler,
                        byte hide_cursor, byte merge_motion) {
    // Depth 15 is accepted because the table has 16 depths, 0 for the empty stack included.
    // Refusing a null handler keeps every filled entry callable.
    if (operation < 0 || operation >= OPERATION_COUNT || buttons < 0 || buttons >= BUTTON_STATES ||
        stack_size < 0 || stack_size > OPERATION_STACK_SLOTS || !handler) {
        DEBUG_TRACE("Operation entry out of the table:", operation);
        return;
    }
    Operation_table[operation][buttons][stack_size] = {handler, hide_cursor, merge_motion};
}

void Init_operation_table(Operation_registration register_tools) {
    for (auto &operation : Operation_table)
        for (auto &state : operation)
            state.fill({Print_coordinates, 0, 1});
    Pipette_color = -1;
    // Must follow the fill, which would otherwise wipe the registered handlers.
    if (register_tools) register_tools();
}

void Start_operation(word code) {
    if (code >= OPERATION_COUNT) {
        DEBUG_TRACE("Unknown operation:", code);
        return;
    }
    Rotation_centre_placed = 0;
    // Starting OP_PIPETTE from OP_LINE leaves Previous_operation at OP_LINE; starting OP_SPRAY
    // sets both to OP_SPRAY.
    if (Is_temporary_operation(code)) {
        Previous_operation = Current_operation;
        Current_operation = code;
    } else {
        Current_operation = Previous_operation = code;
    }
    Keys_during_operation = code == OP_FREEHAND_CONTINUOUS || code == OP_FREEHAND_DISCONTINUOUS ||
                            code == OP_CONCENTRIC_LINES || code == OP_SPRAY;
    Cursor_shape = Operation_rows[code].cursor_shape;
    // Drops the values of an unfinished stroke; otherwise the new tool would be entered at the old
    // one's depth.
    Operation_stack_size = 0;
}

int Button_state(byte buttons) {
    if (buttons & 1) return 1;
    return (buttons & 2) ? 2 : 0;
}

const Operation_entry &Current_operation_entry() {
    // Both indices are brought into range here because the globals can be written from elsewhere
    // and the result is a reference into the table.
    int op = Current_operation < OPERATION_COUNT ? Current_operation : 0;
    int size = Operation_stack_size <= OPERATION_STACK_SLOTS ? Operation_stack_size : OPERATION_STACK_SLOTS;
    return Operation_table[op][Button_state(Mouse_buttons)][size];
}
