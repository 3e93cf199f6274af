// Taking a brush from the picture by rectangle or lasso, and rotating, stretching and distorting it
// with the pointer.
#include "tools/brush_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "brush/brush.h"
#include "brush/brush_capture.h"
#include "brush/brush_preview.h"
#include "brush/brush_state.h"
#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "drawing/shape_pixels.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "input/input.h"
#include "menus/menu_button.h"
#include "picture/backups.h"
#include "screen/gui.h"
#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"
#include "tools/paintbrush.h"
#include "tools/polygon_tools.h"
#include "tools/rotation_centre.h"
#include "tools/shape_marks.h"
#include "tools/tool_operations.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;

// Snapping needs both the grid and the brush-pick setting to be on.
bool Grid_adjust() {
    return Grid_mode && Settings.Adjust_brush_pick;
}

// With grid adjust the grabbed brush's handle lies on the grid too.
void Snap_handle_to_grid() {
    if (!Grid_adjust()) return;
    // The division rounds down to a grid line: handle 13 on a grid of 8 becomes 8. A grid size of
    // 0 is skipped, as it would divide by zero.
    if (Grid_width)
        Brush_state.Handle_x = static_cast<word>(Grid_width * (Brush_state.Handle_x / Grid_width));
    if (Grid_height)
        Brush_state.Handle_y = static_cast<word>(Grid_height * (Brush_state.Handle_y / Grid_height));
}

// Clamped before the cast, since -1 as a word would be 65535.
word Picture_coordinate(short v) {
    return static_cast<word>(std::max<short>(v, 0));
}

// Rectangular grab. Stack: clear, S, E.

void Brush_grab_start() {
    Begin_stroke();
    const bool clear = Held_button() == 2;
    // Returning here leaves nothing pushed, so the stack is still at the depth of a grab not yet
    // begun.
    if (clear && !Begin_modification()) return;
    Push_operation_value(clear ? 1 : 0);
    const Tool_point p = Pointer_point();
    Xor_start_corner_marker(p);
    // S and E both begin at the press; the move handler replaces the upper one while S stays as
    // the fixed corner.
    Push_point(p);
    Push_point(p);
    Print_size_start_text();
}

// E tells whether the pointer has moved, so the status line is rewritten on a change alone. S is
// lifted off for the size display and put back beneath the new E, which keeps the stack at five
// values.
void Brush_grab_move() {
    const Tool_point e = Pop_point();
    const Tool_point p = Pointer_point();
    if (Menu_visible && p != e) {
        if (Settings.Coordinates) {
            const Tool_point s = Pop_point();
            Print_size_display(s);
            Push_point(s);
        } else {
            Print_coordinates();
        }
    }
    Push_point(p);
}

void Brush_grab_end() {
    Pop_point();
    const Tool_point s = Pop_point();
    const bool clear = Pop_operation_value() != 0;
    // The marker was drawn by exclusive or, so drawing it again at the same S removes it.
    Xor_start_corner_marker(s);
    Tool_point a = s, b = Pointer_point();
    if (Grid_adjust()) {
        // The snapped far corner is the first pixel outside the grid cells grabbed.
        const short left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        const short top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        a = {left, top};
        // Corners 16 and 32 on a grid of 8 give 16 to 31, exactly two cells. Equal corners keep
        // their single pixel, as subtracting there would turn the range round.
        b = {static_cast<short>(right != left ? right - 1 : right),
             static_cast<short>(bottom != top ? bottom - 1 : bottom)};
    }
    Grab_brush_rectangle(Picture_coordinate(a.x), Picture_coordinate(a.y), Picture_coordinate(b.x),
                         Picture_coordinate(b.y), clear);
    Snap_handle_to_grid();
    End_of_modification();
    After_brush_grab();
}

// Lasso. Stack F, c, S, E, b, as the filled polyform's.

void Lasso_draw() {
    // The top value is read in place, without a pop: the stack size is also the index of its top.
    // While the held button equals that value the outline is extended; the other button finishes
    // it.
    const auto b = static_cast<byte>(Operation_stack[Operation_stack_size]);
    if (Held_button() == b) {
        Polyform_list_extend();
        return;
    }
    // Drops all the lasso's values at once; b has already been copied.
    Operation_stack_size = 0;
    Cursor_hidden_scope hidden;
    Print_coordinates();
    const bool clear = b == 2;
    Capture_brush_with_lasso(static_cast<int>(Polygon_vertex_count), Polygon_vertices.get(), clear);
    // The capture reads the vertices, so they are freed after it.
    Free_vertex_list();
    Display_all_screen();
    Paintbrush_hidden = 0;
    Snap_handle_to_grid();
    if (clear) End_of_modification();
    After_brush_grab();
}

