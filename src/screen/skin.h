// The skin: every interface graphic, read from one image whose elements are found by scanning.
#pragma once
#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "shell/types.h"

constexpr int CURSOR_COUNT = 8;
constexpr int CURSOR_SIZE = 15; // sprite kept after cropping
constexpr int CURSOR_CELL = 29; // cell drawn in the skin image
constexpr int PAINTBRUSH_PRESETS = 48;
constexpr int PAINTBRUSH_ICON_SIZE = 16;
constexpr int SIEVE_PRESETS = 12;
constexpr int MENU_BAR_WIDTH = 254, MENU_BAR_HEIGHT = 35;
constexpr int LAYER_BAR_WIDTH = 144, LAYER_BAR_HEIGHT = 10;
constexpr int STATUS_BAR_WIDTH = 20, STATUS_BAR_HEIGHT = 9;
constexpr int MENU_SPRITE_COUNT = 20, EFFECT_SPRITE_COUNT = 9, MENU_SPRITE_SIZE = 14;
constexpr int LAYER_SPRITE_ROWS = 3, LAYER_SPRITE_COUNT = 16, LAYER_SPRITE_WIDTH = 14,
              LAYER_SPRITE_HEIGHT = 10;
constexpr int LOGO_MENU_WIDTH = 231, LOGO_MENU_HEIGHT = 56;
constexpr int HELP_GLYPH_WIDTH = 6, HELP_GLYPH_HEIGHT = 8;
constexpr int DRIVE_SPRITE_COUNT = 7, DRIVE_SPRITE_SIZE = 8;
constexpr int LOGO_WIDTH = 173, LOGO_HEIGHT = 16;

// Indices into Skin::gui_color.
enum Gui_color_index { GUI_BLACK, GUI_DARK, GUI_LIGHT, GUI_WHITE, GUI_TRANSPARENT };

// One allocation; images are palette indices of the skin image, stored row by row.
struct Skin {
    short cursor_hot_x[CURSOR_COUNT];
    short cursor_hot_y[CURSOR_COUNT];
    byte cursor_sprites[CURSOR_COUNT][CURSOR_SIZE][CURSOR_SIZE];
    byte paintbrush_icons[PAINTBRUSH_PRESETS][PAINTBRUSH_ICON_SIZE][PAINTBRUSH_ICON_SIZE]; // 1 drawn, 0 not
    word preset_width[PAINTBRUSH_PRESETS];
    word preset_height[PAINTBRUSH_PRESETS];
    byte preset_shape[PAINTBRUSH_PRESETS];
    word preset_offset_x[PAINTBRUSH_PRESETS];
    word preset_offset_y[PAINTBRUSH_PRESETS];
    word sieve_presets[SIEVE_PRESETS][16]; // bit j of row i is column j
    byte menu_bar_image[MENU_BAR_WIDTH * MENU_BAR_HEIGHT];
    byte layer_bar_image[LAYER_BAR_WIDTH * LAYER_BAR_HEIGHT];
    byte status_bar_image[STATUS_BAR_WIDTH * STATUS_BAR_HEIGHT];
    byte menu_sprites[MENU_SPRITE_COUNT][MENU_SPRITE_SIZE][MENU_SPRITE_SIZE];
    byte effect_sprites[EFFECT_SPRITE_COUNT][MENU_SPRITE_SIZE][MENU_SPRITE_SIZE];
    byte layer_sprites[LAYER_SPRITE_ROWS][LAYER_SPRITE_COUNT][LAYER_SPRITE_HEIGHT][LAYER_SPRITE_WIDTH];
    byte logo_menu[LOGO_MENU_WIDTH * LOGO_MENU_HEIGHT];
    byte help_font_normal[256][HELP_GLYPH_HEIGHT][HELP_GLYPH_WIDTH];
    byte help_font_bold[256][HELP_GLYPH_HEIGHT][HELP_GLYPH_WIDTH];
    byte help_font_title[4][64][HELP_GLYPH_HEIGHT][HELP_GLYPH_WIDTH]; // quarters: TL, TR, BL, BR
    byte drive_sprites[DRIVE_SPRITE_COUNT][DRIVE_SPRITE_SIZE][DRIVE_SPRITE_SIZE];
    T_Palette default_palette;
    byte logo[LOGO_WIDTH * LOGO_HEIGHT];
    byte gui_color[5]; // black, dark, light, white, transparent
};

// The preset paintbrush that goes with each paintbrush icon.
struct Paintbrush_preset {
    byte width, height, shape;
};
extern const std::array<Paintbrush_preset, PAINTBRUSH_PRESETS> Paintbrush_presets;

extern std::unique_ptr<Skin> Current_skin;
extern std::string Skin_error; // message of the last skin or font failure

// Reads "skins/" + name of the data directory; nullptr with Skin_error set on failure.
std::unique_ptr<Skin> Load_skin(const std::string &name);
// 0 on success, 1 on failure with Skin_error set.
int Parse_skin(SDL_Surface *image, Skin &skin);
// Cuts a 29 x 29 cursor cell to its 15 x 15 sprite; the cell centre becomes the hot spot.
void Crop_cursor(const byte (&cell)[CURSOR_CELL][CURSOR_CELL], byte transparent, Skin &skin, int cursor);
// Frees the skin in use, takes this one, and gives its colours to the settings and the interface.
void Set_current_skin(const std::string &name, std::unique_ptr<Skin> skin);
