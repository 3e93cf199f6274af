// The picture view: geometry of the normal and magnified views, the pointer in picture space,
// scrolling, zooming, the separator bar and the redraw of the picture area.
#pragma once
#include <array>

#include "engine/view_state.h"
#include "screen/scalers.h"
#include "shell/types.h"

constexpr std::array<short, 15> ZOOM_FACTORS{2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32};
constexpr int SEPARATOR_WIDTH = 6; // interface pixels

// Shows one picture pixel: the normal routine, or the magnified one while the magnifier is on.
using Preview_pixel_function = Func_preview_pixel;
extern Preview_pixel_function Preview_pixel;
// Follows Magnifier_on and the installed scalers: the routine in use until a video mode selects one.
void Preview_pixel_in_views(word x, word y, byte colour);
// Set by the zoom-factor menu so that its press of the magnifier button places the region by hand.
extern bool Magnifier_pressed_by_zoom_menu;

// Index of a factor in ZOOM_FACTORS, -1 when it is not one.
int Zoom_factor_index(int factor);
bool Pointer_in_magnifier();
bool Pointer_on_separator();
void Select_preview_pixel();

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

// Shrink a picture rectangle to the visible part of a view; a width or height of 0 or less is empty.
void Clip_to_view(int &x, int &y, int &width, int &height);
void Clip_to_zoom(int &x, int &y, int &width, int &height);
// Queues for refresh the screen areas that show a picture rectangle.
void Update_picture_rect(int x, int y, int width, int height);

void Display_all_screen();
void Display_picture_limits();
void Display_separator();
