// The "Drawing modes (effects)" window of button 27: a left click switches an effect, a right click
// closes the window and opens the effect's own settings window.
#include <SDL.h>

#include <array>
#include <cstdio>

#include "drawing/effect_switches.h"
#include "drawing/magnifier_grid.h"
#include "drawing/pixel_effects.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/view.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "menus/buttons.h"
#include "menus/effect_windows.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/skin.h"
#include "shell/settings.h"

namespace {

// Confirming the lists switches shade on. The mode is tested first because the toggle would switch
// an already active shade off.
void Edit_shade() {
    if (Shade_menu() && !Shade_mode) Toggle_shade();
}
// Drops the bool result, since the edit field of Effect_row takes a function returning nothing.
void Edit_quick_shade() {
    Quick_shade_menu();
}

// mode points at the live switch, so the text shown follows a change made by any toggle. A null
// edit makes the right click act like the left one.
struct Effect_row {
    word x, y;
    const char *label;
    byte *mode;
    void (*toggle)();
    void (*edit)();
    int sprite; // effect sprite of the skin, -1 for the tiling pattern drawn here
};

constexpr word LEFT_X = 7, RIGHT_X = 153, SWITCH_SIZE = 16;
// Row i becomes control i + 1 because the buttons are added in this order: Stencil, row 5, is
// control 6. Effect_help_titles uses the same index.
const std::array<Effect_row, 10> Effect_rows{{
    {LEFT_X, 19, "Shade", &Shade_mode, Toggle_shade, Edit_shade, 0},
    {LEFT_X, 38, "Q-shade", &Quick_shade_mode, Toggle_quick_shade, Edit_quick_shade, 1},
    {LEFT_X, 57, "Transp.", &Colorize_mode, Toggle_transparency, Transparency_window, 2},
    {LEFT_X, 76, "Smooth", &Smooth_mode, Toggle_smooth, Smooth_window, 3},
    {LEFT_X, 95, "Smear", &Smear_mode, Toggle_smear, nullptr, 4}, // both clicks toggle
    {RIGHT_X, 19, "Stencil", &Stencil_mode, Toggle_stencil, Stencil_window, 5},
    {RIGHT_X, 38, "Mask", &Mask_mode, Toggle_mask, Mask_window, 6},
    {RIGHT_X, 57, "Sieve", &Sieve_mode, Toggle_sieve, Sieve_window, 7},
    {RIGHT_X, 76, "Grid", &Grid_mode, Toggle_grid, Grid_window, 8},
    {RIGHT_X, 95, "Tiling", &Tiling_mode, Toggle_tiling, Tiling_window, -1},
}};

// The help page of each row's effect, in the order of Effect_rows.
constexpr std::array<const char *, 10> Effect_help_titles{{"SHADE", "QUICK SHADE", "TRANSPARENCY", "SMOOTH",
                                                           "SMEAR", "STENCIL", "MASK", "SIEVE", "GRID",
                                                           "TILING"}};
// Catches a missing or surplus title, but not two titles in the wrong order.
static_assert(Effect_help_titles.size() == Effect_rows.size());

// The help page of the effect under the pointer; the window's own page when it is over none.
const char *Help_title_under_pointer() {
    // The area is 140 wide and so takes in the label beside the switch. It is 18 high while rows
    // are 19 apart, so neighbouring rows never both match.
    for (std::size_t i = 0; i < Effect_rows.size(); ++i)
        if (Pointer_in_window_rect(Effect_rows[i].x, Effect_rows[i].y, 140, SWITCH_SIZE + 2))
            return Effect_help_titles[i];
    return "DRAWING EFFECTS";
}

// Must follow the order of the Add_push_button calls: ten switches are 1 to 10, then come 11, 12
// and 13. ALL_OFF is computed from the table, so an added row shifts the last three by itself.
enum Effects_control : int {
    FIRST_SWITCH = 1,
    ALL_OFF = FIRST_SWITCH + static_cast<int>(Effect_rows.size()),
    FEEDBACK,
    CLOSE,
};
constexpr word BOTTOM_Y = 131, FEEDBACK_X = 83;

void Show_icon(const Effect_row &row) {
    const word x = static_cast<word>(row.x + 1), y = static_cast<word>(row.y + 1);
    for (int j = 0; j < MENU_SPRITE_SIZE; ++j)
        for (int i = 0; i < MENU_SPRITE_SIZE; ++i) {
            // Both conditions guard the lookup: -1 is no sprite index, and without a skin there is
            // no sprite to read, so every row then gets the tile pattern. That pattern repeats
            // every 7 pixels: 0 to 3 are black, 4 to 6 light, and 7 starts the next square.
            byte c;
            if (row.sprite >= 0 && Current_skin)
                c = Current_skin->effect_sprites[row.sprite][j][i];
            else // tiles: a small square repeated
                c = (i % 7 < 4 && j % 7 < 4) ? Gui_black : Gui_light;
            Pixel_in_window(static_cast<word>(x + i), static_cast<word>(y + j), c);
        }
}

void Show_state(const Effect_row &row) {
    Cursor_hidden_scope hidden;
    std::array<char, 16> text{};
    // "ON " is padded to the width of "OFF" so that printing it covers the old text completely.
    // The longest label has 7 characters, which makes 11 with the colon and state, within the 16
    // of the buffer.
    std::snprintf(text.data(), text.size(), "%s:%s", row.label, *row.mode ? "ON " : "OFF");
    Print_in_window(static_cast<word>(row.x + SWITCH_SIZE + 4), static_cast<word>(row.y + 4), text.data(),
                    Gui_black, Gui_light);
}

void Show_feedback() {
    Cursor_hidden_scope hidden;
    // Starts at x 159, after the nine 8-pixel characters of "Feedback:", in the three blanks left
    // by the button's label. " NO" is padded to cover "YES".
    Print_in_window(FEEDBACK_X + 4 + 9 * 8, BOTTOM_Y + 3, Settings.FX_feedback ? "YES" : " NO", Gui_black,
                    Gui_light);
}

void Show_all_states() {
    for (const Effect_row &row : Effect_rows)
        Show_state(row);
    Show_feedback();
}

// Runs the window; the settings window a right click asked for, if any, is returned to run after it.
void (*Run_effects_window())() {
    // The scope ends with this function. Returning the settings function instead of calling it
    // here means this window is gone before the next one opens.
    Window_scope scope(270, 152, "Drawing modes (effects)");
    if (!scope) return nullptr;
    for (const Effect_row &row : Effect_rows) {
        Add_push_button(row.x, row.y, SWITCH_SIZE, SWITCH_SIZE, "", 0, true, 0);
        // Drawn after its button, since the icon lies on the button's face.
        Show_icon(row);
    }
    Add_push_button(7, BOTTOM_Y, 72, 14, "All off", 0, true, 0);
    Add_push_button(FEEDBACK_X, BOTTOM_Y, 104, 14, "Feedback:   ", 0, true, 0);
    Add_push_button(195, BOTTOM_Y, 68, 14, "Close", 0, true, SDLK_RETURN);
    Print_in_window(11, 116, "click: Left:Switch / Right:Edit", Gui_dark, Gui_light);
    Show_all_states();
    Update_window_area();
    Display_cursor();
    for (;;) {
        const int clicked = Window_event();
        // Comes before the cancel test, and continue starts a fresh wait once the help has been
        // shown.
        if (clicked == 0 && Open_help_key(BUTTON_DRAWING_EFFECTS, Help_title_under_pointer())) continue;
        if (clicked == CLOSE || (clicked == 0 && Is_cancel_key(Key))) return nullptr;
        if (clicked == ALL_OFF) {
            Effects_all_off();
            Show_all_states();
        } else if (clicked == FEEDBACK) {
            Settings.FX_feedback = Settings.FX_feedback ? 0 : 1;
            // The stored setting and the source in use change together; otherwise the new choice
            // would be shown without taking effect.
            Select_fx_source(Settings.FX_feedback != 0);
            Show_feedback();
        } else if (clicked >= FIRST_SWITCH && clicked < ALL_OFF) {
            const Effect_row &row = Effect_rows[clicked - FIRST_SWITCH];
            // Bit 2 of the click detail marks the right button. For Smear, which has no settings
            // window, the test fails and the click goes on to the toggle.
            if ((Window_click_detail & 2) && row.edit) return row.edit;
            row.toggle();
            Show_all_states(); // switching one on may switch others off
        }
    }
}

} // namespace

void Effects_window() {
    if (void (*edit)() = Run_effects_window()) edit();
    Cursor_hidden_scope hidden;
    Compute_picture_position(); // the grid's snapping may have changed
    // Tested only after the settings window has closed, because that window may have switched its
    // effect on. The menu button stays pressed as long as an effect is active.
    if (Any_effect_on())
        Draw_menu_button(BUTTON_DRAWING_EFFECTS, true);
    else
        Unselect_button(BUTTON_DRAWING_EFFECTS);
}
