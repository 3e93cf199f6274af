// Checks that the top window's controls keep apart and that its printed texts stay off the controls
// (a text wholly inside a control is that control's label or value).
#pragma once
#include <gtest/gtest.h>

namespace harness {

// Records the texts printed while it lives; the check looks at those printed at the top window's level.
class Window_layout_recorder {
  public:
    Window_layout_recorder();
    ~Window_layout_recorder();
    Window_layout_recorder(const Window_layout_recorder &) = delete;
    Window_layout_recorder &operator=(const Window_layout_recorder &) = delete;
};

// Controls closer than two pixels look joined.
::testing::AssertionResult Window_layout_is_clear();

} // namespace harness
