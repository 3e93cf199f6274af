/*
 * Gives tests a scratch copy of the program, ways to run it as a child process, and an SDL screen
 * and event queue inside the test process. The Run functions share Run_process, which collects the
 * child's output through a pipe, limits its time and can ask it to quit from a second thread. The
 * in-process half works on global state: the environment, SDL, standard output's descriptor and
 * the Error_exit handler. Dummy_video and Catch_fatal_exits therefore undo their part when their
 * scope ends.
 */
#include "support/harness.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/view.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/errors.h"

namespace harness {

static fs::path make_temp_dir() {
    std::string pattern = (fs::temp_directory_path() / "tessel-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

Temp_dir::Temp_dir() : path(make_temp_dir()) {}
Temp_dir::~Temp_dir() {
    // With an error_code remove_all does not throw on a file it cannot delete, which matters
    // inside a destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

Runnable_tree::Runnable_tree()
    : root(make_temp_dir()), binary(root / "tessel"), converter(root / "tessel-convert") {
    const fs::path build = TESSEL_BUILD_DIR;
    fs::copy_file(build / "tessel", binary);
    fs::copy_file(build / "tessel-convert", converter);
    fs::create_directories(root / "share");
    fs::copy(build / "share" / "tessel", root / "share" / "tessel", fs::copy_options::recursive);
}
Runnable_tree::~Runnable_tree() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

bool Runnable_tree::Write_settings(const std::vector<std::string> &changes) const {
    // The newline in front lets the first line be found like the others, by a search that starts
    // with a newline; it is dropped again before writing.
    std::string settings = "\n" + Read_file(data() / "tessdef.ini");
    for (const std::string &change : changes) {
        // The key is searched with its " = " and the newline before it: "Size = 3" looks for a
        // line starting "Size = ", so neither "Font_Size = 1" nor "Size_max = 9" matches.
        const std::size_t at = settings.find("\n" + change.substr(0, change.find(" = ") + 3));
        if (at == std::string::npos) return false;
        const std::size_t end = settings.find('\n', at + 1);
        // Only the text between the two newlines is replaced, so the next change can still find
        // its key. A last line without a newline runs to the end of the text.
        settings.replace(at + 1, (end == std::string::npos ? settings.size() : end) - at - 1, change);
    }
    Write_file(root / "tess.ini", settings.substr(1));
    return true;
}

namespace {
Run_result Run_process(const fs::path &binary, const std::vector<std::string> &args, const fs::path &cwd,
                       const std::vector<std::string> &extra_env, int timeout_seconds, int quit_after_ms,
                       const fs::path &error_file = {});
} // namespace

Run_result Run(const fs::path &binary, const std::vector<std::string> &args, const fs::path &cwd,
               const std::vector<std::string> &extra_env, int timeout_seconds) {
    return Run_process(binary, args, cwd, extra_env, timeout_seconds, -1);
}

Run_result Run_separated(const fs::path &binary, const std::vector<std::string> &args, const fs::path &cwd) {
    Temp_dir scratch;
    const fs::path error_file = scratch.path / "stderr";
    Run_result result = Run_process(binary, args, cwd, {}, 60, -1, error_file);
    // Read while scratch still exists, since its destructor removes the folder with the file.
    result.error = Read_file(error_file);
    return result;
}

Run_result Run_editor(const fs::path &binary, const std::vector<std::string> &args, const fs::path &cwd,
                      int quit_after_ms) {
    // A quit request that comes before the program has its handlers kills it outright (a loaded machine
    // can take that long to start): such a run left nothing behind, so it is run again with more time.
    Run_result result;
    // With the default 1500 ms the four attempts wait 1500, 3000, 6000 and 12000 ms before the
    // first quit request.
    for (int attempt = 0; attempt < 4; ++attempt, quit_after_ms *= 2) {
        result = Run_process(binary, args, cwd, {}, 60, quit_after_ms);
        if (result.status != 128 + SIGUSR1 || !result.output.empty()) break;
    }
    return result;
}

namespace {
// Whether the process has its handler for SIGUSR1: before it is installed the signal would kill the
// program instead of asking it to quit.
bool Catches_quit_signal(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGUSR1 - 1)) & 1;
    return false;
}

Run_result Run_process(const fs::path &binary, const std::vector<std::string> &args, const fs::path &cwd,
                       const std::vector<std::string> &extra_env, int timeout_seconds, int quit_after_ms,
                       const fs::path &error_file) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
    // Empties the stdio buffers so that the child does not inherit a copy of text still waiting to
    // be written.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(pipe_fds[1], 1);
        const int error_fd =
            error_file.empty() ? pipe_fds[1] : open(error_file.c_str(), O_WRONLY | O_CREAT, 0600);
        dup2(error_fd, 2);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        const fs::path dir = cwd.empty() ? binary.parent_path() : cwd;
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Set after the two SDL drivers, so a test can override them. putenv keeps the pointer it
        // is given, hence the copy that is not freed.
        for (const auto &assignment : extra_env)
            putenv(strdup(assignment.c_str()));
        std::vector<char *> argv;
        std::string program = binary.string();
        argv.push_back(program.data());
        // execv takes pointers to writable text, so the arguments are copied into strings that
        // stay alive until the call.
        std::vector<std::string> copies = args;
        for (auto &arg : copies)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // A pending alarm survives execv, so the program itself gets SIGALRM when its time is up;
        // if that ends it, the status is 128 + 14 = 142.
        alarm(static_cast<unsigned>(timeout_seconds));
        execv(program.c_str(), argv.data());
        // Reached only when execv failed; 127 tells this from the 126 of a folder that could not
        // be entered.
        _exit(127);
    }
    // The parent must give up its own write end, or the read loop below would never see the end of
    // the output.
    close(pipe_fds[1]);
    std::atomic<bool> ended{false};
    std::thread quitter;
    if (quit_after_ms >= 0)
        quitter = std::thread([&ended, pid, quit_after_ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(quit_after_ms));
            // The child stays a zombie until waitpid, so the pid cannot name another process here.
            while (!ended) {
                if (Catches_quit_signal(pid)) kill(pid, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    Run_result result;
    char buffer[4096];
    ssize_t n;
    // The output is drained before the child is waited for: a child that filled the pipe would
    // otherwise block in its write and never end.
    while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(n));
    close(pipe_fds[0]);
    // The thread has to finish before wait4 reaps the child and frees its pid. The join lasts
    // until the thread's current sleep is over, so a run that ends after 200 ms with a 1500 ms
    // delay still takes about 1500 ms.
    ended = true;
    if (quitter.joinable()) quitter.join();
    int wstatus = 0;
    struct rusage usage {};
    wait4(pid, &wstatus, 0, &usage);
    result.peak_resident_kb = usage.ru_maxrss;
    if (WIFEXITED(wstatus))
        result.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        result.status = 128 + WTERMSIG(wstatus);
    return result;
}
} // namespace

std::string Read_file(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Write_file(const fs::path &path, const std::string &content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

Dummy_video::Dummy_video(int width, int height) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) < 0) throw std::runtime_error("SDL_Init failed");
    // Eight bits make each pixel one byte, which Surface_pixel relies on.
    surface = SDL_SetVideoMode(width, height, 8, SDL_SWSURFACE);
    if (!surface) throw std::runtime_error("SDL_SetVideoMode failed");
    SDL_EnableUNICODE(1);
}
Dummy_video::~Dummy_video() {
    // The drawing routines go back to the start set with the surface: a test that installed another
    // pixel ratio would otherwise leave the next one drawing in blocks of the wrong size.
    Screen_surface = nullptr;
    Install_scalers(0);
    Preview_pixel = Preview_pixel_in_views;
    SDL_Quit();
}

unsigned char Surface_pixel(SDL_Surface *surface, int x, int y) {
    // Rows are pitch bytes apart, which can be more than the width. With a pitch of 640, pixel (3,
    // 2) is byte 1283. The point must lie on the surface.
    return static_cast<const unsigned char *>(surface->pixels)[y * surface->pitch + x];
}

static void push(SDL_Event &event) {
    // A full queue makes SDL refuse the event; throwing stops the test here instead of letting it
    // go on without its input.
    if (SDL_PushEvent(&event) != 0) throw std::runtime_error("SDL_PushEvent failed");
}

void Push_key(SDLKey sym, bool down, SDLMod mod, Uint16 unicode) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.keysym.unicode = unicode;
    push(event);
}

