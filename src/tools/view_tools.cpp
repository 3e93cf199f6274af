/*
 * Picks colours, places the magnifier and shifts the picture with wrap-around, through one table
 * of states chosen by button and stack size. For the pick and the shift, the start handler pushes
 * what the stroke needs, the move handler leaves the same number of values behind and the release
 * handler pops them, so the stack depth tells which phase is running. The left button shifts the
 * current layer during the drag; the right one previews the composite and shifts the visible
 * layers on release.
 */
#include "tools/view_tools.h"

#include <array>
#include <cstring>

#include "drawing/pixel_effects.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/magnifier_place.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "input/input.h"
#include "menus/menu_button.h"
#include "palette/colors.h"
#include "picture/backups.h"
#include "picture/composite.h"
#include "picture/history.h"
#include "picture/pages.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "tools/pipette_state.h"
#include "tools/shape_marks.h"
#include "tools/tool_operations.h"

// Copies row by row, each in two pieces: the part that stays within the width goes to column dx,
// and the dx pixels pushed off the right edge go to column 0. With width 10 and dx 3, columns 0 to
// 6 land at 3 to 9 and columns 7 to 9 at 0 to 2.
void Wrap_shift_image(const byte *source, byte *destination, int dx, int dy) {
    const int width = Picture_width, height = Picture_height;
    if (width <= 0 || height <= 0) return;
    // Turns a full width or height, which Wrapped_shift can return, into no shift.
    dx %= width;
    dy %= height;
    for (int y = 0; y < height; ++y) {
        const byte *from = source + static_cast<std::size_t>(y) * width;
        byte *to = destination + static_cast<std::size_t>((y + dy) % height) * width;
        std::memcpy(to + dx, from, static_cast<std::size_t>(width - dx));
        std::memcpy(to, from + width - dx, static_cast<std::size_t>(dx));
    }
}

