/*
 * Scrolls the colours shown in the menu palette and turns clicks on its cells into the fore or
 * back colour. The four scroll buttons pass a signed distance to one helper, which asks
 * Scrolled_first_colour for the new first colour and redraws only when it differs. Both pick
 * buttons find the clicked cell through Palette_cell_under_pointer, where -1 means no cell. The
 * fore pick also keeps the last clicked colour and its time, so that a second quick click on the
 * same colour opens the palette editor.
 */
#include <algorithm>

#include "engine/button_press.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/commands.h"
#include "menus/window_entries.h"
#include "palette/colors.h"
#include "screen/menu_sprite.h"
#include "screen/palette_area.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

Uint32 Last_palette_click_time = 0;
int Last_palette_click_color = -1;

namespace {

constexpr int SPRITE_SCROLL_COLUMNS = 18, SPRITE_SCROLL_ROWS = 19;

int Page_colors() {
    return Cells_x * Cells_y;
}

void Scroll_palette(int colors, bool by_page, int button) {
    Release_button_at_end release(button);
    int first = Scrolled_first_colour(First_colour, colors, by_page);
    if (first == First_colour) return;
    Cursor_hidden_scope hidden;
    First_colour = static_cast<byte>(first);
    Display_palette_area();
    Display_fore_back_colours();
}

} // namespace

void Display_palette_layout_in_menu() {
    Display_sprite_in_menu(BUTTON_PALETTE_LEFT,
                           Settings.Palette_vertical ? SPRITE_SCROLL_ROWS : SPRITE_SCROLL_COLUMNS);
}

int Scrolled_first_colour(int first, int colors, bool by_page) {
    int page = Page_colors();
    if (colors < 0) return std::max(first + colors, 0);
    if (first + page > 255) return first; // colour 255 is already shown
    if (!by_page || first + colors + page <= 256) return first + colors;
    // The last position that still shows colour 255, on a step of the layout.
    int step = std::max<int>(Palette_step(), 1);
    // Rounds 256 - page up to a multiple of the step: with 60 colours a page and a step of 8, (196
    // + 7) / 8 * 8 is 200, which shows 200 to 255.
    int last = (256 - page + step - 1) / step * step;
    return std::max(first, std::max(last, 0));
}

void Button_Palette_left() {
    Scroll_palette(-Palette_step(), false, BUTTON_PALETTE_LEFT);
}

void Button_Palette_left_fast() {
    Scroll_palette(-Page_colors(), true, BUTTON_PALETTE_LEFT);
}

void Button_Palette_right() {
    Scroll_palette(Palette_step(), false, BUTTON_PALETTE_RIGHT);
}

void Button_Palette_right_fast() {
    Scroll_palette(Page_colors(), true, BUTTON_PALETTE_RIGHT);
}

int Palette_cell_under_pointer() {
    int c = Colour_at(Mouse_x, Mouse_y);
    if (c < First_colour || c - First_colour >= Page_colors()) return -1;
    // Beyond the last column or row the grid formula names a colour of no cell.
    int x = Cell_x(static_cast<byte>(c)), y = Cell_y(static_cast<byte>(c));
    if (Mouse_x < x || Mouse_x >= x + Cell_width * Menu_factor_x) return -1;
    if (Mouse_y < y || Mouse_y >= y + Cell_height() * Menu_factor_y) return -1;
    return c;
}

void Button_Pick_fore_color() {
    int c = Palette_cell_under_pointer();
    if (c < 0) {
        Unselect_button(BUTTON_CHOOSE_COLOR);
        return;
    }
    Uint32 now = Input_clock.now();
    // The unsigned difference stays right when the 32-bit clock wraps between the two clicks.
    bool double_click = c == Fore_color && c == Last_palette_click_color &&
                        now - Last_palette_click_time <= Settings.Double_click_speed;
    Last_palette_click_color = c;
    Last_palette_click_time = now;
    if (double_click) {
        // Forgets the colour, so that a third quick click starts a new pair instead of counting as
        // another double click.
        Last_palette_click_color = -1;
        Unselect_button(BUTTON_CHOOSE_COLOR);
        // The editor releases its own button, which is not pressed here.
        Button_Palette_menu();
        return;
    }
    Release_button_at_end release(BUTTON_CHOOSE_COLOR);
    Cursor_hidden_scope hidden;
    Set_fore_color(static_cast<byte>(c));
}

void Button_Pick_back_color() {
    // Declared before the early return, so that a click outside the cells releases the button too.
    Release_button_at_end release(BUTTON_CHOOSE_COLOR);
    int c = Palette_cell_under_pointer();
    if (c < 0) return;
    Cursor_hidden_scope hidden;
    Set_back_color(static_cast<byte>(c));
}
