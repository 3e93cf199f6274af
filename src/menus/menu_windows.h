// The windows, pop-up menus and file commands that the menu buttons open themselves.
#pragma once
#include "shell/types.h"

// The flow the Spray menu gives a colour picked for the multi mode.
extern byte Spray_init_flow;

void Button_Menubars_menu();
void Button_Zoom_menu();
void Button_Paintbrush_menu();
// The brush container alone, in the "Brushes" window.
void Brush_container_window();
void Button_Spray_menu();
void Button_Gradation_menu();
void Button_Brush_effects_menu();
void Button_Save_as();
void Button_Autosave();
void Button_Load();
void Button_Reload();
void Button_Quit();
// Shown once at start-up.
void Opening_message_window();

// The unit of the picture transform window's size fields and its lock, kept between openings.
enum Transform_unit : byte { UNIT_PIXELS = 1, UNIT_PERCENT = 2, UNIT_RATIO = 3 };
extern Transform_unit Picture_transform_unit;
extern bool Picture_transform_lock;
// Mirrors, turns or resizes every layer of the main picture as one undo step.
void Picture_transform_window();

// The palette editor's sliders edit R, G, B or H, S, L; kept between openings.
enum Palette_slider_modes : byte { PALETTE_SLIDERS_RGB = 0, PALETTE_SLIDERS_HSL = 1 };
extern byte Palette_slider_mode;
// The "Palette" window: edits the picture's palette; OK keeps it as one undo step, Cancel brings back
// the picture and the palette from before.
void Palette_editor();
// The "Palettes" window: the menu palette layout, the RGB scale, and the way to the best-match
// exclusions and the shade lists.
void Palettes_window();
