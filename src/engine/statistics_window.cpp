// The "Statistics" window: version, build, memory, disk space and the picture's figures. Byte counts are
// 64-bit: memory and disks above 4 GB are common.
#include <SDL.h>
#include <sys/statfs.h>
#include <sys/sysinfo.h>

#include <array>
#include <cinttypes>
#include <cstdio>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/picture_colors.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/menu_button.h"
#include "picture/layer_buffer.h"
#include "picture/pages.h"
#include "screen/font_list.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/sdlscreen.h"
#include "shell/directories.h"
#include "shell/version.h"

namespace {

constexpr std::uint64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;

// Free RAM in bytes. freeram counts units of mem_unit bytes, so it is widened to 64 bits before
// the multiplication. A failed call gives 0, which the window shows as "0 bytes".
std::uint64_t Free_memory() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    return static_cast<std::uint64_t>(info.freeram) * info.mem_unit;
}

std::uint64_t Free_space(const std::string &directory) {
    struct statfs disk {};
    // An empty directory stands for the current one. f_bavail counts the blocks open to ordinary
    // users, leaving out those reserved for root.
    if (statfs(directory.empty() ? "." : directory.c_str(), &disk) != 0) return 0;
    return static_cast<std::uint64_t>(disk.f_bavail) * static_cast<std::uint64_t>(disk.f_bsize);
}

std::string Memory_pages_text() {
    const std::uint64_t bytes = Layer_bytes_total;
    std::array<char, 64> text{};
    // A larger unit is used only above 100 of it, so the integer division loses little: 150 MB
    // prints as "150 Mb", but 50 MB as "51200 Kb". Kb is the smallest unit here, so under 1024
    // bytes the figure is 0.
    if (bytes > 100 * GB)
        std::snprintf(text.data(), text.size(), "%" PRIu32 " (%" PRIu64 " Gb)", Layer_buffer_count,
                      bytes / GB);
    else if (bytes > 100 * MB)
        std::snprintf(text.data(), text.size(), "%" PRIu32 " (%" PRIu64 " Mb)", Layer_buffer_count,
                      bytes / MB);
    else
        std::snprintf(text.data(), text.size(), "%" PRIu32 " (%" PRIu64 " Kb)", Layer_buffer_count,
                      bytes / KB);
    return text.data();
}

void Label(word x, word y, const char *text) {
    Print_in_window(x, y, text, Gui_white, Gui_black);
}
void Value(word x, word y, const std::string &text) {
    Print_in_window(x, y, text.c_str(), Gui_light, Gui_black);
}
// The text is cut at 63 characters. The values go through C varargs, so their types must match the
// format; short ones are promoted to int and fit %d.
template <typename... A> std::string Formatted(const char *format, A... values) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), format, values...);
    return text.data();
}

} // namespace

// Tested from the largest unit down, with strict limits: 102400 stays "102400 bytes" while 102401
// becomes "100 Kilobytes".
std::string Size_text(std::uint64_t bytes) {
    if (bytes > 100 * GB) return Formatted("%" PRIu64 " Gigabytes", bytes / GB);
    if (bytes > 100 * MB) return Formatted("%" PRIu64 " Megabytes", bytes / MB);
    if (bytes > 100 * KB) return Formatted("%" PRIu64 " Kilobytes", bytes / KB);
    return Formatted("%" PRIu64 " bytes", bytes);
}

void Statistics_window() {
    {
        // The inner block ends the window object's life before the help button is unselected. When
        // the window tests false, its contents and loop are skipped but the two calls after the
        // block still run.
        Window_scope window(310, 174, "Statistics");
        if (window) {
            Draw_frame_sunken(8, 17, 294, 132);
            Rect_in_window(9, 18, 292, 130, Gui_black);
            Add_push_button(120, 153, 70, 14, "OK", 0, true, KEY_CANCEL);
            Label(10, 19, "Program version:");
            Value(146, 19, Program_version);
            Label(10, 35, "Build options:");
            Value(146, 35, Truetype_font_count() > 0 ? "TTF fonts" : "no TTF fonts");
            Label(10, 51, "Free memory: ");
            // The figures are read once, before the event loop, and are not refreshed while the
            // window stays open.
            Value(114, 51, Size_text(Free_memory()));
            Label(10, 59, "Used memory pages: ");
            Value(162, 59, Memory_pages_text());
            const char drive = Initial_directory.empty() ? '/' : Initial_directory[0];
            Label(10, 67, Formatted("Free space on %c:", drive).c_str());
            Value(146, 67, Size_text(Free_space(Initial_directory)));
            Label(10, 83, "Picture info.:");
            Label(18, 91, "Dimensions :");
            Value(122, 91, Formatted("%dx%d", Picture_width, Picture_height));
            Label(18, 99, "Colors used:");
            Color_usage usage{};
            Value(122, 99, Formatted("%d", Count_used_colors(usage)));
            Label(10, 115, "Resolution:");
            Value(106, 115, Formatted("%dx%d", Screen_width, Screen_height));
            Update_window_area();
            Display_cursor();
            for (;;) {
                const int clicked = Window_event();
                if (clicked == 1) break;
                // Return is consumed by clearing Key; the cancel keys and the help shortcut below
                // leave the loop with Key still set.
                if (Key == SDLK_RETURN) {
                    Key = 0;
                    break;
                }
                if (Key != 0 && (Is_cancel_key(Key) || Is_shortcut(Key, Bind_right(BUTTON_HELP)))) break;
            }
        }
    }
    Unselect_button(BUTTON_HELP);
    Display_cursor();
}
