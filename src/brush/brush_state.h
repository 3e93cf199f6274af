// The brush record: the rectangular picture grabbed from the drawing and painted with.
#pragma once
#include <memory>
#include <string>

#include "picture/page_records.h"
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

// Gives the brush the size width × height with undefined contents, the Smear effect's buffer a size to
// match and the handle in the brush's middle.
// Returns 0, or 1 when memory is short: then the warning flashed and the previous brush is kept whole.
int Realloc_brush(word width, word height);

enum Brush_handle_position {
    HANDLE_CENTRE,
    HANDLE_TOP_LEFT,
    HANDLE_TOP_RIGHT,
    HANDLE_BOTTOM_LEFT,
    HANDLE_BOTTOM_RIGHT,
};
void Set_brush_handle(Brush_handle_position position);