namespace {

// Pipette. Stack: the starting button.

void Set_colour_of(byte button, byte colour) {
    if (button == 1)
        Set_fore_color(colour);
    else
        Set_back_color(colour);
}

byte Colour_under_pointer() {
    const bool inside =
        Picture_x >= 0 && Picture_y >= 0 && Picture_x < Picture_width && Picture_y < Picture_height;
    return inside ? Get_visible_pixel(static_cast<word>(Picture_x), static_cast<word>(Picture_y)) : 0;
}

// Start and end read the colour under the pointer themselves: a click whose press and release come in
// one input pass gives no pass in between that would have read it.
void Pipette_start() {
    Begin_stroke();
    const byte button = Held_button();
    Pipette_color = Colour_under_pointer();
    Set_colour_of(button, static_cast<byte>(Pipette_color));
    Push_operation_value(button);
}

// The colour follows the pointer while the button is held.
void Pipette_track() {
    Pipette_color = Colour_under_pointer();
    if (Picture_x == static_cast<short>(Pipette_last_x) && Picture_y == static_cast<short>(Pipette_last_y))
        return;
    Cursor_hidden_scope hidden;
    Pipette_last_x = static_cast<word>(Picture_x);
    Pipette_last_y = static_cast<word>(Picture_y);
    const byte button = Held_button();
    const byte colour = static_cast<byte>(Pipette_color);
    if (colour != (button == 1 ? Fore_color : Back_color)) Set_colour_of(button, colour);
    // The coordinates of this operation come with the colour number and its swatch.
    Print_coordinates();
}

void Pipette_end() {
    // By now no button is held, so the one that began the pick comes from the stack, where
    // Pipette_track left it.
    const auto button = static_cast<byte>(Pop_operation_value());
    Pipette_color = Colour_under_pointer();
    Set_colour_of(button, static_cast<byte>(Pipette_color));
    Unselect_button(BUTTON_PIPETTE);
}

void Magnifier_choice_click() {
    Place_magnifier_at_pointer();
    Start_operation(Previous_operation);
    Display_cursor();
    // Until the release, the same press could act on the operation just restored.
    Wait_buttons_released();
}

// Picture adjustment. Stack: A (the press point), L (the last pointer position), the button.

int Wrapped_shift(int to, int from, int size) {
    if (to >= from) return (to - from) % size;
    // A move left or up becomes the equivalent move right or down: from 30 to 10 in a width of 320
    // gives 300. A distance of a whole size gives size itself.
    return size - ((from - to) % size);
}

void Adjust_start() {
    Begin_stroke();
    const byte button = Held_button();
    // The right button moves the visible layers, so those are backed up; the left one touches just
    // the current layer. On failure nothing is pushed, so the stack does not reach the depth of 5
    // that the move and end states ask for.
    const bool backed_up = button == 1 ? Backup_current_layer() : Backup_layers(Visible_layers);
    if (!backed_up) {
        Wait_buttons_released_showing_cursor();
        return;
    }
    const Tool_point p = Pointer_point();
    Push_point(p);
    Push_point(p);
    Push_operation_value(button);
    Saved_cursor_hidden = Cursor_hidden;
    Cursor_hidden = 1;
    Print_start_text();
}

// The unshifted layers are those of the page before the backup, so shifts never accumulate.
const Picture_page &Unshifted_page() {
    return *Main_history.current->older;
}

void Adjust_move() {
    const auto button = static_cast<byte>(Pop_operation_value());
    const Tool_point l = Pop_point();
    const Tool_point a = Pop_point();
    const Tool_point p = Pointer_point();
    if (p != l) {
        const int sx = Wrapped_shift(p.x, a.x, Picture_width), sy = Wrapped_shift(p.y, a.y, Picture_height);
        Print_relative_coordinates(a.x, a.y);
        // The preview for the right button shifts the flattened picture alone; shifting the layers
        // is left to Adjust_end.
        if (button == 2) {
            Wrap_shift_image(Composite_backup, Composite_image, sx, sy);
        } else {
            Wrap_shift_image(Unshifted_page().layers[Current_layer],
                             Main_history.current->layers[Current_layer], sx, sy);
            Redraw_current_layer();
        }
        Cursor_hidden_scope hidden;
        Display_all_screen();
    }
    Push_point(a);
    Push_point(p);
    Push_operation_value(button);
}

void Adjust_end() {
    const auto button = static_cast<byte>(Pop_operation_value());
    const Tool_point l = Pop_point();
    const Tool_point a = Pop_point();
    // Uses the last position Adjust_move saw, so the layers land where the preview showed them.
    // The left button needs no work here, its layer having been shifted during the drag.
    if (button == 2) {
        const int sx = Wrapped_shift(l.x, a.x, Picture_width), sy = Wrapped_shift(l.y, a.y, Picture_height);
        const Picture_page &unshifted = Unshifted_page();
        Picture_page &page = *Main_history.current;
        for (int i = 0; i < page.layer_count; ++i)
            if (Mask_bit(Visible_layers, i)) Wrap_shift_image(unshifted.layers[i], page.layers[i], sx, sy);
        Rebuild_depth_map();
    }
    Cursor_hidden = Saved_cursor_hidden;
    End_of_modification();
    Print_end_text();
    Print_coordinates();
}

constexpr std::array<Tool_state, 12> View_tool_states{{
    {OP_PIPETTE, 1, 0, Pipette_start, 1, 1},
    {OP_PIPETTE, 2, 0, Pipette_start, 0, 1},
    {OP_PIPETTE, 1, 1, Pipette_track, 0, 1},
    {OP_PIPETTE, 2, 1, Pipette_track, 0, 1},
    {OP_PIPETTE, 0, 1, Pipette_end, 1, 1},
    {OP_MAGNIFIER_CHOICE, 1, 0, Magnifier_choice_click, 0, 1},
    {OP_MAGNIFIER_CHOICE, 2, 0, Magnifier_choice_click, 0, 1},
    {OP_ADJUST_PICTURE, 1, 0, Adjust_start, 1, 1},
    {OP_ADJUST_PICTURE, 2, 0, Adjust_start, 1, 1},
    {OP_ADJUST_PICTURE, 1, 5, Adjust_move, 0, 1},
    {OP_ADJUST_PICTURE, 2, 5, Adjust_move, 0, 1},
    {OP_ADJUST_PICTURE, 0, 5, Adjust_end, 1, 1},
}};

} // namespace

void Register_view_tool_operations() {
    Register_tool_states(View_tool_states);
}
