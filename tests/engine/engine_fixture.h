// A 320 x 200 dummy screen with the menu laid out, a skin with known cursor sprites, a font whose
// glyphs all differ, a small main picture and the engine hooks installed.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/engine.h"
#include "engine/main_handler.h"
#include "engine/operations.h"
#include "engine/view.h"
#include "engine/window_corner.h"
#include "engine/windows.h"
#include "input/input.h"
#include "input/shortcuts.h"
#include "menus/buttons.h"
#include "menus/special_shortcuts.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/font.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/settings.h"
#include "support/harness.h"
#include "tools/tool_operations.h"

namespace engine_tests {

// A clock that moves only when waited on, so the idle sleep is exact and instant.
inline Uint32 Fake_now = 0;
inline Uint32 Fake_clock_now() {
    return Fake_now;
}
inline void Fake_clock_wait(Uint32 ms) {
    Fake_now += ms;
}

class Engine_test : public ::testing::Test {
  protected:
    harness::Dummy_video video{320, 200};
    T_Config saved_settings = Settings;
    Input_clock_source saved_clock = Input_clock;
    // Left to the next suites as they were: a fill or pipette operation, for one, changes how the
    // paintbrush shape is set.
    word saved_operation = Current_operation, saved_previous_operation = Previous_operation;
    byte saved_magnifier = Magnifier_on, saved_first_colour = First_colour;

    static constexpr int PICTURE_W = 400, PICTURE_H = 300;

    void SetUp() override {
        Input_clock = {Fake_clock_now, Fake_clock_wait};
        Fake_now = 1000;
        System_font = std::make_unique<byte[]>(SYSTEM_FONT_SIZE);
        // Row 0 of each glyph spells its code, so no two glyphs look alike.
        for (int c = 0; c < 256; ++c)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    System_font[c * 64 + y * 8 + x] = y == 0 ? (c >> x) & 1 : (x + y) % 3 == 0;
        Current_skin = std::make_unique<Skin>();
        for (int s = 0; s < CURSOR_COUNT; ++s) {
            Current_skin->cursor_hot_x[s] = Current_skin->cursor_hot_y[s] = 7;
            for (int y = 0; y < CURSOR_SIZE; ++y)
                for (int x = 0; x < CURSOR_SIZE; ++x)
                    Current_skin->cursor_sprites[s][y][x] =
                        (x == 7 || y == 7) ? static_cast<byte>(200 + s) : 5;
        }
        Gui_black = 0;
        Gui_dark = 2;
        Gui_light = 3;
        Gui_white = 4;
        Gui_transparent = 5;

        Screen_surface = video.surface;
        Pixel_ratio = 0; // a resize request switches to the size in this ratio
        Pixel_width = Pixel_height = 1;
        Screen_width = 320;
        Screen_height = 200;
        Menu_factor_x = Menu_factor_y = 1;
        Status_line_y = static_cast<short>(Screen_height - 8);
        Install_scalers(0);
        Zoom_line_buffer = std::make_unique<byte[]>(Screen_width);
        for (auto &bar : Menu_bars)
            bar.visible = 1;
        Menu_visible = 1;
        Window_depth = 0;
        Compute_menu_layout();
        First_colour = 0;
        Compute_palette_layout();

        Settings.Undo_pages = 10;
        ASSERT_TRUE(Init_pages(PICTURE_W, PICTURE_H));
        for (int i = 0; i < PICTURE_W * PICTURE_H; ++i)
            Main_history.current->layers[0][i] = static_cast<byte>(16 + i % 97);
        Redraw_composite();

        Menu_buttons = {};
        Special_shortcuts = {};
        Button_shortcuts = {};
        Scroll_x = Scroll_y = 0;
        Magnifier_on = 0;
        Magnifier_factor = 4;
        Magnifier_x = Magnifier_y = 0;
        Separator_ratio = 0.3f;
        Axis_lock = 0;
        Cursor_hidden = 0;
        Paintbrush_hidden = 1; // the paintbrush preview has its own tests
        Settings.Cursor_aspect = 0;
        Mouse_x = Mouse_y = 0;
        Pointer_in_window = true;
        Pending_x = Pending_y = 0;
        // A test that ended with a pointer button or a window control held must not reach the next.
        Mouse_buttons = Pending_buttons = Emulated_buttons = 0;
        Held_control = 0;
        Relative_pointer = false;
        Key = 0;
        Quit_requested = false;
        Quit_program = false;
        Old_mouse_x = Old_mouse_y = -1;
        Old_button_under_mouse = -1;
        Status_hint_shown = false;
        Fore_color = 15;
        Back_color = 0;
        Init_engine(Register_tool_operations);
        Special_shortcut_action = Run_special_shortcut;
        Start_operation(OP_FREEHAND_CONTINUOUS);
        Compute_magnifier_size();
        Compute_view_limits();
        Compute_picture_position();
        SDL_SetModState(KMOD_NONE);
        Drain_events();
    }

    void TearDown() override {
        Hide_cursor();
        Drain_events();
        Input_hooks = Input_services{};
        Page_hooks = T_Page_hooks{};
        Menu_hooks = Menu_services{};
        Free_pages();
        Screen_surface = nullptr;
        Current_skin.reset();
        System_font.reset();
        Zoom_line_buffer.reset();
        Settings = saved_settings;
        Input_clock = saved_clock;
        Current_operation = saved_operation;
        Previous_operation = saved_previous_operation;
        Operation_stack_size = 0;
        Magnifier_on = saved_magnifier;
        First_colour = saved_first_colour;
        Menu_buttons = {};
        Special_shortcuts = {};
        Button_shortcuts = {};
        SDL_SetModState(KMOD_NONE);
    }

    static void Drain_events() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }

    // Moves the pointer with one input pass of the loop.
    static void Move_to(int x, int y) {
        harness::Push_mouse_motion(x, y);
        Main_handler_pass();
    }

    static std::vector<byte> Screen_rows(int y, int height) {
        std::vector<byte> rows;
        for (int r = y; r < y + height; ++r)
            for (int x = 0; x < Screen_width; ++x)
                rows.push_back(Get_screen_pixel(static_cast<word>(x), static_cast<word>(r)));
        return rows;
    }

    // True when the status line already shows `text` from `column`: printing it again changes nothing.
    static bool Status_shows(const char *text, int column) {
        std::vector<byte> before = Screen_rows(Status_line_y, 8);
        Print_in_status_line(text, column);
        return Screen_rows(Status_line_y, 8) == before;
    }

    static void Reset_update() {
        Update_min_x = Update_min_y = 10000;
        Update_max_x = Update_max_y = 0;
    }
};

} // namespace engine_tests
