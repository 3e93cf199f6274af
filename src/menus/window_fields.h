// Number fields and check boxes of the menu windows.
#pragma once
#include "shell/types.h"

struct Hit_zone;

// Prints value right-aligned in the field's `characters` cells.
void Show_number_field(const Hit_zone &field, int characters, int value);
// Lets the user type a new value into the field; a cancelled edit keeps `value`. The result is kept
// within low .. high and shown.
int Edit_number_field(const Hit_zone &field, int characters, int value, int low, int high);

// A check box is an 11 x 11 push button at (x, y) with its label to the right; this draws its tick.
constexpr word CHECK_BOX_SIZE = 11;
void Add_check_box(word x, word y, const char *label);
void Show_check_box(word x, word y, bool checked);

// Pick_screen_color, then waits for the pointer's release so that the window under it sees no click.
// Returns the button (0 when cancelled).
byte Pick_color_on_screen(byte &colour);
