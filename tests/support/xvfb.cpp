#include "support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "support/harness.h"

namespace harness {

namespace fs = std::filesystem;

void Sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

static bool executable(const char *path) {
    return access(path, X_OK) == 0;
}

bool Xvfb_tools_available() {
    return executable("/usr/bin/Xvfb") && executable("/usr/bin/xdotool") && executable("/usr/bin/xwd") &&
           executable("/usr/bin/xdpyinfo") && executable("/usr/bin/convert");
}

// The environment of a child: ours, with each "NAME=value" of `changes` in place of its name's entry.
static std::vector<std::string> environment_with(const std::vector<std::string> &changes) {
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const bool replaced = std::any_of(changes.begin(), changes.end(), [&](const std::string &change) {
            return text.substr(0, text.find('=') + 1) == change.substr(0, change.find('=') + 1);
        });
        if (!replaced) env.emplace_back(text);
    }
    env.insert(env.end(), changes.begin(), changes.end());
    return env;
}

static std::vector<char *> pointers(std::vector<std::string> &strings) {
    std::vector<char *> list;
    for (auto &text : strings)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// Spawns argv in its own process group with stdout/stderr to `output` (or /dev/null) and the given
// environment changes; `keep_fd` (when not -1) stays open in the child. The child gets `death_signal`
// when this process dies, so a crashed test leaves nothing running. Everything is prepared before
// the fork: between fork and exec the child only makes system calls.
static pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env_changes,
                   const fs::path &cwd, const fs::path &output, int keep_fd = -1,
                   int death_signal = SIGKILL) {
    std::vector<std::string> args_text = argv, env_text = environment_with(env_changes);
    const std::vector<char *> args = pointers(args_text), env = pointers(env_text);
    const std::string out = output.empty() ? "/dev/null" : output.string(), dir = cwd.string();
    const pid_t parent = getpid();
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid != 0) {
        if (pid > 0) setpgid(pid, pid); // also here, so that a stop right away reaches the group
        return pid;
    }
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, death_signal);
    if (getppid() != parent) _exit(125); // the test died before the line above
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    if (keep_fd >= 0) fcntl(keep_fd, F_SETFD, 0);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    execve(args[0], args.data(), env.data());
    _exit(127);
}

