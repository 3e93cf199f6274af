/*
 * Drives the gradient settings window through scripted mouse and key steps and checks what it
 * leaves in the gradient globals, the presets and the menu. Each test first queues its steps, and
 * nothing happens until Run_button opens the window, whose idle waits then play them one at a
 * time. The last step has to close the window, or Run_button returns false. The fixture resets the
 * shared presets and the loaded gradient around each test.
 */
#include <cstring>
#include <vector>

#include "drawing/gradient.h"
#include "drawing/gradient_presets.h"
#include "drawing/pixel_effects.h"
#include "menu_windows_fixture.h"

namespace menus_tests {
namespace {

constexpr int LEFT = 1, RIGHT = 2;
constexpr int GRID_X = 7, GRID_Y = 16, BAR_X = 8, BAR_Y = 112;
constexpr int CANCEL_X = 140, OK_X = 200, BUTTONS_Y = 118;
constexpr int PRESET_DOWN_X = 181, PRESET_DOWN_Y = 97, MIX_TOP_X = 227, MIX_TOP_Y = 28;
constexpr int SIDE_X = 200, INVERTED_Y = 36, METHOD_Y = 54;

class Gradation_menu_test : public Menu_windows_test {
  protected:
    void SetUp() override {
        Menu_windows_test::SetUp();
        Gradient_preset = {};
        // Preset 1 gets nonzero values, so putting it back after a cancel can be told apart from
        // clearing it.
        Gradient_preset[1] = {5, 9, 1, 30, 1};
        Current_gradient = 0;
        // Reloads the working gradient from the cleared preset, since the tests compare those
        // globals as well as the presets.
        Load_gradient(0);
        Gradient_pixel = Put_pixel_with_effects;
    }
    void TearDown() override {
        Gradient_preset = {};
        Current_gradient = 0;
        Load_gradient(0);
        Menu_windows_test::TearDown();
    }

