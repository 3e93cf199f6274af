// A screen, a font, a skin and a fake clock for driving windows with pushed events in-process.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/cursor.h"
#include "engine/view_state.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "input/shortcuts.h"
#include "screen/font.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/settings.h"
#include "support/harness.h"

namespace window_fixture {

// Thrown by the fake clock when a modal loop keeps waiting for events that were never pushed.
struct Stuck_loop {};

inline Uint32 fake_now = 0;
inline int idle_waits = 0;
// Events pushed one batch per idle wait, so that a modal loop sees them in separate passes.
inline std::deque<std::function<void()>> later;
inline Uint32 Fake_now() {
    return fake_now;
}
inline void Fake_wait(Uint32 ms) {
    fake_now += ms;
    if (!later.empty()) {
        later.front()();
        later.pop_front();
    }
    if (++idle_waits > 2000) throw Stuck_loop{};
}

constexpr byte BLACK = 1, DARK = 2, LIGHT = 3, WHITE = 4, TRANSPARENT = 5;

// Row 0 of character c holds the bits of c, so that a printed cell tells which character it shows.
inline bool Font_bit(int c, int x, int y) {
    return y == 0 ? ((c >> x) & 1) != 0 : (x + y) % 2 == 0;
}

class Window_test : public ::testing::Test {
  public:
    harness::Dummy_video video{640, 400};

    void Use_screen(int ratio, byte factor_x, byte factor_y) {
        Pixel_ratio_info r = Ratio_info(ratio);
        Screen_surface = video.surface;
        Pixel_ratio = ratio;
        Pixel_width = r.width;
        Pixel_height = r.height;
        Screen_width = static_cast<short>(640 / r.width);
        Screen_height = static_cast<short>(400 / r.height);
        Menu_factor_x = factor_x;
        Menu_factor_y = factor_y;
        Menu_top = Screen_height;
        Status_line_y = static_cast<short>(Screen_height - 8 * Menu_factor_y);
        Install_scalers(ratio);
        Zoom_line_buffer = std::make_unique<byte[]>(Pixel_width * Screen_width * 4);
    }

    void SetUp() override {
        System_font = std::make_unique<byte[]>(SYSTEM_FONT_SIZE);
        for (int c = 0; c < 256; ++c)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    System_font[c * 64 + y * 8 + x] = Font_bit(c, x, y) ? 1 : 0;
        Current_skin = std::make_unique<Skin>();
        std::memset(Current_skin->cursor_sprites, TRANSPARENT, sizeof Current_skin->cursor_sprites);
        Gui_black = BLACK;
        Gui_dark = DARK;
        Gui_light = LIGHT;
        Gui_white = WHITE;
        Gui_transparent = TRANSPARENT;
        Settings = T_Config{};
        Set_default_shortcuts();
        Use_screen(0, 1, 1);
        // The screen without windows shows the picture from its corner.
        Scroll_x = Scroll_y = 0;
        Magnifier_on = 0;
        First_colour = 0;
        for (auto &bar : Menu_bars)
            bar.visible = 1;
        Menu_visible = 0;
        Cursor_shape = 0;
        Cursor_hidden = 0;
        Paintbrush_hidden = 0;

        Window_depth = 0;
        Held_control = 0;
        Mouse_x = Mouse_y = Pending_x = Pending_y = 0;
        Pointer_in_window = true;
        Mouse_buttons = Pending_buttons = Emulated_buttons = 0;
        Key = Key_ANSI = 0;
        Click_keys_enabled = true;
        Relative_pointer = false;
        Held_up = Held_down = Held_left = Held_right = false;
        Input_hooks = Input_services{};
        fake_now = 1000;
        idle_waits = 0;
        later.clear();
        Input_clock = {Fake_now, Fake_wait};
        Drain();
        Fill_pattern();
    }

    void TearDown() override {
        Hide_cursor();
        Menu_visible = 1;
        Cursor_shape = 0;
        Paintbrush_hidden = 0;
        Settings = T_Config{};
        for (Window_level &w : Window_stack)
            w = Window_level{};
        Window_depth = 0;
        Input_clock = {SDL_GetTicks, SDL_Delay};
        Input_hooks = Input_services{};
        SDL_SetModState(KMOD_NONE);
        // A press a test did not release must not reach the next suites.
        Mouse_buttons = Pending_buttons = Emulated_buttons = 0;
        Held_control = 0;
        Drain();
        // Back to the simple ratio and the palette bar that the other suites assume.
        First_colour = 0;
        for (auto &bar : Menu_bars)
            bar.visible = 1;
        Pixel_ratio = 0;
        Pixel_width = Pixel_height = 1;
        Menu_factor_x = Menu_factor_y = 1;
        Screen_surface = nullptr;
        Current_skin.reset();
        System_font.reset();
        Zoom_line_buffer.reset();
    }

    static void Drain() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }

    // Every screen pixel different from its neighbours, none an interface colour.
    static void Fill_pattern() {
        for (int y = 0; y < Screen_height; ++y)
            for (int x = 0; x < Screen_width; ++x)
                Put_screen_pixel(static_cast<word>(x), static_cast<word>(y),
                                 static_cast<byte>(16 + (x * 7 + y * 13) % 200));
    }

    std::vector<byte> Screen_bytes() const {
        SDL_Surface *s = video.surface;
        const byte *p = static_cast<const byte *>(s->pixels);
        return std::vector<byte>(p, p + s->pitch * s->h);
    }

    // Window points to screen pixels (the middle of the interface pixel).
    static int Sx(int x) { return Window_x + x * Menu_factor_x + Menu_factor_x / 2; }
    static int Sy(int y) { return Window_y + y * Menu_factor_y + Menu_factor_y / 2; }
    static byte Window_pixel(int x, int y) { return Get_screen_pixel(Sx(x), Sy(y)); }

    // The character a cell of the top window shows, read from its first row.
    static int Char_at(int x, int y, byte fore) {
        int c = 0;
        for (int i = 0; i < 8; ++i)
            if (Window_pixel(x + i, y) == fore) c |= 1 << i;
        return c;
    }

    // Events at screen pixels; SDL reports surface pixels.
    static void Move_to(int x, int y) { harness::Push_mouse_motion(x * Pixel_width, y * Pixel_height); }
    static void Press(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        Move_to(x, y);
        harness::Push_mouse_button(button, true, x * Pixel_width, y * Pixel_height);
    }
    static void Release(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        Move_to(x, y);
        harness::Push_mouse_button(button, false, x * Pixel_width, y * Pixel_height);
    }
    static void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        Press(x, y, button);
        Release(x, y, button);
    }
    static void Type(SDLKey key, Uint16 unicode = 0, SDLMod mod = KMOD_NONE) {
        harness::Push_key_press(key, mod, unicode);
    }

    // Window_event until it reports something other than 0, at most `passes` times.
    static int Event_within(int passes) {
        for (int i = 0; i < passes; ++i) {
            int r = Window_event();
            if (r != 0) return r;
        }
        return 0;
    }
};

} // namespace window_fixture
