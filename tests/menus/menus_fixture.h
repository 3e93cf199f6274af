// The engine's dummy screen with the real button table, the default shortcuts and the menu drawn.
#pragma once
#include "engine/engine_fixture.h"
#include "input/keys.h"
#include "menus/buttons.h"
#include "menus/commands.h"
#include "menus/window_entries.h"
#include "tools/paintbrush.h"

namespace menus_tests {

class Menus_test : public engine_tests::Engine_test {
  protected:
    T_Button_windows saved_windows = Button_windows;
    // The paintbrush a grab or a shape button leaves would reach the next suites.
    byte saved_paintbrush_shape = Paintbrush_shape;
    short saved_paintbrush_width = Paintbrush_width, saved_paintbrush_height = Paintbrush_height;

    void SetUp() override {
        Current_layer = 0;
        Visible_layers = 1;
        Engine_test::SetUp();
        Init_menu_buttons();
        Set_default_shortcuts();
        Selected_freehand_mode = OP_FREEHAND_CONTINUOUS;
        Selected_curve_mode = OP_CURVE_4_POINTS;
        Selected_line_mode = OP_LINE;
        Last_palette_click_color = -1;
        Paintbrush_shape = SHAPE_DISC;
        Build_paintbrush(3, 3);
        Display_menu();
        Select_button(BUTTON_FREEHAND, 1);
    }

    void TearDown() override {
        Button_windows = saved_windows;
        Paintbrush_shape = saved_paintbrush_shape;
        Build_paintbrush(saved_paintbrush_width, saved_paintbrush_height);
        Engine_test::TearDown();
    }

    static int Bar_of(int button) {
        return button == 0 ? MENUBAR_STATUS : button <= 8 ? MENUBAR_LAYERS : MENUBAR_TOOLS;
    }

    // A screen point inside the button's shape.
    static SDL_Rect Point_in(int button) {
        const Menu_button &b = Menu_buttons[button];
        int x = b.x + b.width / 2, y = b.y + b.height / 2;
        if (b.shape == BUTTON_TRIANGLE_TOP_LEFT) x = b.x + 2, y = b.y + 2;
        if (b.shape == BUTTON_TRIANGLE_BOTTOM_RIGHT) x = b.x + b.width - 2, y = b.y + b.height - 2;
        int bar = Bar_of(button);
        SDL_Rect r{};
        r.x = static_cast<Sint16>(x * Menu_factor_x);
        r.y = static_cast<Sint16>(Menu_top + (Menu_bars[bar].top + y) * Menu_factor_y);
        return r;
    }

    // Press and release over the button as the main loop sees it; click 1 left, 2 right. The answers
    // are keys typed after the release, for the windows the button opens.
    static void Click(int button, int click, std::initializer_list<SDLKey> answers = {}) {
        SDL_Rect p = Point_in(button);
        Click_at(p.x, p.y, click, answers);
    }

    static void Click_at(int x, int y, int click, std::initializer_list<SDLKey> answers = {}) {
        Uint8 sdl = click == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        Move_to(x, y);
        harness::Push_mouse_button(sdl, true, x, y);
        harness::Push_mouse_button(sdl, false, x, y);
        for (SDLKey key : answers)
            harness::Push_key_press(key);
        Main_handler_pass();
        Main_handler_pass();
    }

    // Types a key code of the shortcut table; false when it has no key an event can carry. The answers
    // follow the key press, for the window it opens.
    static bool Type_key(word key, std::initializer_list<SDLKey> answers = {}) {
        if (key == 0 || (key & KEY_SCANCODE) || (key & KEY_META) || (key & KEY_CODE_MASK) >= SDLK_LAST ||
            (key & KEY_CODE_MASK) == KEY_MOUSE_MIDDLE)
            return false;
        int mod = KMOD_NONE;
        if (key & KEY_SHIFT) mod |= KMOD_LSHIFT;
        if (key & KEY_CTRL) mod |= KMOD_LCTRL;
        if (key & KEY_ALT) mod |= KMOD_LALT;
        auto sym = static_cast<SDLKey>(key & KEY_CODE_MASK);
        harness::Push_key(sym, true, static_cast<SDLMod>(mod));
        for (SDLKey answer : answers)
            harness::Push_key_press(answer);
        Main_handler_pass();
        harness::Push_key(sym, false, static_cast<SDLMod>(mod));
        Main_handler_pass();
        return true;
    }

    static int Pressed_tool() {
        for (int b = 0; b < MENU_BUTTON_COUNT; ++b)
            if (Menu_buttons[b].family == FAMILY_TOOL && Menu_buttons[b].pressed) return b;
        return -1;
    }
};

} // namespace menus_tests
