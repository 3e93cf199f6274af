// Checks that what the screen shows equals a full redraw of the same state: the views, the menu, the
// status line for the pointer and the cursor. The redraw is left on the screen.
#pragma once
#include <gtest/gtest.h>

namespace harness {

::testing::AssertionResult Screen_matches_redraw();

} // namespace harness
