// The brush's size and handle.
#pragma once
#include "brush/brush_record.h"
#include "picture/page_records.h"
#include "shell/types.h"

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
