/*
 * Turns the scroll position, zoom factor and separator ratio into the geometry of the two views,
 * and maps the pointer to a picture point. The functions share the globals of view_state and build
 * on one another in a fixed order: separator, magnifier size, magnifier position, scroll position,
 * limits, then the pointer's picture point. Scrolling, zooming and dragging the bar change one
 * input, rerun the steps that depend on it and redraw. Set_magnifier_factor and
 * Adjust_view_to_screen leave the redraw to their callers.
 */
#include "engine/view.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "drawing/grid_snap.h"
#include "drawing/magnifier_grid.h"
#include "drawing/pixel_effects.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/magnifier_place.h"
#include "engine/main_handler.h"
#include "engine/operations.h"
#include "engine/window_corner.h"
#include "input/input.h"
#include "menus/menu_button.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

namespace {

// Lowers v so that v + size stays within total, then raises it to 0.
int Keep_inside(int v, int size, int total) {
    // The order matters when the picture is smaller than the view: total 500 and size 640 give
    // -140, which the second step lifts to 0.
    if (v + size > total) v = total - size;
    return std::max(v, 0);
}

} // namespace

bool Magnifier_pressed_by_zoom_menu = false;

int Zoom_factor_index(int factor) {
    auto it = std::find(ZOOM_FACTORS.begin(), ZOOM_FACTORS.end(), factor);
    return it == ZOOM_FACTORS.end() ? -1 : static_cast<int>(it - ZOOM_FACTORS.begin());
}

bool Pointer_in_magnifier() {
    return Magnifier_on && Mouse_x >= Zoom_x;
}

bool Pointer_on_separator() {
    return Magnifier_on && Mouse_x >= Separator_x && Mouse_x < Zoom_x;
}

// Reads the scroll, magnifier position and magnifier size, so it must run after any change to
// them. Edges are inclusive, hence the -1: with Scroll_x 100 and a view 320 wide the right edge is
// 419, and a picture 400 wide cuts Limit_right to 399.
void Compute_view_limits() {
    Limit_left = Scroll_x;
    Limit_top = Scroll_y;
    View_right_edge = static_cast<short>(Scroll_x + Normal_view_width() - 1);
    View_bottom_edge = static_cast<short>(Scroll_y + Menu_top - 1);
    Limit_right = static_cast<short>(std::min<int>(View_right_edge, Picture_width - 1));
    Limit_bottom = static_cast<short>(std::min<int>(View_bottom_edge, Picture_height - 1));

    Zoom_limit_left = Magnifier_x;
    Zoom_limit_top = Magnifier_y;
    Zoom_right_edge = static_cast<short>(Magnifier_x + Magnifier_width - 1);
    Zoom_bottom_edge = static_cast<short>(Magnifier_y + Magnifier_height - 1);
    Zoom_limit_right = static_cast<short>(std::min<int>(Zoom_right_edge, Picture_width - 1));
    Zoom_limit_bottom = static_cast<short>(std::min<int>(Zoom_bottom_edge, Picture_height - 1));
}

void Compute_picture_position() {
    int x, y;
    // With Zoom_x 192, factor 4 and Magnifier_x 10, a pointer at 392 is on picture column 200 / 4
    // + 10 = 60. The factor test keeps the division from meeting zero.
    if (Pointer_in_magnifier() && Magnifier_factor > 0) {
        x = (Mouse_x - Zoom_x) / Magnifier_factor + Magnifier_x;
        y = Mouse_y / Magnifier_factor + Magnifier_y;
    } else {
        x = Mouse_x + Scroll_x;
        y = Mouse_y + Scroll_y;
    }
    Picture_x = static_cast<short>(x);
    Picture_y = static_cast<short>(y);
    Snap_to_grid(Picture_x, Picture_y);

    if (Current_operation == OP_LINE) {
        Axis_lock = 0;
        return;
    }
    // Arms only from state 0, so the anchor stays where Shift was first seen. Snapping has already
    // run, so the anchor and later comparisons use grid points.
    if (Axis_lock == 0 && (SDL_GetModState() & KMOD_SHIFT)) {
        Axis_lock = 1;
        Axis_lock_x = Picture_x;
        Axis_lock_y = Picture_y;
    }
    // The first move away from the anchor picks the direction, and it is not picked again while
    // locked. A move of (5, 2) locks the row, (2, 5) the column; a tie such as (3, -3) goes to the
    // column.
    if (Axis_lock == 1 && (Picture_x != Axis_lock_x || Picture_y != Axis_lock_y)) {
        int dx = Picture_x - Axis_lock_x, dy = Picture_y - Axis_lock_y;
        Axis_lock = dy * dy >= dx * dx ? 3 : 2;
    }
    if (Axis_lock == 2) Picture_y = Axis_lock_y;
    if (Axis_lock == 3) Picture_x = Axis_lock_x;
}

