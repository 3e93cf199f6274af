/*
 * Keeps a stack of modal windows over the picture and the menu. Opening goes through Push_level,
 * which stores the covered window's globals in its record, saves the pixels below and makes the
 * new level current; closing runs the same steps backwards. The first window also puts the menu,
 * cursor and paintbrush state aside, and closing the last one restores it and redraws the whole
 * screen instead of copying pixels back. Opens that fail are counted, so that each owner can call
 * Close_window without knowing whether its window exists.
 */
#include "engine/windows.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "engine/window_event.h"
#include "input/input.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/alloc.h"
#include "shell/errors.h"

std::array<Window_level, WINDOW_LEVELS> Window_stack;
word Window_width = 0, Window_height = 0;
int Window_click_detail = 0, Window_click_value = 0;
int Held_control = 0;
Screen_state_before_windows Saved_before_windows{};
Gui_color_set Window_gui_colors{};

void (*Window_overflow_report)(int x, int y, int width, int height) = nullptr;

namespace {

// Edges are exclusive: in a window 100 wide, x = 90 with width 10 passes and width 11 is reported.
// Empty areas draw nothing and are ignored.
void Check_window_area(int x, int y, int width, int height) {
    if (!Window_overflow_report || Window_depth == 0 || width <= 0 || height <= 0) return;
    if (x < 0 || y < 0 || x + width > Window_width || y + height > Window_height)
        Window_overflow_report(x, y, width, height);
}
// The constant exists for its initialiser: the comma expression installs the check while this
// unit's globals are set up.
const bool Window_area_checked = (Window_area_check = Check_window_area, true);

// Opens refused because the stack was full; each Close_window first pays one of them back.
int Refused_windows = 0;

void Forget_held_control() {
    Held_control = 0;
}

// Bytes in one saved screen row: a width of 100 at factor 2 with one byte per pixel gives 200.
// Saving, restoring and Put_background_pixel must agree on this stride.
std::size_t Background_row_bytes(word width) {
    return static_cast<std::size_t>(width) * Menu_factor_x * Pixel_width;
}

// The top window's values move into its record while another level lies over it, and back.
void Store_top_window() {
    Window_level &w = Top_window();
    w.x = Window_x;
    w.y = Window_y;
    w.width = Window_width;
    w.height = Window_height;
    w.click_detail = Window_click_detail;
    w.click_value = Window_click_value;
}

// Run after Window_depth has gone down, since Top_window() must already name the uncovered level.
void Load_top_window() {
    const Window_level &w = Top_window();
    Window_x = w.x;
    Window_y = w.y;
    Window_width = w.width;
    Window_height = w.height;
    Window_click_detail = w.click_detail;
    Window_click_value = w.click_value;
}

// A new level on top, empty of controls; false when the stack is full.
bool Push_level(short x, short y, word width, word height) {
    if (Window_depth >= WINDOW_LEVELS) {
        Debug_trace("engine", __LINE__, "Open_window", "WARNING : too many windows open, refused",
                    Window_depth);
        // Counted even though nothing opened: the owner still calls Close_window, which would
        // otherwise close the window below.
        ++Refused_windows;
        return false;
    }
    // Without a screen (the command-line converter) nobody could answer: the window is refused.
    if (!Screen_surface) {
        ++Refused_windows;
        return false;
    }
    Input_hooks.forget_clicked_control = Forget_held_control;
    // Has to come before the depth goes up, or the old window's values would land in the new
    // level's record.
    if (Window_depth > 0) Store_top_window();
    ++Window_depth;
    Window_level &level = Top_window();
    // The slot may have served an earlier window; a fresh record drops its controls and any buffer
    // left in it.
    level = Window_level{};
    Window_x = x;
    Window_y = y;
    Window_width = width;
    Window_height = height;
    Window_click_detail = Window_click_value = 0;
    // Reads the screen as it stands, so the cursor must be hidden by now. If memory runs out the
    // window still opens, with an empty background.
    Save_background(level.background, x, y, width, height);
    if (Window_depth == 1) {
        // Taken only at depth 1 and before the four values change; a second window would save the
        // windowed state instead of the original.
        Saved_before_windows = {Menu_visible, Menu_top, Cursor_shape, static_cast<bool>(Paintbrush_hidden)};
        Window_gui_colors = Current_gui_colors();
        Menu_visible = false;
        Menu_top = Screen_height;
        Cursor_shape = 0;
        Paintbrush_hidden = true;
    }
    return true;
}

void Free_controls(Window_level &level) {
    level.lists.clear();
    level.choices.clear();
    level.zones.clear();
    level.sliders.clear();
    level.grids.clear();
    level.buttons.clear();
    level.control_count = 0;
}

} // namespace

