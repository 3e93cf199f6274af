#include "engine/engine.h"

#include <SDL.h>

#include "drawing/magnifier_grid.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/operations.h"
#include "engine/view.h"
#include "input/input.h"
#include "picture/pages.h"
#include "screen/menu_bars.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/errors.h"

namespace {

Pointer_view View_for_pointer() {
    return {Magnifier_on != 0, Separator_x, Zoom_x, Magnifier_factor, Stroke_in_magnifier};
}

// The reporter's signal for a refused action: the whole screen turns red for half a second.
void Flash_screen() {
    if (!Screen_surface) return; // nothing to flash, so no reason to wait
    T_Palette red = Current_palette;
    for (auto &entry : red)
        entry.R = 255;
    Set_palette(red);
    Flush_updates();
    SDL_Delay(500);
    Set_palette(Current_palette);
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

void Install_menu_hooks() {
    Menu_hooks.layers = [] {
        int count = Main_history.current ? Main_history.current->layer_count : 1;
        return Layer_bar_state{count, Current_layer, Visible_layers};
    };
    Menu_hooks.file_name = []() -> std::optional<std::string_view> {
        if (!Main_history.current) return std::nullopt;
        return Bounded_text(Main_history.current->file_name);
    };
    Menu_hooks.pointer_status = Print_pointer_status;
}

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
    Error_hook.flash_screen = Flash_screen;
    Scaler_hooks.draw_magnifier_grid = Draw_magnifier_grid;
    Install_menu_hooks();
}

void Init_engine(Operation_registration register_tools) {
    Init_operation_table(register_tools);
    Install_engine_hooks();
}