// Places the bar so that the magnified view holds a whole number of magnified pixels up to the
// right screen edge. Width 640, ratio 0.3, factor 4 and Menu_factor_x 2 give a = 192, n = 450 / 4
// = 112, Zoom_x = 640 - 448 = 192 and Separator_x = 180.
void Compute_separator() {
    int f = std::max<int>(Magnifier_factor, 1);
    int bar = SEPARATOR_WIDTH * Menu_factor_x;
    int a = static_cast<int>(std::lround(Screen_width * Separator_ratio));
    int n = (Screen_width + f / 2 - a) / f;
    int zoom = Screen_width - f * n;
    int separator = zoom - bar;
    // The normal view is at least as wide as the magnified one shows picture pixels...
    while (separator * (f + 1) < Screen_width - bar) {
        // The loop test is separator < (Screen_width - zoom) / f multiplied out, as zoom is
        // separator + bar. Moving both by f keeps the pixels whole and the bar's width unchanged.
        separator += f;
        zoom += f;
    }
    // ...and the magnified view at least three magnified pixels wide.
    while (zoom >= Screen_width - 3 * f) {
        separator -= f;
        zoom -= f;
    }
    Separator_x = static_cast<short>(separator);
    Zoom_x = static_cast<short>(zoom);
}

void Compute_magnifier_size() {
    // Zoom_x must be current before the width is taken from it. The width divides evenly, while
    // the height is rounded up to count a partly visible last row: 350 rows at factor 4 give 88.
    Compute_separator();
    int f = std::max<int>(Magnifier_factor, 1);
    Magnifier_width = static_cast<short>((Screen_width - Zoom_x) / f);
    Magnifier_height = static_cast<short>(Menu_top / f + (Menu_top % f ? 1 : 0));
    if (!Magnifier_on) return;
    // A position of 0 is skipped because Keep_inside would return 0 for it anyway.
    if (Magnifier_x)
        Magnifier_x = static_cast<short>(Keep_inside(Magnifier_x, Magnifier_width, Picture_width));
    if (Magnifier_y)
        Magnifier_y = static_cast<short>(Keep_inside(Magnifier_y, Magnifier_height, Picture_height));
}

void Set_magnifier_factor(int index, bool use_pointer) {
    if (index < 0 || index >= static_cast<int>(ZOOM_FACTORS.size())) return;
    enum { CENTRE, IN_MAGNIFIER, IN_NORMAL_VIEW } anchor = CENTRE;
    int old = std::max<int>(Magnifier_factor, 1);
    // The anchor is a picture point worked out with the old factor, so this must come before the
    // factor and Zoom_x change. Without a usable pointer it is the middle of the magnified region.
    int ax = Magnifier_x + Magnifier_width / 2, ay = Magnifier_y + Magnifier_height / 2;
    if (use_pointer && Mouse_y < Menu_top && Magnifier_on) {
        if (Mouse_x >= Zoom_x) {
            anchor = IN_MAGNIFIER;
            ax = (Mouse_x - Zoom_x) / old + Magnifier_x;
            ay = Mouse_y / old + Magnifier_y;
        } else {
            anchor = IN_NORMAL_VIEW;
            ax = Mouse_x + Scroll_x;
            ay = Mouse_y + Scroll_y;
        }
    }
    Magnifier_factor = ZOOM_FACTORS[index];
    Compute_magnifier_size();
    if (Magnifier_on) {
        int x, y;
        if (anchor == IN_MAGNIFIER) {
            // Keeps the anchor pixel under the pointer. Going from factor 4 to 8 with Zoom_x 192
            // and the pointer at 392, pixel 60 needs Magnifier_x = 60 - 200 / 8 = 35. The clamp
            // below may shift it near the picture's edges.
            x = ax - (Mouse_x - Zoom_x) / Magnifier_factor;
            y = ay - Mouse_y / Magnifier_factor;
        } else {
            x = ax - Magnifier_width / 2;
            y = ay - Magnifier_height / 2;
        }
        Magnifier_x = static_cast<short>(Keep_inside(x, Magnifier_width, Picture_width));
        Magnifier_y = static_cast<short>(Keep_inside(y, Magnifier_height, Picture_height));
        if (anchor == IN_NORMAL_VIEW)
            Place_view_around_point(ax, ay);
        else
            Centre_view_on_magnifier();
    }
    Select_preview_pixel();
    Compute_view_limits();
    Compute_picture_position();
}

