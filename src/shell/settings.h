// The configuration record filled by tess.ini; the settings window edits a copy of it. The defaults are
// those of the template tessdef.ini.
#pragma once
#include <array>
#include <string>

#include "shell/types.h"

struct T_Config {
    std::string Font_file = "font_classic.png";
    std::string Skin_file = "skin_classic.png";
    int Show_hidden_files = 0;       // -1 true, 0 false
    int Show_hidden_directories = 0; // -1 true, 0 false
    byte Draw_limits = 1;
    byte Cursor_aspect = 0; // 0 Solid, 1 Transparent, 2 Thin
    byte Maximize_preview = 0;
    byte Auto_set_resolution = 0;
    byte Coordinates = 1; // 1 relative, 0 absolute
    byte Backup = 0;
    byte Adjust_brush_pick = 0;
    byte Auto_save = 1;
    byte Undo_pages = 10;
    byte X_sensitivity = 1;
    byte Y_sensitivity = 1;
    byte Merge_movement = 100;
    byte Gauges_scrolling_speed_Left = 10;
    byte Gauges_scrolling_speed_Right = 3;
    int Preview_delay = 8;
    std::array<T_Components, 4> Menu_colors{{{0, 0, 0}, {134, 134, 134}, {203, 203, 203}, {255, 255, 255}}};
    int Vertices_per_polygon = 1024;
    byte Clear_palette = 1;
    byte Set_resolution_according_to = 1;
    signed char Menu_ratio = 1;
    byte Fast_zoom = 1;
    byte Find_file_fast = 0;
    byte Separate_colors = 1;
    word Palette_cells_X = 8;
    word Palette_cells_Y = 8;
    byte Palette_vertical = 0;
    byte FX_feedback = 1;
    byte Safety_colors = 1;
    byte Opening_message = 1;
    byte Clear_with_stencil = 1;
    byte Auto_discontinuous = 0;
    byte Save_screen_size_in_GIF = 0;
    byte Auto_nb_colors_used = 1;
    byte Default_video_mode = 0;
    std::array<std::string, 4> Bookmark_directory; // empty = unused
    std::array<std::array<char, 9>, 4> Bookmark_label{};
    std::array<int, 2> Window_position{9999, 9999};
    word Double_click_speed = 500;
    word Double_key_speed = 500;
    byte Grid_XOR_color = 255;
    long Max_picture_memory = 0; // megabytes; 0 for half the physical memory
    bool operator==(const T_Config &) const = default;
};

extern T_Config Settings;
