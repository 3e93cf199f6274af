/*
 * Turns mouse and keyboard input into the number of the control that was used. Window_event makes
 * one input pass and sorts it: a press goes to the window drag or to the controls by kind, a key
 * to the button shortcuts and then to the lists. It returns a control number, 0 for nothing to
 * report, or -1 for a press outside or no window; Window_click_value and Window_click_detail carry
 * the rest. Held_control ties a press to the control it began on across passes. Popup lists,
 * window drags and colour picking run loops of their own until they are done.
 */
#include "engine/window_event.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/cursor.h"
#include "engine/view.h"
#include "engine/windows.h"
#include "input/input.h"
#include "input/keys.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"

namespace {

constexpr int TITLE_BAR_HEIGHT = 12;

// One input pass; an idle pass sleeps 20 ms so that the modal loops do not spin.
void Read_input_or_wait() {
    if (!Read_input()) Input_clock.wait(20);
}

// Rounds down instead of towards zero, for a positive divisor. With a factor of 2, a pointer one
// pixel left of the window gives -1; plain division would give 0 and count it as inside.
int Floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// While one control holds the press the others do not react, so sliding the pointer over them does
// nothing.
bool Held_is(int number) {
    return Held_control == 0 || Held_control == number;
}

template <typename Draw> void With_cursor_hidden(Draw draw) {
    Cursor_hidden_scope hidden;
    draw();
}

void Flash_button(const Push_button &b, int milliseconds) {
    With_cursor_hidden([&] { Press_button_look(b.x, b.y, b.width, b.height); });
    Repeat_delay(milliseconds);
    With_cursor_hidden([&] { Release_button_look(b.x, b.y, b.width, b.height); });
}

// The Clicked functions return -1 when nothing of their kind was hit. 0 means that the press was
// used but there is nothing to report, which also stops the search.
int Clicked_push_button(Window_level &w) {
    for (Push_button &b : w.buttons) {
        if (!Held_is(b.number) || !Pointer_in_window_rect(b.x, b.y, b.width, b.height)) continue;
        Held_control = b.number;
        // A plain button is tracked until release and reports once. A repeating one reports after
        // each flash, and again on the next pass while it is held.
        if (!b.repeat) return Track_button_press(b.x, b.y, b.width, b.height, b.number);
        Flash_button(b, Button_repeat_delay());
        return b.number;
    }
    return -1;
}

int Clicked_palette_grid(Window_level &w) {
    for (const Palette_grid &g : w.grids) {
        if (!Held_is(g.number)) continue;
        // The grid is asked again on each held pass, so dragging across it keeps reporting the
        // colour under the pointer.
        int color = Palette_grid_color_at(g, Pointer_window_x(), Pointer_window_y());
        if (color < 0) continue;
        Held_control = g.number;
        Window_click_value = color;
        return g.number;
    }
    return -1;
}

// One arrow of a slider: moves it a step when it can; true when the arrow was hit.
bool Slider_arrow(Slider &s, int designation, int arrow_y, int step, int detail) {
    // The designation is the slider's number with an arrow bit, 0x403 for the up arrow of control
    // 3, so holding an arrow is not taken for holding the track. Control numbers have to stay
    // below 0x400 for this.
    if (!Held_is(designation) || !Pointer_in_window_rect(s.x, arrow_y, 11, 11)) return false;
    Held_control = designation;
    {
        Cursor_hidden_scope hidden;
        Press_button_look(s.x, static_cast<word>(arrow_y), 11, 11);
        // The position is unsigned, so it is tested before the step: going down from 0 would wrap
        // to the top of its range.
        bool can_move = step < 0 ? s.position > 0 : s.position + s.visible_count < s.element_count;
        if (can_move) {
            s.position = static_cast<word>(s.position + step);
            Window_click_detail = detail;
            Window_click_value = s.position;
            Draw_slider_thumb(s);
        } else {
            // Detail 0 tells Clicked_slider that the arrow was hit at the end of its travel, so it
            // reports 0 instead of a move.
            Window_click_detail = 0;
        }
    }
    Repeat_delay(Button_repeat_delay());
    With_cursor_hidden([&] { Release_button_look(s.x, static_cast<word>(arrow_y), 11, 11); });
    return true;
}

int Slider_track(Slider &s) {
    Held_control = s.number;
    if (s.element_count > s.visible_count) {
        int range = s.element_count - s.visible_count;
        // Puts the middle of the thumb under the pointer. With height 84, thumb 15 and 10 of 40
        // elements visible, a pointer 41 below the slider's top gives 41 - 7 - 12 = 22, then 22 *
        // 30 / 45 = 14.
        int p = Pointer_window_y() - (s.y + (s.thumb_height - 1) / 2) - 12;
        p *= range;
        int divisor = s.height - 24 - s.thumb_height;
        // A thumb that fills the track leaves no travel to divide by. Above the track the position
        // is 0, below it the last full page.
        if (p < 0 || divisor <= 0)
            p = 0;
        else
            p = std::min(p / divisor, range);
        Window_click_value = p;
        if (p != s.position) {
            s.position = static_cast<word>(p);
            Window_click_detail = 3;
            With_cursor_hidden([&] { Draw_slider_thumb(s); });
            return s.number;
        }
    }
    Window_click_detail = 0;
    return 0;
}

int Clicked_slider(Window_level &w) {
    for (Slider &s : w.sliders) {
        if (Slider_arrow(s, s.number | SLIDER_UP_ARROW, s.y, -1, 1) ||
            Slider_arrow(s, s.number | SLIDER_DOWN_ARROW, s.y + s.height - 11, 1, 2))
            return Window_click_detail != 0 ? s.number : 0;
        // The hold has to begin on the track, but after that it lasts even when the pointer drifts
        // off sideways, unlike a button's.
        bool on_track = Held_control == 0 && Pointer_in_window_rect(s.x, s.y + 12, 11, s.height - 24);
        if (on_track || Held_control == s.number) return Slider_track(s);
    }
    return -1;
}

int Clicked_hit_zone(Window_level &w) {
    for (const Hit_zone &z : w.zones) {
        if (!Held_is(z.number) || !Pointer_in_window_rect(z.x, z.y, z.width, z.height)) continue;
        Held_control = z.number;
        return z.number;
    }
    return -1;
}

int Clicked_choice_button(Window_level &w) {
    for (Choice_button &c : w.choices) {
        if (!Held_is(c.number) || !Pointer_in_window_rect(c.x, c.y, c.width, c.height)) continue;
        Held_control = c.number;
        // Only the buttons named in active_buttons open the list. Another one works the control as
        // a plain button, and the value -1 says that no item was chosen.
        if (Mouse_buttons & c.active_buttons) return Open_choice_list(c);
        Window_click_value = -1;
        return Track_button_press(c.x, c.y, c.width, c.height, c.number);
    }
    return -1;
}

void Redraw_list_hidden(const List_view &list) {
    With_cursor_hidden([&] { Redraw_list_view(list); });
}

// A click on a row of the list's zone moves the highlight there.
int List_row_clicked(List_view &list) {
    const Slider &s = *list.slider;
    int row = (Pointer_window_y() - list.zone->y) / 8;
    // A click on the highlighted row or below the last element changes nothing and reports
    // nothing.
    if (row == list.cursor_row || list.first_shown + row >= s.element_count) return 0;
    int visible = s.visible_count;
    {
        Cursor_hidden_scope hidden;
        // Only the two rows that change are repainted. The old highlight may have been scrolled
        // out of view, above or below, and then there is no row to repaint.
        if (list.cursor_row >= 0 && list.cursor_row < visible)
            list.draw_row(list.zone->x, static_cast<word>(list.zone->y + 8 * list.cursor_row),
                          static_cast<word>(list.first_shown + list.cursor_row), false);
        list.cursor_row = static_cast<short>(row);
        if (row >= 0 && row < visible)
            list.draw_row(list.zone->x, static_cast<word>(list.zone->y + 8 * row),
                          static_cast<word>(list.first_shown + row), true);
    }
    Window_click_value = list.first_shown + list.cursor_row;
    return list.number;
}

// The list followed its slider: the same element stays selected.
int List_scrolled(List_view &list) {
    int position = list.slider->position;
    if (list.first_shown == position) return 0;
    // The highlight may leave the visible rows here. With element 5 on top and row 2 lit,
    // scrolling to 8 makes the row -1, which is still element 7.
    list.cursor_row = static_cast<short>(list.cursor_row + list.first_shown - position);
    list.first_shown = static_cast<short>(position);
    Redraw_list_hidden(list);
    return list.slider->number;
}

// Moves the list's top and the slider's position together, since List_scrolled takes a difference
// between them for a scroll. The rows themselves are left to List_key, which repaints them at the
// end.
void Follow(List_view &list, int first) {
    list.first_shown = static_cast<short>(first);
    list.slider->position = static_cast<word>(first);
    With_cursor_hidden([&] { Draw_slider_thumb(*list.slider); });
}

// The list keys; true when the key acted (the wheel keys act without ending the pass).
bool List_key(List_view &list, word key, bool &consumed) {
    // The selected element is f + c. The cases work on these copies, and both values are stored
    // after the switch.
    int f = list.first_shown, c = list.cursor_row;
    int e = list.slider->element_count, v = list.slider->visible_count;
    consumed = true;
    switch (key & KEY_CODE_MASK) {
    case SDLK_UP:
        if (f + c <= 0) return false;
        // At the top row the highlight stays where it is and the list moves down one element under
        // it.
        if (--c < 0) {
            c = 0;
            Follow(list, f - 1);
            f = list.first_shown;
        }
        break;
    case SDLK_DOWN:
    case SDLK_END:
        if (f + c >= e - 1) return false;
        // End aims at the last element, counted from the first shown one. With 40 elements, 10
        // visible and the list at the top, c becomes 39, and the scroll below turns that into top
        // 30, row 9.
        c = (key & KEY_CODE_MASK) == SDLK_DOWN ? c + 1 : e - f - 1;
        if (c > v - 1) {
            f = f + c - v + 1;
            c = v - 1;
            Follow(list, f);
        }
        break;
    case SDLK_HOME:
        if (c == 0 && f == 0) return false;
        c = 0;
        Follow(list, f = 0);
        break;
    case SDLK_PAGEDOWN:
        if (f + c >= e - 1) return false;
        // A list shorter than its view goes straight to its last element. Otherwise the first
        // press takes the highlight to the bottom row, and the next one turns a page, stopping at
        // the last full page.
        if (e < v) {
            c = e - 1;
        } else if (c != v - 1) {
            c = v - 1;
        } else {
            f = std::min(f + v, e - v);
            Follow(list, f);
        }
        break;
    case SDLK_PAGEUP:
        if (f + c <= 0) return false;
        // Mirrors page down: first to the top row, then back a page, not past element 0.
        if (c != 0) {
            c = 0;
        } else {
            f = std::max(f - v, 0);
            Follow(list, f);
        }
        break;
    case KEY_WHEEL_UP:
    case KEY_WHEEL_DOWN: {
        consumed = false;
        bool up = (key & KEY_CODE_MASK) == KEY_WHEEL_UP;
        if (up ? f <= 0 : f >= e - v) return false;
        int target = up ? std::max(f - 3, 0) : std::min(f + 3, e - v);
        // The wheel scrolls without changing the selection: going from top 10 to 13 takes row 4 to
        // row 1, element 14 both times. The row may end up out of view.
        c += f - target;
        f = target;
        Follow(list, f);
        break;
    }
    default:
        consumed = false;
        return false;
    }
    list.first_shown = static_cast<short>(f);
    list.cursor_row = static_cast<short>(c);
    Redraw_list_hidden(list);
    return true;
}

} // namespace