Gui_color_set Current_gui_colors() {
    return {Gui_black, Gui_dark, Gui_light, Gui_white, Gui_transparent};
}

// With no window open this yields the first slot, so the reference is valid but describes no
// window; callers test Window_depth where it matters.
Window_level &Top_window() {
    return Window_stack[Window_depth > 0 ? Window_depth - 1 : 0];
}

void Save_background(std::unique_ptr<byte[]> &buffer, short x, short y, word width, word height) {
    if (buffer) {
        Debug_trace("engine", __LINE__, "Save_background", "WARNING : buffer already allocated !!!", 0);
        buffer.reset();
    }
    std::size_t row = Background_row_bytes(width);
    int rows = height * Menu_factor_y;
    buffer = Allocate<byte>(row * rows);
    if (!buffer) {
        // The buffer stays empty, which Close_window later takes as the sign to redraw instead of
        // restoring.
        Report_error(E_FLASH, "engine", __LINE__, "Save_background");
        return;
    }
    for (int r = 0; r < rows; ++r)
        Read_screen_row(x, y + r, width * Menu_factor_x, buffer.get() + r * row);
}

// Size and menu factors must be those used when saving, as the buffer records neither.
void Restore_background(std::unique_ptr<byte[]> &buffer, short x, short y, word width, word height) {
    if (!buffer) return;
    std::size_t row = Background_row_bytes(width);
    int rows = height * Menu_factor_y;
    for (int r = 0; r < rows; ++r)
        Draw_screen_row_scaled(x, y + r, width * Menu_factor_x, buffer.get() + r * row);
    buffer.reset();
}

void Put_background_pixel(word x, word y, byte color) {
    if (Window_depth == 0) return;
    Window_level &w = Top_window();
    if (!w.background || x >= Window_width * Menu_factor_x || y >= Window_height * Menu_factor_y) return;
    std::size_t row = Background_row_bytes(Window_width);
    // Bounds and offset are in screen pixels: with rows of 400 bytes and Pixel_width 2, the pixel
    // (3, 2) starts at 2 * 400 + 3 * 2 = 806.
    std::memset(w.background.get() + y * row + x * Pixel_width, color, Pixel_width);
}

void Update_window_rect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The corner is already in screen pixels, so only the offset is scaled: x = 10 at factor 2 in
    // a window at 60 starts at 80.
    Update_rect(static_cast<short>(Window_x + x * Menu_factor_x),
                static_cast<short>(Window_y + y * Menu_factor_y), static_cast<word>(width * Menu_factor_x),
                static_cast<word>(height * Menu_factor_y));
}

bool Window_takes_controls() {
    // The refused count matters even with windows open: without it the controls of a refused
    // window would be added to the one beneath.
    return Window_depth > 0 && Refused_windows == 0;
}

void Update_window_area() {
    Update_rect(Window_x, Window_y, Window_width * Menu_factor_x, Window_height * Menu_factor_y);
}

