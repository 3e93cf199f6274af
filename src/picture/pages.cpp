#include "picture/pages.h"

T_Palette Current_palette{};
byte *Composite_image = nullptr;
