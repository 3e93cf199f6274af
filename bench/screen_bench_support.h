// A 1920 x 1080 screen in one pixel ratio with the menu laid out, a blank skin and font, and a 2048 x
// 2048 picture shown from its top-left corner, the magnifier (x4) on or off. SDL runs on its dummy
// driver unless SDL_VIDEODRIVER names another (x11 under Xvfb, to count the real flush).
#pragma once
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "drawing/effect_switches.h"
#include "drawing/view_refresh.h"
#include "engine/view.h"
#include "picture/pages.h"
#include "screen/font.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/settings.h"

namespace screen_bench {

// Frees what a screen benchmark made, so the next one starts from nothing.
inline void Close_screen() {
    Free_pages();
    Current_skin.reset();
    System_font.reset();
    Zoom_line_buffer.reset();
    Magnifier_on = 0;
    Screen_surface = nullptr;
    SDL_Quit();
}

constexpr int SURFACE_W = 1920, SURFACE_H = 1080;
constexpr int PICTURE_SIDE = 2048;

struct Screen_setup {
    bool ready = false;

    Screen_setup(int ratio, bool magnifier, int layers = 1) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        Screen_surface = SDL_SetVideoMode(SURFACE_W, SURFACE_H, 8, SDL_SWSURFACE);
        if (!Screen_surface) return;
        const Pixel_ratio_info r = Ratio_info(ratio);
        Pixel_ratio = ratio;
        Pixel_width = r.width;
        Pixel_height = r.height;
        Screen_width = static_cast<short>(SURFACE_W / r.width);
        Screen_height = static_cast<short>(SURFACE_H / r.height);
        Compute_interface_scale();
        Status_line_y = static_cast<short>(Screen_height - 8 * Menu_factor_y);
        Install_scalers(ratio);
        Zoom_line_buffer = std::make_unique<byte[]>(std::size_t(Pixel_width) * Screen_width);
        Current_skin = std::make_unique<Skin>();
        System_font = std::make_unique<byte[]>(SYSTEM_FONT_SIZE);
        Settings.Undo_pages = 2;
        if (!Init_pages(PICTURE_SIDE, PICTURE_SIDE)) return;
        while (Main_history.current->layer_count < layers)
            if (!Backup_layers(0) || Add_layer(&Main_history, Main_history.current->layer_count) != 0) return;
        Trim_histories(0);
        Visible_layers = 0xFFFFFFFFu;
        Current_layer = static_cast<byte>(layers - 1);
        Picture_page *page = Main_history.current;
        for (int i = 0; i < page->layer_count; ++i)
            for (std::size_t p = 0; p < std::size_t(PICTURE_SIDE) * PICTURE_SIDE; ++p)
                page->layers[i][p] = static_cast<byte>(p * 7 + p / PICTURE_SIDE + i);
        Redraw_composite();
        End_of_modification();
        for (auto &bar : Menu_bars)
            bar.visible = 1;
        Menu_visible = 1;
        Compute_menu_layout();
        Compute_palette_layout();
        Init_effects();
        Scroll_x = Scroll_y = 0;
        Magnifier_factor = 4;
        Magnifier_x = Magnifier_y = 0;
        Magnifier_on = magnifier ? 1 : 0;
        Compute_magnifier_size();
        Compute_view_limits();
        Select_preview_pixel();
        Settings.Draw_limits = 0;
        ready = true;
    }
    ~Screen_setup() { Close_screen(); }
    Screen_setup(const Screen_setup &) = delete;
    Screen_setup &operator=(const Screen_setup &) = delete;

    static std::string Label() {
        return std::to_string(Pixel_width) + "x" + std::to_string(Pixel_height) +
               (Magnifier_on ? " zoom" : "");
    }
};

} // namespace screen_bench
