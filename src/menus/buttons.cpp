/*
 * Keeps one compile-time row for each menu button and turns the rows into the live Menu_buttons
 * records. A row's index is the button's number, so moving or inserting a row renumbers the
 * buttons after it. Two static_asserts check hint lengths and sizes while compiling. At run time
 * Init_menu_buttons blanks each record, fills it from the row with the same index, and ends with
 * Follow_menu_layout, which must see the finished records.
 */
#include "menus/buttons.h"

#include <string_view>

#include "engine/view.h"
#include "menus/commands.h"
#include "menus/menu_windows.h"
#include "menus/window_entries.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/skin.h"

namespace {

// One row of the button table; sizes as drawn (the record keeps size - 1).
struct Button_row {
    // Buttons 0 and 1 both start at 0, 0, so a place is not unique across the table and cannot
    // identify a button by itself.
    short x, y, width, height;
    byte shape, family;
    // Both are filled in every row: a button that does the same on either click names its function
    // twice instead of leaving the right one null.
    Button_action left, right;
    // Only the right clicks of the toolbar button and of the magnifier set a flag here; every
    // left_instant in the table is 0.
    byte left_instant, right_instant;
    // Null for a button with nothing to run here. The two brush-grabbing rows share one function.
    Button_action unselect;
    // A view of a string literal, so its length is known to Hints_fit while compiling.
    std::string_view hint;
};

// Two triangles share one square as separate rows, the second shifted by one pixel. The polygon
// pair has TL at 51, 18 and BR at 52, 19, each 15 x 15, and together they cover the 16 x 16 square
// from 51, 18 to 66, 33.
constexpr byte R = BUTTON_RECTANGLE, TL = BUTTON_TRIANGLE_TOP_LEFT, BR = BUTTON_TRIANGLE_BOTTOM_RIGHT,
               NONE = BUTTON_NO_FRAME;
constexpr byte TOOL = FAMILY_TOOL, INTERRUPT = FAMILY_INTERRUPTING, INSTANT = FAMILY_INSTANT,
               BARS = FAMILY_BARS, EFFECTS = FAMILY_EFFECTS;

// Rows stand in button-number order, not from left to right: layer up at x 128 comes before layer
// down at x 114. Too many rows do not compile. Too few would leave zeroed rows at the end, which
// the size check below rejects because their width is 0.
constexpr std::array<Button_row, MENU_BUTTON_COUNT> Button_table{{
    {0, 0, 16, 9, R, BARS, Button_Menubars_toggle, Button_Menubars_menu, 0, 1, nullptr,
     "Show/hide menu toolbars"},
    {0, 0, 57, 9, R, INSTANT, Button_Layers_menu, Button_Layers_menu, 0, 0, nullptr, "Layers manager"},
    {58, 0, 13, 9, R, INSTANT, Button_Get_transparent_color, Button_Set_transparent_color, 0, 0, nullptr,
     "Get/Set transparent col"},
    {72, 0, 13, 9, R, INSTANT, Button_Merge_layer, Button_Merge_layer, 0, 0, nullptr, "Merge layer"},
    {86, 0, 13, 9, R, INSTANT, Button_Add_layer, Button_Add_layer, 0, 0, nullptr, "Add layer"},
    {100, 0, 13, 9, R, INSTANT, Button_Delete_layer, Button_Delete_layer, 0, 0, nullptr, "Delete layer"},
    {128, 0, 13, 9, R, INSTANT, Button_Layer_up, Button_Layer_up, 0, 0, nullptr, "Move layer up"},
    {114, 0, 13, 9, R, INSTANT, Button_Layer_down, Button_Layer_down, 0, 0, nullptr, "Move layer down"},
    {142, 0, 13, 9, NONE, INSTANT, Button_Layer_select, Button_Layer_toggle, 0, 0, nullptr,
     "Layer select / toggle"},
    {0, 1, 16, 16, R, INSTANT, Button_Paintbrush_menu, Button_Monochrome_brush, 0, 0, nullptr,
     "Paintbrush choice"},
    {0, 18, 16, 16, R, TOOL, Button_Adjust, Button_Picture_effects, 0, 0, nullptr, "Adjust / Transform"},
    {17, 1, 16, 16, R, TOOL, Button_Freehand, Button_Freehand_switch, 0, 0, nullptr, "Freehand draw. / Mode"},
    {17, 18, 16, 16, R, TOOL, Button_Curves, Button_Curves_switch, 0, 0, nullptr, "Curves / 3 or 4 points"},
    {34, 1, 16, 16, R, TOOL, Button_Lines, Button_Lines_switch, 0, 0, nullptr, "Lines / Line mode"},
    {34, 18, 16, 16, R, TOOL, Button_Spray, Button_Spray_menu, 0, 0, nullptr, "Spray / Spray menu"},
    {51, 1, 16, 16, R, TOOL, Button_Floodfill, Button_Replace_color, 0, 0, Button_Floodfill_unselect,
     "Floodfill / Replace col"},
    {51, 18, 15, 15, TL, TOOL, Button_Polygon, Button_Polyform, 0, 0, nullptr, "Polylines / Polyforms"},
    {52, 19, 15, 15, BR, TOOL, Button_Filled_polygon, Button_Filled_polyform, 0, 0, nullptr,
     "Polyfill / Filled Pform"},
    {68, 1, 15, 15, TL, TOOL, Button_Empty_rectangle, Button_Empty_rectangle, 0, 0, nullptr,
     "Empty rectangles"},
    {69, 2, 15, 15, BR, TOOL, Button_Filled_rectangle, Button_Filled_rectangle, 0, 0, nullptr,
     "Filled rectangles"},
    {68, 18, 15, 15, TL, TOOL, Button_Empty_circle, Button_Empty_ellipse, 0, 0, nullptr,
     "Empty circles/ellipses"},
    {69, 19, 15, 15, BR, TOOL, Button_Filled_circle, Button_Filled_ellipse, 0, 0, nullptr,
     "Filled circles/ellipses"},
    {85, 1, 16, 16, R, TOOL, Button_Gradient_rectangle, Button_Gradation_menu, 0, 0, nullptr,
     "Grad. rectangle / Menu"},
    {85, 18, 16, 16, R, TOOL, Button_Gradient_sphere, Button_Gradient_ellipse, 0, 0, nullptr,
     "Grad. spheres/ellipses"},
    {106, 1, 15, 15, TL, INTERRUPT, Button_Brush_grab, Button_Restore_brush, 0, 0, Button_Grab_unselect,
     "Brush grab. / Restore"},
    {107, 2, 15, 15, BR, INTERRUPT, Button_Lasso, Button_Restore_brush, 0, 0, Button_Grab_unselect,
     "Lasso / Restore brush"},
    {106, 18, 16, 16, R, INSTANT, Button_Brush_effects_menu, Button_Brush_effects_menu, 0, 0, nullptr,
     "Brush effects"},
    {123, 1, 16, 16, R, EFFECTS, Button_Drawing_effects, Button_Drawing_effects, 0, 0, nullptr,
     "Drawing effects"},
    {123, 18, 16, 16, R, INSTANT, Button_Text, Button_Text, 0, 0, nullptr, "Text"},
    {140, 1, 16, 16, R, INTERRUPT, Magnifier_switch_on, Button_Zoom_menu, 0, 1, Magnifier_switch_off,
     "Magnifier / Zoom factor"},
    {140, 18, 16, 16, R, INTERRUPT, Button_Pipette, Button_Swap_colors, 0, 0, Button_Pipette_unselect,
     "Pipette / Swap colors"},
    {161, 1, 16, 16, R, INSTANT, Button_Resolution, Button_Safety_resolution, 0, 0, nullptr,
     "Resolution / Safe res."},
    {161, 18, 16, 16, R, INSTANT, Button_Jump_to_spare, Button_Copy_to_spare, 0, 0, nullptr,
     "Spare page / Copy to"},
    {178, 1, 15, 15, TL, INSTANT, Button_Save_as, Button_Autosave, 0, 0, nullptr, "Save as / Save"},
    {179, 2, 15, 15, BR, INSTANT, Button_Load, Button_Reload, 0, 0, nullptr, "Load / Re-load"},
    {178, 18, 16, 16, R, INSTANT, Button_Settings, Button_Skins, 0, 0, nullptr, "Settings / Skins"},
    {195, 1, 17, 16, R, INSTANT, Button_Clear, Button_Clear_with_backcolor, 0, 0, nullptr,
     "Clear / with backcolor"},
    {195, 18, 17, 16, R, INSTANT, Button_Help, Button_Statistics, 0, 0, nullptr, "Help / Statistics"},
    {213, 1, 19, 12, R, INSTANT, Button_Undo, Button_Redo, 0, 0, nullptr, "Undo / Redo"},
    {213, 14, 19, 7, R, INSTANT, Button_Kill, Button_Kill, 0, 0, nullptr, "Kill current page"},
    {213, 22, 19, 12, R, INSTANT, Button_Quit, Button_Quit, 0, 0, nullptr, "Quit"},
    {237, 9, 16, 8, R, INSTANT, Button_Palette_menu, Button_Secondary_palette_menu, 0, 0, nullptr,
     "Palette / 2nd palette"},
    {237, 18, 15, 15, TL, INSTANT, Button_Palette_left, Button_Palette_left_fast, 0, 0, nullptr,
     "Scroll pal. bkwd / Fast"},
    {238, 19, 15, 15, BR, INSTANT, Button_Palette_right, Button_Palette_right_fast, 0, 0, nullptr,
     "Scroll pal. fwd / Fast"},
    {255, 2, 1, 32, NONE, INSTANT, Button_Pick_fore_color, Button_Pick_back_color, 0, 0, nullptr, "Color #"},
}};

constexpr bool Hints_fit() {
    // A hint of exactly BUTTON_HINT_LENGTH characters still passes; the terminating null is not
    // counted.
    for (const Button_row &row : Button_table)
        if (row.hint.size() > BUTTON_HINT_LENGTH) return false;
    return true;
}
static_assert(Hints_fit(), "a hint is longer than the status area");

// Function addresses are not constants under the sanitizers, so only the geometry is checked here.
constexpr bool Every_button_has_a_size() {
    // The smallest legal size is 1, as for the width of the colour strip, which the record keeps
    // as 0. A size of 0 would become -1 there.
    for (const Button_row &row : Button_table)
        if (row.width < 1 || row.height < 1) return false;
    return true;
}
static_assert(Every_button_has_a_size());

} // namespace

// Can be called again to return to the start-up state, since nothing from the old records survives
// the loop.
void Init_menu_buttons() {
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        const Button_row &row = Button_table[i];
        Menu_button &b = Menu_buttons[i];
        // Fields that the table does not carry go back to their defaults here, so this has to
        // precede the assignments below.
        b = Menu_button{};
        b.x = row.x;
        b.y = row.y;
        // With size - 1, x + width is the button's last column: Undo at x 213 is 19 wide, keeps 18
        // and ends at 231. The subtraction is done in int, hence the cast back.
        b.width = static_cast<short>(row.width - 1);
        b.height = static_cast<short>(row.height - 1);
        b.shape = row.shape;
        b.left_action = row.left;
        b.right_action = row.right;
        b.left_instant = row.left_instant;
        b.right_instant = row.right_instant;
        b.unselect_action = row.unselect;
        b.family = row.family;
        // The length is dropped here. That works because the view covers a whole literal, which
        // ends in a null and lives as long as the program.
        b.hint = row.hint.data();
    }
    // Has to follow the loop, which has just put the table's widths into every record and would
    // overwrite any adjusted ones.
    Follow_menu_layout();
}