int Pointer_window_x() {
    return Floor_div(Mouse_x - Window_x, Menu_factor_x);
}

int Pointer_window_y() {
    return Floor_div(Mouse_y - Window_y, Menu_factor_y);
}

// The right and bottom edges are left out, so controls that touch do not both claim a pixel.
bool Pointer_in_window_rect(int x, int y, int width, int height) {
    int px = Pointer_window_x(), py = Pointer_window_y();
    return px >= x && px < x + width && py >= y && py < y + height;
}

bool Pointer_in_top_window() {
    return Pointer_in_window_rect(0, 0, Window_width, Window_height);
}

// Keeps reading input while it waits and stops as soon as the mouse buttons change, so a release
// is not held up by the rest of the delay.
void Repeat_delay(int milliseconds) {
    byte buttons = Mouse_buttons;
    Uint32 start = Input_clock.now();
    for (;;) {
        // The unsigned difference stays right when the clock wraps. The wait below is cut to what
        // is left, so the delay does not overrun by a whole slice.
        int left = milliseconds - static_cast<int>(Input_clock.now() - start);
        if (left <= 0) return;
        if (!Read_input()) Input_clock.wait(static_cast<Uint32>(std::min(left, 20)));
        if (Mouse_buttons != buttons) return;
    }
}

