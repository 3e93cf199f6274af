#include "screen/sdlscreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "shell/alloc.h"
#include "shell/errors.h"
#include "shell/settings.h"

SDL_Surface *Screen_surface = nullptr;
int Pixel_ratio = 0;
int Pixel_width = 1;
int Pixel_height = 1;
short Screen_width = 0;
short Screen_height = 0;
int Current_mode_index = 0;
byte Menu_factor_x = 1;
byte Menu_factor_y = 1;
short Menu_top = 0;
short Status_line_y = 0;
std::unique_ptr<byte[]> Zoom_line_buffer;
int Resize_count = 0;
int Resize_request_width = 0;
int Resize_request_height = 0;
short Update_min_x = 0, Update_min_y = 0, Update_max_x = 10000, Update_max_y = 10000;
int Rgb_scale = 256;

void Update_rect(short x, short y, word width, word height) {
    if (width == 0 || height == 0) {
        Update_min_x = 0;
        Update_min_y = 0;
        Update_max_x = 10000;
        Update_max_y = 10000;
        return;
    }
    Update_min_x = std::min<short>(Update_min_x, x);
    Update_min_y = std::min<short>(Update_min_y, y);
    Update_max_x = static_cast<short>(std::max<int>(Update_max_x, x + width));
    Update_max_y = static_cast<short>(std::max<int>(Update_max_y, y + height));
}

void Flush_updates() {
    if (Update_min_x < Update_max_x && Update_min_y < Update_max_y) {
        int min_x = std::max<int>(Update_min_x, 0);
        int min_y = std::max<int>(Update_min_y, 0);
        int width = std::min<int>(Screen_width - min_x, Update_max_x - min_x);
        int height = std::min<int>(Screen_height - min_y, Update_max_y - min_y);
        if (Screen_surface && width > 0 && height > 0)
            SDL_UpdateRect(Screen_surface, min_x * Pixel_width, min_y * Pixel_height, width * Pixel_width,
                           height * Pixel_height);
    }
    Update_min_x = 10000;
    Update_min_y = 10000;
    Update_max_x = 0;
    Update_max_y = 0;
}

void Set_rgb_scale(int n) {
    if (n >= 2 && n <= 256) Rgb_scale = n;
}

byte Round_to_rgb_scale(byte value) {
    int s = Rgb_scale;
    if (s >= 256) return value;
    int t = (value + 128 / s) * (s - 1) / 255;
    return static_cast<byte>((t * 255 + (s % 2)) / (s - 1));
}

T_Palette Rounded_palette(const T_Palette &palette) {
    T_Palette rounded;
    for (int i = 0; i < 256; ++i)
        rounded[i] = {Round_to_rgb_scale(palette[i].R), Round_to_rgb_scale(palette[i].G),
                      Round_to_rgb_scale(palette[i].B)};
    return rounded;
}

void Set_palette(const T_Palette &palette) {
    const T_Palette rounded = Rounded_palette(palette);
    std::array<SDL_Color, 256> colors{};
    for (int i = 0; i < 256; ++i)
        colors[i] = SDL_Color{rounded[i].R, rounded[i].G, rounded[i].B, 0};
    if (Screen_surface) SDL_SetPalette(Screen_surface, SDL_LOGPAL | SDL_PHYSPAL, colors.data(), 0, 256);
}

void Apply_palette(T_Palette &palette) {
    palette = Rounded_palette(palette);
    Set_palette(palette);
}

void Set_palette_entry(int index, byte r, byte g, byte b) {
    SDL_Color color{r, g, b, 0};
    if (Screen_surface) SDL_SetPalette(Screen_surface, SDL_LOGPAL | SDL_PHYSPAL, &color, index, 1);
}

void Set_mode_SDL(int *width, int *height, int fullscreen) {
    const Uint32 flags = fullscreen ? (SDL_FULLSCREEN | SDL_RESIZABLE) : SDL_RESIZABLE;
    Screen_surface = SDL_SetVideoMode(*width, *height, 8, flags);
    if (Screen_surface) {
        if (Screen_surface->w != *width || Screen_surface->h != *height) {
            DEBUG_TRACE("Error: Got a different video mode than the requested one!", 0);
            *width = Screen_surface->w;
            *height = Screen_surface->h;
        }
    } else {
        DEBUG_TRACE("Error: Unable to change video mode!", 0);
    }
    SDL_ShowCursor(SDL_DISABLE); // the program draws its own cursor
}

void Clear_screen_border(byte color) {
    if (!Screen_surface) return;
    const int used_w = Screen_width * Pixel_width;
    const int used_h = Screen_height * Pixel_height;
    const int w = Screen_surface->w, h = Screen_surface->h;
    auto fill = [color](int x, int y, int rw, int rh) {
        SDL_Rect rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(rw),
                      static_cast<Uint16>(rh)};
        SDL_FillRect(Screen_surface, &rect, color);
        SDL_UpdateRect(Screen_surface, x, y, rw, rh);
    };
    if (w > used_w) fill(used_w, 0, w - used_w, h);
    if (h > used_h) fill(0, used_h, w, h - used_h);
}

namespace {

byte interface_factor(int f) {
    switch (Settings.Menu_ratio) {
    case 0:
        return 1;
    case 1:
        return static_cast<byte>(std::max(f, 1));
    case 2:
        return static_cast<byte>(std::max(f - 1, 1));
    default: // the negative settings cap the factor
        return static_cast<byte>(std::max(std::min(f, std::abs(int{Settings.Menu_ratio})), 1));
    }
}

} // namespace

void Compute_interface_scale() {
    const int f = std::min(Screen_width / 320, Screen_height / 200);
    Menu_factor_x = Menu_factor_y = interface_factor(f);
    // Keep interface pixels square on wide or tall ratios.
    if (Pixel_width < Pixel_height && Screen_width >= 640 * Menu_factor_x)
        Menu_factor_x = static_cast<byte>(Menu_factor_x * 2);
    else if (Pixel_width > Pixel_height && Screen_height >= 400 * Menu_factor_y)
        Menu_factor_y = static_cast<byte>(Menu_factor_y * 2);
}
