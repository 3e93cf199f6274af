#include "support/e2e_session.h"

namespace harness {

bool Session::Start(const std::vector<std::string> &settings, const std::vector<std::string> &args,
                    const std::filesystem::path &cwd, const std::vector<std::string> &env) {
    if (!display.ok()) return false;
    if (!tree.Write_settings(settings)) {
        failures += "a setting is not among the defaults\n";
        return false;
    }
    run = std::make_unique<Background_run>(tree.binary, args, display, cwd, env);
    window = Wait_for_window(display, "Tessel");
    return !window.empty();
}

void Session::Xdo(const std::vector<std::string> &args) {
    int status = 0;
    const std::string said = Xdotool(display, args, &status);
    if (status != 0) failures += args[0] + ": " + said + "\n";
    if (pause_ms > 0) Sleep_ms(pause_ms);
}

void Session::Move(int x, int y) {
    Xdo({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
}

bool Session::Wait_for(const std::function<bool()> &seen, int timeout_ms) {
    return Wait_for_image(display, window, shot, seen, timeout_ms);
}

std::string Session::Seen() const {
    if (!display.ok()) return display.error;
    if (!run) return failures;
    return failures + What_was_seen(display, window, *run);
}

} // namespace harness