// The settings count in units of 10 ms. The left one is used whenever the left button is down,
// even along with the right.
int Button_repeat_delay() {
    return 10 * ((Mouse_buttons & 1) ? Settings.Gauges_scrolling_speed_Left
                                     : Settings.Gauges_scrolling_speed_Right);
}

int Track_button_press(word x, word y, word width, word height, int number) {
    // Passes merge motions, so the release is judged where the pointer ended up.
    auto released = [&] { return Pointer_in_window_rect(x, y, width, height) ? number : 0; };
    // Alternates between a pressed look while the pointer is inside and a released one while it is
    // outside, until the buttons are up. Sliding off before letting go cancels the press.
    for (;;) {
        With_cursor_hidden([&] { Press_button_look(x, y, width, height); });
        while (Pointer_in_window_rect(x, y, width, height)) {
            Read_input_or_wait();
            if (Mouse_buttons == 0) {
                With_cursor_hidden([&] { Release_button_look(x, y, width, height); });
                return released();
            }
        }
        With_cursor_hidden([&] { Release_button_look(x, y, width, height); });
        while (!Pointer_in_window_rect(x, y, width, height)) {
            Read_input_or_wait();
            if (Mouse_buttons == 0) return released();
        }
    }
}

// Runs while the button that opened the list stays down and returns the row under the pointer at
// release. -1 stands for no row, and also for a popup that could not be opened.
int Run_popup_list(short left, short top, int list_width, int n, const Popup_label &label, int row_height) {
    const int rows = row_height * n, inset = (row_height - 8) / 2;
    int chosen = -1;
    if (Open_popup(left, top, static_cast<word>(list_width + 3), static_cast<word>(rows + 8)) != 0) return -1;
    Rect_in_window(0, 0, 1, rows + 4, Gui_black);
    Draw_frame_raised(1, 0, list_width - 1, rows + 4);
    Rect_in_window(3, rows + 4, list_width, 4, Gui_black);
    Rect_in_window(0, rows + 4, 3, 1, Gui_black);
    Rect_in_window(list_width, 4, 3, rows, Gui_black);
    Rect_in_window(list_width, 0, 1, 4, Gui_black);
    int room = std::max(0, (list_width - 5) / 8);
    int highlighted = -1, hovered = -1;
    for (;;) {
        // The body is painted anew each time the highlight moves, so label is called again for
        // every row and has to stay valid until the return.
        Rect_in_window(2, 1, list_width - 3, rows + 2, Gui_light);
        for (int k = 0; k < n; ++k) {
            bool lit = k == highlighted;
            if (lit) Rect_in_window(3, row_height * k + 2, list_width - 5, row_height, Gui_dark);
            Print_in_window_limited(3, static_cast<word>(row_height * k + 2 + inset), label(k), room,
                                    lit ? Gui_white : Gui_black, lit ? Gui_dark : Gui_light);
        }
        Update_window_area();
        Display_cursor();
        do {
            Read_input_or_wait();
            hovered = Pointer_in_window_rect(2, 2, list_width - 3, rows + 2)
                          ? (Pointer_window_y() - 2) / row_height
                          : -1;
            // The area tested is 2 pixels taller than the rows. With 3 rows of 8, a pointer at 26
            // gives 24 / 8 = 3, one past the last row.
            if (hovered >= n) hovered = -1;
        } while (hovered == highlighted && Mouse_buttons != 0);
        if (Mouse_buttons == 0) break;
        Hide_cursor();
        highlighted = hovered;
    }
    chosen = hovered;
    Close_popup();
    return chosen;
}

