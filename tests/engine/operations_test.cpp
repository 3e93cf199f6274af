/*
 * Checks the table that picks a handler from the current operation, the button state and the
 * number of values on the operation stack, together with the stack itself and the switch between
 * operations. Handlers move an operation along by pushing and popping values, so the stack size
 * acts as its step number. Starting an operation empties the stack and sets the cursor, the key
 * policy and the operation to return to. The table, the stack and the current operation are
 * globals that the fixture prepares for each test.
 */
#include <gtest/gtest.h>

#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/operations.h"
#include "support/harness.h"
#include "tools/rotation_centre.h"
#include "tools/tool_operations.h"

namespace {

struct Operations_test : ::testing::Test {
    void SetUp() override {
        Operation_stack_size = 0;
        // Fills the table with defaults and then lets the tools register over them, so it has to
        // come before an operation starts.
        Init_operation_table(Register_tool_operations);
        Start_operation(OP_FREEHAND_CONTINUOUS);
    }
    // The stack is global, so values left by a failed test must not reach the next one.
    void TearDown() override { Operation_stack_size = 0; }
};

TEST_F(Operations_test, StackKeepsFifteenValuesAndRefusesTheSixteenth) {
    for (word v = 1; v <= OPERATION_STACK_SLOTS; ++v)
        Push_operation_value(static_cast<word>(v * 10));
    ASSERT_EQ(Operation_stack_size, OPERATION_STACK_SLOTS);
    // The refused push reports itself with "###" on standard output and leaves the fifteen stored
    // values alone.
    std::string out = harness::Capture_stdout([] { Push_operation_value(999); });
    EXPECT_NE(out.find("###"), std::string::npos) << out;
    EXPECT_EQ(Operation_stack_size, OPERATION_STACK_SLOTS);
    // Values come back last in, first out, from 150 down to 10. The counter is unsigned, and the
    // loop ends when it reaches 0.
    for (word v = OPERATION_STACK_SLOTS; v >= 1; --v)
        EXPECT_EQ(Pop_operation_value(), v * 10);
    // Popping an empty stack yields 0 with a message, and the size stays 0 instead of wrapping
    // round.
    out = harness::Capture_stdout([] { EXPECT_EQ(Pop_operation_value(), 0); });
    EXPECT_NE(out.find("###"), std::string::npos);
    EXPECT_EQ(Operation_stack_size, 0);
}

TEST_F(Operations_test, TableStartsWithTheCoordinateDisplayAndTakesRegisteredHandlers) {
    // The tools register their states over the default; every other entry keeps it.
    for (int op = 0; op < OPERATION_COUNT; ++op)
        for (int b = 0; b < BUTTON_STATES; ++b)
            for (int s = 0; s <= OPERATION_STACK_SLOTS; ++s) {
                const Operation_entry &e = Operation_table[op][b][s];
                ASSERT_NE(e.handler, nullptr);
                // Entries claimed by a tool may have other flags, so only the default ones are
                // checked further.
                if (e.handler != Print_coordinates) continue;
                ASSERT_EQ(e.hide_cursor, 0);
                ASSERT_EQ(e.merge_motion, 1);
            }
    // No tool claims this step, so the default must still be there.
    EXPECT_EQ(Operation_table[OP_FREEHAND_CONTINUOUS][1][15].handler, Print_coordinates);
    static int calls = 0;
    Register_operation(
        OP_LINE, 2, 3, [] { ++calls; }, 1, 0);
    const Operation_entry &e = Operation_table[OP_LINE][2][3];
    e.handler();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.hide_cursor, 1);
    EXPECT_EQ(e.merge_motion, 0);
    // Entries outside the table are refused, not written past it.
    harness::Capture_stdout([] {
        // Each of these calls puts one index just past its end: the operation, then button state
        // 3, then stack size 16. The capture keeps their messages out of the test log.
        Register_operation(
            OPERATION_COUNT, 0, 0, [] {}, 0, 0);
        Register_operation(
            0, 3, 0, [] {}, 0, 0);
        Register_operation(
            0, 0, 16, [] {}, 0, 0);
    });
}

TEST_F(Operations_test, ButtonStateGivesTheLeftButtonPriority) {
    EXPECT_EQ(Button_state(0), 0);
    EXPECT_EQ(Button_state(1), 1);
    EXPECT_EQ(Button_state(2), 2);
    // Bit 1 is the left button and bit 2 the right. Both together count as left, so the table
    // needs no fourth state.
    EXPECT_EQ(Button_state(3), 1);
}

// What starting an operation should set. A temporary one remembers the operation it interrupts,
// and the others record themselves as the previous operation.
struct Start_case {
    word code;
    bool temporary;
    bool keys;
    byte cursor;
};

TEST_F(Operations_test, StartOperationSetsCursorKeysAndThePreviousOperation) {
    const Start_case cases[] = {
        {OP_FREEHAND_CONTINUOUS, false, true, 1},
        {OP_FREEHAND_DISCONTINUOUS, false, true, 1},
        {OP_FREEHAND_DOT, false, false, 1},
        {OP_CONCENTRIC_LINES, false, true, 1},
        {OP_EMPTY_RECTANGLE, false, false, 8},
        {OP_BRUSH_GRAB, true, false, 8},
        {OP_LASSO, true, false, 1},
        {OP_PIPETTE, true, false, 2},
        {OP_MAGNIFIER_CHOICE, true, false, 9},
        {OP_SPRAY, false, true, 1},
        {OP_ADJUST_PICTURE, false, false, 4},
        {OP_ROTATE_BRUSH, true, false, 10},
        {OP_STRETCH_BRUSH, true, false, 8},
        {OP_DISTORT_BRUSH, false, false, 1},
        {OP_GRADIENT_RECTANGLE, false, false, 8},
    };
    for (const Start_case &c : cases) {
        SCOPED_TRACE(c.code);
        // Each case begins from a polygon with a stacked value and a placed rotation centre, so
        // the zeros checked below show a real reset.
        Start_operation(OP_POLYGON);
        Push_operation_value(1);
        Rotation_centre_placed = 1;
        Start_operation(c.code);
        EXPECT_EQ(Current_operation, c.code);
        EXPECT_EQ(Previous_operation, c.temporary ? static_cast<word>(OP_POLYGON) : c.code);
        EXPECT_EQ(Keys_during_operation, c.keys);
        EXPECT_EQ(Cursor_shape, c.cursor);
        EXPECT_EQ(Operation_stack_size, 0);
        EXPECT_EQ(Rotation_centre_placed, 0);
    }
}

TEST_F(Operations_test, TemporaryOperationReturnsToThePreviousOne) {
    Start_operation(OP_POLYGON);
    Start_operation(OP_BRUSH_GRAB);
    ASSERT_EQ(Current_operation, OP_BRUSH_GRAB);
    // The grab finishing restarts the operation it interrupted.
    Start_operation(Previous_operation);
    EXPECT_EQ(Current_operation, OP_POLYGON);
    // The polygon is now its own predecessor. If the grab were still remembered, the next return
    // would lead back into it.
    EXPECT_EQ(Previous_operation, OP_POLYGON);
}

} // namespace