// Rotation. Stack: Q (the point that gives the angle), L, state.

struct Rotation_key {
    char key;
    float angle;
    short dx, dy;
};
// dx and dy step from the centre in the direction of the angle, with y growing downwards: '9' is
// one right and one up, for which Rotation_angle_of gives the same 0.785. Pushing that point as Q
// therefore carries the key's angle to Rotate_apply.
constexpr std::array<Rotation_key, 8> Rotation_keys{{
    {'6', 0.0f, 1, 0},
    {'9', 0.7853982f, 1, -1},
    {'8', 1.5707964f, 0, -1},
    {'7', 2.3561945f, -1, -1},
    {'4', 3.1415927f, -1, 0},
    {'1', 3.9269907f, -1, 1},
    {'2', 4.712389f, 0, 1},
    {'3', 5.497787f, 1, 1},
}};

void Print_angle(float angle, bool rounded) {
    if (!Menu_visible) return;
    if (!Settings.Coordinates) {
        Print_coordinates();
        return;
    }
    // Dragging cuts the degrees to a whole number while the keys handler rounds them: 44.7 shows
    // as 44 or as 45.
    const double degrees = angle * 180.0 / 3.141592653589793;
    char text[16];
    std::snprintf(text, sizeof text, "%*lu", 3,
                  static_cast<unsigned long>(rounded ? std::lround(degrees) : static_cast<long>(degrees)));
    Print_in_status_line(text, 7);
}

void Rotate_start() {
    Begin_stroke();
    const Tool_point p = Pointer_point();
    const int w = Brush_state.Width;
    // w / 2 - w is minus half the width, rounded away from zero: -5 for a width of 9 or 10. The
    // pointer thus begins to the right of the centre at the same height, which is angle 0.
    Rotation_centre_x = static_cast<short>(p.x + w / 2 - w);
    Rotation_centre_y = p.y;
    Rotation_centre_placed = 1;
    Push_point(p);
    Push_point(p);
    // State 1 is a fresh start, 2 follows a drag and 3 follows the keys handler.
    Push_operation_value(1);
    if (Relative_status()) Print_in_status_line("Angle:   0\260    ", 0);
}

// Cancelled before it starts: back to what was running.
void Transform_cancel() {
    Begin_stroke();
    Start_operation(Previous_operation);
    Wait_buttons_released_showing_cursor();
}

// A still pointer is skipped once a drag has drawn its preview; coming from state 1 or 3, the
// preview is drawn even without movement. Q becomes the pointer, so letting go of the button keeps
// the last dragged angle.
void Rotate_drag() {
    const word state = Pop_operation_value();
    const Tool_point l = Pop_point();
    const Tool_point p = Pointer_point();
    if (p != l || state != 2) {
        const float angle = Rotation_angle_of(p);
        Print_angle(angle, false);
        {
            Cursor_hidden_scope hidden;
            Display_all_screen();
            Preview_rotated_brush(angle);
        }
        Pop_point();
        Push_point(p);
    }
    Push_point(p);
    Push_operation_value(2);
}

// With no button held, the pointer changes L and the printed angle but not Q. A listed digit
// previews its angle and replaces Q with a point lying at that angle.
void Rotate_keys() {
    const word state = Pop_operation_value();
    const Tool_point l = Pop_point();
    const Tool_point p = Pointer_point();
    if (p != l || state != 3) Print_angle(Rotation_angle_of(p), true);
    for (const Rotation_key &k : Rotation_keys) {
        if (Key_ANSI != static_cast<word>(k.key)) continue;
        {
            Cursor_hidden_scope hidden;
            Display_all_screen();
            Preview_rotated_brush(k.angle);
        }
        Pop_point();
        Push_point(
            {static_cast<short>(Rotation_centre_x + k.dx), static_cast<short>(Rotation_centre_y + k.dy)});
    }
    // Cleared whether or not it matched, so that one press does not act again on the next call.
    Key_ANSI = 0;
    Push_point(p);
    Push_operation_value(3);
}

void Rotate_apply() {
    Display_all_screen();
    Pop_operation_value();
    Pop_point();
    // The angle comes from Q, not from the pointer at the click, so moving the mouse after a key
    // press does not spoil it.
    const Tool_point q = Pop_point();
    Rotate_brush(Rotation_angle_of(q));
    After_brush_grab();
}

// Stretch. Stack: D (the moving corner), A (the anchor), L, state.

