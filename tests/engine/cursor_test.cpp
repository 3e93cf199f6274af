/*
 * Draws the cursor on the fixture's dummy screen and checks it against whole-screen snapshots:
 * whatever Display_cursor puts down, Hide_cursor must take away byte for byte. The tests drive it
 * through global state such as the pointer position, the shape, the aspect and the hidden flag. A
 * pixel's colour tells which sprite was drawn, because the fixture fills the cross of sprite s
 * with 200 + s. The last test stands apart: it needs no screen and checks how interface colours
 * are picked from a palette and how the skin's pixels follow them.
 */
#include "engine_fixture.h"

#include "engine/gui_palette.h"
#include "tools/paintbrush.h"

namespace engine_tests {
namespace {

class Cursor_test : public Engine_test {
  protected:
    void SetUp() override {
        Engine_test::SetUp();
        Hide_cursor();
        Display_all_screen();
        Mouse_x = 60;
        Mouse_y = 50;
        Compute_picture_position();
    }
    // Row by row from the top, menu included, so pixel (x, y) is at index y * Screen_width + x.
    static std::vector<byte> Screen() { return Screen_rows(0, Screen_height); }
};

TEST_F(Cursor_test, SpriteIsDrawnOverTheScreenAndHidingPutsItBack) {
    std::vector<byte> before = Screen();
    Display_cursor();
    // The hot spot is (7, 7) and row 7 and column 7 of each sprite are solid, so the pointer's own
    // pixel is 200 + 1.
    EXPECT_EQ(Get_screen_pixel(60, 50), 201) << "sprite 1, the solid target";
    // 60 - 7 = 53 is the left end of the sprite's solid row.
    EXPECT_EQ(Get_screen_pixel(53, 50), 201);
    // The sprite starts at (53, 43), so this is its pixel (1, 1), which holds 5, the transparent
    // colour.
    EXPECT_EQ(Get_screen_pixel(54, 44), before[44 * Screen_width + 54]) << "transparent sprite pixels";
    Display_cursor(); // already shown: nothing saved over the sprite
    Hide_cursor();
    EXPECT_EQ(Screen(), before);
    // A second hide must not put anything back again.
    Hide_cursor();
    EXPECT_EQ(Screen(), before);

    // Over the menu the arrow; at the screen's corner the sprite is cut.
    Mouse_x = 0;
    // With the hot spot at (0, 199), the sprite's seven left columns and its rows below the hot
    // spot fall outside the screen; saving and restoring must be cut in the same way.
    Mouse_y = static_cast<word>(Screen_height - 1);
    Display_cursor();
    EXPECT_EQ(Get_screen_pixel(0, static_cast<word>(Screen_height - 1)), 200);
    Hide_cursor();
    EXPECT_EQ(Screen(), before);
}

TEST_F(Cursor_test, LeavesTheScreenWithThePointerAndComesBackWithIt) {
    std::vector<byte> before = Screen();
    Display_cursor();
    harness::Push_pointer_focus(false);
    Main_handler_pass();
    EXPECT_FALSE(Cursor_shown());
    // The comparison stops at Menu_top, so whatever the handler pass changes in the menu rows does
    // not count.
    EXPECT_EQ(Screen_rows(0, Menu_top),
              std::vector<byte>(before.begin(), before.begin() + Menu_top * Screen_width))
        << "nothing of the cursor is left on the picture";
    Display_cursor(); // a bracket that ends while the pointer is away draws nothing
    EXPECT_FALSE(Cursor_shown());
    harness::Push_pointer_focus(true);
    Main_handler_pass();
    EXPECT_TRUE(Cursor_shown());
    EXPECT_EQ(Get_screen_pixel(60, 50), 201);
    harness::Push_pointer_focus(false);
    Main_handler_pass();
    // No focus event is pushed here: the motion alone has to bring the cursor back.
    Move_to(70, 40); // some systems report the return by a motion only
    EXPECT_TRUE(Cursor_shown());
    EXPECT_EQ(Get_screen_pixel(70, 40), 201);
}

TEST_F(Cursor_test, AspectsAndTheHiddenToggle) {
    std::vector<byte> before = Screen();
    Settings.Cursor_aspect = 2; // thin
    Display_cursor();
    // 206 is 200 + 6, the sprite of the thin aspect.
    EXPECT_EQ(Get_screen_pixel(60, 50), 206);
    Hide_cursor();

    Settings.Cursor_aspect = 1; // transparent: XOR arms at distances 3 to 6
    Display_cursor();
    for (int d = 3; d <= 6; ++d) {
        // Inverting a byte equals subtracting it from 255: a pixel of 97 shows as 158.
        EXPECT_EQ(Get_screen_pixel(static_cast<word>(60 + d), 50), 255 - before[50 * Screen_width + 60 + d]);
        EXPECT_EQ(Get_screen_pixel(60, static_cast<word>(50 - d)),
                  255 - before[(50 - d) * Screen_width + 60]);
    }
    // Distance 2 lies in the gap between the pointer and the arms, so it keeps its colour.
    EXPECT_EQ(Get_screen_pixel(62, 50), before[50 * Screen_width + 62]);
    // Hiding must undo what was drawn, not what the setting now asks for.
    Settings.Cursor_aspect = 0; // a change while shown must not leave the arms behind
    Hide_cursor();
    EXPECT_EQ(Screen(), before);

    Cursor_hidden = 1;
    Display_cursor();
    EXPECT_EQ(Screen(), before) << "no target drawn";
    Hide_cursor();
    // Cursor_hidden suppresses the target but not the busy shape, drawn here with sprite 3.
    Cursor_shape = CURSOR_BUSY;
    Display_cursor();
    EXPECT_EQ(Get_screen_pixel(60, 50), 203) << "the busy sprite still is";
    Hide_cursor();
    EXPECT_EQ(Screen(), before);
}

TEST_F(Cursor_test, HiddenCursorStillShowsThePaintbrushPreview) {
    Paintbrush_hidden = 0;
    Cursor_hidden = 1;
    Set_paintbrush_shape(SHAPE_SQUARE);
    Build_paintbrush(3, 3);
    // The fixture's picture uses colours 16 to 112 only, so 250 can come from nowhere but the
    // preview.
    Fore_color = 250;
    std::vector<byte> before = Screen();
    Display_cursor();
    // A 3 x 3 brush is centred on the pointer and covers 59 to 61 across and 49 to 51 down.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(Get_screen_pixel(static_cast<word>(60 + dx), static_cast<word>(50 + dy)), 250);
    Hide_cursor();
    EXPECT_EQ(Screen(), before);
    // The fixture does not restore the brush, so the test leaves a one-pixel disc for those that
    // follow.
    Set_paintbrush_shape(SHAPE_DISC);
    Build_paintbrush(1, 1);
}

TEST_F(Cursor_test, FullCrossAndMagnifierFrameUndoThemselves) {
    std::vector<byte> before = Screen();
    Cursor_shape = CURSOR_FULL_CROSS;
    Display_cursor();
    // The arms reach far beyond a sprite, 240 pixels right and 90 down, but stop above the menu,
    // as the third check shows.
    EXPECT_EQ(Get_screen_pixel(300, 50), 255 - before[50 * Screen_width + 300]);
    EXPECT_EQ(Get_screen_pixel(60, 140), 255 - before[140 * Screen_width + 60]);
    EXPECT_EQ(Get_screen_pixel(60, static_cast<word>(Menu_top + 2)),
              before[(Menu_top + 2) * Screen_width + 60]);
    Hide_cursor();
    EXPECT_EQ(Screen(), before);

    Cursor_shape = CURSOR_MAGNIFIER_FRAME;
    Display_cursor();
    EXPECT_NE(Screen(), before);
    Hide_cursor();
    EXPECT_EQ(Screen(), before);

    // Across both views with the magnifier.
    Magnifier_on = 1;
    Compute_magnifier_size();
    Centre_view_on_magnifier();
    Compute_view_limits();
    Display_all_screen();
    Mouse_x = 20;
    Compute_picture_position();
    // The split view has redrawn the screen, so the earlier snapshot no longer applies.
    before = Screen();
    Cursor_shape = CURSOR_FULL_CROSS;
    Display_cursor();
    Hide_cursor();
    EXPECT_EQ(Screen(), before);
}

TEST_F(Cursor_test, ScopesNestAndGiveBackTheStateAndShapeTheyFound) {
    const std::vector<byte> bare = Screen();
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown before" : "hidden before");
        if (shown) Display_cursor();
        const std::vector<byte> before = Screen();
        Cursor_shape = CURSOR_TARGET;
        {
            Cursor_hidden_scope outer;
            EXPECT_FALSE(Cursor_shown());
            EXPECT_EQ(Screen(), bare);
            {
                Cursor_hidden_scope inner;
                EXPECT_FALSE(Cursor_shown());
            }
            EXPECT_FALSE(Cursor_shown()) << "an inner scope must not show what the outer one hid";
            {
                Busy_cursor_scope busy;
                EXPECT_EQ(Cursor_shape, CURSOR_BUSY);
                // A busy scope shows the cursor even inside a hidden scope, and on its end must
                // return to hidden, not to the state before the outer scope.
                EXPECT_TRUE(Cursor_shown()) << "the user is shown that the program works";
            }
            EXPECT_EQ(Cursor_shape, CURSOR_TARGET);
            EXPECT_FALSE(Cursor_shown());
        }
        EXPECT_EQ(Cursor_shown(), shown);
        {
            // The opposite nesting: the inner scope hides the busy cursor, and leaving both must
            // bring back shape and visibility together.
            Busy_cursor_scope busy;
            Cursor_hidden_scope drawing;
            EXPECT_FALSE(Cursor_shown());
        }
        EXPECT_EQ(Cursor_shape, CURSOR_TARGET);
        EXPECT_EQ(Cursor_shown(), shown);
        EXPECT_EQ(Screen(), before) << "the cursor is back as it was, drawn with its own shape";
        // The next round starts from a hidden cursor and compares with the bare screen.
        Hide_cursor();
    }
}

TEST(Gui_colors_test, FiveDistinctColoursAndTheSkinRemapped) {
    T_Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<byte>(i), static_cast<byte>(i), static_cast<byte>(i)};
    // In this grey ramp the index equals the grey level, except for 40 and 200, which repeat black
    // and white.
    palette[40] = {0, 0, 0}; // black twice: the lower index wins
    palette[200] = {255, 255, 255};
    T_Config saved = Settings;
    Settings.Menu_colors = {{{0, 0, 0}, {132, 132, 132}, {200, 200, 200}, {255, 255, 255}}};
    Current_skin = std::make_unique<Skin>();
    // These are the old indexes; the skin pixels set below use them, so the call can be seen to
    // translate 1 to 0, 4 to 200 and 5 to 1.
    Gui_black = 1;
    Gui_dark = 2;
    Gui_light = 3;
    Gui_white = 4;
    Gui_transparent = 5;
    Current_skin->menu_bar_image[0] = 1;
    Current_skin->menu_bar_image[1] = 4;
    Current_skin->cursor_sprites[0][0][0] = 5;
    Current_skin->menu_bar_image[2] = 77; // not an interface colour: kept
    Compute_gui_colors(palette);
    EXPECT_EQ(Gui_black, 0);
    EXPECT_EQ(Gui_white, 200) << "the lower of two equal whites";
    EXPECT_EQ(Gui_light, 199) << "no grey 200 is left: 199 and 201 tie, the lower first";
    EXPECT_EQ(Gui_dark, 132);
    // The four colours take 0, 132, 199 and 200, which leaves 1 as the lowest free index.
    EXPECT_EQ(Gui_transparent, 1);
    EXPECT_EQ(Current_skin->menu_bar_image[0], 0);
    EXPECT_EQ(Current_skin->menu_bar_image[1], 200);
    EXPECT_EQ(Current_skin->cursor_sprites[0][0][0], 1);
    EXPECT_EQ(Current_skin->menu_bar_image[2], 77);

    // A light wish darker than the dark wish swaps the two.
    Settings.Menu_colors[1] = {220, 220, 220};
    Settings.Menu_colors[2] = {60, 60, 60};
    Compute_gui_colors(palette);
    EXPECT_EQ(Gui_light, 220);
    EXPECT_EQ(Gui_dark, 60);
    Current_skin.reset();
    Settings = saved;
}

} // namespace
} // namespace engine_tests
