/*
 * Changing the brush's size is split in two: one step gathers everything that can fail, the other
 * hands the finished buffers to Brush_state. Callers can therefore fill the new pixels while the
 * old brush is still readable, and back out at no cost.
 */
#include "brush/brush_state.h"

#include <cstddef>

#include "brush/brush_buffers.h"
#include "drawing/smear.h"
#include "shell/alloc.h"
#include "shell/errors.h"

bool Take_brush_buffers(word width, word height, Brush_buffers &out, const char *function) {
    out = {};
    if (width == 0 || height == 0) return false;
    out.pixels = Allocate<byte>(std::size_t(width) * height);
    // The smear buffer keeps its old size when it cannot grow, so the brush stays as it was.
    if (!out.pixels || !Realloc_smear_buffer(width, height)) {
        out = {};
        Report_error(E_FLASH, __FILE__, __LINE__, function);
        return false;
    }
    out.width = width;
    out.height = height;
    return true;
}

// Moving the pixels in frees the old ones, so pointers into the previous brush end here. The
// handle comes last because its position is computed from the new size.
void Install_brush_buffers(Brush_buffers &&buffers) {
    Brush_state.Pixels = std::move(buffers.pixels);
    Brush_state.Width = buffers.width;
    Brush_state.Height = buffers.height;
    Set_brush_handle(HANDLE_CENTRE);
}

int Realloc_brush(word width, word height) {
    // An unchanged size keeps the buffer and its pixels.
    if (width == Brush_state.Width && height == Brush_state.Height) {
        Set_brush_handle(HANDLE_CENTRE);
        return 0;
    }
    Brush_buffers buffers;
    if (!Take_brush_buffers(width, height, buffers, __func__)) return 1;
    Install_brush_buffers(std::move(buffers));
    return 0;
}

void Set_brush_handle(Brush_handle_position position) {
    const word right = Brush_state.Width - 1, bottom = Brush_state.Height - 1;
    switch (position) {
    case HANDLE_CENTRE:
        // Halves round down: widths 4 and 5 both give 2, width 1 gives 0.
        Brush_state.Handle_x = Brush_state.Width / 2;
        Brush_state.Handle_y = Brush_state.Height / 2;
        break;
    case HANDLE_TOP_LEFT:
        Brush_state.Handle_x = 0, Brush_state.Handle_y = 0;
        break;
    case HANDLE_TOP_RIGHT:
        Brush_state.Handle_x = right, Brush_state.Handle_y = 0;
        break;
    case HANDLE_BOTTOM_LEFT:
        Brush_state.Handle_x = 0, Brush_state.Handle_y = bottom;
        break;
    case HANDLE_BOTTOM_RIGHT:
        Brush_state.Handle_x = right, Brush_state.Handle_y = bottom;
        break;
    }
}