void Stretch_start() {
    Begin_stroke();
    const Tool_point p = Pointer_point();
    Xor_start_corner_marker(p);
    // D, A and L all start at the press; the lowest of them is the corner that will move.
    Push_point(p);
    Push_point(p);
    Push_point(p);
    Push_operation_value(1);
    Print_size_start_text();
}

void Stretch_cancel() {
    Begin_stroke();
    Wait_buttons_released_showing_cursor();
    Start_operation(Previous_operation);
}

// The preview from the anchor to the corner d, with the anchor's marker drawn again over it.
void Show_stretch(Tool_point a, Tool_point d) {
    Cursor_hidden_scope hidden;
    Display_all_screen();
    Xor_start_corner_marker(a);
    Preview_stretched_brush(a.x, a.y, d.x, d.y);
}

void Stretch_drag() {
    const word state = Pop_operation_value();
    const Tool_point l = Pop_point();
    const Tool_point p = Pointer_point();
    // D and A have not been popped yet, so putting L and the state back restores the whole stack.
    if (p == l && state == 2) {
        Push_point(p);
        Push_operation_value(2);
        return;
    }
    Cursor_hidden_scope hidden;
    const Tool_point a = Pop_point();
    const bool grid = Grid_adjust();
    if (Menu_visible) {
        if (Settings.Coordinates) {
            // Both end pixels count, hence the + 1; the grid takes one off again to match the
            // corner drawn in below.
            int w = std::abs(a.x - p.x) + 1, h = std::abs(a.y - p.y) + 1;
            if (grid && w > 1) --w;
            if (grid && h > 1) --h;
            Print_size(w, h);
        } else {
            Print_coordinates();
        }
    }
    Tool_point d = p;
    // On the grid the corner is drawn in by one pixel towards the anchor: dragging from 0 to 16
    // gives 15, and from 16 to 0 gives 1, sixteen pixels either way.
    if (grid) {
        if (p.x > a.x) --d.x;
        if (p.x < a.x) ++d.x;
        if (p.y > a.y) --d.y;
        if (p.y < a.y) ++d.y;
    }
    Show_stretch(a, d);
    Pop_point();
    Push_point(d);
    Push_point(a);
    // L is the pointer itself, not d; storing d would make a still pointer look moved whenever the
    // grid had shifted the corner.
    Push_point(p);
    Push_operation_value(2);
}

struct Stretch_key {
    char key;
    byte width_rule, height_rule; // 0 same, 1 halved, 2 doubled
};
// The match is by character, so case counts: capitals halve one axis, while small x and y double
// it.
constexpr std::array<Stretch_key, 7> Stretch_keys{{
    {'X', 1, 0},
    {'Y', 0, 1},
    {'h', 1, 1},
    {'d', 2, 2},
    {'x', 2, 0},
    {'y', 0, 2},
    {'n', 0, 0},
}};

int Resized(int size, byte rule) {
    // Halving rounds down, 7 to 3, but stops at 1 so that the side does not vanish.
    if (rule == 1) return size == 1 ? 1 : size / 2;
    return rule == 2 ? 2 * size : size;
}

void Stretch_keys_handler() {
    const word state = Pop_operation_value();
    const Tool_point l = Pop_point();
    const Tool_point a = Pop_point();
    const Tool_point p = Pointer_point();
    if (!(p == l && state == 3) && Menu_visible) {
        if (Settings.Coordinates)
            Print_size(std::abs(a.x - p.x) + 1, std::abs(a.y - p.y) + 1);
        else
            Print_coordinates();
    }
    for (const Stretch_key &k : Stretch_keys) {
        if (Key_ANSI != static_cast<word>(k.key)) continue;
        // Sizes come from the brush, not from D, so pressing 'd' twice still gives twice the size.
        // The - 1 makes the corner inclusive: width 10 doubled from x = 50 ends at 69.
        const Tool_point d{static_cast<short>(a.x + Resized(Brush_state.Width, k.width_rule) - 1),
                           static_cast<short>(a.y + Resized(Brush_state.Height, k.height_rule) - 1)};
        Show_stretch(a, d);
        // L and A are off the stack by now, so this pop removes the old D.
        Pop_point();
        Push_point(d);
    }
    Key_ANSI = 0;
    Push_point(a);
    Push_point(p);
    Push_operation_value(3);
}

// The stored D is used instead of the pointer, so a size chosen by key survives the move to the
// click.
void Stretch_apply() {
    Pop_operation_value();
    Pop_point();
    const Tool_point a = Pop_point();
    const Tool_point d = Pop_point();
    Display_all_screen();
    Stretch_brush(a.x, a.y, d.x, d.y);
    After_brush_grab();
}