int Open_choice_list(Choice_button &button) {
    int chosen;
    {
        Cursor_hidden_scope hidden;
        Press_button_look(button.x, button.y, button.width, button.height);

        int n = static_cast<int>(button.items.size());
        short left = static_cast<short>(Window_x + button.x * Menu_factor_x);
        // Opening upward, the frame ends where the button begins: with 3 items and the button at
        // 60, the list starts at 60 - 28 = 32.
        int top_row = button.upward ? button.y - (8 * n + 4) : button.y + button.height;
        short top = static_cast<short>(Window_y + top_row * Menu_factor_y);
        chosen =
            Run_popup_list(left, top, button.list_width, n, [&](int k) { return button.items[k].label; });

        Release_button_look(button.x, button.y, button.width, button.height);
    }
    // Letting go outside the rows looks to the owner like no event, and the button keeps its
    // label.
    if (chosen < 0) {
        Window_click_value = -1;
        return 0;
    }
    const Choice_item &item = button.items[chosen];
    if (button.show_choice) Show_choice_label(button, item.label);
    // The owner's own number for the item is reported, not its place in the list.
    Window_click_value = item.number;
    return button.number;
}

// dx and dy are the grab point's distance from the window's corner in screen pixels. An outline
// follows the pointer, and the window itself moves once, at release.
void Drag_window(int dx, int dy) {
    int width = Window_width * Menu_factor_x, height = Window_height * Menu_factor_y;
    int max_x = std::max(0, Screen_width - width), max_y = std::max(0, Screen_height - height);
    auto xor_frame = [&](int x, int y) {
        Xor_hline(x, y, width);
        Xor_hline(x, y + height - 1, width);
        // The sides leave out the corner pixels, which the horizontal lines have already inverted;
        // a second xor would cancel them.
        Xor_vline(x, y + 1, height - 2);
        Xor_vline(x + width - 1, y + 1, height - 2);
        Update_rect(x, y, width, height);
    };
    int old_x = Window_x, old_y = Window_y;
    int x = old_x, y = old_y;
    {
        Cursor_hidden_scope hidden;
        xor_frame(x, y);
        Cursor_shape = 4;
    }

    // Kept inside the screen: at an edge the grab point slides within the window.
    auto follow = [](int pointer, int &grab, int limit) {
        int corner = pointer - grab;
        if (corner < 0) {
            grab = pointer;
            return 0;
        }
        // With a limit of 200, a pointer at 260 and a grab of 40 the corner would be 220, so it
        // stays at 200 and the grab becomes 60. Moving back to 259 then moves the window at once.
        if (corner > limit) {
            grab = pointer - limit;
            return limit;
        }
        return corner;
    };
    while (Mouse_buttons != 0) {
        Read_input_or_wait();
        int nx = follow(Mouse_x, dx, max_x), ny = follow(Mouse_y, dy, max_y);
        if (nx == x && ny == y) continue;
        Cursor_hidden_scope hidden;
        // Drawing the same outline again removes it, so the old one goes before the new one is
        // drawn.
        xor_frame(x, y);
        xor_frame(nx, ny);
        x = nx;
        y = ny;
    }
    Cursor_hidden_scope hidden;
    // The outline has to be gone before the window is copied below, or it would be copied with it.
    xor_frame(x, y);

    Window_level &level = Top_window();
    std::unique_ptr<byte[]> window_pixels;
    // Without its background the window cannot leave its place: the screen under it is unknown.
    if ((x != old_x || y != old_y) && level.background) {
        Save_background(window_pixels, Window_x, Window_y, Window_width, Window_height);
    }
    if (window_pixels) {
        // The order matters where the two places overlap: the old background goes back first, so
        // that the one saved at the new place holds no pixels of the window itself.
        Restore_background(level.background, Window_x, Window_y, Window_width, Window_height);
        Save_background(level.background, static_cast<short>(x), static_cast<short>(y), Window_width,
                        Window_height);
        Restore_background(window_pixels, static_cast<short>(x), static_cast<short>(y), Window_width,
                           Window_height);
        // One update covers both places: a window 100 wide moved from 10 to 30 needs 120 pixels
        // from 10.
        int left = std::min(x, old_x), upper = std::min(y, old_y);
        Update_rect(static_cast<short>(left), static_cast<short>(upper),
                    static_cast<word>(std::max(x, old_x) - left + width),
                    static_cast<word>(std::max(y, old_y) - upper + height));
        // The corner changes last because the calls above still need the old one.
        Window_x = static_cast<short>(x);
        Window_y = static_cast<short>(y);
    } else {
        Update_window_area();
    }
    Cursor_shape = 0;
}

