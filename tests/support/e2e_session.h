// One end-to-end session: a private X display, a copy of the runnable tree with the settings given,
// the real program started on it with its window found, and the xdotool commands that drive it.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/xvfb.h"

namespace harness {

struct Session {
    Xvfb_display display;
    Runnable_tree tree;
    std::unique_ptr<Background_run> run;
    std::string window;   // the program's window id (followed when SDL replaces the window)
    Rgb_image shot;       // the last screenshot Wait_for took
    std::string failures; // the xdotool commands that failed, with what they said
    int pause_ms = 0;     // after every command
    // The program this session runs: its own tree's, or another session's for a second instance of it.
    const Runnable_tree *program = &tree;

    // Writes the "Key = value" settings, starts the program with `args` (in `cwd`, default its folder,
    // with the environment additions) and waits for its window; false when any of it failed, Seen()
    // then says why.
    bool Start(const std::vector<std::string> &settings, const std::vector<std::string> &args = {},
               const std::filesystem::path &cwd = {}, const std::vector<std::string> &env = {});
    void Xdo(const std::vector<std::string> &args);
    // The pointer to (x, y) of the window.
    void Move(int x, int y);
    // The pointer to (x, y), then a click of xdotool's button "1" (left), "2" or "3" (right).
    void Click(int x, int y, const char *button = "1");
    // Screenshots of the window into `shot` until `seen` holds on a settled one.
    bool Wait_for(const std::function<bool()> &seen, int timeout_ms = 10000);
    // One user action: done once the window has settled, true once the window shows a change.
    bool Step(const std::function<void()> &act, int timeout_ms = 10000);
    // Saves the picture over `file` with the save key, answering the question about the existing file;
    // true once the file has been replaced and the window has settled again.
    bool Save_over(const std::filesystem::path &file);
    // For a failure message: the program's output, the server's, a screenshot path.
    std::string Seen() const;

  private:
    bool Window_replaced();
};

} // namespace harness
