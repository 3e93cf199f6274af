/*
 * Gives the tool handlers a common frame around a stroke, with its data kept on the operation
 * stack between input passes. A start handler goes through Begin_modifying_stroke, which resets
 * the smear, takes the backup and only then reads button, colour and point; Finish_stroke empties
 * the stack and closes the modification. The set-aside brush shape and the stroke deadline are
 * single globals, so they serve one stroke at a time.
 */
#include "tools/tool_conventions.h"

#include <SDL.h>

#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "drawing/shape_pixels.h"
#include "drawing/smear.h"
#include "drawing/trace.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "input/input.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/menu_bars.h"
#include "shell/settings.h"
#include "tools/paintbrush.h"

byte Saved_paintbrush_shape = SHAPE_DISC;
dword Stroke_deadline = 0;

void Register_tool_states(std::span<const Tool_state> states) {
    for (const Tool_state &s : states)
        Register_operation(s.operation, s.buttons, s.stack_size, s.handler, s.hide_cursor, s.merge_motion);
}

Tool_point Pointer_point() {
    return {Picture_x, Picture_y};
}

// x goes in first and y ends on top, the order Pop_point relies on. The cast to word keeps the
// bits, so -1 travels as 65535 and comes back as -1 through short.
void Push_point(Tool_point p) {
    Push_operation_value(static_cast<word>(p.x));
    Push_operation_value(static_cast<word>(p.y));
}

Tool_point Pop_point() {
    const auto y = static_cast<short>(Pop_operation_value());
    const auto x = static_cast<short>(Pop_operation_value());
    return {x, y};
}

byte Held_button() {
    return static_cast<byte>(Button_state(Mouse_buttons));
}

byte Button_colour(byte button) {
    return button == 1 ? Fore_color : Back_color;
}

void Select_shade_direction(byte button) {
    Active_shade_table = button == 1 ? &Left_shade_table : &Right_shade_table;
}

void Begin_stroke() {
    Stroke_in_magnifier = Pointer_in_magnifier();
    Smear_start = 1;
}

void Wait_buttons_released_showing_cursor() {
    // Remembered so that a handler entered with the cursor hidden gets it back hidden.
    const bool shown = Cursor_shown();
    Display_cursor();
    Wait_buttons_released();
    if (!shown) Hide_cursor();
}

bool Begin_modification() {
    if (Backup_current_layer()) return true;
    Wait_buttons_released_showing_cursor();
    return false;
}

bool Begin_modifying_stroke(Stroke_start &start) {
    Begin_stroke();
    if (!Begin_modification()) return false;
    start.button = Held_button();
    start.colour = Button_colour(start.button);
    start.point = Pointer_point();
    Select_shade_direction(start.button);
    return true;
}

Tool_point Dragged_point(Tool_point s, bool snap) {
    Tool_point p = Pointer_point();
    if (snap && (SDL_GetModState() & KMOD_SHIFT)) Snap_line_to_angle(s.x, s.y, p.x, p.y);
    return p;
}

void Finish_stroke() {
    Operation_stack_size = 0;
    End_of_modification();
}

void Show_pointed_pixel_only() {
    if (Paintbrush_shape == SHAPE_POINT) return; // the real shape is already set aside
    Saved_paintbrush_shape = Paintbrush_shape;
    Paintbrush_shape = SHAPE_POINT;
}

void Restore_paintbrush_shape() {
    Paintbrush_shape = Saved_paintbrush_shape;
}

void Show_preview_point(Tool_point p, byte colour) {
    Preview_shape_pixel(p.x, p.y, colour);
    Update_picture_rect(p.x, p.y, 1, 1);
}

void Remove_preview_point(Tool_point p) {
    Erase_preview_shape_pixel(p.x, p.y, 0);
    Update_picture_rect(p.x, p.y, 1, 1);
}

namespace {

bool Relative_status() {
    return Settings.Coordinates && Menu_visible;
}

} // namespace

void Print_start_text() {
    if (Relative_status()) Print_in_status_line("X:\261   0   Y:\261   0", 0);
}

void Print_end_text() {
    if (!Relative_status()) return;
    Print_in_status_line("X:       Y:             ", 0);
    Print_coordinates();
}

dword Tool_now() {
    return Input_clock.now();
}

// Delays count in units of 10 ms: a delay of 5 armed at 1000 sets the deadline to 1050.
void Arm_stroke_deadline(int delay) {
    Stroke_deadline = Tool_now() + static_cast<dword>(delay) * 10;
}

bool Stroke_deadline_passed(int delay) {
    if (delay == 0) return true;
    // The comparison is strict: with the deadline at 1050, a pass at 1050 still waits and one at
    // 1051 goes through, moving the deadline to 1100 for a delay of 5.
    if (!(Stroke_deadline < Tool_now())) return false;
    Stroke_deadline += static_cast<dword>(delay) * 10;
    return true;
}
