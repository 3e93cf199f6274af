// The engine's dummy screen and picture with a plain background, a 1-pixel disc paintbrush and every
// effect off; tools are driven by pushed pointer events, one main-loop pass at a time.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawing/effect_switches.h"
#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "drawing/spray.h"
#include "engine/engine_fixture.h"
#include "picture/pages.h"
#include "shell/alloc.h"
#include "tools/paintbrush.h"
#include "tools/tool_conventions.h"

namespace tool_tests {

using engine_tests::Fake_now;

struct Tool_test : engine_tests::Engine_test {
    static constexpr byte BACKGROUND = 1;

    void SetUp() override {
        Engine_test::SetUp();
        Init_effects();
        Settings.Merge_movement = 0;
        Settings.Coordinates = 1;
        Set_paintbrush_shape(SHAPE_DISC);
        Build_paintbrush(1, 1);
        Spray_delay = 0;
        std::fill(Layer(), Layer() + PICTURE_W * PICTURE_H, BACKGROUND);
        Redraw_composite();
        End_of_modification();
        Move_to(0, 0);
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        Init_effects();
        Engine_test::TearDown();
    }

    // Every stamp then adds 1 (left button) or 2 (right button) to the pixel it covers, so a pixel's
    // value counts the stamps it received.
    static void Count_stamps() {
        for (int c = 0; c < 256; ++c) {
            Left_shade_table[c] = static_cast<byte>(c + 1);
            Right_shade_table[c] = static_cast<byte>(c + 2);
        }
        Settings.FX_feedback = 1;
        Select_fx_source(true);
        Toggle_shade();
    }

    static byte *Layer() { return Main_history.current->layers[Current_layer]; }
    static byte Pixel(int x, int y) { return Layer()[y * PICTURE_W + x]; }
    static std::vector<byte> Layer_pixels() { return {Layer(), Layer() + PICTURE_W * PICTURE_H}; }
    // Picture points of the given colour, in row order.
    static std::vector<std::pair<int, int>> Points_of(byte c) {
        std::vector<std::pair<int, int>> points;
        for (int y = 0; y < PICTURE_H; ++y)
            for (int x = 0; x < PICTURE_W; ++x)
                if (Pixel(x, y) == c) points.emplace_back(x, y);
        return points;
    }

    static Uint8 Sdl_button(int button) { return button == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT; }
    // Each call is one pass of the main loop with the events it pushed.
    static void Press(int button) {
        harness::Push_mouse_button(Sdl_button(button), true, Mouse_x, Mouse_y);
        Main_handler_pass();
    }
    static void Release(int button) {
        harness::Push_mouse_button(Sdl_button(button), false, Mouse_x, Mouse_y);
        Main_handler_pass();
    }
    static void Press_at(int button, int x, int y) {
        harness::Push_mouse_motion(x, y);
        Press(button);
    }
    static void Click_at(int button, int x, int y) {
        Press_at(button, x, y);
        Release(button);
    }
    static void Idle_pass() { Main_handler_pass(); }
    static int Depth() { return Operation_stack_size; }

    // The state before a stroke, to check that the stroke is exactly one undo step.
    struct Undo_mark {
        std::vector<byte> pixels = Layer_pixels();
        dword pages = Main_history.count;
        dword changes = Change_counter;
    };
    static void Expect_one_undo_step(const Undo_mark &before) {
        EXPECT_EQ(Main_history.count, before.pages + 1) << "one backup";
        EXPECT_EQ(Change_counter, before.changes + 1) << "one end of modification";
        EXPECT_NE(Layer_pixels(), before.pixels) << "the stroke drew something";
        ASSERT_TRUE(Undo_step());
        EXPECT_EQ(Layer_pixels(), before.pixels) << "undo restores the picture byte for byte";
    }
};

} // namespace tool_tests