int Window_clicked_control() {
    // The pressed buttons are the default detail; a slider replaces them with the kind of its
    // move.
    Window_click_detail = Mouse_buttons;
    Window_level &w = Top_window();
    // The kinds are tried in this order, and the first answer that is not negative wins where
    // controls of different kinds overlap.
    for (auto clicked : {Clicked_push_button, Clicked_palette_grid, Clicked_slider, Clicked_hit_zone,
                         Clicked_choice_button}) {
        int r = clicked(w);
        if (r >= 0) return r;
    }
    return 0;
}

// A key's flash only shows and waits: reading input here would swallow the keys typed after it.
static void Flash_button_for_key(const Push_button &b, int milliseconds) {
    With_cursor_hidden([&] { Press_button_look(b.x, b.y, b.width, b.height); });
    // The pressed look has to reach the screen before the wait, or the flash would not be seen.
    Flush_updates();
    if (milliseconds > 0) Input_clock.wait(static_cast<Uint32>(milliseconds));
    With_cursor_hidden([&] { Release_button_look(b.x, b.y, b.width, b.height); });
}

int Window_key_shortcut() {
    // A shortcut with Shift reports 2 and one without reports 1, like the right and left mouse
    // buttons.
    Window_click_detail = (Key & KEY_SHIFT) ? 2 : 1;
    Window_level &w = Top_window();
    for (const Push_button &b : w.buttons) {
        if (b.shortcut != Key) continue;
        Flash_button_for_key(b, 10 * Settings.Gauges_scrolling_speed_Right);
        return b.number;
    }
    // Only when no shortcut matches the whole key is it looked up without its modifiers, so a
    // button with a Shift shortcut of its own comes first.
    if (Key & KEY_SHIFT)
        for (const Push_button &b : w.buttons)
            if (b.shortcut == (Key & KEY_CODE_MASK)) return b.number;
    return 0;
}

