// One Open_window paired with its Close_window and nothing more, for a window held by a record that is
// returned by value; the owner sees to the cursor itself.
#pragma once
#include <utility>

#include "shell/types.h"

class Window_hold {
  public:
    Window_hold() = default;
    Window_hold(word width, word height, const char *title); // opens the window
    Window_hold(Window_hold &&other) noexcept
        : held_(std::exchange(other.held_, false)), opened_(std::exchange(other.opened_, false)) {}
    Window_hold &operator=(Window_hold &&other) noexcept {
        if (this != &other) {
            Release();
            held_ = std::exchange(other.held_, false);
            opened_ = std::exchange(other.opened_, false);
        }
        return *this;
    }
    ~Window_hold() { Release(); }
    // Closes the window now (a refused open is balanced too); nothing once released.
    void Release();
    // False when the stack was full: nothing was drawn, and the controls added are dropped.
    explicit operator bool() const { return opened_; }

  private:
    bool held_ = false;
    bool opened_ = false;
};
