// What every drawing tool shares: the start of a stroke and its one undo step, the colour and shade
// direction of the button, the pointed-pixel phases, the preview point, the status texts, the points on
// the operation stack and the clock of time-driven strokes.
#pragma once
#include <span>

#include "engine/cursor.h"
#include "engine/operations.h"
#include "shell/types.h"

// The paintbrush shape set aside while a tool shows only the pointed pixel.
extern byte Saved_paintbrush_shape;
// When the next discontinuous stamp or spray burst is allowed (milliseconds of Input_clock).
extern dword Stroke_deadline;

// One registered state of a tool: Register_operation's arguments as a table row.
struct Tool_state {
    word operation;
    byte buttons; // 0 none, 1 left, 2 right
    byte stack_size;
    Operation_handler handler;
    byte hide_cursor;
    byte merge_motion;
};
void Register_tool_states(std::span<const Tool_state> states);

struct Tool_point {
    short x, y;
    bool operator==(const Tool_point &) const = default;
};
// P, the picture point under the pointer.
Tool_point Pointer_point();
void Push_point(Tool_point p);
Tool_point Pop_point();

// The button a stroke is made with: 1 left (also with both held), 2 right, 0 none.
byte Held_button();
// Left paints with Fore_color, right with Back_color.
byte Button_colour(byte button);
// The shade table of the stroke's direction: left for the left button, right otherwise.
void Select_shade_direction(byte button);

// Every start handler calls it first: where the stroke began, and a fresh smear.
void Begin_stroke();
// What a stroke starts from: the held button, the colour it paints with, and P.
struct Stroke_start {
    byte button = 0, colour = 0;
    Tool_point point{};
};
// The opening of every start handler that changes the picture: Begin_stroke, the stroke's undo backup
// (Begin_modification) and the shade direction of the held button. False when the backup failed: the
// handler then does nothing.
bool Begin_modifying_stroke(Stroke_start &start);

// The stroke's one undo backup. When memory is short the failure is reported, the buttons are waited
// for so that the held press does not retry at every pass, and false tells the handler to do nothing.
bool Begin_modification();
// The stroke is one undo step: stack emptied, End_of_modification.
void Finish_stroke();

// Phases where only the pointed pixel is previewed, and the way back; the real shape must be back
// before anything permanent is drawn.
void Show_pointed_pixel_only();
void Restore_paintbrush_shape();

// One previewed pixel with its refresh, and the picture shown there again.
void Show_preview_point(Tool_point p, byte colour);
void Remove_preview_point(Tool_point p);

// Status line of the tools with relative coordinates: the zero start text, and the return to the
// absolute coordinate line when the shape ends. Both print only in Relative mode with the menu visible.
void Print_start_text();
void Print_end_text();

// Clock of time-driven strokes. The deadline advances from its previous value, so a stroke that fell
// behind catches up one step per pass; a zero delay lets every pass through.
dword Tool_now();
void Arm_stroke_deadline(int delay);
bool Stroke_deadline_passed(int delay);

// Waits for every button with the cursor shown, for handlers called with the cursor hidden.
void Wait_buttons_released_showing_cursor();

// The point a drag has reached from S: P, or with `snap` and Shift held P turned to the nearest angle
// the lines snap to.
Tool_point Dragged_point(Tool_point s, bool snap);

// One pass of a two-point drag, the stack ending with S under E: the point reached replaces E, and when
// it differs from E, `redraw`(S, E, P) replaces the preview with the cursor hidden. What lies under S is
// the handler's.
template <typename Redraw> void Drag_second_point(Redraw &&redraw, bool snap = false) {
    const Tool_point e = Pop_point();
    const Tool_point s = Pop_point();
    const Tool_point p = Dragged_point(s, snap);
    if (p != e) {
        Cursor_hidden_scope hidden;
        redraw(s, e, p);
    }
    Push_point(s);
    Push_point(p);
}

// The same drag with the stroke's colour under S (the stack ending c, S, E), handed to `redraw` as its
// fourth argument and left in place.
template <typename Redraw> void Drag_second_point_in_colour(Redraw &&redraw) {
    Drag_second_point([&redraw](Tool_point s, Tool_point e, Tool_point p) {
        const auto c = static_cast<byte>(Pop_operation_value());
        redraw(s, e, p, c);
        Push_operation_value(c);
    });
}