int Window_event() {
    Read_input_or_wait();
    if (!Window_takes_controls()) return -1;
    Window_level &w = Top_window();
    if (Mouse_buttons != 0) {
        if (!Pointer_in_top_window()) {
            // A press that began on a control is not an outside click when the pointer leaves the
            // window. One that began outside is marked -1, which matches no control, so dragging
            // it in sets nothing off.
            if (Held_control != 0 && Held_control != -1) return 0;
            Held_control = -1;
            return -1;
        }
        // The title bar drags only when nothing is held, so a control's press that wanders up
        // there does not move the window.
        if (Held_control == 0 && Pointer_window_y() < TITLE_BAR_HEIGHT) {
            Drag_window(Mouse_x - Window_x, Mouse_y - Window_y);
        } else {
            int r = Window_clicked_control();
            // A list has no hit test of its own: its zone and slider report their numbers, and
            // these are turned into a new selection or a scroll.
            for (List_view &list : w.lists) {
                if (r == list.zone->number) return List_row_clicked(list);
                if (r == list.slider->number) return List_scrolled(list);
            }
            return r;
        }
    }
    if (Key != 0) {
        int n = Window_key_shortcut();
        if (n != 0) {
            // A key that was used is cleared so that the owner does not act on it again. One that
            // was not used stays in Key, with 0 returned.
            Key = 0;
            return n;
        }
        word key = Key;
        for (List_view &list : w.lists) {
            bool consumed = false;
            bool acted = List_key(list, key, consumed);
            // A wheel key goes on to the other lists even after scrolling one, and a key that one
            // list cannot use is offered to the next.
            if (!acted || !consumed) continue;
            Key = 0;
            Window_click_detail = (key & KEY_SHIFT) ? 2 : 1;
            Window_click_value = list.first_shown + list.cursor_row;
            return list.number;
        }
    }
    return 0;
}

