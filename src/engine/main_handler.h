// The editor's main loop: one pass reads input, runs the shortcuts, shows hints or coordinates in the
// status bar, presses menu buttons and calls the handler of the current operation state.
#pragma once
#include "shell/types.h"

extern short Old_mouse_x, Old_mouse_y; // -1 when the status bar must be refreshed
extern int Old_button_under_mouse;     // -1 when none
extern bool Status_hint_shown;
extern bool Quit_program;

// Runs special shortcut n, true for a drawing-effect one: the menus' shortcut actions, filled at start-up.
extern bool (*Special_shortcut_action)(int n);

// One pass of the loop; tests drive the editor with it.
void Main_handler_pass();
// Passes until Quit_program.
void Main_handler();

// Prints again what the status line shows for the pointer: the hint of what lies under it over the
// menu, the coordinates over the picture.
void Refresh_status_line();
void Print_coordinates();
// The status line of a menu redraw: the coordinates while the pointer is over the picture, nothing else.
void Print_pointer_status();
void Print_relative_coordinates(short x0, short y0);
