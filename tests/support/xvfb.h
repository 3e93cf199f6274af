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

// Runs xdotool with the arguments on the display; returns its standard output, trimmed.
std::string Xdotool(const Xvfb_display &display, const std::vector<std::string> &args, int *status = nullptr);

// The id of the first visible window named `title`, waiting up to timeout_ms; empty when none shows.
std::string Wait_for_window(const Xvfb_display &display, const std::string &title, int timeout_ms = 10000);

// The window's pixels as 8-bit RGB triplets, row by row.
struct Rgb_image {
    int width = 0, height = 0;
    std::string rgb;
    // Three bytes R, G, B of (x, y); empty outside the image.
    std::string At(int x, int y) const;
};
bool Window_image(const Xvfb_display &display, const std::string &window_id, Rgb_image &out);

void Sleep_ms(int ms);

} // namespace harness
