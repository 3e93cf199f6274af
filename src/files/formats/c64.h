// Commodore 64 bitmaps: the palette, the file kinds, the writer's choices (kept while the program runs:
// what the "c64 settings" window last chose, or what the converter's options set) and that window.
#pragma once
#include <array>

#include "shell/types.h"

enum C64_data : byte { C64_DATA_ALL = 0, C64_DATA_BITMAP = 1, C64_DATA_SCREEN = 2, C64_DATA_COLOR = 3 };

struct C64_save_settings {
    byte Data = C64_DATA_ALL;
    byte Address = 0; // high byte of the load address written first; 0 writes none
};
extern C64_save_settings C64_settings;
// Set by a caller that chose the settings itself (the converter's options): the writer does not ask.
extern bool C64_settings_chosen;

extern const std::array<T_Components, 16> C64_palette;

// The "c64 settings" window: true for "Save", with the choices kept in C64_settings; false for "Cancel".
bool C64_settings_window();
