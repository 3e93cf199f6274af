/*
 * Carries out the presses on the tool buttons, mostly by starting an operation with the cursor
 * hidden. Freehand, curves and lines each remember a chosen variant, which the switch function
 * advances and the plain press starts. The fill, colour replacement and pipette shrink the
 * paintbrush to a point while they run, so the shape is saved on the way in and put back by the
 * matching unselect function. Grabbing and the pipette go back to Previous_operation when
 * unselected.
 */
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/operations.h"
#include "engine/view.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/commands.h"
#include "menus/window_entries.h"
#include "palette/colors.h"
#include "screen/menu_sprite.h"
#include "screen/palette_area.h"
#include "tools/paintbrush.h"
#include "tools/pipette_state.h"

// The variant each button starts. The switch functions change it, draw the matching sprite and
// start it at once.
byte Selected_freehand_mode = OP_FREEHAND_CONTINUOUS;
byte Selected_curve_mode = OP_CURVE_4_POINTS;
byte Selected_line_mode = OP_LINE;

// Releases the button when the object goes out of scope, so a handler needs no call of its own on
// each way out.
Release_button_at_end::~Release_button_at_end() {
    Unselect_button(number);
}

namespace {

void Start(word operation) {
    Cursor_hidden_scope hidden;
    Start_operation(operation);
}

void Redraw_paintbrush_button() {
    // The display function is a pointer that may be unset, in which case there is nothing to
    // redraw.
    if (Paintbrush_menu_display) Paintbrush_menu_display();
}

// The fill and the replacement show only the pointed pixel; the shape waits in Fill_saved_shape.
void Start_pixel_tool(word operation) {
    // A second press changes nothing, unlike the grabbing tools and the pipette, which it ends.
    if (Current_operation == operation) return;
    Cursor_hidden_scope hidden;
    // Going from fill to replacement, or back, the shape is already a point. Saving it again would
    // overwrite the user's shape in Fill_saved_shape with SHAPE_POINT.
    if (Current_operation != OP_FLOODFILL && Current_operation != OP_REPLACE_COLOR) {
        Fill_saved_shape = Paintbrush_shape;
        Paintbrush_shape = SHAPE_POINT;
        Redraw_paintbrush_button();
    }
    Start_operation(operation);
}

// Grabbing starts on the first click and is abandoned by the second.
void Grab_with(int button, word operation) {
    // A second press only releases the button here; the return to the previous operation is in
    // Button_Grab_unselect.
    if (Current_operation == operation) {
        Unselect_button(button);
        return;
    }
    Start(operation);
}

} // namespace

void Button_Monochrome_brush() {
    // Declared before the cursor scope and so destroyed after it: the cursor is back before the
    // button is released.
    Release_button_at_end release(BUTTON_PAINTBRUSHES);
    Cursor_hidden_scope hidden;
    Set_paintbrush_shape(SHAPE_MONO_BRUSH);
}

void Button_Adjust() {
    Start(OP_ADJUST_PICTURE);
}

void Button_Freehand() {
    Start(Selected_freehand_mode);
}

void Button_Freehand_switch() {
    Cursor_hidden_scope hidden;
    // Steps to the next code and wraps after OP_CONTOUR_FILL, so the freehand operations must keep
    // consecutive codes with OP_FREEHAND_CONTINUOUS first.
    Selected_freehand_mode = static_cast<byte>(
        Selected_freehand_mode >= OP_CONTOUR_FILL ? OP_FREEHAND_CONTINUOUS : Selected_freehand_mode + 1);
    // The sprite number is the distance from the first mode, so OP_FREEHAND_CONTINUOUS shows
    // sprite 0 and the next mode sprite 1.
    Display_sprite_in_menu(BUTTON_FREEHAND, Selected_freehand_mode - OP_FREEHAND_CONTINUOUS);
    Start_operation(Selected_freehand_mode);
}

void Button_Curves() {
    Start(Selected_curve_mode);
}

void Button_Curves_switch() {
    Cursor_hidden_scope hidden;
    Selected_curve_mode = Selected_curve_mode == OP_CURVE_4_POINTS ? OP_CURVE_3_POINTS : OP_CURVE_4_POINTS;
    // The menu sprites share one numbering: curves use 5 and 6, and lines start at 7.
    Display_sprite_in_menu(BUTTON_CURVES, Selected_curve_mode == OP_CURVE_4_POINTS ? 5 : 6);
    Start_operation(Selected_curve_mode);
}

void Button_Lines() {
    Start(Selected_line_mode);
}