// Asks the process group to end with SIGTERM (again every 100 ms when `repeat`), waits up to
// grace_ms, and only then kills it: a server stopped this way removes its lock file and socket.
static void stop(pid_t pid, int grace_ms, bool repeat) {
    if (pid <= 0) return;
    for (int waited = 0; waited < grace_ms; waited += 10) {
        if (waited == 0 || (repeat && waited % 100 == 0)) {
            kill(-pid, SIGTERM);
            kill(pid, SIGTERM);
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        Sleep_ms(10);
    }
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Runs argv to its end, at most timeout_ms (then it is killed); its exit status, or -1.
static int run_bounded(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                       const fs::path &output, int timeout_ms) {
    const pid_t pid = spawn(argv, env, {}, output);
    if (pid < 0) return -1;
    int wstatus = 0;
    for (int waited = 0; waitpid(pid, &wstatus, WNOHANG) != pid; waited += 2) {
        if (waited >= timeout_ms) {
            stop(pid, 0, false);
            return -1;
        }
        Sleep_ms(2);
    }
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

// A name no other file of this process or any other test process uses.
static fs::path unique_temp(const std::string &prefix, const std::string &suffix) {
    static int count = 0;
    return fs::temp_directory_path() /
           (prefix + std::to_string(getpid()) + "-" + std::to_string(++count) + suffix);
}

// The watchdog: a test that overruns its time would be killed by CTest together with its children,
// and an X server killed leaves its lock file and socket behind. So before that, every server and
// program still running is stopped gently and the test ends, saying so.
namespace watchdog {

struct Child {
    pid_t pid;
    bool server;
    std::chrono::steady_clock::time_point deadline;
};
std::mutex lock;
std::vector<Child> children;
pid_t watching_for = 0; // the process whose watchdog thread runs (a forked test needs its own)

std::chrono::seconds Time_limit() {
    const char *limit = std::getenv("TESSEL_E2E_TIME_LIMIT");
    return std::chrono::seconds(limit && std::atoi(limit) > 0 ? std::atoi(limit) : 240);
}

[[noreturn]] void Overrun() {
    std::vector<Child> left;
    {
        std::lock_guard<std::mutex> held(lock);
        left = children;
    }
    // The programs before their servers, so that no program sees its display vanish first.
    std::stable_partition(left.begin(), left.end(), [](const Child &child) { return !child.server; });
    for (const Child &child : left)
        stop(child.pid, child.server ? 10000 : 2000, !child.server);
    std::fprintf(stderr,
                 "The end-to-end test ran out of its %lld s; its programs and X servers were stopped.\n",
                 static_cast<long long>(Time_limit().count()));
    std::fflush(stderr);
    _exit(1);
}

void Watch() {
    for (;;) {
        Sleep_ms(200);
        bool overrun = false;
        {
            std::lock_guard<std::mutex> held(lock);
            const auto now = std::chrono::steady_clock::now();
            for (const Child &child : children)
                overrun = overrun || (child.server && now >= child.deadline);
        }
        if (overrun) Overrun();
    }
}

void Add(pid_t pid, bool server) {
    std::lock_guard<std::mutex> held(lock);
    children.push_back({pid, server, std::chrono::steady_clock::now() + Time_limit()});
    if (watching_for != getpid()) {
        watching_for = getpid();
        std::thread(Watch).detach();
    }
}

void Remove(pid_t pid) {
    std::lock_guard<std::mutex> held(lock);
    std::erase_if(children, [&](const Child &child) { return child.pid == pid; });
}

} // namespace watchdog

// The inode of the listening abstract socket of display `number`, or 0.
static std::string listening_inode(const std::string &number) {
    std::istringstream table(Read_file("/proc/net/unix"));
    std::string line;
    const std::string path = "@/tmp/.X11-unix/X" + number;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string num, refs, protocol, flags, type, state, inode, name;
        if (fields >> num >> refs >> protocol >> flags >> type >> state >> inode >> name && name == path &&
            state == "01")
            return inode;
    }
    return {};
}

// True when the display answers, and as the server `pid`: its listening socket is one of that
// process's files and a client can open the display.
static bool answers_as(pid_t pid, const std::string &number) {
    const std::string inode = listening_inode(number);
    if (inode.empty()) return false;
    const std::string wanted = "socket:[" + inode + "]";
    bool ours = false;
    std::error_code error;
    for (const auto &fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code unreadable;
        if (fs::read_symlink(fd.path(), unreadable).string() == wanted) ours = true;
    }
    return ours && run_bounded({"/usr/bin/xdpyinfo", "-display", ":" + number}, {}, {}, 10000) == 0;
}

// Starts one server; true when it reported a display that then answered as this server.
bool Xvfb_display::Start(int width, int height) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error += "pipe failed\n";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -noreset: by default the server resets whenever its last client leaves, and a client that
    // connects during the reset is refused, as SDL's two quick connections at start-up were.
    pid = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                 "tcp", "-noreset"},
                {}, {}, log, fds[1], SIGTERM);
    close(fds[1]);
    if (pid > 0) watchdog::Add(pid, true);
    // The server writes its display number, then a newline, once clients can connect; end of file
    // means it died.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pid > 0 && number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[16];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') != std::string::npos && std::isdigit(static_cast<unsigned char>(number[0]))) {
        number.resize(number.find('\n'));
        if (Wait_until(10000, [&] { return answers_as(pid, number); })) {
            name = ":" + number;
            return true;
        }
        error += "display :" + number + " did not answer as this server; ";
    } else {
        error += "Xvfb did not report a display; ";
    }
    error += "its output:\n" + Read_file(log) + "\n";
    Stop();
    return false;
}

void Xvfb_display::Stop() {
    stop(pid, 10000, false);
    watchdog::Remove(pid);
    pid = -1;
}

Xvfb_display::Xvfb_display(int width, int height) : log(unique_temp("tessel-xvfb-", ".log")) {
    // A server that fails to come up is replaced a few times; the tests themselves are not retried.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (Start(width, height)) return;
}

Xvfb_display::~Xvfb_display() {
    Stop();
    std::error_code ignored;
    fs::remove(log, ignored);
}

