/*
 * Turns the number of a special shortcut into an action on the drawing state. Run_special_shortcut
 * looks the number up in a table of ranges, calls the function of the first range that holds it
 * and returns whether the effects button needs redrawing. One function often serves a whole range
 * and works out the variant from the number's distance to the range's first value, so the order of
 * the SPECIAL_ constants matters as much as the table. The functions act directly on shared state
 * such as the colours, the brush handle, the magnifier and the layers.
 */
#include "menus/special_shortcuts.h"

#include <array>

#include "brush/brush.h"
#include "brush/brush_colors.h"
#include "brush/brush_state.h"
#include "drawing/effect_switches.h"
#include "drawing/effect_tables.h"
#include "drawing/magnifier_grid.h"
#include "drawing/sieve_invert.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/operations.h"
#include "engine/view.h"
#include "input/shortcuts.h"
#include "menus/commands.h"
#include "menus/effect_windows.h"
#include "menus/file_commands.h"
#include "menus/menu_button.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/sdlscreen.h"
#include "tools/paintbrush.h"
#include "ui/boxes.h"

namespace {

// Upper limit for the right clicks in Continuous_draw, one for each kind.
constexpr int FREEHAND_KINDS = 4;

// The cast to byte makes the colours a ring: 255 + 1 gives 0, and 0 - 1 gives 255.
void Step_fore(int n) {
    Cursor_hidden_scope hidden;
    Set_fore_color(static_cast<byte>(Fore_color + (n == SPECIAL_NEXT_FORECOLOR ? 1 : -1)));
}

void Step_back(int n) {
    Cursor_hidden_scope hidden;
    Set_back_color(static_cast<byte>(Back_color + (n == SPECIAL_NEXT_BACKCOLOR ? 1 : -1)));
}

void Resize_paintbrush(int n) {
    if (n == SPECIAL_SMALLER_PAINTBRUSH)
        Shrink_paintbrush();
    else
        Enlarge_paintbrush();
}

// Steps through the shade tables and not by colour number: the entry at the current colour is the
// colour to go to. "Next" reads the left table and "previous" the right one.
void User_fore(int n) {
    Cursor_hidden_scope hidden;
    Set_fore_color(n == SPECIAL_NEXT_USER_FORECOLOR ? Left_shade_table[Fore_color]
                                                    : Right_shade_table[Fore_color]);
}

void User_back(int n) {
    Cursor_hidden_scope hidden;
    Set_back_color(n == SPECIAL_NEXT_USER_BACKCOLOR ? Left_shade_table[Back_color]
                                                    : Right_shade_table[Back_color]);
}

// Up, down, left, right in each group of four: normal, faster, slower.
void Keyboard_scroll(int n) {
    // The twelve scroll numbers must be consecutive. SPECIAL_SCROLL_UP + 6 gives group 1 and
    // direction 2, a faster scroll to the left.
    int k = n - SPECIAL_SCROLL_UP, group = k / 4, direction = k % 4;
    int dx = direction == 2 ? -1 : direction == 3 ? 1 : 0;
    int dy = direction == 0 ? -1 : direction == 1 ? 1 : 0;
    if (Magnifier_on) {
        // With the magnifier on, a step is a quarter of its width or height, a half when faster
        // and one pixel when slower.
        int sx = group == 2 ? 1 : Magnifier_width / (group == 0 ? 4 : 2);
        int sy = group == 2 ? 1 : Magnifier_height / (group == 0 ? 4 : 2);
        Scroll_magnifier(dx * sx, dy * sy);
    } else {
        // Without it, a step is an eighth of the screen, a quarter or one pixel. On a screen 320
        // wide that is 40, 80 or 1 across.
        int sx = group == 2 ? 1 : Screen_width / (group == 0 ? 8 : 4);
        int sy = group == 2 ? 1 : Screen_height / (group == 0 ? 8 : 4);
        Scroll_view(dx * sx, dy * sy);
    }
}

void Toggle_cursor(int) {
    Cursor_hidden_scope hidden;
    Cursor_hidden = !Cursor_hidden;
}

void Dot_paintbrush(int) {
    Cursor_hidden_scope hidden;
    Set_paintbrush_shape(SHAPE_DISC);
    Build_paintbrush(1, 1);
}

// Selects the freehand tool as a left click would, then repeats the right click until the
// continuous kind is current. The count ends the loop even if that kind never comes up.
void Continuous_draw(int) {
    Select_button(BUTTON_FREEHAND, 1);
    // The right click cycles the freehand kinds; a table without it cannot cycle.
    for (int i = 0; i < FREEHAND_KINDS && Current_operation != OP_FREEHAND_CONTINUOUS &&
                    Menu_buttons[BUTTON_FREEHAND].right_action;
         ++i)
        Select_button(BUTTON_FREEHAND, 2);
}

// Every listed change of the brush ends with the colour brush as the paintbrush shape, so its
// result is what is drawn with next. An unlisted number returns early and leaves the shape alone.
void Transform_brush(int n) {
    Cursor_hidden_scope hidden;
    switch (n) {
    case SPECIAL_FLIP_X:
        Flip_brush_horizontally();
        break;
    case SPECIAL_FLIP_Y:
        Flip_brush_vertically();
        break;
    case SPECIAL_ROTATE_90:
        Rotate_90_deg();
        break;
    case SPECIAL_ROTATE_180:
        Rotate_180_deg(); // also puts the handle in the middle
        break;
    case SPECIAL_OUTLINE:
        Outline_brush();
        break;
    case SPECIAL_NIBBLE:
        Nibble_brush();
        break;
    case SPECIAL_RECOLORIZE_BRUSH:
        Recolorize_brush();
        break;
    default:
        return;
    }
    Set_paintbrush_shape(SHAPE_COLOR_BRUSH);
}

// The spare page's colours of the brush replace the current palette's, as one undo step.
void Brush_colors_to_palette(int) {
    // The question is asked before the cursor is hidden, as the user has to answer it.
    if (!Confirmation_box("Modify current palette ?")) return;
    Cursor_hidden_scope hidden;
    // The backup must come before the palette changes, or the undo step would hold the new
    // colours.
    if (!Backup_layers(0)) return; // no page for the undo step: the palette stays as it was
    Get_colors_from_brush();
    Redisplay_picture(); // shows the palette and picks the interface colours from it
    End_of_modification();
}

void Invert_sieve_key(int) {
    Invert_sieve();
}

// Any number other than stretch or distort starts the rotation, so the table must send only these
// three here.
void Brush_operation(int n) {
    Cursor_hidden_scope hidden;
    Start_operation(n == SPECIAL_STRETCH   ? OP_STRETCH_BRUSH
                    : n == SPECIAL_DISTORT ? OP_DISTORT_BRUSH
                                           : OP_ROTATE_BRUSH);
}

void Zoom_key(int n) {
    Zoom_step(n == SPECIAL_ZOOM_IN ? 1 : -1);
}

// Moves the point by which the brush is held. Positions count from 0, so the right and bottom
// edges are at width - 1 and height - 1; the centre rounds down, 3 for a width of 7.
void Brush_handle(int n) {
    Cursor_hidden_scope hidden;
    word w = Brush_state.Width, h = Brush_state.Height;
    switch (n) {
    case SPECIAL_CENTER_ATTACHMENT:
        Brush_state.Handle_x = w / 2;
        Brush_state.Handle_y = h / 2;
        break;
    case SPECIAL_TOP_LEFT_ATTACHMENT:
        Brush_state.Handle_x = Brush_state.Handle_y = 0;
        break;
    case SPECIAL_TOP_RIGHT_ATTACHMENT:
        Brush_state.Handle_x = static_cast<word>(w - 1);
        Brush_state.Handle_y = 0;
        break;
    case SPECIAL_BOTTOM_LEFT_ATTACHMENT:
        Brush_state.Handle_x = 0;
        Brush_state.Handle_y = static_cast<word>(h - 1);
        break;
    // The remaining case is the bottom right corner.
    default:
        Brush_state.Handle_x = static_cast<word>(w - 1);
        Brush_state.Handle_y = static_cast<word>(h - 1);
        break;
    }
}

void Effect_mode(int n) {
    Cursor_hidden_scope hidden;
    switch (n) {
    case SPECIAL_SHADE_MODE:
        Toggle_shade();
        break;
    case SPECIAL_QUICK_SHADE_MODE:
        Toggle_quick_shade();
        break;
    case SPECIAL_STENCIL_MODE:
        Toggle_stencil();
        break;
    case SPECIAL_MASK_MODE:
        Toggle_mask();
        break;
    // The picture position is computed again after the toggle, so that it agrees with the new grid
    // state; switching all effects off does the same.
    case SPECIAL_GRID_MODE:
        Toggle_grid();
        Compute_picture_position();
        break;
    case SPECIAL_SIEVE_MODE:
        Toggle_sieve();
        break;
    case SPECIAL_COLORIZE_MODE:
        Toggle_transparency();
        break;
    case SPECIAL_SMOOTH_MODE:
        Toggle_smooth();
        break;
    case SPECIAL_SMEAR_MODE:
        Toggle_smear();
        break;
    case SPECIAL_TILING_MODE:
        Toggle_tiling();
        break;
    case SPECIAL_EFFECTS_OFF:
        Effects_all_off();
        Compute_picture_position();
        break;
    default:
        break;
    }
}

// The settings windows of the effects, by special number from the excluded colours on.
constexpr std::array<void (*)(int), SPECIAL_SMOOTH_MENU - SPECIAL_EXCLUDE_COLORS_MENU + 1> Effect_menus{
    [](int) { Exclude_colors_window(); }, nullptr, [](int) { Shade_menu(); },          nullptr,
    [](int) { Quick_shade_menu(); },      nullptr, [](int) { Stencil_window(); },      nullptr,
    [](int) { Mask_window(); },           nullptr, [](int) { Grid_window(); },         nullptr,
    [](int) { Sieve_window(); },          nullptr, [](int) { Transparency_window(); }, nullptr,
    [](int) { Smooth_window(); },
};

// A mode shortcut switches; a menu shortcut opens its window.
void Effect_key(int n) {
    // Menu and mode numbers alternate in this range: even distances from the first have a window,
    // odd ones hold null. A null entry falls through to Effect_mode, so distance 2 opens the shade
    // window and distance 3 is left to the mode switch.
    if (n >= SPECIAL_EXCLUDE_COLORS_MENU && n <= SPECIAL_SMOOTH_MENU) {
        if (auto menu = Effect_menus[n - SPECIAL_EXCLUDE_COLORS_MENU]) {
            menu(n);
            return;
        }
    }
    // The tiling window is tested by itself because its number is not covered by Effect_menus.
    if (n == SPECIAL_TILING_MENU) {
        Tiling_window();
        return;
    }
    Effect_mode(n);
}

// The digit 0 has a constant of its own and is handled apart; the others count from 1, so
// SPECIAL_TRANSPARENCY_1 + 4 passes 5.
void Transparency_digit(int n) {
    Set_transparency_by_digit(n == SPECIAL_TRANSPARENCY_0 ? 0 : n - SPECIAL_TRANSPARENCY_1 + 1);
}

// The index is one less than the distance: SPECIAL_ZOOM_1 passes -1 and the number after it passes
// 0.
void Zoom_index(int n) {
    Zoom_to_index(n - SPECIAL_ZOOM_1 - 1);
}

void Grid_view_toggle(int) {
    Cursor_hidden_scope hidden;
    Toggle_grid_view();
    Display_all_screen();
    Display_menu();
}

void Layer_key(int n) {
    // Each layer has two numbers, select and then toggle, so k = 5 is the toggle of layer 2,
    // counted from 0.
    int k = n - SPECIAL_LAYER_1_SELECT, layer = k / 2;
    // Shortcuts for layers the picture does not have are ignored, as are all of them when there is
    // no current picture.
    if (!Main_history.current || layer >= Main_history.current->layer_count) return;
    Cursor_hidden_scope hidden;
    if (k % 2 == 0) {
        Current_layer = static_cast<byte>(layer);
        // A selected layer is also made visible, so drawing does not go to a hidden one. The
        // toggle below flips only the layer's bit and leaves Current_layer as it is.
        Visible_layers |= 1u << layer;
    } else {
        Visible_layers ^= 1u << layer;
    }
    Redraw_composite();
    Display_all_screen();
    Display_layer_bar();
}

void Brush_file(int n) {
    if (n == SPECIAL_LOAD_BRUSH)
        Button_Load_brush();
    else
        Button_Save_brush();
}

// One range of shortcut numbers, both ends included, and the function that serves it.
struct Special_action {
    int first, last;
    void (*run)(int n);
    bool effects; // the effects button is redrawn afterwards
};

// The search stops at the first match, so ranges must not overlap. A function may appear in
// several rows when its numbers are not adjacent, as Transform_brush does. The array size must
// follow the number of rows.
constexpr std::array<Special_action, 27> Special_actions{{
    {SPECIAL_NEXT_FORECOLOR, SPECIAL_PREVIOUS_FORECOLOR, Step_fore, false},
    {SPECIAL_NEXT_BACKCOLOR, SPECIAL_PREVIOUS_BACKCOLOR, Step_back, false},
    {SPECIAL_SMALLER_PAINTBRUSH, SPECIAL_BIGGER_PAINTBRUSH, Resize_paintbrush, false},
    {SPECIAL_NEXT_USER_FORECOLOR, SPECIAL_PREVIOUS_USER_FORECOLOR, User_fore, false},
    {SPECIAL_NEXT_USER_BACKCOLOR, SPECIAL_PREVIOUS_USER_BACKCOLOR, User_back, false},
    {SPECIAL_SCROLL_UP, SPECIAL_SCROLL_RIGHT_SLOW, Keyboard_scroll, false},
    {SPECIAL_SHOW_HIDE_CURSOR, SPECIAL_SHOW_HIDE_CURSOR, Toggle_cursor, false},
    {SPECIAL_DOT_PAINTBRUSH, SPECIAL_DOT_PAINTBRUSH, Dot_paintbrush, false},
    {SPECIAL_CONTINUOUS_DRAW, SPECIAL_CONTINUOUS_DRAW, Continuous_draw, false},
    {SPECIAL_FLIP_X, SPECIAL_ROTATE_180, Transform_brush, false},
    {SPECIAL_STRETCH, SPECIAL_DISTORT, Brush_operation, false},
    {SPECIAL_OUTLINE, SPECIAL_NIBBLE, Transform_brush, false},
    {SPECIAL_GET_BRUSH_COLORS, SPECIAL_GET_BRUSH_COLORS, Brush_colors_to_palette, false},
    {SPECIAL_RECOLORIZE_BRUSH, SPECIAL_RECOLORIZE_BRUSH, Transform_brush, false},
    {SPECIAL_ROTATE_ANY_ANGLE, SPECIAL_ROTATE_ANY_ANGLE, Brush_operation, false},
    {SPECIAL_INVERT_SIEVE, SPECIAL_INVERT_SIEVE, Invert_sieve_key, true},
    {SPECIAL_ZOOM_IN, SPECIAL_ZOOM_OUT, Zoom_key, false},
    {SPECIAL_CENTER_ATTACHMENT, SPECIAL_BOTTOM_RIGHT_ATTACHMENT, Brush_handle, false},
    {SPECIAL_EXCLUDE_COLORS_MENU, SPECIAL_SMEAR_MODE, Effect_key, true},
    {SPECIAL_EFFECTS_OFF, SPECIAL_EFFECTS_OFF, Effect_key, true},
    {SPECIAL_TILING_MODE, SPECIAL_TILING_MODE, Effect_key, true},
    {SPECIAL_TRANSPARENCY_1, SPECIAL_TRANSPARENCY_0, Transparency_digit, true},
    {SPECIAL_TILING_MENU, SPECIAL_TILING_MENU, Effect_key, true},
    {SPECIAL_ZOOM_1, SPECIAL_ZOOM_20, Zoom_index, false},
    {SPECIAL_SHOW_GRID, SPECIAL_SHOW_GRID, Grid_view_toggle, true},
    {SPECIAL_LAYER_1_SELECT, SPECIAL_LAYER_8_TOGGLE, Layer_key, false},
    {SPECIAL_LOAD_BRUSH, SPECIAL_SAVE_BRUSH, Brush_file, false},
}};

} // namespace

// The result tells about the effects button, not about success: a brush flip that was carried out
// still returns false.
bool Run_special_shortcut(int n) {
    for (const Special_action &a : Special_actions) {
        if (n < a.first || n > a.last) continue;
        if (a.run) a.run(n);
        return a.effects;
    }
    // A number outside every range does nothing.
    return false;
}
