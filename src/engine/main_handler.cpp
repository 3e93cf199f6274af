/*
 * Runs the main loop and keeps the status line in step with the pointer. A pass applies a pending
 * resize, reads input, turns keys into shortcuts, then gives the pointer to the menu or, outside
 * it, to the handler of the current operation. The old pointer position, the old button and the
 * hint flag carry over between passes and decide what is printed again; setting the old button to
 * -1 makes the next pass reprint a button's hint. Windows and menu redraws can use the printing
 * functions outside the loop.
 */
#include "engine/main_handler.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawing/effect_switches.h"
#include "drawing/pixel_effects.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/mode_change.h"
#include "engine/operations.h"
#include "engine/view.h"
#include "engine/window_corner.h"
#include "input/input.h"
#include "input/shortcuts.h"
#include "menus/menu_button.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"
#include "tools/pipette_state.h"

// The start value lies off the screen, so the first pass counts as a move.
short Old_mouse_x = -1, Old_mouse_y = -1;
int Old_button_under_mouse = -1;
// True while the status line belongs to the menu; the first active pass outside it prints the
// coordinate line again and clears this.
bool Status_hint_shown = false;
bool Quit_program = false;

// The result tells whether the effects button needs redrawing. While this is null, a matching key
// is still consumed but does nothing.
bool (*Special_shortcut_action)(int n) = nullptr;

namespace {

// Both coordinate templates have exactly this length, and at 8 units a character it gives the 192
// units that Clear_status_area fills.
constexpr int STATUS_TEXT_WIDTH = 24;

// The palette bar's first colour when the palette hint was last printed.
int Hint_first_colour = -1;

bool Shows_colour_under_pointer() {
    return Current_operation == OP_REPLACE_COLOR || Current_operation == OP_PIPETTE;
}

bool Pointer_in_menu() {
    return Mouse_y >= Menu_top || Pointer_on_separator();
}

void Clear_status_area() {
    Cursor_hidden_scope hidden;
    Fill_screen_rect(static_cast<word>(18 * Menu_factor_x), static_cast<word>(Status_line_y),
                     static_cast<word>(192 * Menu_factor_x), static_cast<word>(8 * Menu_factor_y), Gui_light);
    Update_rect(static_cast<short>(18 * Menu_factor_x), Status_line_y, static_cast<word>(192 * Menu_factor_x),
                static_cast<word>(8 * Menu_factor_y));
}

// A hint covers the whole text field, so no end of a longer earlier text stays beside it.
void Print_status(const char *text) {
    // Shorter texts are padded with spaces; longer ones are passed on uncut.
    std::string field(text);
    if (field.size() < STATUS_TEXT_WIDTH) field.resize(STATUS_TEXT_WIDTH, ' ');
    Cursor_hidden_scope hidden;
    Print_in_status_line(field.c_str(), 0);
}

const char *Coordinate_line() {
    return Shows_colour_under_pointer() ? "X:       Y:       (    )" : "X:       Y:             ";
}

void Print_coordinate_line() {
    Print_status(Coordinate_line());
}

void Refresh_palette_hint(bool moved) {
    // The first colour is compared too, because scrolling the palette puts another colour under a
    // pointer that has not moved.
    if (Old_button_under_mouse == BUTTON_CHOOSE_COLOR && Hint_first_colour == First_colour && !moved) return;
    Hint_first_colour = First_colour;
    int c = Colour_at(Mouse_x, Mouse_y);
    // No colour lies here. The field is cleared only after a move, which avoids repainting it at
    // every idle pass.
    if (c < 0) {
        if (moved) Clear_status_area();
        return;
    }
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%d (%d,%d,%d)", c, Current_palette[c].R, Current_palette[c].G,
                  Current_palette[c].B);
    Print_status((std::string(Menu_buttons[BUTTON_CHOOSE_COLOR].hint) + numbers).c_str());
}

void Refresh_status_hint(int button, bool moved) {
    // The palette is exempt from this shortcut because its text depends on the colour as well as
    // the button; Refresh_palette_hint makes its own test. Callers must store the new button only
    // after this call, or the comparison would always find it unchanged.
    if (button == Old_button_under_mouse && Old_button_under_mouse != BUTTON_CHOOSE_COLOR &&
        Status_hint_shown)
        return;
    if (button < 0) {
        if (Menu_visible) Clear_status_area();
    } else if (button == BUTTON_CHOOSE_COLOR) {
        Refresh_palette_hint(moved);
    } else {
        Print_status(Menu_buttons[button].hint);
    }
}

