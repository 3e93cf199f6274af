// The "Grid" window: cell size, offsets, snapping and showing the grid.
#include <SDL.h>

#include <algorithm>

#include "drawing/effect_tables.h"
#include "drawing/magnifier_grid.h"
#include "drawing/pixel_effects.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/view.h"
#include "engine/view_display.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "menus/effect_windows.h"
#include "menus/menu_button.h"
#include "menus/window_fields.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"

namespace {

// The numbers after OK follow the order in which Open adds the controls: four fields, then Snap,
// then Show. A control inserted in Open needs its entry at the same place here.
enum Grid_control : int {
    GRID_CANCEL = WINDOW_CANCEL,
    GRID_OK = WINDOW_OK,
    GRID_X,
    GRID_Y,
    GRID_DX,
    GRID_DY,
    GRID_SNAP,
    GRID_SHOW
};

constexpr word SNAP_X = 12, SHOW_X = 70, BOX_Y = 62;
constexpr int MAX_CELL = 80;

// A working copy of the grid settings, read from the globals when the window state is built. Edits
// stay here until OK, so Cancel has nothing to undo.
struct Grid_values {
    int width = Grid_width, height = Grid_height, dx = Grid_offset_x, dy = Grid_offset_y;
    // Snapping starts ticked unless the grid is shown without it.
    bool snap = !Grid_view || Grid_mode;
    bool show = Grid_view != 0;
};

// The field pointers stay null until Open has run. Show_fields skips null ones, but React
// dereferences them, so Open must come first.
struct Grid_window_state {
    Grid_values v;
    Hit_zone *fields[4]{};

    // Rewrites all four fields, because editing a cell size can also lower the offset next to it.
    void Show_fields() {
        const int values[4] = {v.width, v.height, v.dx, v.dy};
        for (int i = 0; i < 4; ++i)
            if (fields[i]) Show_number_field(*fields[i], 2, values[i]);
    }

    void Open() {
        Add_push_button(12, 92, 51, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(70, 92, 51, 14, "OK", 0, true, SDLK_RETURN);
        Print_in_window(19, 26, "X:", Gui_dark, Gui_light);
        fields[0] = Add_text_field(37, 24, 2);
        Print_in_window(19, 47, "Y:", Gui_dark, Gui_light);
        fields[1] = Add_text_field(37, 45, 2);
        Print_in_window(69, 26, "dX:", Gui_dark, Gui_light);
        fields[2] = Add_text_field(95, 24, 2);
        Print_in_window(69, 47, "dY:", Gui_dark, Gui_light);
        fields[3] = Add_text_field(95, 45, 2);
        Add_check_box(SNAP_X, BOX_Y, "Snap");
        Add_check_box(SHOW_X, BOX_Y, "Show");
        Show_fields();
        Show_check_box(SNAP_X, BOX_Y, v.snap);
        Show_check_box(SHOW_X, BOX_Y, v.show);
        Update_window_area();
        Display_cursor();
    }

    // Returns true when the click was on one of this window's own controls. Cancel, OK and no
    // control at all fall to the default and return false.
    bool React(int clicked) {
        switch (clicked) {
        case GRID_X:
            // The lower limit of 1 keeps width - 1 from going below 0 when the offset is cut back
            // further down.
            v.width = Edit_number_field(*fields[0], 2, v.width, 1, MAX_CELL);
            break;
        case GRID_Y:
            v.height = Edit_number_field(*fields[1], 2, v.height, 1, MAX_CELL);
            break;
        case GRID_DX:
            // The limit here is only the largest cell. The tighter one comes after the switch:
            // with a width of 16, an entry of 20 becomes min(20, 15) = 15.
            v.dx = Edit_number_field(*fields[2], 2, v.dx, 0, MAX_CELL);
            break;
        case GRID_DY:
            v.dy = Edit_number_field(*fields[3], 2, v.dy, 0, MAX_CELL);
            break;
        case GRID_SNAP:
            v.snap = !v.snap;
            Show_check_box(SNAP_X, BOX_Y, v.snap);
            return true;
        case GRID_SHOW:
            v.show = !v.show;
            Show_check_box(SHOW_X, BOX_Y, v.show);
            return true;
        default:
            return false;
        }
        // An offset stays inside its cell, also when the cell shrinks.
        v.dx = std::min(v.dx, v.width - 1);
        // With dy at 7, lowering the height from 8 to 4 brings dy down to 3.
        v.dy = std::min(v.dy, v.height - 1);
        Show_fields();
        return true;
    }
};

} // namespace

void Grid_window() {
    Grid_window_state window;
    bool ok = false;
    // The window's scope ends before the settings are stored and the screen is redrawn. If the
    // window does not open, ok stays false and nothing changes.
    if (Window_scope scope(133, 118, "Grid"); scope) {
        window.Open();
        ok = Run_ok_cancel_window([&](int clicked) {
            // The help key is tried first, and when it was handled React is not called.
            return Open_help_key(BUTTON_DRAWING_EFFECTS, "GRID") || window.React(clicked);
        });
    }
    if (!ok) return;
    const Grid_values &v = window.v;
    Grid_width = static_cast<word>(v.width);
    Grid_height = static_cast<word>(v.height);
    Grid_offset_x = static_cast<word>(v.dx);
    Grid_offset_y = static_cast<word>(v.dy);
    Grid_mode = v.snap ? 1 : 0;
    // This must be compared before Grid_view is overwritten on the next line, or a change would
    // never be seen.
    const bool view_changed = Grid_view != (v.show ? 1 : 0);
    Grid_view = v.show ? 1 : 0;
    Cursor_hidden_scope hidden;
    Compute_picture_position();
    // A visible grid is redrawn even when only its cell or offset changed. A grid hidden both
    // before and after needs no redraw.
    if (view_changed || Grid_view) Display_all_screen();
}
