// Shared test support: a temporary runnable tree, running the real binary, dummy video, pushed events.
#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace harness {

namespace fs = std::filesystem;

// A private copy of build/tessel, build/tessel-convert and build/share/tessel, removed when the object goes.
struct Runnable_tree {
    Runnable_tree();
    ~Runnable_tree();
    Runnable_tree(const Runnable_tree &) = delete;
    Runnable_tree &operator=(const Runnable_tree &) = delete;
    fs::path root;      // holds tessel, tessel-convert and share/
    fs::path binary;    // root / "tessel"
    fs::path converter; // root / "tessel-convert"
    fs::path data() const { return root / "share" / "tessel"; }
    // Writes tess.ini beside the program: the default settings with the line of each "Key = value" of
    // `changes` in place of that key's line. False when a key is not among the defaults.
    bool Write_settings(const std::vector<std::string> &changes) const;
};

// A fresh empty temporary folder, removed when the object goes.
struct Temp_dir {
    Temp_dir();
    ~Temp_dir();
    Temp_dir(const Temp_dir &) = delete;
    Temp_dir &operator=(const Temp_dir &) = delete;
    fs::path path;
};

struct Run_result {
    int status = -1; // exit status, or 128 + signal
    std::string output;
    std::string error;         // standard error, when run by Run_separated
    long peak_resident_kb = 0; // the child's largest resident memory
};

// Runs the binary with SDL's dummy drivers, standard output and error merged, in `cwd` (default: its folder).
Run_result Run(const fs::path &binary, const std::vector<std::string> &args, const fs::path &cwd = {},
               const std::vector<std::string> &extra_env = {}, int timeout_seconds = 60);
// The same with standard error kept apart from standard output (for tools whose scripts read one).
Run_result Run_separated(const fs::path &binary, const std::vector<std::string> &args,
                         const fs::path &cwd = {});
// The same for a run that reaches the editor's main loop, which only ends when asked: after
// `quit_after_ms` it is sent SIGUSR1 every 100 ms once it has its handler for it, each one the quit a
// window close asks for: the first closes the opening message, a later one quits normally.
Run_result Run_editor(const fs::path &binary, const std::vector<std::string> &args, const fs::path &cwd = {},
                      int quit_after_ms = 1500);

std::string Read_file(const fs::path &path);
void Write_file(const fs::path &path, const std::string &content);

// In-process SDL on the dummy driver with an 8-bit surface; when destroyed, the screen pointer and the
// installed drawing routines go back to their start state, then SDL_Quit.
struct Dummy_video {
    explicit Dummy_video(int width = 640, int height = 480);
    ~Dummy_video();
    Dummy_video(const Dummy_video &) = delete;
    Dummy_video &operator=(const Dummy_video &) = delete;
    SDL_Surface *surface = nullptr;
};

// Reads one surface pixel (8-bit surfaces).
unsigned char Surface_pixel(SDL_Surface *surface, int x, int y);

void Push_key(SDLKey sym, bool down, SDLMod mod = KMOD_NONE, Uint16 unicode = 0);
void Push_key_press(SDLKey sym, SDLMod mod = KMOD_NONE, Uint16 unicode = 0); // down then up
void Push_mouse_motion(int x, int y, int xrel = 0, int yrel = 0, Uint8 state = 0);
void Push_mouse_button(Uint8 button, bool down, int x, int y);
void Push_quit();
void Push_resize(int width, int height);
void Push_pointer_focus(bool gained); // the pointer entered (true) or left the window

// Captures standard output of in-process code (the program reports on stdout). With a Catch_fatal_exits
// scope alive, a fatal Report_error ends the body and its exit status lands in *fatal_status (-1: none).
std::string Capture_stdout(const std::function<void()> &body, int *fatal_status = nullptr);

// Thrown by the test exit handler so fatal error paths can be checked in-process.
struct Fatal_exit {
    int status;
};
// Replaces the process exit of Report_error with a throw of Fatal_exit for the scope's life.
struct Catch_fatal_exits {
    Catch_fatal_exits();
    ~Catch_fatal_exits();
    Catch_fatal_exits(const Catch_fatal_exits &) = delete;
    Catch_fatal_exits &operator=(const Catch_fatal_exits &) = delete;
};

} // namespace harness
