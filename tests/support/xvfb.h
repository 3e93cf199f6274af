// End-to-end support: a private Xvfb display, the real binary running in it, xdotool and screenshots.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace harness {

// True when Xvfb, xdotool, xwd, xdpyinfo and convert are installed (tests skip otherwise).
bool Xvfb_tools_available();

// An Xvfb server on a display it chose itself, so no two tests can meet on one, ready when the display
// answers as this server. Stopped when the object goes, gently enough that it removes its lock file
// and socket; when the test crashes, the server is told to end; when the test overruns its time limit
// (TESSEL_E2E_TIME_LIMIT seconds, 240 by default: below CTest's timeout, which would kill the server),
// its servers and programs are stopped and the test ends with status 1.
struct Xvfb_display {
    explicit Xvfb_display(int width = 1024, int height = 768);
    ~Xvfb_display();
    Xvfb_display(const Xvfb_display &) = delete;
    Xvfb_display &operator=(const Xvfb_display &) = delete;
    bool ok() const { return pid > 0; }
    std::string name; // ":N"
    pid_t pid = -1;
    std::string error; // why the server did not start, with its output
    std::filesystem::path log;

  private:
    bool Start(int width, int height);
    void Stop();
};

// The program running in the background on a display; output goes to a file. Stopped when the object goes.
struct Background_run {
    Background_run(const std::filesystem::path &binary, const std::vector<std::string> &args,
                   const Xvfb_display &display, const std::filesystem::path &cwd = {},
                   const std::vector<std::string> &extra_env = {});
    ~Background_run();
    Background_run(const Background_run &) = delete;
    Background_run &operator=(const Background_run &) = delete;
    // Waits for the process to end by itself; returns its exit status, or -1 on timeout.
    int Wait(int timeout_ms);
    std::string Output() const;
    pid_t pid = -1;
    int status = -1;
    std::filesystem::path output_file;
};

// Calls `ready` every few milliseconds until it returns true (true) or timeout_ms has passed (false).
bool Wait_until(int timeout_ms, const std::function<bool()> &ready);

// Runs xdotool with the arguments on the display; returns its standard output, trimmed.
std::string Xdotool(const Xvfb_display &display, const std::vector<std::string> &args, int *status = nullptr);

// The id of the first visible window named `title`, waiting up to timeout_ms; empty when none shows.
std::string Wait_for_window(const Xvfb_display &display, const std::string &title, int timeout_ms = 20000);

// The window's pixels as 8-bit RGB triplets, row by row.
struct Rgb_image {
    int width = 0, height = 0;
    std::string rgb;
    // Three bytes R, G, B of (x, y); empty outside the image.
    std::string At(int x, int y) const;
};
bool Window_image(const Xvfb_display &display, const std::string &window_id, Rgb_image &out);
// Takes screenshots of the window into `shot` until `seen` holds on one that equals the shot before it
// (the program has finished drawing), or timeout_ms has passed.
bool Wait_for_image(const Xvfb_display &display, const std::string &window_id, Rgb_image &shot,
                    const std::function<bool()> &seen, int timeout_ms = 10000);
// The same for the program's window, following it when SDL replaces the first one it made while
// starting: `window_id` is then the one that took its place.
bool Wait_for_program_image(const Xvfb_display &display, std::string &window_id, Rgb_image &shot,
                            const std::function<bool()> &seen, int timeout_ms = 10000);

// For a failure message: the program's output and the path of a screenshot of the window (or of
// the whole screen when there is no window yet), kept for a look afterwards.
std::string What_was_seen(const Xvfb_display &display, const std::string &window_id,
                          const Background_run &run);

void Sleep_ms(int ms);

} // namespace harness
