/*
 * Turns the pointer position into the top left corner of the magnified area, then recentres the
 * normal view on it and redraws.
 */
#include "engine/magnifier_place.h"

#include <algorithm>

#include "engine/cursor.h"
#include "engine/view.h"
#include "input/input.h"

void Place_magnifier_at_pointer() {
    Hide_cursor();
    Magnifier_on = 1;
    Select_preview_pixel();
    int left = Mouse_x - Magnifier_width / 2;
    int top = Mouse_y - Magnifier_height / 2;
    if (left + Magnifier_width >= Limit_right - Scroll_x) left = Limit_right - Scroll_x - Magnifier_width + 1;
    if (top + Magnifier_height >= Limit_bottom - Scroll_y)
        top = Limit_bottom - Scroll_y - Magnifier_height + 1;
    // Clamped to 0 last, so an area larger than the limits still starts at the picture's edge.
    Magnifier_x = static_cast<short>(std::max(left + Scroll_x, 0));
    Magnifier_y = static_cast<short>(std::max(top + Scroll_y, 0));
    Centre_view_on_magnifier();
    Compute_view_limits();
    Display_all_screen();
    Compute_picture_position();
}
