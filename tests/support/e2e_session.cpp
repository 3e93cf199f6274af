/*
 * Starts the program on the session's display, sends it input through xdotool and judges the
 * outcome by screenshots. Start has to succeed first, as it finds the window id that the input
 * commands and screenshots use. Xdo and Wait_for can both put a new id in window while a session
 * goes on. A failed command does not stop the session: its text gathers in failures, which Seen
 * reports.
 */
#include "support/e2e_session.h"

#include <algorithm>

namespace harness {

bool Session::Start(const std::vector<std::string> &settings, const std::vector<std::string> &args,
                    const std::filesystem::path &cwd, const std::vector<std::string> &env) {
    if (!display.ok()) return false;
    if (!program->Write_settings(settings)) {
        failures += "a setting is not among the defaults\n";
        return false;
    }
    // Without this reset, the assignment below would start the new program before destroying the
    // old run, and both would share the display for a while.
    run.reset(); // a run before this one has ended
    run = std::make_unique<Background_run>(program->binary, args, display, cwd, env);
    window = Wait_for_window(display, "Tessel");
    return !window.empty();
}

// SDL may replace its first window by a new one while the program starts (a renderer it cannot put on
// the first), so a window found early can vanish: the commands and screenshots follow the new one.
bool Session::Window_replaced() {
    const std::string found = Wait_for_window(display, "Tessel", 5000);
    if (found.empty() || found == window) return false;
    window = found;
    return true;
}

void Session::Xdo(const std::vector<std::string> &args) {
    int status = 0;
    std::string said = Xdotool(display, args, &status);
    // Looked up before Window_replaced changes window; a command that does not name the window is
    // not sent again.
    const auto id = std::find(args.begin(), args.end(), window);
    if (status != 0 && id != args.end() && said.find("BadWindow") != std::string::npos && Window_replaced()) {
        std::vector<std::string> again = args;
        again[static_cast<std::size_t>(id - args.begin())] = window;
        said = Xdotool(display, again, &status);
    }
    if (status != 0) failures += args[0] + ": " + said + "\n";
    if (pause_ms > 0) Sleep_ms(pause_ms);
}

void Session::Move(int x, int y) {
    Xdo({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
}

void Session::Click(int x, int y, const char *button) {
    Move(x, y);
    Xdo({"click", button});
}

bool Session::Wait_for(const std::function<bool()> &seen, int timeout_ms) {
    return Wait_for_program_image(display, window, shot, seen, timeout_ms);
}

bool Session::Step(const std::function<void()> &act, int timeout_ms) {
    // Waits for a screenshot equal to the one before it, so that the comparison starts from a
    // settled picture.
    Wait_for([] { return true; });
    const std::string before = shot.rgb;
    act();
    return Wait_for([&] { return shot.rgb != before; }, timeout_ms);
}

bool Session::Save_over(const std::filesystem::path &file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    // Step returns once the window has changed after the save key, so the answer is not typed
    // ahead of the question.
    if (error || !Step([&] { Xdo({"key", "shift+F2"}); })) return false;
    Xdo({"key", "y"});
    const bool replaced = Wait_until(10000, [&] {
        std::error_code missing;
        const auto now = std::filesystem::last_write_time(file, missing);
        return !missing && now != written;
    });
    return replaced && Wait_for([] { return true; });
}

std::string Session::Seen() const {
    if (!display.ok()) return display.error;
    if (!run) return failures;
    return failures + What_was_seen(display, window, *run);
}

} // namespace harness