void Centre_view_on_magnifier() {
    // The test also keeps the upper bound of std::clamp from falling below 0. Magnifier_x 100,
    // width 112 and Separator_x 180 give a scroll of 100 + 56 - 90 = 66.
    if (Separator_x < Picture_width)
        Scroll_x = static_cast<short>(
            std::clamp(Magnifier_x + Magnifier_width / 2 - Separator_x / 2, 0, Picture_width - Separator_x));
    else
        Scroll_x = 0;
    if (Menu_top < Picture_height)
        Scroll_y = static_cast<short>(
            std::clamp(Magnifier_y + Magnifier_height / 2 - Menu_top / 2, 0, Picture_height - Menu_top));
    else
        Scroll_y = 0;
}

namespace {

// One axis of Place_view_around_point: the point under the pointer unless the region would be hidden.
int Place_axis(int point, int pointer, int region, int region_size, int view, int picture) {
    if (picture <= view) return 0;
    // With point 300, pointer 100 and view 180 the scroll starts at 200 and shows up to 380. A
    // region of 112 from 350 ends at 462, so the scroll becomes 282.
    int scroll = point - pointer;
    if (region < scroll)
        scroll = region;
    else if (region + region_size > scroll + view)
        scroll = region + region_size - view;
    if (scroll < 0) return 0;
    return scroll + view > picture ? picture - view : scroll;
}

} // namespace

void Place_view_around_point(int x, int y) {
    Scroll_x =
        static_cast<short>(Place_axis(x, Mouse_x, Magnifier_x, Magnifier_width, Separator_x, Picture_width));
    Scroll_y =
        static_cast<short>(Place_axis(y, Mouse_y, Magnifier_y, Magnifier_height, Menu_top, Picture_height));
}

void Scroll_view(int dx, int dy) {
    int x = Keep_inside(Scroll_x + dx, Screen_width, Picture_width);
    int y = Keep_inside(Scroll_y + dy, Menu_top, Picture_height);
    // At a picture edge the clamp can cancel the whole move, and then nothing is redrawn.
    if (x == Scroll_x && y == Scroll_y) return;
    Cursor_hidden_scope hidden;
    Scroll_x = static_cast<short>(x);
    Scroll_y = static_cast<short>(y);
    Compute_view_limits();
    Compute_picture_position();
    Display_all_screen();
}

void Scroll_magnifier(int dx, int dy) {
    int x = Keep_inside(Magnifier_x + dx, Magnifier_width, Picture_width);
    int y = Keep_inside(Magnifier_y + dy, Magnifier_height, Picture_height);
    if (x == Magnifier_x && y == Magnifier_y) return;
    Cursor_hidden_scope hidden;
    Magnifier_x = static_cast<short>(x);
    Magnifier_y = static_cast<short>(y);
    // The normal view follows the magnified region, so the limits are computed only after both
    // have moved.
    Centre_view_on_magnifier();
    Compute_view_limits();
    Compute_picture_position();
    Display_all_screen();
}

// Moves along ZOOM_FACTORS without wrapping: from 6, a delta of 1 gives 8, and a step past either
// end does nothing.
void Zoom_step(int delta) {
    int i = Zoom_factor_index(Magnifier_factor);
    if (i < 0) return;
    i += delta;
    if (i < 0 || i >= static_cast<int>(ZOOM_FACTORS.size())) return;
    Cursor_hidden_scope hidden;
    Set_magnifier_factor(i, true);
    if (Magnifier_on) Display_all_screen();
}

void Zoom_to_index(int index) {
    if (index < 0) {
        if (Magnifier_on) Unselect_button(BUTTON_MAGNIFIER);
        return;
    }
    Cursor_hidden_scope hidden;
    // The factor is set before the button is pressed, so the magnifier comes on with its sizes
    // already computed.
    Set_magnifier_factor(index, true);
    if (!Magnifier_on) Select_button(BUTTON_MAGNIFIER, 1);
    Display_all_screen();
}

