// The spray operation: bursts at the delay rate for as long as a button is held, also when the pointer
// stays still, since the main loop calls the handler about every 10 ms.
#include <array>

#include "drawing/spray.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/operations.h"
#include "picture/pages.h"
#include "screen/menu_bars.h"
#include "tools/tool_conventions.h"
#include "tools/tool_operations.h"

namespace {

// The cursor saved the pixels under it when shown: a burst painted under it would be covered again
// with the old ones when it goes.
void Burst(byte button) {
    Cursor_hidden_scope hidden;
    Spray_once(button);
}

void Spray_start() {
    Stroke_start start;
    if (!Begin_modifying_stroke(start)) return;
    Arm_stroke_deadline(Spray_delay);
    Burst(start.button);
    Push_point(Pointer_point());
}

void Spray_move() {
    const Tool_point last = Pop_point();
    const Tool_point p = Pointer_point();
    if (Menu_visible && p != last) {
        Cursor_hidden_scope hidden;
        Print_coordinates();
    }
    if (Stroke_deadline_passed(Spray_delay)) Burst(Held_button());
    Push_point(p);
}

void Spray_end() {
    Operation_stack_size = static_cast<byte>(Operation_stack_size - 2);
    End_of_modification();
}

constexpr std::array<Tool_state, 5> Spray_states{{
    {OP_SPRAY, 1, 0, Spray_start, 0, 0},
    {OP_SPRAY, 2, 0, Spray_start, 0, 0},
    {OP_SPRAY, 1, 2, Spray_move, 0, 0},
    {OP_SPRAY, 2, 2, Spray_move, 0, 0},
    {OP_SPRAY, 0, 2, Spray_end, 0, 0},
}};

} // namespace

void Register_spray_operation() {
    Register_tool_states(Spray_states);
}