void Button_Lines_switch() {
    Cursor_hidden_scope hidden;
    // Same cycle as for freehand: OP_LINE up to OP_CONCENTRIC_LINES must be consecutive, and the
    // last wraps to the first. The sprite is 7 for OP_LINE and one more for each step.
    Selected_line_mode =
        static_cast<byte>(Selected_line_mode >= OP_CONCENTRIC_LINES ? OP_LINE : Selected_line_mode + 1);
    Display_sprite_in_menu(BUTTON_LINES, 7 + Selected_line_mode - OP_LINE);
    Start_operation(Selected_line_mode);
}

void Button_Spray() {
    Start(OP_SPRAY);
}

void Button_Floodfill() {
    Start_pixel_tool(OP_FLOODFILL);
}

void Button_Replace_color() {
    Start_pixel_tool(OP_REPLACE_COLOR);
}

void Button_Floodfill_unselect() {
    // Any shape other than the point was set after the tool started, so it is kept and the saved
    // one is not restored.
    if (Paintbrush_shape != SHAPE_POINT) return;
    Cursor_hidden_scope hidden;
    Paintbrush_shape = Fill_saved_shape;
    Redraw_paintbrush_button();
}

void Button_Polygon() {
    Start(OP_POLYGON);
}
void Button_Polyform() {
    Start(OP_POLYFORM);
}
void Button_Filled_polygon() {
    Start(OP_FILLED_POLYGON);
}
void Button_Filled_polyform() {
    Start(OP_FILLED_POLYFORM);
}
void Button_Empty_rectangle() {
    Start(OP_EMPTY_RECTANGLE);
}
void Button_Filled_rectangle() {
    Start(OP_FILLED_RECTANGLE);
}
void Button_Empty_circle() {
    Start(OP_EMPTY_CIRCLE);
}
void Button_Empty_ellipse() {
    Start(OP_EMPTY_ELLIPSE);
}
void Button_Filled_circle() {
    Start(OP_FILLED_CIRCLE);
}
void Button_Filled_ellipse() {
    Start(OP_FILLED_ELLIPSE);
}
void Button_Gradient_rectangle() {
    Start(OP_GRADIENT_RECTANGLE);
}
void Button_Gradient_sphere() {
    Start(OP_GRADIENT_SPHERE);
}
void Button_Gradient_ellipse() {
    Start(OP_GRADIENT_ELLIPSE);
}

void Button_Brush_grab() {
    Grab_with(BUTTON_BRUSH_GRAB, OP_BRUSH_GRAB);
}

void Button_Lasso() {
    Grab_with(BUTTON_LASSO, OP_LASSO);
}

void Button_Restore_brush() {
    {
        Cursor_hidden_scope hidden;
        Set_paintbrush_shape(SHAPE_COLOR_BRUSH);
    }
    Unselect_button(BUTTON_BRUSH_GRAB);
    Unselect_button(BUTTON_LASSO);
}

void Button_Grab_unselect() {
    // Without a grab in progress there is nothing to abandon, and the running operation must not
    // be replaced.
    if (Current_operation != OP_BRUSH_GRAB && Current_operation != OP_LASSO) return;
    Start(Previous_operation);
}

void Button_Pipette() {
    if (Current_operation == OP_PIPETTE) {
        Unselect_button(BUTTON_PIPETTE);
        return;
    }
    Cursor_hidden_scope hidden;
    // Kept apart from Fill_saved_shape, so that using the pipette does not overwrite the shape
    // saved for the fill.
    Pipette_saved_shape = Paintbrush_shape;
    Paintbrush_shape = SHAPE_POINT;
    Redraw_paintbrush_button();
    // Reset before the operation starts, so no colour from an earlier use is left; -1 is not a
    // palette index.
    Pipette_color = -1;
    Start_operation(OP_PIPETTE);
}

void Button_Swap_colors() {
    {
        Cursor_hidden_scope hidden;
        // Set_fore_color replaces Fore_color, so the old value is kept for the second half of the
        // swap.
        byte fore = Fore_color;
        Set_fore_color(Back_color);
        Set_back_color(fore);
    }
    Unselect_button(BUTTON_PIPETTE);
}

void Button_Pipette_unselect() {
    // Only a running pipette has a shape to give back. The shape is restored first, so the
    // previous operation starts with the right paintbrush.
    if (Current_operation != OP_PIPETTE) return;
    Cursor_hidden_scope hidden;
    Paintbrush_shape = Pipette_saved_shape;
    Redraw_paintbrush_button();
    Start_operation(Previous_operation);
}
