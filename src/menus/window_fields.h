// Number fields of the menu windows.
#pragma once
#include "shell/types.h"

struct Hit_zone;

// Prints value right-aligned in the field's `characters` cells.
void Show_number_field(const Hit_zone &field, int characters, int value);
// Lets the user type a new value into the field; a cancelled edit keeps `value`. The result is kept
// within low .. high and shown.
int Edit_number_field(const Hit_zone &field, int characters, int value, int low, int high);
