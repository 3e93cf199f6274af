// In the tests, anything a window draws past its edges fails the test that drew it.
#include <gtest/gtest.h>

#include "engine/windows.h"

namespace {

void Fail_on_overflow(int x, int y, int width, int height) {
    ADD_FAILURE() << "drawn past the edge of the " << Window_width << " x " << Window_height
                  << " window: " << width << " x " << height << " at (" << x << ", " << y << ")";
}

const bool Window_edges_checked = (Window_overflow_report = Fail_on_overflow, true);

} // namespace
