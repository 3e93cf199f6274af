#include "brush/brush_record.h"

// The smallest brush is 1 × 1, so drawing code never meets a missing one.
T_Brush_state Brush_state = [] {
    T_Brush_state brush;
    brush.Pixels = std::make_unique<byte[]>(1);
    return brush;
}();