// Distortion. Stack: the corners TL, TR, BR, BL, and the index of the dragged corner on top.

using Corners = std::array<Tool_point, 4>;

Corners Pop_corners() {
    Corners k;
    // The last pushed comes off first, so filling from 3 down gives back the order TL, TR, BR, BL.
    for (int i = 3; i >= 0; --i)
        k[i] = Pop_point();
    return k;
}

void Push_corners(const Corners &k) {
    for (const Tool_point &p : k)
        Push_point(p);
}

// The markers are inverted pixels, so a second call over the same screen would remove them;
// Distort_drag redraws the screen first.
void Show_distortion(const Corners &k) {
    for (const Tool_point &p : k)
        Xor_corner_marker(p);
    Preview_distorted_brush(k[0].x, k[0].y, k[1].x, k[1].y, k[2].x, k[2].y, k[3].x, k[3].y);
}

void Distort_idle() {
    if (Menu_visible) Print_in_status_line("POSITION BRUSH TO START ", 0);
}

void Distort_start() {
    Begin_stroke();
    // Stays set through picking and dragging, until Distort_apply clears it.
    Paintbrush_hidden = 1;
    const Tool_point p = Pointer_point();
    // Subtracting the handle lays the frame where the brush hangs from the pointer. Its right and
    // bottom edges lie one past the last pixel: pointer 100, handle 8 and width 16 give 92 and
    // 108.
    const auto x0 = static_cast<short>(p.x - Brush_state.Handle_x);
    const auto y0 = static_cast<short>(p.y - Brush_state.Handle_y);
    const auto w = static_cast<short>(Brush_state.Width), h = static_cast<short>(Brush_state.Height);
    {
        Cursor_hidden_scope hidden;
        const Corners k{{{x0, y0},
                         {static_cast<short>(x0 + w), y0},
                         {static_cast<short>(x0 + w), static_cast<short>(y0 + h)},
                         {x0, static_cast<short>(y0 + h)}}};
        Push_corners(k);
        Show_distortion(k);
    }
    Update_picture_rect(x0, y0, w, h);
    // With eight values now stacked, a button still down would go straight on to Distort_pick.
    Wait_buttons_released();
    Print_end_text();
}

void Distort_cancel() {
    Paintbrush_hidden = 0;
    Display_all_screen();
    Print_end_text();
    After_brush_grab();
}

void Distort_pick() {
    const Corners k = Pop_corners();
    const Tool_point p = Pointer_point();
    int picked = -1, nearest = 100;
    // A corner must be nearer than 100 to be picked. At equal distance the higher index wins,
    // since the loop runs down and asks for a strictly smaller d.
    for (int i = 3; i >= 0; --i) {
        const int d = Rounded_distance(p, k[i]);
        if (d < nearest) {
            nearest = d;
            picked = i;
        }
    }
    Push_corners(k);
    // With no corner in reach no index is pushed: the stack stays at eight values, and the drag
    // handler, registered for nine, is not reached.
    if (picked >= 0) Push_operation_value(static_cast<word>(picked));
    Print_end_text();
    Print_coordinates();
}

void Distort_drag() {
    // The mask keeps the index within the four corners.
    const word picked = Pop_operation_value() & 3;
    Corners k = Pop_corners();
    const Tool_point p = Pointer_point();
    if (p != k[picked]) {
        k[picked] = p;
        {
            Cursor_hidden_scope hidden;
            Display_all_screen();
            Show_distortion(k);
        }
        Print_end_text();
        Print_coordinates();
        Update_rect(0, 0, static_cast<word>(Screen_width), static_cast<word>(Menu_top));
    }
    Push_corners(k);
    Push_operation_value(picked);
}

// Taking the index off returns to eight values, where another corner can be picked or button 2
// applies the distortion.
void Distort_release() {
    Pop_operation_value();
}

void Distort_apply() {
    const Corners k = Pop_corners();
    Distort_brush(k[0].x, k[0].y, k[1].x, k[1].y, k[2].x, k[2].y, k[3].x, k[3].y);
    Paintbrush_hidden = 0;
    Display_all_screen();
    After_brush_grab();
}

