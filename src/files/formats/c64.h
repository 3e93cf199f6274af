// The C64 writer's choices, kept while the program runs: what the "c64 settings" window last chose, or
// what the converter's options set.
#pragma once
#include "shell/types.h"

enum C64_data : byte { C64_DATA_ALL = 0, C64_DATA_BITMAP = 1, C64_DATA_SCREEN = 2, C64_DATA_COLOR = 3 };

struct C64_save_settings {
    byte Data = C64_DATA_ALL;
    byte Address = 0; // high byte of the load address written first; 0 writes none
};
extern C64_save_settings C64_settings;
