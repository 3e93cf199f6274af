// End-to-end support: a private Xvfb display, the real binary running in it, xdotool and screenshots.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace harness {

// True when Xvfb, xdotool and xwd are installed (tests skip otherwise).
bool Xvfb_tools_available();

// An Xvfb server on a free display number, killed when the object goes.
struct Xvfb_display {
    explicit Xvfb_display(int width = 1024, int height = 768);
    ~Xvfb_display();
    Xvfb_display(const Xvfb_display &) = delete;
    Xvfb_display &operator=(const Xvfb_display &) = delete;
    bool ok() const { return pid > 0; }
    std::string name; // ":N"
    pid_t pid = -1;
};

// The program running in the background on a display; output goes to a file. Killed when the object goes.
struct Background_run {
    Background_run(const std::filesystem::path &binary, const std::vector<std::string> &args,
                   const Xvfb_display &display, const std::filesystem::path &cwd = {});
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

// Runs xdotool with the arguments on the display; returns its standard output, trimmed.
std::string Xdotool(const Xvfb_display &display, const std::vector<std::string> &args, int *status = nullptr);

// The id of the first visible window named `title`, waiting up to timeout_ms; empty when none shows.
std::string Wait_for_window(const Xvfb_display &display, const std::string &title, int timeout_ms = 10000);

// Writes a PNG screenshot of the window (or of the root window when id is empty); true on success.
bool Screenshot(const Xvfb_display &display, const std::string &window_id, const std::filesystem::path &png);

// Pixel colour of a PNG written by Screenshot, read back through ImageMagick; as 0xRRGGBB, -1 on failure.
long Screenshot_pixel(const std::filesystem::path &png, int x, int y);

void Sleep_ms(int ms);

} // namespace harness
