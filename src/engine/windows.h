// The modal window stack: each level keeps the screen pixels under it, its controls and the details of
// its last event. The top window's position, size and event details are the plain globals below; the
// levels underneath keep theirs in their records until they are on top again.
#pragma once
#include <array>
#include <forward_list>
#include <memory>

#include "engine/window_controls.h"
#include "engine/window_corner.h"
#include "engine/window_hold.h"
#include "shell/types.h"

constexpr int WINDOW_LEVELS = 8;

struct Window_level {
    short x = 0, y = 0;                 // screen pixels of the top-left corner
    word width = 0, height = 0;         // interface pixels
    std::unique_ptr<byte[]> background; // the screen under the window; empty when it could not be saved
    word control_count = 0;             // the number given to the last control added
    int click_detail = 0, click_value = 0;
    // Each kind newest first, as the event search wants them.
    std::forward_list<Push_button> buttons;
    std::forward_list<Palette_grid> grids;
    std::forward_list<Slider> sliders;
    std::forward_list<Hit_zone> zones;
    std::forward_list<Choice_button> choices;
    std::forward_list<List_view> lists;
};

// Level 1 is Window_stack[0]; the top one is Window_stack[Window_depth - 1].
extern std::array<Window_level, WINDOW_LEVELS> Window_stack;
// The top window's size and last event details (its corner is Window_x, Window_y).
extern word Window_width, Window_height;
extern int Window_click_detail, Window_click_value;
// The control a press started on, 0 when none, -1 when the press began outside the top window.
extern int Held_control;

// What the first window put aside, and gives back when the last one closes.
struct Screen_state_before_windows {
    byte menu_visible;
    short menu_top;
    byte cursor_shape;
    bool paintbrush_hidden;
};
extern Screen_state_before_windows Saved_before_windows;

struct Gui_color_set {
    byte black, dark, light, white, transparent;
    bool operator==(const Gui_color_set &) const = default;
};
Gui_color_set Current_gui_colors();
// The interface colours the open windows and the menu under them were drawn in: taken when the first
// window opens and after each conversion to new ones.
extern Gui_color_set Window_gui_colors;

Window_level &Top_window();

// Screen areas given as a screen corner and an interface-pixel size.
void Save_background(std::unique_ptr<byte[]> &buffer, short x, short y, word width, word height);
// Puts the area back and frees the buffer; nothing happens for an empty buffer. No refresh.
void Restore_background(std::unique_ptr<byte[]> &buffer, short x, short y, word width, word height);
// One screen pixel of the top window's saved background, at (x, y) screen pixels from its corner.
void Put_background_pixel(word x, word y, byte color);

// 0 when the window opened; 1 when the stack is full or there is no screen: nothing is opened, the
// controls the owner then adds are dropped and the Close_window that follows only balances the refused open.
int Open_window(word width, word height, const char *title);
void Close_window();
int Open_popup(short x, short y, word width, word height);

// A window open for the scope's lifetime and closed on every path out, a refused open included; the
// cursor is then shown again if it was shown before the window opened.
class Window_scope {
  public:
    Window_scope(word width, word height, const char *title);
    ~Window_scope();
    Window_scope(const Window_scope &) = delete;
    Window_scope &operator=(const Window_scope &) = delete;
    // False when the stack was full: nothing was drawn, and the controls added are dropped.
    explicit operator bool() const { return static_cast<bool>(window_); }

  private:
    bool cursor_was_shown_;
    Window_hold window_;
};
void Close_popup();

// Refreshes the top window's screen rectangle, or a rectangle of it given in window coordinates.
void Update_window_area();
void Update_window_rect(int x, int y, int width, int height);
// False while no window is open or the last open was refused: controls then have nowhere to go.
bool Window_takes_controls();
// The picture and the menu as they are under the windows, over the whole screen, refreshed.
void Display_screen_without_windows();

// Told of any drawing that passes the top window's edge: tests fill it in to fail, the program leaves
// it empty and the screen cuts what passes.
extern void (*Window_overflow_report)(int x, int y, int width, int height);