void Service_resize() {
    if (Resize_request_width == 0 && Resize_request_height == 0) return;
    // Consumed here: a switch that returns early (the size already in use) leaves the request set,
    // and the screen would be drawn again at every pass.
    int width = Resize_request_width, height = Resize_request_height;
    Resize_request_width = Resize_request_height = 0;
    Cursor_hidden_scope hidden;
    Init_mode_video(width, height, 0, Pixel_ratio);
    Display_menu();
    Scroll_palette_to_fore();
    Display_all_screen();
}

void Run_quit_command() {
    // An action on the quit button takes over entirely; Quit_program is then left for it to
    // decide.
    if (Button_action quit = Menu_buttons[BUTTON_QUIT].left_action)
        quit();
    else
        Quit_program = true; // no confirmation can be asked yet
}

// Tries the special shortcuts first, then the menu buttons. The search goes on after a match, so
// one key may trigger several bindings.
void Run_shortcuts() {
    int matched = 0;
    bool effects = false;
    for (int n = SPECIAL_NEXT_FORECOLOR; n < SPECIAL_SHORTCUT_COUNT; ++n) {
        if (Key == 0) break; // an action may have consumed the key (a window read it)
        // While an operation is in progress, only the colour shortcuts at the start of the range
        // remain available.
        if (n > SPECIAL_PREVIOUS_USER_BACKCOLOR && Operation_stack_size != 0) break;
        if (!Is_shortcut(Key, static_cast<word>(n))) continue;
        ++matched;
        if (Special_shortcut_action) effects |= Special_shortcut_action(n);
    }
    // Tested after the special shortcuts, since one of them may have started an operation or used
    // up the key.
    if (Operation_stack_size == 0 && Key != 0) {
        for (int b = 0; b < MENU_BUTTON_COUNT; ++b) {
            const auto button = static_cast<Menu_button_number>(b);
            if (Is_shortcut(Key, Bind_left(button))) {
                Select_button(b, 1);
            } else if (Is_shortcut(Key, Bind_right(button))) {
                Select_button(b, 2);
            } else {
                continue;
            }
            ++matched;
            Old_button_under_mouse = -1;
        }
    }
    // Redrawn once after all the actions, however many of them changed an effect.
    if (effects) {
        Cursor_hidden_scope hidden;
        Draw_menu_button(BUTTON_DRAWING_EFFECTS, Any_effect_on());
    }
    // A key without a match stays set, so the operation handler later in the pass can still read
    // it.
    if (matched) Key = 0;
}

// To the next multiple of 10 ms: the loop wakes about 100 times a second without spinning.
void Sleep_to_next_tick() {
    Uint32 now = Input_clock.now();
    // At 1234 ms this waits 6 ms, until 1240; exactly on a multiple it waits the full 10.
    Input_clock.wait(10 - now % 10);
    // Covers a wait that ends early: at 1239 the tick number is still 123, so it waits on.
    while (Input_clock.now() / 10 == now / 10)
        Input_clock.wait(1);
}

} // namespace

void Main_handler_pass() {
    Service_resize();
    bool happened = Read_input();
    // Compared after reading input, against the position saved at the end of the previous pass.
    bool moved = Mouse_x != Old_mouse_x || Mouse_y != Old_mouse_y;
    if (happened) {
        // Dropped before the shortcuts run, so neither they nor the operation's handler see the
        // key.
        if (Operation_stack_size > 0 && !Keys_during_operation) Key = 0;
        if (Quit_requested) {
            Quit_requested = false;
            Run_quit_command();
        }
        if (Key != 0) Run_shortcuts();
    } else {
        Sleep_to_next_tick();
    }

    if (Pointer_in_menu()) {
        int button = Button_under_mouse();
        Refresh_status_hint(button, moved);
        // Stored after the hint is refreshed, which needs the previous button, and before the
        // click, which may reset it.
        Old_button_under_mouse = button;
        if (Mouse_buttons) {
            if (Mouse_y >= Menu_top && button >= 0) {
                Select_button(button, Button_state(Mouse_buttons));
                Old_button_under_mouse = -1;
            } else if (Mouse_y < Menu_top && Pointer_on_separator()) {
                Drag_separator();
            }
        }
    }

    // Asked again because a button action or a separator drag may have moved the menu or the
    // pointer.
    if (Pointer_in_menu()) {
        Status_hint_shown = true;
    } else {
        bool line_printed = false;
        if (Menu_visible && (moved || Key != 0 || Mouse_buttons) && Status_hint_shown) {
            Print_coordinate_line();
            Status_hint_shown = false;
            line_printed = true;
        }
        // A freshly printed coordinate line has blank number fields, so line_printed makes the
        // handler run to fill them.
        const Operation_entry &entry = Current_operation_entry();
        // The coordinates cannot have changed in a pass without input: skip their redraw while idle.
        bool idle_default = entry.handler == Print_coordinates && !happened && !moved && !line_printed;
        if (entry.handler && !idle_default) {
            // Copied before the call, so hiding and displaying stay paired whatever the handler
            // changes.
            bool hide = entry.hide_cursor;
            if (hide) Hide_cursor();
            entry.handler();
            if (hide) Display_cursor();
        }
    }
    // Taken from the current position, so movement already handled inside an action or handler
    // does not count again in the next pass.
    Old_mouse_x = static_cast<short>(Mouse_x);
    Old_mouse_y = static_cast<short>(Mouse_y);
}

