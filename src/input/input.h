// The input pass: SDL events into the pointer position, buttons, key and character of the pass, with
// keyboard mouse emulation, confinement of the pointer during strokes and relative motion in full screen.
#pragma once
#include <SDL.h>

#include <csignal>
#include <cstdint>

#include "shell/types.h"

extern word Mouse_x, Mouse_y; // screen pixels
// False while the pointer is outside the window: no cursor is drawn then.
extern bool Pointer_in_window;
extern byte Mouse_buttons; // bit 0 left, bit 1 right
extern word Pending_x, Pending_y;
extern byte Pending_buttons;
extern word Key;      // key code pressed in this pass, 0 when none
extern word Key_ANSI; // character typed in this pass, 0 when none
extern int Motion_count;
extern bool Quit_requested;
// Set from a signal handler to ask for the quit a window close asks for; the next input pass takes it.
extern volatile std::sig_atomic_t Quit_signalled;

extern bool Held_up, Held_down, Held_left, Held_right;
extern byte Emulated_buttons;
extern bool Click_keys_enabled; // false until the first text entry ends
extern int Move_delay;          // milliseconds, -1 when no direction is held
extern int Move_step;           // sixteenths of a screen pixel
extern Uint32 Move_time;

extern bool Relative_pointer;
// Twelfths of a surface pixel: 32 bits, since 16 overflow on surfaces wider than 2730 pixels.
extern std::int32_t Pointer_accum_x, Pointer_accum_y;
extern std::int32_t Pointer_accum_max_x, Pointer_accum_max_y;

// How the view is split, for confining the pointer during a stroke and for the magnified steps.
struct Pointer_view {
    bool magnifier_on = false;
    int separator_x = 0; // left edge of the separator bar
    int zoom_x = 0;      // first column of the magnified view
    int magnifier_factor = 1;
    bool stroke_in_magnifier = false; // the operation in progress began in the magnified view
};

// What the input pass asks of the view, the window engine and the operation engine. Those layers fill
// the entries in when they start; an empty entry means there is no such service (no cursor to draw,
// no operation in progress, no magnifier).
struct Input_services {
    void (*hide_cursor)() = nullptr;
    void (*display_cursor)() = nullptr;
    void (*compute_picture_position)() = nullptr;
    void (*forget_clicked_control)() = nullptr; // all buttons released
    void (*unlock_axis)() = nullptr;            // Shift released
    int (*operation_stack_size)() = nullptr;
    bool (*operation_needs_every_motion)() = nullptr; // merge_motion 0 in the current operation entry
    Pointer_view (*pointer_view)() = nullptr;
};
extern Input_services Input_hooks;

// The clock of the emulated moves and of the waits; tests replace it.
struct Input_clock_source {
    Uint32 (*now)();
    void (*wait)(Uint32 milliseconds);
};
extern Input_clock_source Input_clock;

// One pass of the event pump; true when an event ended it or the pointer state changed.
bool Read_input();
void Wait_buttons_released();
// True when the pass must end now.
bool Apply_pointer_state();
void Move_pointer_by(int dx, int dy);
void Set_pointer_mode(bool fullscreen);
void Set_pointer_position();

void On_key_down(const SDL_keysym &keysym);
void On_key_up(const SDL_keysym &keysym);
void On_control_release(word key, word modifier);
bool On_pointer_motion(const SDL_MouseMotionEvent &motion);
void On_button_down(Uint8 button);
void On_button_up(Uint8 button);
