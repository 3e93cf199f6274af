// The colour-tag window: a palette in which colours are tagged or untagged, used for the stencil, the
// mask and the colours excluded from best matching.
#include <SDL.h>

#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/effect_windows.h"
#include "menus/menu_button.h"
#include "menus/window_fields.h"
#include "palette/colors.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"

namespace {

// Window coordinates of the palette grid. Show_tags draws and updates from the same origin as
// Add_palette_grid, so the bars stay beside their squares.
constexpr word GRID_X = 6, GRID_Y = 38;

// A tagged colour shows a black bar in the strip left of its square.
void Show_tags(const std::array<byte, 256> &table) {
    Cursor_hidden_scope hidden;
    // The grid runs down columns of 16 colours, each column 10 pixels wide and each row 5 high.
    // Colour 37 is column 2, row 5, so its bar starts at x = 6 + 3 + 20 = 29, y = 38 + 3 + 25 =
    // 66.
    for (int c = 0; c < 256; ++c)
        Rect_in_window(static_cast<word>(GRID_X + 3 + 10 * (c / 16)),
                       static_cast<word>(GRID_Y + 3 + 5 * (c % 16)), 3, 5, table[c] ? Gui_black : Gui_light);
    Update_window_rect(GRID_X, GRID_Y, PALETTE_GRID_WIDTH, PALETTE_GRID_HEIGHT);
}

bool Is_pick_key(word key) {
    return key == SDLK_COMMA || key == SDLK_BACKQUOTE;
}

} // namespace

// Edits the table in place and returns true when the tags were confirmed. On any other end the
// table gets back its former contents and mode_switch is left alone. mode_switch may be null.
bool Tag_colors_window(const char *title, std::array<byte, 256> &table, byte *mode_switch, bool with_cancel,
                       const char *help_title) {
    // Clicks write straight into the table, so Cancel needs this copy to go back to.
    const std::array<byte, 256> before = table;
    bool ok = false;
    if (Window_scope scope(176, 150, title); scope) {
        // Controls are numbered from 1 in the order they are added. With Cancel: Cancel 1, OK 2,
        // grid 3, Clear 4, Invert 5; without it: OK 1, grid 2, Clear 3, Invert 4. A control added
        // or moved below must be matched here.
        const int ok_number = with_cancel ? 2 : 1, grid = ok_number + 1, clear = grid + 1, invert = clear + 1;
        int cancel = 0;
        if (with_cancel) {
            Add_push_button(7, 129, 78, 14, "Cancel", 0, true, KEY_CANCEL);
            cancel = 1;
            Add_push_button(91, 129, 78, 14, "OK", 0, true, SDLK_RETURN);
        } else {
            Add_push_button(49, 129, 78, 14, "OK", 0, true, SDLK_RETURN);
        }
        Add_palette_grid(GRID_X, GRID_Y);
        Add_push_button(7, 19, 78, 14, "Clear", 0, true, 0);
        Add_push_button(91, 19, 78, 14, "Invert", 0, true, 0);
        Show_tags(table);
        Update_window_area();
        Display_cursor();
        for (;;) {
            const int clicked = Window_event();
            if (clicked == ok_number) {
                ok = true;
                break;
            }
            // With no Cancel button its number stays 0, which is also what an event without a
            // clicked control gives. The second test keeps such events from closing the window.
            if (clicked == cancel && cancel != 0) break;
            if (clicked == grid) {
                // Bit 1 of the click detail untags, any other click tags. The bars are redrawn
                // only if the tag really changes.
                byte tag = (Window_click_detail & 2) ? 0 : 1;
                if (table[Window_click_value] != tag) {
                    table[Window_click_value] = tag;
                    Show_tags(table);
                }
            } else if (clicked == clear) {
                table.fill(0);
                Show_tags(table);
            } else if (clicked == invert) {
                // Any value other than 0 counts as tagged, and after this pass the table holds
                // just 0 and 1.
                for (byte &t : table)
                    t = t ? 0 : 1;
                Show_tags(table);
            } else if (clicked == 0 && Is_pick_key(Key)) {
                // The key is used up before the pick begins, so it cannot start a second one.
                Key = 0;
                byte colour = 0;
                const byte button = Pick_color_on_screen(colour);
                // 0 means no colour was picked and the table stays as it is. Button 1 tags the
                // colour, any other button untags it.
                if (button != 0) {
                    table[colour] = button == 1 ? 1 : 0;
                    Show_tags(table);
                }
            } else if (clicked == 0 && Open_help_key(BUTTON_DRAWING_EFFECTS, help_title)) {
                continue;
            } else if (clicked == 0 && Is_cancel_key(Key)) {
                // Without Cancel the key confirms: there is nothing else to end with.
                ok = !with_cancel;
                break;
            }
        }
    }
    // Also reached when the window could not be opened, where the copy equals the table.
    if (!ok) {
        table = before;
        return false;
    }
    // Confirming turns the mode on, even if no tag was changed.
    if (mode_switch) *mode_switch = 1;
    return true;
}

void Stencil_window() {
    Tag_colors_window("Stencil", Stencil_table, &Stencil_mode, true, "STENCIL");
}

void Mask_window() {
    Tag_colors_window("Mask", Mask_table, &Mask_mode, true, "MASK");
}

void Exclude_colors_window() {
    // The exclusion has no mode to turn on, hence the null pointer.
    Tag_colors_window("Tag colors to exclude", Excluded_colors, nullptr, true, "EXCLUDED COLOURS");
}