    // Press on one colour, drag to another, release.
    static void Then_drag(int from, int to) {
        // Captures by value, because the step runs after this function has returned.
        Then([=] {
            auto at = [](int colour, bool down, bool up) {
                // Colour 40 lies in column 2, row 8, so its point is (7 + 20 + 7, 16 + 40 + 5) =
                // (34, 61) from the window's corner.
                int sx = Window_x + Grid_x(GRID_X, colour), sy = Window_y + Grid_y(GRID_Y, colour);
                harness::Push_mouse_motion(sx, sy);
                if (down) harness::Push_mouse_button(SDL_BUTTON_LEFT, true, sx, sy);
                if (up) harness::Push_mouse_button(SDL_BUTTON_LEFT, false, sx, sy);
            };
            at(from, true, false);
            at(to, false, false);
        });
        // A release in the pass of the last motion would end the drag before it reached there.
        Then([=] {
            int sx = Window_x + Grid_x(GRID_X, to), sy = Window_y + Grid_y(GRID_Y, to);
            harness::Push_mouse_button(SDL_BUTTON_LEFT, false, sx, sy);
        });
    }
    // Returns a copy of layer 0, so a picture taken before the window opens can be compared with
    // the layer afterwards.
    std::vector<byte> Picture() const {
        const byte *layer = Main_history.current->layers[0];
        return std::vector<byte>(layer, layer + PICTURE_W * PICTURE_H);
    }
};

TEST_F(Gradation_menu_test, OkKeepsTheEditedPresetAndTheToolStaysChosen) {
    std::vector<byte> picture = Picture();
    // Dragging downwards from 40 to 20 checks that the ends are stored in order, first 20 and last
    // 40, which makes 40 - 20 + 1 = 21 colours.
    Then_drag(40, 20);
    Then_click(SIDE_X, INVERTED_Y);
    // Two clicks move the method from 0 to 2.
    Then_click(SIDE_X, METHOD_Y);
    Then_click(SIDE_X, METHOD_Y);
    Then_click(MIX_TOP_X, MIX_TOP_Y);
    Then_click(OK_X, BUTTONS_Y);
    ASSERT_TRUE(Run_button(BUTTON_GRADIENT_RECTANGLE, RIGHT));

    const T_Gradient_preset &g = Gradient_preset[0];
    EXPECT_EQ(g.first, 20);
    EXPECT_EQ(g.last, 40);
    EXPECT_EQ(g.inverted, 1u);
    EXPECT_EQ(g.method, 2u);
    EXPECT_EQ(g.mix, 255u);
    EXPECT_EQ(Gradient_lower, 20);
    EXPECT_EQ(Gradient_upper, 40);
    EXPECT_EQ(Gradient_count, 21);
    EXPECT_EQ(Gradient_function, Gradient_enhanced_dithering);
    EXPECT_EQ(Gradient_pixel, Put_pixel_with_effects) << "gradients draw through the effects again";
    EXPECT_EQ(Picture(), picture) << "the preview never reaches the picture";
    EXPECT_EQ(Current_operation, OP_FREEHAND_CONTINUOUS);
    EXPECT_EQ(Pressed_tool(), BUTTON_FREEHAND);
    EXPECT_EQ(Menu_buttons[BUTTON_GRADIENT_RECTANGLE].pressed, 0);
}

TEST_F(Gradation_menu_test, CancelGivesBackEveryPresetAndTheOneInUse) {
    for (bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "Escape" : "Cancel");
        // Copied anew on each turn; the second turn starts from whatever the first cancel
        // restored.
        const auto presets = Gradient_preset;
        Then_drag(3, 9);
        Then_click(PRESET_DOWN_X, PRESET_DOWN_Y); // preset 2
        // This edit falls on the second preset while the drag changed the first, so cancelling has
        // to restore both.
        Then_click(SIDE_X, INVERTED_Y);
        if (by_key)
            Then_key(SDLK_ESCAPE);
        else
            Then_click(CANCEL_X, BUTTONS_Y);
        ASSERT_TRUE(Run_button(BUTTON_GRADIENT_RECTANGLE, RIGHT));
        EXPECT_EQ(std::memcmp(&presets, &Gradient_preset, sizeof presets), 0);
        EXPECT_EQ(Current_gradient, 0);
        EXPECT_EQ(Gradient_upper, 0);
        EXPECT_EQ(Gradient_function, Gradient_no_dithering);
        EXPECT_EQ(Gradient_pixel, Put_pixel_with_effects);
    }
}

TEST_F(Gradation_menu_test, ChoosingAPresetLoadsItAndThePreviewBarShowsItsRange) {
    Click(BUTTON_GRADIENT_RECTANGLE, LEFT);
    ASSERT_EQ(Current_operation, OP_GRADIENT_RECTANGLE);
    Gradient_preset[1] = {30, 33, 0, 0, 0};
    Then_click(PRESET_DOWN_X, PRESET_DOWN_Y);
    std::vector<byte> bar;
    // Reads the bar while the window is still open, one step after the preset click, and only then
    // presses OK. Capturing bar by reference works because Run_button plays the step before this
    // test returns.
    Then([&] {
        // Offsets 0 and 26 are the ends of the first 27-pixel band, 27 starts the second and 107
        // is the last pixel of the fourth.
        for (int x : {0, 26, 27, 107})
            bar.push_back(Get_screen_pixel(static_cast<word>(Window_x + BAR_X + x),
                                           static_cast<word>(Window_y + BAR_Y + 5)));
        Click_in_window(OK_X, BUTTONS_Y);
    });
    ASSERT_TRUE(Run_button(BUTTON_GRADIENT_RECTANGLE, RIGHT));
    // Four colours over 108 pixels: 27 pixels each.
    EXPECT_EQ(bar, (std::vector<byte>{30, 30, 31, 33}));
    EXPECT_EQ(Current_gradient, 1);
    EXPECT_EQ(Gradient_lower, 30);
    EXPECT_EQ(Gradient_upper, 33);
    EXPECT_EQ(Menu_buttons[BUTTON_GRADIENT_RECTANGLE].pressed, 1) << "it was the tool and stays it";
    EXPECT_EQ(Current_operation, OP_GRADIENT_RECTANGLE);
}

} // namespace
} // namespace menus_tests
