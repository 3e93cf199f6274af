// Pressing and releasing menu buttons: the family rules, the pressed and released frames, and which
// button lies under the pointer.
#pragma once
#include "shell/types.h"

// click: 1 left, 2 right.
void Select_button(int number, int click);
void Unselect_button(int number);
void Draw_menu_button(int number, bool pressed);
// The button of the bar under the pointer, -1 when none.
int Button_under_mouse();
// Among buttons first..last, the first whose shape contains the interface point (x, y) of their bar.
int Button_at(int first, int last, int x, int y);
