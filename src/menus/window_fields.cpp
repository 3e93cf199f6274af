/*
 * Shows and edits numbers and check marks inside an open window by turning them into text for the
 * field and line-editing routines. Nothing is stored here: the caller keeps each value, passes it
 * in to be drawn and takes back the result. Drawing is done with the cursor hidden.
 */
#include "menus/window_fields.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/cursor.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "ui/readline.h"

void Show_number_field(const Hit_zone &field, int characters, int value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%*d", characters, value);
    Cursor_hidden_scope hidden;
    Show_text_field(field, text.data());
}

// The number is offered without padding and shown right-aligned again afterwards, even when the
// edit was cancelled. Only a typed number is clamped: 300 with a high of 255 gives 255.
int Edit_number_field(const Hit_zone &field, int characters, int value, int low, int high) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%d", value);
    bool accepted;
    {
        Cursor_hidden_scope hidden;
        accepted = Edit_line(static_cast<word>(field.x + 2), static_cast<word>(field.y + 2), text.data(),
                             static_cast<word>(characters), INPUT_NUMBER);
    }
    // An emptied field keeps the old value rather than becoming 0.
    if (accepted && text[0] != 0) value = std::clamp(std::atoi(text.data()), low, high);
    Show_number_field(field, characters, value);
    return value;
}

void Add_check_box(word x, word y, const char *label) {
    Add_push_button(x, y, CHECK_BOX_SIZE, CHECK_BOX_SIZE, "", 0, true, 0);
    Print_in_window(static_cast<word>(x + CHECK_BOX_SIZE + 3), static_cast<word>(y + 2), label, Gui_dark,
                    Gui_light);
}

// Unchecking prints a space over the cell, which wipes out an earlier X.
void Show_check_box(word x, word y, bool checked) {
    Cursor_hidden_scope hidden;
    Print_char_in_window(static_cast<word>(x + 2), static_cast<word>(y + 2), checked ? 'X' : ' ', Gui_black,
                         Gui_light);
    Update_window_rect(x, y, CHECK_BOX_SIZE, CHECK_BOX_SIZE);
}

byte Pick_color_on_screen(byte &colour) {
    byte button = 0;
    Pick_screen_color(colour, button);
    Wait_buttons_released();
    return button;
}
