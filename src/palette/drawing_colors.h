// The two drawing colours, plain state the palette display below this floor reads and sets.
#pragma once
#include "shell/types.h"

extern byte Fore_color; // left-button colour
extern byte Back_color; // right-button colour; transparent in the brush
