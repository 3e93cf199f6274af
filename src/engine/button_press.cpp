/*
 * Selecting a button releases those it displaces, draws it pressed, waits for the mouse unless the
 * button is instant, then runs its click action; unselecting draws the released frame and runs the
 * release action. The families decide what is displaced, with the magnifier exempt while it is on.
 * Frames and hit tests share the same inclusive box and diagonals, so what is drawn is what can be
 * clicked. Buttons are numbered bar by bar, and each bar's last_button marks where the next bar
 * begins.
 */
#include "engine/button_press.h"

#include "engine/cursor.h"
#include "engine/view.h"
#include "input/input.h"
#include "menus/menu_button.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/menu_sprite.h"
#include "screen/sdlscreen.h"

namespace {

constexpr int LEFT_CLICK = 1;

// Takes the first bar whose last_button reaches the number, so these values must rise from bar to
// bar.
int Bar_of_button(int number) {
    for (int bar = MENUBAR_STATUS; bar < MENUBAR_COUNT; ++bar)
        if (number <= Menu_bars[bar].last_button) return bar;
    return MENUBAR_TOOLS;
}

bool Valid(int number) {
    return number >= 0 && number < MENU_BUTTON_COUNT;
}

// The sprite that shows which click chose the variant, for the buttons that have one.
int Variant_sprite(int number, int click) {
    int right = click == LEFT_CLICK ? 0 : 1;
    switch (number) {
    case 15:
        return 14 + right;
    case 16:
    case 17:
        return 12 + right;
    case 20:
    case 21:
        return 10 + right;
    case 23:
        return 16 + right;
    default:
        return -1;
    }
}

void Release_family(int family, int except) {
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        if (i == except || Menu_buttons[i].family != family || !Menu_buttons[i].pressed) continue;
        // The magnifier outlasts other interrupting buttons: it stays pressed while it is on.
        if (family == FAMILY_INTERRUPTING && i == BUTTON_MAGNIFIER && Magnifier_on) continue;
        Unselect_button(i);
    }
}

} // namespace

void Select_button(int number, int click) {
    if (!Valid(number)) return;
    Menu_button &b = Menu_buttons[number];
    {
        Cursor_hidden_scope hidden;
        if (int sprite = Variant_sprite(number, click); sprite >= 0) Display_sprite_in_menu(number, sprite);
        // An interrupting button leaves the current tool's family pressed; a button of FAMILY_BARS
        // releases nothing; the others release interrupting buttons and their own family.
        if (b.family == FAMILY_INTERRUPTING) {
            if (!(number == BUTTON_MAGNIFIER && Magnifier_on)) Release_family(FAMILY_INTERRUPTING, number);
        } else if (b.family != FAMILY_BARS) {
            Release_family(FAMILY_INTERRUPTING, number);
            // The right clicks of these two open a window and keep the current tool.
            bool keeps_tool = click != LEFT_CLICK && (number == 10 || number == 22);
            if (!keeps_tool) Release_family(b.family, number);
        }
        Draw_menu_button(number, true);
    }
    bool instant = click == LEFT_CLICK ? b.left_instant : b.right_instant;
    if (!instant) Wait_buttons_released();
    // Set before the action runs, since an action that unselects its own button would otherwise
    // find it unpressed and do nothing.
    b.pressed = 1;
    Button_action action = click == LEFT_CLICK ? b.left_action : b.right_action;
    if (action) action();
}

void Unselect_button(int number) {
    if (!Valid(number) || !Menu_buttons[number].pressed) return;
    Draw_menu_button(number, false);
    // Cleared before the callback, so a nested call for this button returns at once.
    Menu_buttons[number].pressed = 0;
    if (Menu_buttons[number].unselect_action) Menu_buttons[number].unselect_action();
}

