#include "support/xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/harness.h"

namespace harness {

namespace fs = std::filesystem;

void Sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

static bool executable(const char *path) { return access(path, X_OK) == 0; }

bool Xvfb_tools_available() {
    return executable("/usr/bin/Xvfb") && executable("/usr/bin/xdotool") && executable("/usr/bin/xwd") &&
           executable("/usr/bin/convert");
}

// Spawns argv with stdout/stderr to `output` (or /dev/null) and the given environment additions.
static pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                   const fs::path &cwd, const fs::path &output) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    setpgid(0, 0);
    int fd = open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    for (const auto &assignment : env) putenv(strdup(assignment.c_str()));
    std::vector<char *> args;
    std::vector<std::string> copies = argv;
    for (auto &arg : copies) args.push_back(arg.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

static void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

Xvfb_display::Xvfb_display(int width, int height) {
    // Display numbers from 90 on; a lock file in /tmp tells which are taken.
    for (int n = 90 + (getpid() % 50); n < 400; ++n) {
        if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        name = ":" + std::to_string(n);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        pid = spawn({"/usr/bin/Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"}, {}, {}, {});
        for (int tries = 0; tries < 100; ++tries) {
            Sleep_ms(50);
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break; // died: display taken
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return;
        }
        stop(pid);
        pid = -1;
    }
}

Xvfb_display::~Xvfb_display() { stop(pid); }

Background_run::Background_run(const fs::path &binary, const std::vector<std::string> &args,
                               const Xvfb_display &display, const fs::path &cwd,
                               const std::vector<std::string> &extra_env) {
    output_file = fs::temp_directory_path() / ("tessel-run-" + std::to_string(getpid()) + "-" +
                                               std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".log");
    std::vector<std::string> argv{binary.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // SDL unloads the X libraries at exit, so what they keep cannot be told from a leak of ours; the
    // in-process tests check our own allocations.
    std::vector<std::string> env{"DISPLAY=" + display.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                 "ASAN_OPTIONS=detect_leaks=0"};
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    pid = spawn(argv, env,
                cwd.empty() ? binary.parent_path() : cwd, output_file);
}

Background_run::~Background_run() {
    if (status < 0) stop(pid);
    std::error_code ignored;
    fs::remove(output_file, ignored);
}

int Background_run::Wait(int timeout_ms) {
    for (int waited = 0; waited <= timeout_ms; waited += 20) {
        int wstatus = 0;
        if (waitpid(pid, &wstatus, WNOHANG) == pid) {
            status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
            return status;
        }
        Sleep_ms(20);
    }
    return -1;
}

std::string Background_run::Output() const { return Read_file(output_file); }

std::string Xdotool(const Xvfb_display &display, const std::vector<std::string> &args, int *status) {
    std::vector<std::string> command{"/usr/bin/xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    fs::path out = fs::temp_directory_path() / ("tessel-xdotool-" + std::to_string(getpid()) + ".txt");
    pid_t pid = spawn(command, {"DISPLAY=" + display.name}, {}, out);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (status) *status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    std::string text = Read_file(out);
    fs::remove(out);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::string Wait_for_window(const Xvfb_display &display, const std::string &title, int timeout_ms) {
    for (int waited = 0; waited <= timeout_ms; waited += 100) {
        int status = 0;
        std::string ids = Xdotool(display, {"search", "--onlyvisible", "--name", "^" + title + "$"}, &status);
        if (status == 0 && !ids.empty()) return ids.substr(0, ids.find('\n'));
        Sleep_ms(100);
    }
    return {};
}

std::string Rgb_image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return rgb.substr((static_cast<std::size_t>(y) * width + x) * 3, 3);
}

bool Window_image(const Xvfb_display &display, const std::string &window_id, Rgb_image &out) {
    const fs::path ppm = fs::temp_directory_path() / ("tessel-window-" + std::to_string(getpid()) + ".ppm");
    const std::string command = "DISPLAY=" + display.name + " /usr/bin/xwd -silent -id " + window_id +
                                " | /usr/bin/convert xwd:- -depth 8 ppm:'" + ppm.string() + "'";
    const bool made = std::system(command.c_str()) == 0;
    const std::string data = made ? Read_file(ppm) : std::string();
    std::error_code ignored;
    fs::remove(ppm, ignored);
    // P6, width, height, maximum value (with "#" comment lines between), one white-space byte, pixels.
    std::size_t at = 0;
    auto token = [&] {
        for (;;) {
            while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
            if (at < data.size() && data[at] == '#') {
                at = data.find('\n', at);
                if (at == std::string::npos) at = data.size();
                continue;
            }
            break;
        }
        const std::size_t from = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        return data.substr(from, at - from);
    };
    const std::string magic = token();
    out.width = std::atoi(token().c_str());
    out.height = std::atoi(token().c_str());
    const int maximum = std::atoi(token().c_str());
    if (magic != "P6" || maximum != 255 || out.width <= 0 || out.height <= 0) return false;
    const std::size_t start = at + 1;
    const auto size = static_cast<std::size_t>(out.width) * out.height * 3;
    if (data.size() < start + size) return false;
    out.rgb = data.substr(start, size);
    return true;
}

} // namespace harness
