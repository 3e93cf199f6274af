// The actions of the menu buttons: the small commands, the tool choices and their mode cycles.
#pragma once
#include <SDL.h>

#include "shell/types.h"

// The kinds that the freehand, curve and line buttons start with their left click.
extern byte Selected_freehand_mode; // OP_FREEHAND_CONTINUOUS .. OP_CONTOUR_FILL
extern byte Selected_curve_mode;    // OP_CURVE_3_POINTS or OP_CURVE_4_POINTS
extern byte Selected_line_mode;     // OP_LINE, OP_KNOTTED_LINES or OP_CONCENTRIC_LINES
// The bars that the show/hide button brings back.
extern byte Remembered_layers_bar, Remembered_tools_bar;
// When and where the palette was last clicked, for the double click that opens the palette editor.
extern Uint32 Last_palette_click_time;
extern int Last_palette_click_color;

// Bars.
void Button_Menubars_toggle();
// Shows or hides bar 1 or 2, then lays the menu out again and redraws.
void Set_bar_visible(int bar, bool visible);

// Layers bar.
void Button_Get_transparent_color();
void Button_Set_transparent_color();
void Button_Merge_layer();
void Button_Add_layer();
void Button_Delete_layer();
void Button_Layer_up();
void Button_Layer_down();
void Button_Layer_select();
void Button_Layer_toggle();
// The layer button under the pointer, clamped at 0 on the left; may be beyond the layer count.
int Layer_under_pointer();

// Tools.
void Button_Monochrome_brush();
void Button_Adjust();
void Button_Freehand();
void Button_Freehand_switch();
void Button_Curves();
void Button_Curves_switch();
void Button_Lines();
void Button_Lines_switch();
void Button_Spray();
void Button_Floodfill();
void Button_Replace_color();
void Button_Floodfill_unselect();
void Button_Polygon();
void Button_Polyform();
void Button_Filled_polygon();
void Button_Filled_polyform();
void Button_Empty_rectangle();
void Button_Filled_rectangle();
void Button_Empty_circle();
void Button_Empty_ellipse();
void Button_Filled_circle();
void Button_Filled_ellipse();
void Button_Gradient_rectangle();
void Button_Gradient_sphere();
void Button_Gradient_ellipse();
void Button_Brush_grab();
void Button_Lasso();
void Button_Restore_brush();
void Button_Grab_unselect();
void Button_Zoom_menu();
void Button_Pipette();
void Button_Swap_colors();
void Button_Pipette_unselect();

// Pages and screen.
void Button_Safety_resolution();
void Button_Jump_to_spare();
void Button_Clear();
void Button_Clear_with_backcolor();
void Button_Undo();
void Button_Redo();
// Removes the current page from the main history once confirmed; the last page is never removed.
void Button_Kill();
// After the picture shown changed as a whole: its palette applied, everything redrawn, the magnifier
// button following the magnifier.
void Redisplay_picture();
// After a video mode change: the view and the menu laid out for the new screen, then redrawn.
void Redisplay_after_mode_change();

// Palette area.
// The scroll buttons' face shows the layout direction: columns (Palette_vertical 0) or rows.
void Display_palette_layout_in_menu();
void Button_Palette_left();
void Button_Palette_left_fast();
void Button_Palette_right();
void Button_Palette_right_fast();
void Button_Pick_fore_color();
void Button_Pick_back_color();
// Colour of the cell under the pointer, -1 outside every cell.
int Palette_cell_under_pointer();
// The first colour shown after a scroll by `colors` (negative: back, not below 0). Forward, nothing
// once colour 255 is shown; a page that would pass 255 stops where 255 is still shown.
int Scrolled_first_colour(int first, int colors, bool by_page);
