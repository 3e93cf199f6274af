/*
 * Redraws the picture area from the geometry that view.cpp has computed, which must therefore be
 * up to date. Display_all_screen paints the normal view, then the separator and the magnified view
 * when the magnifier is on, and fills what the picture leaves free with the transparent colour.
 * The dotted limit lines come last because they lie in that filled space.
 */
#include "engine/view_display.h"

#include <algorithm>

#include "engine/view.h"
#include "picture/pages.h"
#include "screen/gui_colors.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

namespace {

byte Page_transparent_color() {
    return Main_history.current ? Main_history.current->transparent_color : 0;
}

// Empty and negative sizes are dropped before the cast to word, which would turn them into huge
// ones. Callers can thus pass plain differences.
void Fill(int x, int y, int width, int height, byte color) {
    if (width > 0 && height > 0)
        Fill_screen_rect(static_cast<word>(x), static_cast<word>(y), static_cast<word>(width),
                         static_cast<word>(height), color);
}

// One dot of the limit lines, in the normal view and, when it shows it, the magnified one.
void Limit_dot(int x, int y, byte color, int zoom_right, int zoom_bottom) {
    int sx = x - Scroll_x, sy = y - Scroll_y;
    if (sx >= 0 && sx < Normal_view_width() && sy >= 0 && sy < Menu_top)
        Put_screen_pixel(static_cast<word>(sx), static_cast<word>(sy), color);
    // The right and bottom bounds are parameters because each limit line lies one pixel outside
    // the picture, where the cut zoom limits would reject it.
    if (!Magnifier_on || x < Zoom_limit_left || x > zoom_right || y < Zoom_limit_top || y > zoom_bottom)
        return;
    int f = Magnifier_factor;
    int top = f * (y - Magnifier_y);
    // A dot covers one magnified pixel, f by f, and is shortened where the last row is only partly
    // above the menu.
    Fill(Zoom_x + f * (x - Magnifier_x), top, f, std::min(f, Menu_top - top), color);
}

} // namespace

void Display_all_screen() {
    int view_width = Normal_view_width();
    int w = std::min<int>(Picture_width, view_width);
    int h = std::min<int>(Picture_height, Menu_top);
    byte transparent = Page_transparent_color();
    if (w > 0 && h > 0) Show_picture(static_cast<word>(w), static_cast<word>(h), Picture_width);
    if (Picture_width < view_width) Fill(Picture_width, 0, view_width - Picture_width, Menu_top, transparent);
    // Only w wide, as the strip to the right was already filled over the full height.
    if (Picture_height < Menu_top) Fill(0, Picture_height, w, Menu_top - Picture_height, transparent);

    if (Magnifier_on) {
        Display_separator();
        int f = Magnifier_factor;
        // zw counts picture pixels but zh counts screen rows: a picture 50 high at factor 4 gives
        // 200. A picture that reaches the region's height takes all of Menu_top, including a
        // partial last row.
        int zw = std::min<int>(Picture_width, Magnifier_width);
        int zh = Picture_height < Magnifier_height ? Picture_height * f : Menu_top;
        zh = std::min<int>(zh, Menu_top);
        if (zw > 0 && zh > 0 && Zoom_line_buffer)
            Show_picture_zoomed(static_cast<word>(zw), static_cast<word>(zh), Picture_width,
                                Zoom_line_buffer.get());
        int right = Zoom_x + zw * f;
        Fill(right, 0, Screen_width - right, Menu_top, transparent);
        Fill(Zoom_x, zh, right - Zoom_x, Menu_top - zh, transparent);
    }
    if (Settings.Draw_limits) Display_picture_limits();
    if (Screen_width > 0 && Menu_top > 0)
        Update_rect(0, 0, static_cast<word>(Screen_width), static_cast<word>(Menu_top));
}

void Display_picture_limits() {
    // The magnified view shows the dots one pixel beyond the picture, up to its own edges.
    if (Picture_width < Normal_view_width()) {
        // The extra row is the corner where both lines meet. For a picture 100 high and
        // unscrolled, Limit_bottom is 99 and the line runs to 100; the lower line stops at
        // Limit_right and leaves the corner alone.
        int last = std::min<int>(Picture_height, Limit_bottom) + (Picture_height < Menu_top ? 1 : 0);
        for (int y = Limit_top; y <= last; ++y)
            Limit_dot(Picture_width, y, (Picture_height + y) % 2 ? Gui_white : Gui_black, Zoom_right_edge,
                      Zoom_limit_bottom);
    }
    if (Picture_height < Menu_top) {
        int last = std::min<int>(Picture_width, Limit_right);
        for (int x = Limit_left; x <= last; ++x)
            Limit_dot(x, Picture_height, (Picture_height + x) % 2 ? Gui_white : Gui_black, Zoom_limit_right,
                      Zoom_bottom_edge);
    }
}

void Display_separator() {
    int m = Menu_factor_x, n = Menu_factor_y;
    int x = Separator_x, height = Menu_top;
    // Draws in one of the bar's six interface-pixel columns, c from 0 to 5, scaled by the menu
    // factors. Black edges enclose a bevel, lighter at the left and top, darker at the right and
    // bottom.
    auto column = [&](int c, int top, int rows, byte color) { Fill(x + c * m, top, m, rows, color); };
    column(0, 0, height, Gui_black);
    column(5, 0, height, Gui_black);
    column(1, 0, height - n, Gui_white);
    column(1, height - n, n, Gui_light);
    for (int c : {2, 3}) {
        column(c, 0, n, Gui_white);
        column(c, n, height - 2 * n, Gui_light);
        column(c, height - n, n, Gui_dark);
    }
    column(4, 0, n, Gui_light);
    column(4, n, height - n, Gui_dark);
    if (height > 0)
        Update_rect(static_cast<short>(x), 0, static_cast<word>(SEPARATOR_WIDTH * m),
                    static_cast<word>(height));
}
