// The vertex list of the filled polygon tools, the contour fill and the lasso, and the handlers the
// lasso shares with the filled polyform.
#pragma once
#include <memory>

#include "shell/types.h"
#include "tools/tool_conventions.h"

// The shapes compare the starting button with the button state (Held_button), so pressing the right
// button while the left one is held changes nothing, and the left one pressed during a right-button
// shape counts as the other button.

// Vertices_per_polygon pairs (x, y) while a filled shape or lasso is open; null otherwise.
extern std::unique_ptr<short[]> Polygon_vertices;
extern dword Polygon_vertex_count;

// The list started at `first`. When it cannot be allocated the user is told so, the buttons are
// waited for and false tells the start handler to leave everything as it was.
bool Start_vertex_list(Tool_point first);
// False, with nothing stored, when the list is full.
bool Append_vertex(Tool_point p);
bool Vertex_list_full();
void Free_vertex_list();

// Stack F, c, S, E, b (bottom first) for the contour fill, the filled polyform and the lasso.
void Polyform_list_start();
void Polyform_list_track();
// With the starting button held: the side follows the hand, one vertex per motion, until the list
// is full. Pops b, E, S and pushes the new S, E, b.
void Polyform_list_extend();
