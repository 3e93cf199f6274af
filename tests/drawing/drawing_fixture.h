// A small picture with a grey-ramp palette, drawing limits over the whole of it and every effect off.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/effect_switches.h"
#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "drawing/view_refresh.h"
#include "engine/view_state.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "shell/settings.h"

namespace drawing_tests {

struct Drawing_test : ::testing::Test {
    static constexpr int W = 12;
    static constexpr int H = 10;
    T_Config saved_settings = Settings;

    void SetUp() override {
        Settings.Undo_pages = 10;
        Settings.FX_feedback = 1;
        Current_layer = Spare_current_layer = 0;
        Visible_layers = Spare_visible_layers = 0xFFFFFFFFu;
        Page_hooks = T_Page_hooks{};
        Scroll_x = Scroll_y = 0;
        Magnifier_on = 0;
        ASSERT_TRUE(Init_pages(W, H));
        Show_whole_picture();
        Init_effects();
        for (int i = 0; i < 256; ++i)
            Current_palette[i] = {byte(i), byte(i), byte(i)};
        Excluded_colors.fill(0);
        Fore_color = 15;
        Back_color = 0;
        Active_shade_table = &Left_shade_table;
    }
    void TearDown() override {
        Free_pages();
        Init_effects();
        Settings = saved_settings;
    }

    static void Show_whole_picture() {
        Limit_left = Limit_top = 0;
        Limit_right = static_cast<short>(Picture_width - 1);
        Limit_bottom = static_cast<short>(Picture_height - 1);
    }

    static byte *Layer(int i = Current_layer) { return Main_history.current->layers[i]; }
    static byte &Pixel(int x, int y, int layer = Current_layer) {
        return Layer(layer)[y * Picture_width + x];
    }
    static byte Composite(int x, int y) { return Composite_image[y * Picture_width + x]; }
    // Fills the current layer and brings the composite and the "before" copy in step, as after a stroke.
    static void Fill_layer(byte c) {
        std::fill(Layer(), Layer() + W * H, c);
        Redraw_composite();
        End_of_modification();
    }
    static std::vector<byte> Layer_pixels() { return {Layer(), Layer() + W * H}; }
    // The top-left w x h pixels of the current layer, one digit per pixel, for small readable tables.
    static std::vector<std::string> Digit_rows(int w, int h) {
        std::vector<std::string> rows;
        for (int y = 0; y < h; ++y) {
            std::string r;
            for (int x = 0; x < w; ++x)
                r += char('0' + Pixel(x, y));
            rows.push_back(r);
        }
        return rows;
    }
};

} // namespace drawing_tests
