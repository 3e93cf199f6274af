// The menus fixture with a clock that plays scripted steps while a window waits for input, and
// stops a window that waits for events that never come.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/window_event.h"
#include "engine/windows.h"
#include "menus_fixture.h"

namespace menus_tests {

struct Stuck_window {};

inline std::deque<std::function<void()>> Window_steps;
inline int Idle_waits = 0;

inline Uint32 Scripted_now() {
    return engine_tests::Fake_now;
}
inline void Scripted_wait(Uint32 ms) {
    engine_tests::Fake_now += ms;
    if (Window_depth == 0) return; // the main loop idles: the steps are for the window
    if (!Window_steps.empty()) {
        auto step = std::move(Window_steps.front());
        Window_steps.pop_front();
        step();
    } else if (++Idle_waits > 500) {
        throw Stuck_window{};
    }
}

class Menu_windows_test : public Menus_test {
  protected:
    void SetUp() override {
        Menus_test::SetUp();
        Window_steps.clear();
        Idle_waits = 0;
        Input_clock = {Scripted_now, Scripted_wait};
        // Key shortcuts of window buttons flash for no time.
        Settings.Gauges_scrolling_speed_Right = 0;
    }
    void TearDown() override {
        Window_steps.clear();
        Menus_test::TearDown();
    }

    // Steps run one per idle wait of the window, with the window's corner known.
    static void Then(std::function<void()> step) { Window_steps.push_back(std::move(step)); }
    static void Then_click(int x, int y, int click = 1) {
        Then([=] { Click_in_window(x, y, click); });
    }
    static void Then_type(const std::string &keys) {
        Then([=] {
            for (char c : keys) {
                auto sym = c == '\r' ? SDLK_RETURN : static_cast<SDLKey>(c);
                harness::Push_key_press(sym, KMOD_NONE, static_cast<Uint16>(c));
            }
        });
    }
    static void Then_key(SDLKey key) {
        Then([=] { harness::Push_key_press(key); });
    }

    // A press and release at a point of the top window.
    static void Click_in_window(int x, int y, int click = 1) {
        Uint8 sdl = click == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        int sx = Window_x + x * Menu_factor_x, sy = Window_y + y * Menu_factor_y;
        harness::Push_mouse_motion(sx, sy);
        harness::Push_mouse_button(sdl, true, sx, sy);
        harness::Push_mouse_button(sdl, false, sx, sy);
    }

    // A point of the colour's square in a palette grid at (gx, gy).
    static int Grid_x(int gx, int colour) { return gx + 10 * (colour / 16) + 7; }
    static int Grid_y(int gy, int colour) { return gy + 5 * (colour % 16) + 5; }

    // Presses the menu button; the scripted steps drive the window it opens. False when it got stuck.
    bool Run_button(int button, int click) {
        try {
            Click(button, click);
        } catch (const Stuck_window &) {
            return false;
        }
        return Window_depth == 0;
    }
};

} // namespace menus_tests
