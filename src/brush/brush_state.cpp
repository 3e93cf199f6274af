#include "brush/brush_state.h"

// The smallest brush is 1 × 1, so drawing code never meets a missing one.
T_Brush_state Brush_state{std::make_unique<byte[]>(1), 1, 1, 0, 0};
