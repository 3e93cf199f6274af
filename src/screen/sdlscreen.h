// The 8-bit SDL surface, pixel ratios, palette upload and the dirty rectangle.
#pragma once
#include <SDL.h>

#include <array>
#include <memory>

#include "screen/video_modes.h"
#include "shell/types.h"

extern SDL_Surface *Screen_surface;
extern int Pixel_ratio; // 0..7
extern int Pixel_width;
extern int Pixel_height;
extern short Screen_width;
extern short Screen_height;
extern int Current_mode_index;
extern byte Menu_factor_x;
extern byte Menu_factor_y;
extern short Menu_top;
extern short Status_line_y;
extern std::unique_ptr<byte[]> Zoom_line_buffer;
extern int Resize_count;
extern int Resize_request_width;
extern int Resize_request_height;
extern short Update_min_x, Update_min_y, Update_max_x, Update_max_y;
extern int Rgb_scale; // levels per colour component, 2..256

struct Pixel_ratio_info {
    int width, height;
};
constexpr std::array<Pixel_ratio_info, 8> Pixel_ratios{
    {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 2}, {2, 4}, {4, 4}}};
inline Pixel_ratio_info Ratio_info(int ratio) {
    return Pixel_ratios[(ratio >= 0 && ratio < 8) ? ratio : 0];
}

void Set_mode_SDL(int *width, int *height, int fullscreen);
void Clear_screen_border(byte color);
// Menu_factor_x and Menu_factor_y from the screen size, the pixel ratio and the Menu_ratio setting.
void Compute_interface_scale();

void Update_rect(short x, short y, word width, word height);
void Flush_updates();

void Set_rgb_scale(int n);
byte Round_to_rgb_scale(byte value);
// The palette as the screen shows it: every component through Round_to_rgb_scale.
T_Palette Rounded_palette(const T_Palette &palette);
// Shows the palette rounded as above; the palette given stays as it is.
void Set_palette(const T_Palette &palette);
// Rounds the palette itself to the RGB scale, then shows it: a palette once shown is held at the
// precision the screen has.
void Apply_palette(T_Palette &palette);
void Set_palette_entry(int index, byte r, byte g, byte b);
