// What the shape, polygon and brush tools share beyond the common tool conventions: the size display
// of the rectangle-like tools, the XOR markers left on the view while a shape is built, and the
// cursor and paintbrush toggles that a tool overrides for its whole cycle.
#pragma once
#include "shell/types.h"
#include "tools/tool_conventions.h"

// The show/hide-cursor toggle kept while a tool forces the cursor shown or hidden.
extern byte Saved_cursor_hidden;
// The paintbrush preview toggle kept while a gradient shape hides the paintbrush.
extern byte Saved_paintbrush_hidden;

// Relative coordinates asked for and the status line shown.
bool Relative_status();

// "W:   1   H:   1" with the font's width and height glyphs (Relative mode only).
void Print_size_start_text();
// The width and height of the box from s to the pointer in Relative mode; the coordinates otherwise.
void Print_size_display(Tool_point s);
// The corner of a rectangle-like tool follows the pointer (stack ..., S, E): E becomes the pointer and
// the size display is refreshed when it moved.
void Corner_drag_move();
// Prints w and h with the size display's layout.
void Print_size(int width, int height);

// A 7-pixel XOR cross around q in the normal view; a second call removes it.
void Xor_cross_marker(Tool_point q);
// The full-cross cursor left at the start corner of a rectangle-like tool: the row and column through
// s across both views, drawn by XOR like the cursor itself, so a second call removes it.
void Xor_start_corner_marker(Tool_point s);
// XOR outline of the box between two corners, each outline pixel once, cut to the drawing limits; a
// second call removes it.
void Xor_rectangle_outline(Tool_point a, Tool_point b);
// One XOR pixel with its refresh.
void Xor_point(Tool_point p);

// Distance from a to b rounded to the nearest integer.
int Rounded_distance(Tool_point a, Tool_point b);
