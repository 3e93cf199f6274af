// The opening message: the logo and a few lines of credits until the first key or click.
#include <string>
#include <string_view>

#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/menu_windows.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/skin.h"
#include "shell/version.h"

namespace {

constexpr int WINDOW_WIDTH = 260, TEXT_MARGIN = 10;
constexpr std::string_view Credits[] = {
    "A paint program for pictures",  "of 256 colours, for pixel art.", "Layers, brushes and effects.",
    "Button hints: the status bar.", "Press a key or click to start.",
};

// Checks at compile time that each line fits at 8 pixels a character. The room is 260 - 2 * 10 =
// 240 pixels, so 30 characters is the limit, and a longer line stops the build.
constexpr bool Credits_fit() {
    for (std::string_view line : Credits)
        if (8 * static_cast<int>(line.size()) > WINDOW_WIDTH - 2 * TEXT_MARGIN) return false;
    return true;
}
static_assert(Credits_fit(), "a credit line is wider than the opening message");

// Pauses only when no input came in, so waiting does not keep the processor busy while queued
// input is still read without delay.
void Wait_pass() {
    if (!Read_input()) Input_clock.wait(20);
}

} // namespace

void Opening_message_window() {
    const std::string title = std::string("Tessel version ") + Program_version;
    if (Window_scope window(WINDOW_WIDTH, 172, title.c_str()); window) {
        Draw_frame_sunken(10, 20, 239, 62);
        // Fills the frame's inside, one pixel in from each edge: 239 - 2 = 237 wide and 62 - 2 =
        // 60 high. Without a skin this black panel stays empty.
        Rect_in_window(11, 21, 237, 60, Gui_black);
        if (Current_skin)
            for (word y = 0; y < LOGO_MENU_HEIGHT; ++y)
                for (word x = 0; x < LOGO_MENU_WIDTH; ++x)
                    Pixel_in_window(static_cast<word>(14 + x), static_cast<word>(23 + y),
                                    Current_skin->logo_menu[y * LOGO_MENU_WIDTH + x]);
        word y = 88;
        for (std::string_view line : Credits) {
            // Centres the line: 28 characters take 224 pixels, which leaves (260 - 224) / 2 = 18
            // on the left.
            const int x = (WINDOW_WIDTH - 8 * static_cast<int>(line.size())) / 2;
            // A string_view promises no terminating zero, so the line is copied into a string
            // before its c_str is passed on.
            Print_in_window(static_cast<word>(x), y, std::string(line).c_str(), Gui_black, Gui_light);
            y = static_cast<word>(y + 12);
        }
        Update_window_area();
        Display_cursor();
        // A button already held when the window came up closes it by being released.
        if (Mouse_buttons != 0) {
            // Only the release is awaited here; a request to quit ends this wait as well as the
            // other one.
            while (Mouse_buttons != 0 && !Quit_requested)
                Wait_pass();
        } else {
            // With no button held at the start, the first key or press is enough and its release
            // is not awaited.
            while (Key == 0 && Mouse_buttons == 0 && !Quit_requested) {
                Wait_pass();
                Open_help_key(BUTTON_HELP, "OPENING MESSAGE");
            }
        }
    }
}
