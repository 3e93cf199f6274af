/*
 * Drives the paintbrush window and the brush container window with scripted clicks and keys, then
 * checks the paintbrush and the container that result. A test queues its input first; Run_button
 * or Brush_container_window then opens the window, which works through the queue until something
 * closes it. The current paintbrush, its mask and Brush_container are globals that carry over from
 * one window to the next within a test, which is how storing and recalling a slot can be checked.
 */
#include <cstring>

#include "menu_windows_fixture.h"
#include "menus/menu_windows.h"
#include "tools/brush_container.h"

namespace menus_tests {
namespace {

constexpr int LEFT = 1, RIGHT = 2;
constexpr int PRESET = 13;

class Paintbrush_menu_test : public Menu_windows_test {
  protected:
    void SetUp() override {
        Menu_windows_test::SetUp();
        // The container is reset before and after each test; the test that clicks slot 4 needs it
        // empty.
        Init_brush_container();
        // Preset 13: a 4 x 4 ring, which no builder makes, so the copy of the sprite shows.
        Skin &skin = *Current_skin;
        skin.preset_width[PRESET] = skin.preset_height[PRESET] = 4;
        skin.preset_offset_x[PRESET] = skin.preset_offset_y[PRESET] = 2;
        skin.preset_shape[PRESET] = SHAPE_DISC;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                skin.paintbrush_icons[PRESET][j][i] = (i == 0 || i == 3 || j == 0 || j == 3) ? 1 : 0;
    }
    void TearDown() override {
        Init_brush_container();
        Menu_windows_test::TearDown();
    }
    // Presets stand 12 to a row: number 13 is column 1 of row 1, clicked at x = 13 + 24 + 10 = 47
    // and y = 27 + 25 + 10 = 62.
    static void Then_click_preset(int n) { Then_click(13 + 24 * (n % 12) + 10, 27 + 25 * (n / 12) + 10); }
    static void Then_click_slot(int i, int click) { Then_click(13 + 24 * i + 10, 138, click); }
    // Rows of the mask lie PAINTBRUSH_MAX entries apart whatever the width of the paintbrush, so
    // stepping by 4 would compare the wrong cells.
    static bool Mask_is_ring() {
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                if (Paintbrush_mask[j * PAINTBRUSH_MAX + i] !=
                    ((i == 0 || i == 3 || j == 0 || j == 3) ? 1 : 0))
                    return false;
        return true;
    }
};

TEST_F(Paintbrush_menu_test, APresetBecomesThePaintbrushWithItsSpriteAndHotSpot) {
    Then_click_preset(PRESET);
    ASSERT_TRUE(Run_button(BUTTON_PAINTBRUSHES, LEFT));
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    EXPECT_EQ(Paintbrush_width, 4);
    EXPECT_EQ(Paintbrush_height, 4);
    EXPECT_EQ(Paintbrush_offset_x, 2);
    EXPECT_TRUE(Mask_is_ring());
    EXPECT_EQ(Menu_buttons[BUTTON_PAINTBRUSHES].pressed, 0);
    EXPECT_EQ(Current_operation, OP_FREEHAND_CONTINUOUS);
}

TEST_F(Paintbrush_menu_test, CancelAndAnEmptySlotChangeNothing) {
    // The empty slot does not close the window, so each pass needs its own Cancel or Escape to end
    // the run.
    for (bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "Escape" : "Cancel");
        Then_click_slot(4, LEFT); // empty: the window stays
        if (by_key)
            Then_key(SDLK_ESCAPE);
        else
            Then_click(150, 162);
        ASSERT_TRUE(Run_button(BUTTON_PAINTBRUSHES, LEFT));
        EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
        EXPECT_EQ(Paintbrush_width, 3);
        EXPECT_EQ(Menu_buttons[BUTTON_PAINTBRUSHES].pressed, 0);
    }
}

TEST_F(Paintbrush_menu_test, ARightClickStoresTheSlotAndALeftClickBringsItBack) {
    Then_click_preset(PRESET);
    ASSERT_TRUE(Run_button(BUTTON_PAINTBRUSHES, LEFT));
    // Stored while the window stays open, then another paintbrush chosen.
    Then_click_slot(2, RIGHT);
    // A paintbrush of another size has to replace the ring first, otherwise the recall below would
    // prove nothing.
    Then_click_preset(0);
    ASSERT_TRUE(Run_button(BUTTON_PAINTBRUSHES, LEFT));
    EXPECT_EQ(Brush_container[2].Shape, SHAPE_DISC);
    EXPECT_EQ(Paintbrush_width, 1) << "the test skin's preset 0 has no size: the smallest one";

    Then_click_slot(2, LEFT);
    ASSERT_TRUE(Run_button(BUTTON_PAINTBRUSHES, LEFT));
    EXPECT_EQ(Paintbrush_width, 4);
    EXPECT_TRUE(Mask_is_ring());
}

TEST_F(Paintbrush_menu_test, TheBrushesWindowOffersTheSameContainer) {
    // This window has four slots to a row, 2 x 4 + 1 = 9. Storing leaves it open, hence the
    // Escape.
    Then_click(8 + 24 * 1 + 9, 18 + 23 * 2 + 9, RIGHT); // slot 9: column 1, row 2
    Then_key(SDLK_ESCAPE);
    Brush_container_window();
    EXPECT_EQ(Window_depth, 0);
    ASSERT_EQ(Brush_container[9].Shape, SHAPE_DISC);
    EXPECT_EQ(Brush_container[9].Width, 3);

    Paintbrush_shape = SHAPE_SQUARE;
    Build_paintbrush(7, 7);
    Then_click(8 + 24 * 1 + 9, 18 + 23 * 2 + 9, LEFT);
    Brush_container_window();
    EXPECT_EQ(Window_depth, 0);
    EXPECT_EQ(Paintbrush_shape, SHAPE_DISC);
    EXPECT_EQ(Paintbrush_width, 3);
}

} // namespace
} // namespace menus_tests
