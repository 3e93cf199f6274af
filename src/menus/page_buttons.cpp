/*
 * Carries out the commands that concern the whole page or screen: hiding the menu bars, clearing,
 * undo and redo, the spare page, deleting a page and returning to video mode 0. Commands that put
 * another page state on show end in Redisplay_picture, which applies the palette and redraws
 * picture and menu. A change of bars goes through Relayout_menu, and a change of mode first refits
 * the view and layouts. Clearing alters the pixels of one layer as an undo step and redraws
 * without touching the menu layout.
 */
#include <algorithm>
#include <cstring>

#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "engine/button_press.h"
#include "engine/gui_palette.h"
#include "engine/mode_change.h"
#include "engine/view.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/commands.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/sdlscreen.h"
#include "shell/errors.h"
#include "shell/settings.h"
#include "ui/boxes.h"

// The bars to bring back after both were hidden. Starting at 1 lets the first toggle show both
// even if nothing was remembered yet.
byte Remembered_layers_bar = 1, Remembered_tools_bar = 1;

namespace {

// Pulls a view offset back into the picture: offset 150 with view 200 and picture 320 gives 120. A
// picture of 100 would give -100, so the clamp to 0 comes last.
int Keep_inside(int v, int size, int total) {
    if (v + size > total) v = total - size;
    return std::max(v, 0);
}

// The menu took or gave back room: the views fit the new height of the picture area.
void Relayout_menu() {
    Cursor_hidden_scope hidden;
    // The layouts come first because the vertical scroll below uses Menu_top as the height of the
    // picture area.
    Compute_menu_layout();
    Compute_palette_layout();
    Follow_menu_layout();
    if (Magnifier_on) {
        Compute_magnifier_size();
    } else {
        Scroll_x = static_cast<short>(Keep_inside(Scroll_x, Screen_width, Picture_width));
        Scroll_y = static_cast<short>(Keep_inside(Scroll_y, Menu_top, Picture_height));
    }
    Compute_view_limits();
    Compute_picture_position();
    Display_all_screen();
    Display_menu();
    Update_rect(0, 0, static_cast<word>(Screen_width), static_cast<word>(Screen_height));
}

// Fills the current layer with one colour as a single undo step. If the backup fails, the layer is
// left as it was.
void Clear_current_layer(byte color) {
    if (Current_layer >= Main_history.current->layer_count) return;
    Cursor_hidden_scope hidden;
    if (!Backup_current_layer()) return;
    // Fetched after the backup, so the pixels written belong to the page that is current now.
    Picture_page *page = Main_history.current;
    byte *layer = page->layers[Current_layer];
    std::size_t area = Page_area(page);
    // Pixels whose present colour is marked in Stencil_table keep it. This needs both the stencil
    // and its setting for clearing; otherwise the whole layer is filled.
    if (Stencil_mode && Settings.Clear_with_stencil) {
        for (std::size_t p = 0; p < area; ++p)
            if (!Stencil_table[layer[p]]) layer[p] = color;
    } else {
        std::memset(layer, color, area);
    }
    Redraw_composite();
    End_of_modification();
    Display_all_screen();
}

} // namespace

// Bars other than the layer and tool bars are ignored.
void Set_bar_visible(int bar, bool visible) {
    if (bar != MENUBAR_LAYERS && bar != MENUBAR_TOOLS) return;
    Menu_bars[bar].visible = visible ? 1 : 0;
    Relayout_menu();
}

void Button_Menubars_toggle() {
    Release_button_at_end release(BUTTON_MENUBARS);
    byte &layers = Menu_bars[MENUBAR_LAYERS].visible;
    byte &tools = Menu_bars[MENUBAR_TOOLS].visible;
    // One visible bar is enough to hide both. With layers 1 and tools 0, this click stores that
    // pair and the next restores it. The pair saved here is never two zeros, as at least one bar
    // was showing.
    if (layers || tools) {
        Remembered_layers_bar = layers;
        Remembered_tools_bar = tools;
        layers = tools = 0;
    } else {
        layers = Remembered_layers_bar;
        tools = Remembered_tools_bar;
    }
    Relayout_menu();
}

void Redisplay_picture() {
    Cursor_hidden_scope hidden;
    Apply_current_palette();
    Display_all_screen();
    Display_menu();
    Follow_menu_layout();
    // Brings the magnifier button in line with Magnifier_on, both in the table and on screen.
    Menu_buttons[BUTTON_MAGNIFIER].pressed = Magnifier_on ? 1 : 0;
    Draw_menu_button(BUTTON_MAGNIFIER, Magnifier_on != 0);
}

void Button_Safety_resolution() {
    Release_button_at_end release(BUTTON_RESOLUTION);
    // Nothing to do when mode 0 is already in use or no mode is known.
    if (Current_mode_index == 0 || Video_mode_count <= 0) return;
    Cursor_hidden_scope hidden;
    // The magnifier is left before the switch, so the new mode starts with the plain view.
    if (Magnifier_on) Unselect_button(BUTTON_MAGNIFIER);
    const Video_mode &mode = Video_modes[0];
    // A result other than 0 means the mode was not set: the error is reported and the new layout
    // is skipped.
    if (Init_mode_video(mode.width, mode.height, mode.fullscreen, 0) != 0) {
        REPORT_ERROR(E_FLASH);
        return;
    }
    Redisplay_after_mode_change();
}

void Redisplay_after_mode_change() {
    Cursor_hidden_scope hidden;
    // The view is fitted and both layouts computed before the palette is scrolled and everything
    // is drawn, so drawing uses the new screen's measures.
    Adjust_view_to_screen();
    Compute_menu_layout();
    Compute_palette_layout();
    Scroll_palette_to_fore();
    Redisplay_picture();
}

void Button_Jump_to_spare() {
    Release_button_at_end release(BUTTON_SPARE_PAGE);
    Cursor_hidden_scope hidden;
    if (Exchange_pages()) Redisplay_picture();
}

void Button_Clear() {
    Release_button_at_end release(BUTTON_CLEAR);
    Clear_current_layer(Main_history.current->transparent_color);
}

void Button_Clear_with_backcolor() {
    Release_button_at_end release(BUTTON_CLEAR);
    Clear_current_layer(Back_color);
}

void Button_Undo() {
    Release_button_at_end release(BUTTON_UNDO);
    Cursor_hidden_scope hidden;
    if (Undo_step()) Redisplay_picture();
}

void Button_Redo() {
    // Redo is the other action of the Undo button, so that is the button to release.
    Release_button_at_end release(BUTTON_UNDO);
    Cursor_hidden_scope hidden;
    if (Redo_step()) Redisplay_picture();
}

void Button_Kill() {
    Release_button_at_end release(BUTTON_KILL);
    // The last page is refused before any question is asked.
    if (Main_history.count < 2) {
        Warning_box("You can't delete the last page.");
        return;
    }
    if (!Confirmation_box("Delete the current page?")) return;
    // The cursor is hidden only now, so it stays visible while the boxes above wait for an answer.
    Cursor_hidden_scope hidden;
    if (Kill_current_page()) Redisplay_picture();
}