// After the operation come the button and the stack depth a handler expects, a point counting as
// two values. Brush_grab_start pushes one value and two points, so its followers stand at 5. A
// handler that changes what it pushes needs its followers' depths changed too.
constexpr std::array<Tool_state, 27> Brush_tool_states{{
    {OP_BRUSH_GRAB, 1, 0, Brush_grab_start, 1, 1},
    {OP_BRUSH_GRAB, 2, 0, Brush_grab_start, 1, 1},
    {OP_BRUSH_GRAB, 1, 5, Brush_grab_move, 0, 1},
    {OP_BRUSH_GRAB, 2, 5, Brush_grab_move, 0, 1},
    {OP_BRUSH_GRAB, 0, 5, Brush_grab_end, 1, 1},
    {OP_LASSO, 1, 0, Polyform_list_start, 1, 1},
    {OP_LASSO, 2, 0, Polyform_list_start, 1, 1},
    {OP_LASSO, 0, 8, Polyform_list_track, 0, 1},
    {OP_LASSO, 1, 8, Lasso_draw, 0, 0},
    {OP_LASSO, 2, 8, Lasso_draw, 0, 0},
    {OP_ROTATE_BRUSH, 1, 0, Rotate_start, 1, 1},
    {OP_ROTATE_BRUSH, 2, 0, Transform_cancel, 1, 1},
    {OP_ROTATE_BRUSH, 1, 5, Rotate_drag, 0, 1},
    {OP_ROTATE_BRUSH, 0, 5, Rotate_keys, 0, 1},
    {OP_ROTATE_BRUSH, 2, 5, Rotate_apply, 1, 1},
    {OP_STRETCH_BRUSH, 1, 0, Stretch_start, 1, 1},
    {OP_STRETCH_BRUSH, 2, 0, Stretch_cancel, 1, 1},
    {OP_STRETCH_BRUSH, 1, 7, Stretch_drag, 0, 1},
    {OP_STRETCH_BRUSH, 0, 7, Stretch_keys_handler, 0, 1},
    {OP_STRETCH_BRUSH, 2, 7, Stretch_apply, 1, 1},
    {OP_DISTORT_BRUSH, 0, 0, Distort_idle, 0, 1},
    {OP_DISTORT_BRUSH, 1, 0, Distort_start, 0, 1},
    {OP_DISTORT_BRUSH, 2, 0, Distort_cancel, 1, 1},
    {OP_DISTORT_BRUSH, 1, 8, Distort_pick, 0, 1},
    {OP_DISTORT_BRUSH, 1, 9, Distort_drag, 0, 1},
    {OP_DISTORT_BRUSH, 0, 9, Distort_release, 0, 1},
    {OP_DISTORT_BRUSH, 2, 8, Distort_apply, 1, 1},
}};

} // namespace

void Select_freehand_for_brush() {
    // The user goes on drawing with the new brush: the freehand tool of the kind last chosen.
    Select_button(BUTTON_FREEHAND, 1);
    // Each right click picks the next freehand kind; bounded, in case the button starts none of them.
    if (Settings.Auto_discontinuous)
        for (int tries = 0; tries < 4 && Current_operation != OP_FREEHAND_DISCONTINUOUS; ++tries)
            Select_button(BUTTON_FREEHAND, 2);
}

void After_brush_grab() {
    // Shown for the wait and the tool change, then hidden again, so that a caller such as
    // Lasso_draw, which hid the cursor, gets it back hidden.
    Display_cursor();
    if (Mouse_buttons) Wait_buttons_released();
    Select_freehand_for_brush();
    Hide_cursor();
    // Set after the tool is selected, so the new brush is the paintbrush whatever the selection
    // did to the shape.
    Paintbrush_shape = SHAPE_COLOR_BRUSH;
    if (Relative_status()) {
        Print_in_status_line("X:       Y:", 0);
        Print_coordinates();
    }
}

float Rotation_angle_of(Tool_point q) {
    const int dx = q.x - Rotation_centre_x, dy = q.y - Rotation_centre_y;
    // At the centre itself there is no direction, and the division below would be by zero.
    if (dx == 0 && dy == 0) return 0.0f;
    auto a = static_cast<float>(
        std::acos(dx / std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy)));
    // The arc cosine covers 0 to pi, the upper half; points below the centre take the rest of the
    // circle. Straight down, acos gives 1.571 and the result is 4.712, the angle of key '2'.
    if (dy > 0) a = static_cast<float>(TWO_PI - a);
    return a;
}

void Xor_corner_marker(Tool_point p) {
    for (int dy = -1; dy <= 0; ++dy)
        for (int dx = -1; dx <= 0; ++dx)
            Xor_preview_shape_pixel(static_cast<short>(p.x + dx), static_cast<short>(p.y + dy), 0);
    Update_picture_rect(p.x - 1, p.y - 1, 2, 2);
}

void Register_brush_tool_operations() {
    Register_tool_states(Brush_tool_states);
}
