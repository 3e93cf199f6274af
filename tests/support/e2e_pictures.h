// Start pictures for the end-to-end sessions, written by PIL so that what the program reads comes from
// an independent writer.
#pragma once
#include <filesystem>
#include <string>

namespace harness {

struct Pil_picture {
    int width = 64, height = 48;
    std::string palette = "(i, 255 - i, i // 2)"; // entry i's (r, g, b), in Python over i
    std::string pixels = "0";                     // the index at (x, y), in Python over x and y
    bool keep_unused_entries = false;             // PIL drops the entries no pixel uses unless told
};

// Writes `picture` as a GIF, and its colours as an RGB PNG when `rgb_png` is given; "" once written,
// else what went wrong.
std::string Write_pil_gif(const std::filesystem::path &gif, const Pil_picture &picture,
                          const std::filesystem::path &rgb_png = {});

// What a session needs and this machine lacks (Xvfb and its tools, then PIL's python3); "" for nothing.
std::string Missing_session_tools();

} // namespace harness
