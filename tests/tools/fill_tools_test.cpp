#include "tool_fixture.h"

namespace tool_tests {
namespace {

// A 10 x 10 box of colour 3 at (20, 20), its inside still background, and two colour-3 specks elsewhere.
struct Fill_tools_test : Tool_test {
    void SetUp() override {
        Tool_test::SetUp();
        Back_color = 7;
        for (int i = 20; i < 30; ++i)
            Layer()[20 * PICTURE_W + i] = Layer()[29 * PICTURE_W + i] = Layer()[i * PICTURE_W + 20] =
                Layer()[i * PICTURE_W + 29] = 3;
        Layer()[5 * PICTURE_W + 5] = Layer()[100 * PICTURE_W + 300] = 3;
        Redraw_composite();
        End_of_modification();
    }
    // Down and up before the pass: the tools wait for the release themselves.
    static void Click(int button, int x, int y) {
        harness::Push_mouse_motion(x, y);
        harness::Push_mouse_button(Sdl_button(button), true, x, y);
        harness::Push_mouse_button(Sdl_button(button), false, x, y);
        Main_handler_pass();
        EXPECT_EQ(Depth(), 0);
        EXPECT_EQ(Mouse_buttons, 0);
    }
};

TEST_F(Fill_tools_test, FloodFillInsideTheBoxIsOneUndoStep) {
    Start_operation(OP_FLOODFILL);
    struct Case {
        int button;
        byte colour;
    };
    for (const Case &c : {Case{1, 15}, Case{2, 7}}) {
        SCOPED_TRACE(c.button);
        Undo_mark before;
        Click(c.button, 25, 25);
        EXPECT_EQ(Points_of(c.colour).size(), 64u);
        EXPECT_EQ(Pixel(21, 21), c.colour);
        EXPECT_EQ(Pixel(20, 25), 3);
        EXPECT_EQ(Pixel(31, 25), BACKGROUND);
        Expect_one_undo_step(before);
    }
}

TEST_F(Fill_tools_test, ReplaceChangesTheColourEverywhereInTheLayer) {
    Start_operation(OP_REPLACE_COLOR);
    Undo_mark before;
    Click(2, 20, 20);
    EXPECT_EQ(Points_of(3).size(), 0u);
    EXPECT_EQ(Points_of(7).size(), 38u);
    EXPECT_EQ(Pixel(300, 100), 7);
    Expect_one_undo_step(before);
}

TEST_F(Fill_tools_test, ClicksThatChangeNothingTakeNoUndoStep) {
    Free_pages();
    ASSERT_TRUE(Init_pages(100, 80)); // smaller than the view: the pointer can be beyond the picture
    Compute_view_limits();
    struct Case {
        word operation;
        int button, x, y;
    };
    const Case cases[] = {
        {OP_FLOODFILL, 1, 150, 40},
        {OP_REPLACE_COLOR, 1, 150, 40},
        {OP_REPLACE_COLOR, 2, 10, 10}, // the back colour 0 is already the colour there
    };
    Back_color = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.operation << " at " << c.x);
        Start_operation(c.operation);
        const std::vector<byte> pixels(Layer(), Layer() + 100 * 80);
        const dword pages = Main_history.count, changes = Change_counter;
        Click(c.button, c.x, c.y);
        EXPECT_EQ(Main_history.count, pages);
        EXPECT_EQ(Change_counter, changes);
        EXPECT_EQ(std::vector<byte>(Layer(), Layer() + 100 * 80), pixels);
    }
}

} // namespace
} // namespace tool_tests
