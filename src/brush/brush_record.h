// The brush record: the rectangular picture grabbed from the drawing and painted with.
#pragma once
#include <memory>
#include <string>

#include "picture/page_format.h"
#include "shell/types.h"

struct T_Brush_state {
    std::unique_ptr<byte[]> Pixels; // Width × Height palette indices, row by row; never absent
    word Width = 1;
    word Height = 1;
    word Handle_x = 0; // the brush pixel placed under the pointer
    word Handle_y = 0;
    std::string File_name = "NO_NAME.GIF"; // the brush's own file for loading and saving brushes
    std::string Directory;
    byte Format = DEFAULT_PAGE_FORMAT; // the format it was last loaded from
};

extern T_Brush_state Brush_state;