void Draw_menu_button(int number, bool pressed) {
    if (!Valid(number)) return;
    const Menu_button &b = Menu_buttons[number];
    if (b.shape < BUTTON_RECTANGLE || b.shape > BUTTON_TRIANGLE_BOTTOM_RIGHT) return;
    // A button released at the end of its action lies under the pointer that pressed it.
    Cursor_hidden_scope hidden;
    byte corner = pressed ? Gui_dark : Gui_light;
    byte upper_left = pressed ? Gui_dark : Gui_white;
    byte lower_right = pressed ? Gui_black : Gui_dark;
    int bar = Bar_of_button(number);
    int left = b.x, top = b.y, right = b.x + b.width, bottom = b.y + b.height;
    auto put = [bar](int x, int y, byte c) {
        Pixel_in_menu_and_image(bar, static_cast<word>(x), static_cast<word>(y), c);
    };
    switch (b.shape) {
    case BUTTON_RECTANGLE:
        // The two corners where light and shade meet take their own colour; the loops below skip
        // them.
        put(right, top, corner);
        put(left, bottom, corner);
        for (int x = left; x < right; ++x)
            put(x, top, upper_left);
        for (int y = top + 1; y < bottom; ++y) {
            put(left, y, upper_left);
            put(right, y, lower_right);
        }
        for (int x = left + 1; x <= right; ++x)
            put(x, bottom, lower_right);
        break;
    case BUTTON_TRIANGLE_TOP_LEFT:
        put(right, top, corner);
        put(left, bottom, corner);
        for (int x = left; x < right; ++x)
            put(x, top, upper_left);
        for (int y = top + 1; y < bottom; ++y)
            put(left, y, upper_left);
        // Walks the diagonal up from the lower-left corner; it meets the upper-right one only if
        // width equals height.
        for (int j = 1; j < b.width; ++j)
            put(left + j, bottom - j, lower_right);
        break;
    default: // lower-right triangle
        put(right, top, corner);
        put(left, bottom, corner);
        for (int j = 1; j < b.width; ++j)
            put(left + j, bottom - j, upper_left);
        for (int x = left + 1; x < right; ++x)
            put(x, bottom, lower_right);
        for (int y = top + 1; y < bottom; ++y)
            put(right, y, lower_right);
        put(right, bottom, lower_right);
        break;
    }
    // Right and bottom edges are drawn too, so a width of 16 covers 17 columns.
    if (Menu_visible && Menu_bars[bar].visible)
        Update_rect(static_cast<short>(left * Menu_factor_x),
                    static_cast<short>(Menu_top + (top + Menu_bars[bar].top) * Menu_factor_y),
                    static_cast<word>((b.width + 1) * Menu_factor_x),
                    static_cast<word>((b.height + 1) * Menu_factor_y));
}

int Button_at(int first, int last, int x, int y) {
    for (int i = first; i <= last && i < MENU_BUTTON_COUNT; ++i) {
        const Menu_button &b = Menu_buttons[i];
        if (b.shape > BUTTON_TRIANGLE_BOTTOM_RIGHT) continue;
        if (x < b.x || x > b.x + b.width || y < b.y || y > b.y + b.height) continue;
        // In a triangle of width 10, the point (3, 4) from the corner sums to 7 and lies in the
        // upper-left half. A sum of 10 is on the diagonal and belongs to both halves, so the lower
        // number wins.
        int along = (x - b.x) + (y - b.y);
        if (b.shape == BUTTON_TRIANGLE_TOP_LEFT && along > b.width) continue;
        if (b.shape == BUTTON_TRIANGLE_BOTTOM_RIGHT && along < b.width) continue;
        return i;
    }
    return -1;
}

int Button_under_mouse() {
    if (!Menu_visible || Menu_factor_x == 0 || Menu_factor_y == 0) return -1;
    int first = 0;
    for (int bar = MENUBAR_STATUS; bar < MENUBAR_COUNT; ++bar) {
        const Menu_bar &m = Menu_bars[bar];
        int top = Menu_top + m.top * Menu_factor_y;
        int bottom = Menu_top + (m.top + m.height) * Menu_factor_y;
        if (m.visible && Mouse_y >= top && Mouse_y < bottom) {
            int x = Mouse_x / Menu_factor_x;
            // Back to interface units: with Menu_top 400, factor 2 and m.top 10, Mouse_y 425 gives
            // 25 / 2 - 10 = 2.
            int y = (Mouse_y - Menu_top) / Menu_factor_y - m.top;
            return Button_at(first, m.last_button, x, y);
        }
        // Hidden bars still use up their numbers.
        first = m.last_button + 1;
    }
    return -1;
}
