#include "picture/pages.h"

T_Palette Current_palette{};
