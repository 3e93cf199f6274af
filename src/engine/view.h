// The picture view: geometry of the normal and magnified views, the pointer in picture space,
// scrolling, zooming, the separator bar and the redraw of the picture area.
#pragma once
#include <array>

#include "drawing/view_refresh.h"
#include "engine/view_display.h"
#include "engine/view_state.h"
#include "screen/scalers.h"
#include "shell/types.h"

constexpr std::array<short, 15> ZOOM_FACTORS{2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32};
constexpr int SEPARATOR_WIDTH = 6; // interface pixels

// Set by the zoom-factor menu so that its press of the magnifier button places the region by hand.
extern bool Magnifier_pressed_by_zoom_menu;

// Index of a factor in ZOOM_FACTORS, -1 when it is not one.
int Zoom_factor_index(int factor);
bool Pointer_in_magnifier();
bool Pointer_on_separator();

void Compute_view_limits();
void Compute_picture_position();
void Compute_separator();
void Compute_magnifier_size();
void Set_magnifier_factor(int index, bool use_pointer);
void Centre_view_on_magnifier();
void Place_view_around_point(int x, int y);
void Scroll_view(int dx, int dy);
void Scroll_magnifier(int dx, int dy);
void Zoom_step(int delta);
void Zoom_to_index(int index); // -1 switches the magnifier off
void Magnifier_switch_on();
void Magnifier_switch_off();
void Drag_separator();
// After a video mode change: the spare view reset, the scroll clamp and the view geometry.
void Adjust_view_to_screen();
