// The brush record: the rectangular picture grabbed from the drawing and painted with.
#pragma once
#include <memory>

#include "shell/types.h"

struct T_Brush_state {
    std::unique_ptr<byte[]> Pixels; // Width × Height palette indices, row by row; never absent
    word Width = 1;
    word Height = 1;
    word Handle_x = 0; // the brush pixel placed under the pointer
    word Handle_y = 0;
};

extern T_Brush_state Brush_state;