void Refresh_status_line() {
    if (!Menu_visible || Window_depth > 0) return;
    if (Pointer_in_menu()) {
        // Both remembered values are reset, so a button or palette hint is printed even when the
        // pointer has stayed still.
        Old_button_under_mouse = -1;
        Hint_first_colour = -1;
        Refresh_status_hint(Button_under_mouse(), true);
        Old_button_under_mouse = Button_under_mouse();
    } else {
        Print_coordinate_line();
        Print_coordinates();
    }
}

void Print_pointer_status() {
    if (Window_depth > 0 || Pointer_in_menu()) return;
    // Part of a menu redraw: the caller looks after the cursor.
    Print_in_status_line(Coordinate_line(), 0);
    // Fills the blank number fields of the template just printed.
    Print_coordinates();
}

void Main_handler() {
    while (!Quit_program)
        Main_handler_pass();
}

void Print_coordinates() {
    if (!Menu_visible || Pointer_in_menu()) return;
    // The cursor just above the menu can reach the status line: what is printed under it would be
    // covered again by the pixels it saved when it is hidden. Callers that hid it keep it hidden.
    Cursor_hidden_scope hidden;
    char text[16];
    if (Shows_colour_under_pointer()) {
        // Outside the picture, or before a composite image exists, colour 0 is shown and no pixel
        // is read.
        bool inside =
            Picture_x >= 0 && Picture_y >= 0 && Picture_x < Picture_width && Picture_y < Picture_height;
        byte c = inside && Composite_image
                     ? Get_visible_pixel(static_cast<word>(Picture_x), static_cast<word>(Picture_y))
                     : 0;
        // Printing also updates the pipette's state, so these values are only as recent as the
        // last call that got this far.
        Pipette_color = c;
        Pipette_last_x = static_cast<word>(Picture_x);
        Pipette_last_y = static_cast<word>(Picture_y);
        std::snprintf(text, sizeof text, "%*lu", 3, static_cast<unsigned long>(c));
        Print_in_status_line(text, 20);
        // The swatch fills column 19, just after the opening bracket: 18 + 19 * 8 = 170. The
        // number follows in columns 20 to 22.
        Fill_screen_rect(static_cast<word>(170 * Menu_factor_x), static_cast<word>(Status_line_y),
                         static_cast<word>(8 * Menu_factor_x), static_cast<word>(8 * Menu_factor_y), c);
        Update_rect(static_cast<short>(170 * Menu_factor_x), Status_line_y,
                    static_cast<word>(8 * Menu_factor_x), static_cast<word>(8 * Menu_factor_y));
    }
    std::snprintf(text, sizeof text, "%*lu", 4, static_cast<unsigned long>(static_cast<word>(Picture_x)));
    Print_in_status_line(text, 2);
    std::snprintf(text, sizeof text, "%*lu", 4, static_cast<unsigned long>(static_cast<word>(Picture_y)));
    Print_in_status_line(text, 11);
}

namespace {

// Five characters: the sign then the magnitude, or the plus-minus sign, three spaces and 0.
void Print_difference(int difference, int column) {
    char text[16];
    if (difference == 0) {
        std::snprintf(text, sizeof text, "%c   0", static_cast<char>(CHAR_PLUS_MINUS));
    } else {
        // Right aligned in five places, of which the sign takes the first: -37 becomes "-  37".
        // That leaves four digits for the magnitude.
        std::snprintf(text, sizeof text, "%*lu", 5, static_cast<unsigned long>(std::abs(difference)));
        text[0] = difference > 0 ? '+' : '-';
    }
    Print_in_status_line(text, column);
}

} // namespace

// Differences run from the given point to the current one: with x0 at 100 and Picture_x at 63, -37
// is printed. With the setting off, absolute coordinates appear instead.
void Print_relative_coordinates(short x0, short y0) {
    if (!Settings.Coordinates) {
        Print_coordinates();
        return;
    }
    if (!Menu_visible) return;
    Print_difference(Picture_x - x0, 2);
    Print_difference(Picture_y - y0, 12);
}
