#include "engine/engine.h"

#include "engine/cursor.h"
#include "engine/operations.h"
#include "engine/view.h"
#include "input/input.h"
#include "picture/pages.h"

namespace {

Pointer_view View_for_pointer() {
    return {Magnifier_on != 0, Separator_x, Zoom_x, Magnifier_factor, Stroke_in_magnifier};
}

void Picture_size_changed() {
    Select_preview_pixel();
    Compute_view_limits();
    Compute_picture_position();
}

// The spare picture's view was kept for its own size, but the screen may have changed since.
void Pages_exchanged() {
    Compute_magnifier_size();
    Picture_size_changed();
}

} // namespace

void Install_engine_hooks() {
    Input_hooks.hide_cursor = Hide_cursor;
    Input_hooks.display_cursor = Display_cursor;
    Input_hooks.compute_picture_position = Compute_picture_position;
    Input_hooks.unlock_axis = [] { Axis_lock = 0; };
    Input_hooks.operation_stack_size = [] { return static_cast<int>(Operation_stack_size); };
    Input_hooks.operation_needs_every_motion = [] { return Current_operation_entry().merge_motion == 0; };
    Input_hooks.pointer_view = View_for_pointer;
    // forget_clicked_control belongs to the window engine.
    Page_hooks.Picture_size_changed = Picture_size_changed;
    Page_hooks.Pages_exchanged = Pages_exchanged;
}

void Init_engine() {
    Init_operation_table();
    Install_engine_hooks();
}
