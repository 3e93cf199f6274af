// A screen, a skin with patterned bar images and layer sprites, and a main page, for the menu tests.
#pragma once
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/window_corner.h"
#include "input/input.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/font.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/settings.h"
#include "support/harness.h"

namespace menu_fixture {

// Bar pixels that differ from column to column and row to row, and from one bar to the next.
inline byte Bar_pixel(int bar, int x, int y) {
    // Each bar has its own range of 60 colours: 16 to 75 for bar 0, 86 to 145 for bar 1 and 156 to
    // 215 for bar 2. For example, Bar_pixel(2, 3, 4) is 156 + 29 = 185.
    return static_cast<byte>(16 + bar * 70 + (x * 3 + y * 5) % 60);
}
// A layer sprite pixel naming its kind (0 visible, 1 current, 2 hidden), layer and column.
inline byte Layer_pixel(int kind, int layer, int x, int y) {
    // The kinds take 230 to 237, 238 to 245 and 246 to 253, above every bar pattern and still
    // within a byte.
    return static_cast<byte>(230 + kind * 8 + (x + y + layer) % 8);
}

// Width and height are real pixels, before division by the pixel size of the ratio. The factor
// scales the menu on both axes.
struct Screen_setup {
    int width, height, ratio;
    byte factor;
};

class Menu_test : public ::testing::Test {
  protected:
    // The surface has a fixed size, so a setup passed to Use must fit within 1280 × 800.
    harness::Dummy_video video{1280, 800};
    T_Config saved_settings = Settings;

    // Switches to another screen, and may be called again within a test. Sizes and factors are set
    // before the layouts that depend on them, and the update rectangle is emptied last, so it
    // afterwards reports only the test's own drawing.
    void Use(const Screen_setup &s) {
        Pixel_ratio_info r = Ratio_info(s.ratio);
        Screen_surface = video.surface;
        Pixel_width = r.width;
        Pixel_height = r.height;
        Screen_width = static_cast<short>(s.width / r.width);
        Screen_height = static_cast<short>(s.height / r.height);
        Menu_factor_x = Menu_factor_y = s.factor;
        // Status text is 8 interface rows high and ends at the screen bottom: 400 rows at factor 2
        // put it at 384.
        Status_line_y = static_cast<short>(Screen_height - 8 * Menu_factor_y);
        Install_scalers(s.ratio);
        Zoom_line_buffer = std::make_unique<byte[]>(Pixel_width * Screen_width);
        // Colour 1 belongs to neither the skin patterns nor the interface colours set in SetUp, so
        // it marks pixels the menu has not touched.
        SDL_FillRect(video.surface, nullptr, 1);
        Compute_menu_layout();
        Compute_palette_layout();
        Reset_update();
    }

    static void Reset_update() {
        // An empty rectangle: the minima lie beyond any screen used here and the maxima are 0, so
        // the first area drawn replaces all four.
        Update_min_x = Update_min_y = 10000;
        Update_max_x = Update_max_y = 0;
    }

    void SetUp() override {
        System_font = std::make_unique<byte[]>(SYSTEM_FONT_SIZE);
        // Each glyph has 64 bytes, one per pixel. The pattern shifts with the character code, so a
        // wrong character shows: 'F', code 70, sets pixels 0 and 5 of its top row.
        for (int c = 0; c < 256; ++c)
            for (int i = 0; i < 64; ++i)
                System_font[c * 64 + i] = ((i + c) % 5 == 0) ? 1 : 0;
        Current_skin = std::make_unique<Skin>();
        Skin &skin = *Current_skin;
        for (int y = 0; y < MENU_BAR_HEIGHT; ++y)
            for (int x = 0; x < MENU_BAR_WIDTH; ++x)
                skin.menu_bar_image[y * MENU_BAR_WIDTH + x] = Bar_pixel(2, x, y);
        for (int y = 0; y < LAYER_BAR_HEIGHT; ++y)
            for (int x = 0; x < LAYER_BAR_WIDTH; ++x)
                skin.layer_bar_image[y * LAYER_BAR_WIDTH + x] = Bar_pixel(1, x, y);
        for (int y = 0; y < STATUS_BAR_HEIGHT; ++y)
            for (int x = 0; x < STATUS_BAR_WIDTH; ++x)
                skin.status_bar_image[y * STATUS_BAR_WIDTH + x] = Bar_pixel(0, x, y);
        for (int kind = 0; kind < 3; ++kind)
            for (int layer = 0; layer < 16; ++layer)
                for (int y = 0; y < LAYER_SPRITE_HEIGHT; ++y)
                    for (int x = 0; x < LAYER_SPRITE_WIDTH; ++x)
                        skin.layer_sprites[kind][layer][y][x] = Layer_pixel(kind, layer, x, y);
        Gui_black = 0;
        Gui_dark = 2;
        Gui_light = 3;
        Gui_white = 4;
        Window_depth = 0;
        Mouse_x = Mouse_y = 0;
        Fore_color = 15;
        Back_color = 0;
        First_colour = 0;
        for (auto &bar : Menu_bars)
            bar.visible = 1;
        Menu_visible = 1;
        Main_history.current = New_page(16);
        Main_history.current->layer_count = 16;
        Current_layer = 2;
        Visible_layers = 0xFFFF & ~(1u << 5);
        Install_menu_hooks();
        // Comes last because the layout reads the visibility flags set above.
        Use({320, 200, 0, 1});
    }

    void TearDown() override {
        Menu_hooks = Menu_services{};
        Free_page(Main_history.current);
        Main_history.current = nullptr;
        // The surface belongs to video, so the pointer is only cleared, not freed.
        Screen_surface = nullptr;
        Current_skin.reset();
        System_font.reset();
        Zoom_line_buffer.reset();
        Settings = saved_settings;
        // The palette scroll and the bars shown go back to how the program starts.
        First_colour = 0;
        for (auto &bar : Menu_bars)
            bar.visible = 1;
        Menu_visible = 1;
    }

    // Colour of interface pixel (x, y) of a bar; every screen pixel of it must agree.
    static byte Bar_at(int bar, int x, int y) {
        // Menu_top is already in screen pixels, while y and the bar's top are interface rows and
        // need scaling. At 640 × 400 and factor 2, row 4 of the layers bar is at 292 + (4 + 35) ×
        // 2 = 370.
        int sx = x * Menu_factor_x, sy = Menu_top + (y + Menu_bars[bar].top) * Menu_factor_y;
        byte c = Get_screen_pixel(sx, sy);
        // EXPECT is used because ASSERT would need a function returning void.
        for (int j = 0; j < Menu_factor_y; ++j)
            for (int i = 0; i < Menu_factor_x; ++i)
                EXPECT_EQ(Get_screen_pixel(sx + i, sy + j), c)
                    << "bar " << bar << " pixel " << x << ", " << y;
        return c;
    }
};

} // namespace menu_fixture