// Waits for a colour from the grid or, with a click outside the window, from the screen. A click
// inside the window but off the grid is ignored; the right button or a cancel key gives -1.
int Pick_grid_color(const Palette_grid &grid) {
    bool cursor_hidden = Cursor_hidden;
    byte magnifier = Magnifier_on;
    {
        Cursor_hidden_scope hidden;
        // Visibility and shape change while the cursor is off the screen, and both go back the
        // same way at the end.
        Cursor_hidden = false;
        Magnifier_on = false;
        Cursor_shape = 1;
    }
    int result;
    for (;;) {
        if (!Read_input()) {
            Input_clock.wait(20);
            continue;
        }
        if ((Mouse_buttons & 2) || Is_cancel_key(Key)) {
            result = -1;
            break;
        }
        if (Mouse_buttons & 1) {
            result = Palette_grid_color_at(grid, Pointer_window_x(), Pointer_window_y());
            if (result >= 0) break;
            if (!Pointer_in_top_window()) {
                Hide_cursor(); // the colour shown there, not the cursor's
                result = Get_screen_pixel(Mouse_x, Mouse_y);
                break;
            }
        }
    }
    {
        Cursor_hidden_scope hidden;
        Cursor_shape = 0;
        Cursor_hidden = cursor_hidden;
        Magnifier_on = magnifier;
    }
    return result;
}

// When the pick is cancelled, button is 0 and color keeps the caller's value.
void Pick_screen_color(byte &color, byte &button) {
    const bool cursor_hidden = Cursor_hidden;
    button = 0;
    // The whole screen, not only the top window: the windows under it are drawn over too.
    std::unique_ptr<byte[]> window_pixels;
    // Rounded up so that a partly covered interface pixel at the edge is saved too: 1025 screen
    // pixels with a factor of 2 make 513.
    const word screen_w = static_cast<word>((Screen_width + Menu_factor_x - 1) / Menu_factor_x);
    const word screen_h = static_cast<word>((Screen_height + Menu_factor_y - 1) / Menu_factor_y);
    const bool paintbrush_hidden = Paintbrush_hidden;
    const bool menu = Saved_before_windows.menu_visible;
    {
        Cursor_hidden_scope hidden;
        Cursor_hidden = false;
        Save_background(window_pixels, 0, 0, screen_w, screen_h);
        // Without a copy of the screen it could not be given back: nothing is picked.
        if (!window_pixels) {
            Cursor_hidden = cursor_hidden;
            return;
        }
        // Comes after the copy above, which has to hold the windows in order to bring them back.
        Display_screen_without_windows();
        Cursor_shape = 2;
        Paintbrush_hidden = true;
        if (menu) Print_in_status_line("Color #", 0);
    }

    // No colour is -1, so the first one read is shown whatever it is.
    int shown = -1;
    while (Mouse_buttons == 0 && !Is_cancel_key(Key)) {
        bool moved = Read_input();
        if (!moved) {
            Input_clock.wait(20);
            continue;
        }
        // The colour is shown only when the menu was visible before the windows opened; otherwise
        // the loop just waits for a press or a cancel key.
        if (Motion_count == 0 || !menu) continue;
        Cursor_hidden_scope hidden;
        byte c = Get_screen_pixel(Mouse_x, Mouse_y);
        if (c != shown) {
            shown = c;
            int digits = c >= 100 ? 3 : c >= 10 ? 2 : 1;
            const T_Components &rgb = Current_palette[c];
            char text[40];
            std::snprintf(text, sizeof text, "%d   (%d,%d,%d)", c, rgb.R, rgb.G, rgb.B);
            std::string line(text);
            // Filled up with spaces so that a shorter text wipes out the one before it.
            line.resize(24 - digits, ' ');
            Print_in_status_line(line.c_str(), 7);
            // The sample square moves right with the number's digits: colour 42 has 2, which puts
            // it at 8 * 10 + 18 = 98 interface pixels.
            short sx = static_cast<short>((8 * (8 + digits) + 18) * Menu_factor_x);
            Fill_screen_rect(sx, Status_line_y, 8 * Menu_factor_x, 8 * Menu_factor_y, c);
            Update_rect(sx, Status_line_y, 8 * Menu_factor_x, 8 * Menu_factor_y);
        }
    }
    Cursor_hidden_scope hidden;
    if (Mouse_buttons != 0) {
        button = Mouse_buttons;
        // Read before the windows are restored, while the picture is still on the screen and the
        // cursor hidden.
        color = Get_screen_pixel(Mouse_x, Mouse_y);
    }
    Restore_background(window_pixels, 0, 0, screen_w, screen_h);
    Update_rect(0, 0, static_cast<word>(Screen_width), static_cast<word>(Screen_height));
    Cursor_shape = 0;
    Paintbrush_hidden = paintbrush_hidden;
    Cursor_hidden = cursor_hidden;
}