Background_run::Background_run(const fs::path &binary, const std::vector<std::string> &args,
                               const Xvfb_display &display, const fs::path &cwd,
                               const std::vector<std::string> &extra_env) {
    output_file = unique_temp("tessel-run-", ".log");
    std::vector<std::string> argv{binary.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // SDL unloads the X libraries at exit, so what they keep cannot be told from a leak of ours; the
    // in-process tests check our own allocations.
    std::vector<std::string> env{"DISPLAY=" + display.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                 "ASAN_OPTIONS=detect_leaks=0"};
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    pid = spawn(argv, env, cwd.empty() ? binary.parent_path() : cwd, output_file);
    if (pid > 0) watchdog::Add(pid, false);
}

Background_run::~Background_run() {
    // SIGTERM ends the program at once, its emergency backups written.
    if (status < 0) stop(pid, 2000, true);
    watchdog::Remove(pid);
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

std::string Background_run::Output() const {
    return Read_file(output_file);
}

std::string Xdotool(const Xvfb_display &display, const std::vector<std::string> &args, int *status) {
    std::vector<std::string> command{"/usr/bin/xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    const fs::path out = unique_temp("tessel-xdotool-", ".txt");
    const int ended = run_bounded(command, {"DISPLAY=" + display.name}, out, 30000);
    if (status) *status = ended;
    std::string text = Read_file(out);
    std::error_code ignored;
    fs::remove(out, ignored);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

bool Wait_until(int timeout_ms, const std::function<bool()> &ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Sleep_ms(20);
    }
}

std::string Wait_for_window(const Xvfb_display &display, const std::string &title, int timeout_ms) {
    std::string found;
    Wait_until(timeout_ms, [&] {
        int status = 0;
        const std::string ids =
            Xdotool(display, {"search", "--onlyvisible", "--name", "^" + title + "$"}, &status);
        if (status == 0 && !ids.empty()) found = ids.substr(0, ids.find('\n'));
        return !found.empty();
    });
    return found;
}

std::string Rgb_image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return rgb.substr((static_cast<std::size_t>(y) * width + x) * 3, 3);
}

// Writes a screenshot of the window (the whole screen for an empty id) in ImageMagick's `format`; what
// the tools said goes to *said.
static bool screenshot(const Xvfb_display &display, const std::string &window_id, const std::string &format,
                       const fs::path &file, std::string *said = nullptr) {
    const fs::path errors = unique_temp("tessel-screenshot-", ".txt");
    const std::string command = "DISPLAY=" + display.name + " /usr/bin/xwd -silent " +
                                (window_id.empty() ? std::string("-root") : "-id " + window_id) + " 2>'" +
                                errors.string() + "' | /usr/bin/convert xwd:- -depth 8 " + format + ":'" +
                                file.string() + "' 2>>'" + errors.string() + "'";
    const bool made = std::system(command.c_str()) == 0;
    if (said) *said = Read_file(errors);
    std::error_code ignored;
    fs::remove(errors, ignored);
    return made;
}

bool Window_image(const Xvfb_display &display, const std::string &window_id, Rgb_image &out) {
    const fs::path ppm = unique_temp("tessel-window-", ".ppm");
    const std::string data = screenshot(display, window_id, "ppm", ppm) ? Read_file(ppm) : std::string();
    std::error_code ignored;
    fs::remove(ppm, ignored);
    // P6, width, height, maximum value (with "#" comment lines between), one white-space byte, pixels.
    std::size_t at = 0;
    auto token = [&] {
        for (;;) {
            while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at])))
                ++at;
            if (at < data.size() && data[at] == '#') {
                at = data.find('\n', at);
                if (at == std::string::npos) at = data.size();
                continue;
            }
            break;
        }
        const std::size_t from = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at])))
            ++at;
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

bool Wait_for_image(const Xvfb_display &display, const std::string &window_id, Rgb_image &shot,
                    const std::function<bool()> &seen, int timeout_ms) {
    return Wait_until(timeout_ms, [&] {
        const std::string before = std::move(shot.rgb);
        return Window_image(display, window_id, shot) && shot.rgb == before && seen();
    });
}

bool Wait_for_program_image(const Xvfb_display &display, std::string &window_id, Rgb_image &shot,
                            const std::function<bool()> &seen, int timeout_ms) {
    return Wait_until(timeout_ms, [&] {
        const std::string before = std::move(shot.rgb);
        if (Window_image(display, window_id, shot)) return shot.rgb == before && seen();
        const std::string found = Wait_for_window(display, "Tessel", 5000);
        if (!found.empty()) window_id = found;
        return false;
    });
}

std::string What_was_seen(const Xvfb_display &display, const std::string &window_id,
                          const Background_run &run) {
    std::string seen = "program output:\n" + run.Output() + "\nXvfb on " + display.name + ":\n" +
                       Read_file(display.log) + "\n";
    siginfo_t ended{};
    if (run.status >= 0)
        seen += "the program ended with status " + std::to_string(run.status) + "\n";
    else if (waitid(P_PID, static_cast<id_t>(run.pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
             ended.si_pid)
        seen += "the program ended: " + std::string(ended.si_code == CLD_EXITED ? "status " : "signal ") +
                std::to_string(ended.si_status) + "\n";
    else
        seen += "the program is running\n";
    // The window, or the whole screen when there is no window (any more).
    for (const std::string &id : {window_id, std::string()}) {
        const fs::path png = unique_temp("tessel-e2e-seen-", ".png");
        std::string said;
        if (screenshot(display, id, "png", png, &said))
            return seen + "screenshot" + (id.empty() ? " of the screen: " : ": ") + png.string();
        seen += "no screenshot of " + (id.empty() ? std::string("the screen") : "window " + id) + ": " +
                said + "\n";
        std::error_code ignored;
        fs::remove(png, ignored);
        if (id.empty()) break;
    }
    return seen;
}

} // namespace harness