void Magnifier_switch_on() {
    if (Current_operation == OP_MAGNIFIER_CHOICE || Magnifier_on) {
        Unselect_button(BUTTON_MAGNIFIER);
        return;
    }
    // Magnifier_switch_off puts this scroll position back, since zooming moves the normal view.
    Scroll_x_before_zoom = Scroll_x;
    Scroll_y_before_zoom = Scroll_y;
    Compute_magnifier_size();
    if (Settings.Fast_zoom && Mouse_y < Menu_top && !Magnifier_pressed_by_zoom_menu) {
        Place_magnifier_at_pointer();
        Display_cursor();
    } else {
        Magnifier_pressed_by_zoom_menu = false;
        Cursor_hidden_scope hidden;
        Start_operation(OP_MAGNIFIER_CHOICE);
    }
}

void Magnifier_switch_off() {
    Cursor_hidden_scope hidden;
    // Reached with the magnifier still off when the choice of a region is given up; only the
    // operation needs restoring.
    if (!Magnifier_on) {
        Start_operation(Previous_operation);
        return;
    }
    Magnifier_on = 0;
    // The saved position is clamped afresh against the present picture size before it is used.
    Scroll_x = static_cast<short>(Keep_inside(Scroll_x_before_zoom, Screen_width, Picture_width));
    Scroll_y = static_cast<short>(Keep_inside(Scroll_y_before_zoom, Menu_top, Picture_height));
    Select_preview_pixel();
    Compute_view_limits();
    Display_all_screen();
    Compute_picture_position();
    Old_mouse_x = Old_mouse_y = -1;
}

namespace {

// Drawing the same lines a second time erases them, so each call that erases must get the
// positions last drawn.
void Xor_separator_lines(int separator, int zoom) {
    Xor_vline(static_cast<word>(separator), 0, static_cast<word>(Menu_top));
    Xor_vline(static_cast<word>(zoom - 1), 0, static_cast<word>(Menu_top));
    Update_rect(static_cast<short>(separator), 0, static_cast<word>(zoom - separator),
                static_cast<word>(Menu_top));
}

} // namespace

void Drag_separator() {
    // Keeps the grabbed spot under the pointer: Zoom_x 192 grabbed at 185 gives 7, so a pointer at
    // 285 asks for 292.
    int offset = Zoom_x - Mouse_x;
    byte saved_shape = Cursor_shape;
    int separator = Separator_x, zoom = Zoom_x;
    {
        Cursor_hidden_scope hidden;
        // Set back to 0 at the end rather than to a saved value, so a drag must start with no
        // window open.
        Window_depth = 1;
        Cursor_shape = 5;
        Xor_separator_lines(separator, zoom);
    }
    int last_x = Mouse_x;
    // The position read with the release counts too: the bar ends where the button was let go.
    for (;;) {
        if (Mouse_x != last_x) {
            last_x = Mouse_x;
            Separator_ratio = static_cast<float>(Mouse_x + offset) / static_cast<float>(Screen_width);
            Compute_separator();
            // The bar moves in steps of the zoom factor, so many pointer moves leave it in place
            // and need no redraw.
            if (Zoom_x != zoom) {
                Cursor_hidden_scope hidden;
                Xor_separator_lines(separator, zoom);
                separator = Separator_x;
                zoom = Zoom_x;
                Xor_separator_lines(separator, zoom);
            }
        }
        if (!Mouse_buttons) break;
        if (!Read_input()) Input_clock.wait(20);
    }
    Cursor_hidden_scope hidden;
    Xor_separator_lines(separator, zoom);
    Window_depth = 0;
    Cursor_shape = saved_shape;
    Compute_magnifier_size();
    Centre_view_on_magnifier();
    Compute_view_limits();
    Display_all_screen();
}

void Adjust_view_to_screen() {
    Spare_view.Scroll_x = Spare_view.Scroll_y = 0;
    Spare_view.Magnifier_on = 0;
    if (!Magnifier_on) {
        Scroll_x = static_cast<short>(Keep_inside(Scroll_x, Screen_width, Picture_width));
        Scroll_y = static_cast<short>(Keep_inside(Scroll_y, Menu_top, Picture_height));
    } else {
        Compute_magnifier_size();
    }
    Select_preview_pixel();
    Compute_view_limits();
    Compute_picture_position();
}