void Push_key_press(SDLKey sym, SDLMod mod, Uint16 unicode) {
    Push_key(sym, true, mod, unicode);
    // The release carries no character; only the press does.
    Push_key(sym, false, mod, 0);
}

void Push_mouse_motion(int x, int y, int xrel, int yrel, Uint8 state) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    event.motion.xrel = static_cast<Sint16>(xrel);
    event.motion.yrel = static_cast<Sint16>(yrel);
    event.motion.state = state;
    push(event);
}

void Push_mouse_button(Uint8 button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    push(event);
}

void Push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}

void Push_pointer_focus(bool gained) {
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = gained ? 1 : 0;
    event.active.state = SDL_APPMOUSEFOCUS;
    push(event);
}

void Push_resize(int width, int height) {
    SDL_Event event{};
    event.type = SDL_VIDEORESIZE;
    event.resize.w = width;
    event.resize.h = height;
    push(event);
}

std::string Capture_stdout(const std::function<void()> &body, int *fatal_status) {
    // Text already buffered goes to the real standard output before the descriptor is switched;
    // the flush after the body likewise sends the body's text to the file before switching back.
    std::fflush(stdout);
    char name[] = "/tmp/tessel-stdout-XXXXXX";
    int fd = mkstemp(name);
    int saved = dup(1);
    dup2(fd, 1);
    if (fatal_status) *fatal_status = -1;
    try {
        body();
    } catch (const Fatal_exit &fatal) {
        if (fatal_status) *fatal_status = fatal.status;
    }
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(fd);
    std::string text = Read_file(name);
    unlink(name);
    return text;
}

[[noreturn]] static void throw_fatal(int status) {
    throw Fatal_exit{status};
}
// A single slot for the whole process, so scopes must not be nested: an inner one would save
// throw_fatal over the real handler.
static Exit_handler saved_exit = nullptr;
Catch_fatal_exits::Catch_fatal_exits() {
    saved_exit = Error_exit;
    Error_exit = throw_fatal;
}
Catch_fatal_exits::~Catch_fatal_exits() {
    Error_exit = saved_exit;
}

} // namespace harness