int Open_window(word width, word height, const char *title) {
    // Hidden before the background is saved, or the cursor's image would come back with it at
    // closing. It stays hidden on return, also after a refusal.
    Hide_cursor();
    // A window wider or taller than the screen keeps its corner on the screen.
    short x = static_cast<short>(std::max(0, (Screen_width - width * Menu_factor_x) / 2));
    short y = static_cast<short>(std::max(0, (Screen_height - height * Menu_factor_y) / 2));
    if (!Push_level(x, y, width, height)) return 1;

    Rect_in_window(2, 2, width - 4, height - 4, Gui_light);
    Draw_frame_mono(0, 0, width, height, Gui_black);
    Draw_frame_raised(1, 1, width - 2, height - 2);
    Rect_in_window(8, 11, width - 16, 1, Gui_dark);
    Rect_in_window(8, 12, width - 16, 1, Gui_white);
    if (!title) title = "";
    int n = static_cast<int>(std::strlen(title));
    // Leaves a character cell free on either side: a window 80 wide has 10 cells, so a title of 12
    // is cut to 8 and starts at (80 - 64) / 2 = 8. Below 16 wide nothing of it is left.
    if (n + 2 > width / 8) n = std::max(0, width / 8 - 2);
    Print_in_window_limited(static_cast<word>((width - 8 * n) / 2), 3, title, n, Gui_black, Gui_light);
    return 0;
}

// held_ is set whatever the result, because a refused open needs its Close_window too.
Window_hold::Window_hold(word width, word height, const char *title)
    : held_(true), opened_(Open_window(width, height, title) == 0) {}

void Window_hold::Release() {
    // Clearing the flag as it is read makes a second Release, or one on a moved-from hold, do
    // nothing.
    if (std::exchange(held_, false)) Close_window();
    opened_ = false;
}

// Relies on cursor_was_shown_ being declared before window_: members are initialised in that
// order, and opening the window hides the cursor.
Window_scope::Window_scope(word width, word height, const char *title)
    : cursor_was_shown_(Cursor_shown()), window_(width, height, title) {}

Window_scope::~Window_scope() {
    // Released by hand, since the member would be destroyed only after this body and the cursor
    // would be drawn before the window had gone.
    window_.Release();
    if (cursor_was_shown_) Display_cursor();
}

// Neither hides the cursor nor draws a frame; both are left to the caller.
int Open_popup(short x, short y, word width, word height) {
    return Push_level(x, y, width, height) ? 0 : 1;
}

void Close_window() {
    // Windows nest, so the first closes after a refusal belong to the refused opens and leave the
    // real stack alone.
    if (Refused_windows > 0) {
        --Refused_windows;
        return;
    }
    if (Window_depth == 0) return;
    Hide_cursor();
    Window_level &level = Top_window();
    Free_controls(level);
    if (Window_depth == 1) {
        // The saved pixels are not needed here: the whole screen is drawn again, after the menu
        // state is back in place.
        level.background.reset();
        Window_depth = 0;
        Paintbrush_hidden = Saved_before_windows.paintbrush_hidden;
        Compute_picture_position();
        Menu_top = Saved_before_windows.menu_top;
        Menu_visible = Saved_before_windows.menu_visible;
        Cursor_shape = Saved_before_windows.cursor_shape;
        Display_all_screen();
        Display_menu();
    } else {
        // Noted first because Restore_background frees the buffer. The restore and refresh also
        // need the closing window's globals, so Load_top_window waits until after them.
        bool restored = level.background != nullptr;
        Restore_background(level.background, Window_x, Window_y, Window_width, Window_height);
        if (restored) Update_window_area();
        --Window_depth;
        Load_top_window();
        // Nothing was kept under it: the screen is drawn again as it is under the windows.
        if (!restored) Display_screen_without_windows();
    }
    Key = 0;
    // The press that ended the window is used up: still held, it would come back at the next input
    // pass as a new press on what lies under it, in the window below or on the picture.
    Mouse_buttons = Pending_buttons = 0;
    // Control numbers start afresh in each level, so a number kept from the closed window could
    // name another control in the one below.
    Held_control = 0;
    Old_mouse_x = Old_mouse_y = -1;
}

void Close_popup() {
    Close_window();
}

// Borrows the menu state from before the first window for the redraw, then returns to the windowed
// one. It paints over the open windows and needs at least one to have been opened, as
// Saved_before_windows is filled then.
void Display_screen_without_windows() {
    short menu_top = Menu_top;
    byte menu_visible = Menu_visible;
    Menu_top = Saved_before_windows.menu_top;
    Menu_visible = Saved_before_windows.menu_visible;
    Display_all_screen();
    Display_menu();
    Menu_top = menu_top;
    Menu_visible = menu_visible;
    Update_rect(0, 0, Screen_width, Screen_height);
}
