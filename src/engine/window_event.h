// The event pass of the top window: one input pass, the reaction of its controls, and the number of the
// control that produced an event. Owners loop on Window_event; each call is one pass.
#pragma once
#include <SDL.h>

#include <functional>
#include <tuple>

#include "engine/window_controls.h"
#include "input/input.h"
#include "shell/types.h"

constexpr word KEY_CANCEL = 342; // the handset's cancel key
// A desktop keyboard has no cancel key: Escape stands in for it.
constexpr bool Is_cancel_key(word key) {
    return key == KEY_CANCEL || key == SDLK_ESCAPE;
}

// Control number, 0 when nothing happened, -1 for a press outside the top window. The details are in
// Window_click_detail and Window_click_value.
int Window_event();
int Window_clicked_control();
int Window_key_shortcut();

// The pointer in the top window's interface pixels (floor division: left of or above the corner is
// negative), and whether it lies within a window rectangle (inclusive).
int Pointer_window_x();
int Pointer_window_y();
bool Pointer_in_window_rect(int x, int y, int width, int height);
bool Pointer_in_top_window();

// Waits `milliseconds`, reading input, and stops early when the pointer buttons change.
void Repeat_delay(int milliseconds);
// The gauge speed that applies to the buttons held now, in milliseconds.
int Button_repeat_delay();
// Follows a press on a button until release: its number when released over it, else 0.
int Track_button_press(word x, word y, word width, word height, int number);
int Open_choice_list(Choice_button &button);
// A list of n labels in a pop-up at (left, top) screen pixels, list_width interface pixels wide, rows of
// row_height (8 for the choice lists), followed while a pointer button is held: the entry under the
// pointer at release, -1 when none or when the pop-up could not open. Expects the cursor hidden.
using Popup_label = std::function<const char *(int)>;
constexpr int POPUP_ROW_HEIGHT = 8;
int Run_popup_list(short left, short top, int list_width, int n, const Popup_label &label,
                   int row_height = POPUP_ROW_HEIGHT);
// Drags the top window's outline while a button is held; dx, dy is the grab point from its corner.
void Drag_window(int dx, int dy);

// A colour picked on the grid or anywhere outside the window, -1 when cancelled.
int Pick_grid_color(const Palette_grid &grid);
// The colour shown under a click anywhere on the screen without the windows; button 0 when cancelled.
void Pick_screen_color(byte &color, byte &button);

// The loop of a window whose first two controls are Cancel and OK: every other event goes to `react`,
// which says whether it was one of its own controls; the cancel key counts as Cancel otherwise. True when
// the window ended with OK.
constexpr int WINDOW_CANCEL = 1, WINDOW_OK = 2;
template <typename React> bool Run_ok_cancel_window(React &&react) {
    for (;;) {
        const int clicked = Window_event();
        if (clicked == WINDOW_OK) return true;
        if (clicked == WINDOW_CANCEL) return false;
        if (!react(clicked) && Is_cancel_key(Key)) return false;
    }
}

// What an OK/Cancel window may change, named by reference (std::tie): copied when taken, and put back
// when the window ends otherwise than with OK.
template <typename... T> class Kept_settings {
  public:
    explicit Kept_settings(std::tuple<T &...> settings) : settings_(settings), saved_(settings) {}
    void Put_back() { settings_ = saved_; }

  private:
    std::tuple<T &...> settings_;
    std::tuple<T...> saved_;
};
