// The palette area of the tools bar: its cell grid, which colour each cell shows, and the fore and
// back colour display with their setters.
#pragma once
#include "shell/types.h"

extern word Cells_x, Cells_y; // cell grid in use
extern word Cell_width;       // interface pixels per cell column
extern byte First_colour;     // colour of the first cell

// The palette button's hit area as last laid out, interface pixels.
extern word Palette_button_width, Palette_button_height;

word Cell_height();
// Colours a step of the layout moves by: one column (down the columns) or one row (along the rows).
word Palette_step();

void Compute_palette_layout();
short Cell_x(byte color); // screen position of the colour's cell
short Cell_y(byte color);
int Colour_at(int screen_x, int screen_y); // colour of the cell there, or -1

void Display_palette_area();
void Display_palette_cell(byte color);
void Scroll_palette_to_fore();
void Display_fore_back_colours();
void Set_fore_color(byte color);
void Set_back_color(byte color);
