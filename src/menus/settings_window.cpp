// The "Settings" window: a copy of the settings record edited with toggles, the undo-page count and the
// mouse sensitivity, and the reload and save of the two settings files.
#include <SDL.h>

#include <array>
#include <cstring>
#include <string>
#include <tuple>

#include "config/saveini.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/gui_palette.h"
#include "engine/help.h"
#include "engine/view.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/commands.h"
#include "menus/menu_windows.h"
#include "menus/window_fields.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"
#include "shell/errors.h"
#include "shell/settings.h"

// Runs the settings dialog on a private copy of the settings record. Settings_window opens the
// window and feeds each event number to React until it returns true, then writes the copy back to
// Settings and applies it, whichever way the window was closed. Reload and Save work on that copy
// for one file and go through these hooks for the other, a null hook counting as success. Controls
// are known only by number, so Open has to add them in the order of Settings_control.
T_Configuration_file_hooks Configuration_file_hooks;

namespace {

// The numbers follow the order of the Add calls in Open. Toggle i answers as SETTINGS_FIRST_TOGGLE
// + i, so the ten toggles take 7 to 16 and have to be added last.
enum Settings_control : int {
    SETTINGS_CLOSE = 1,
    SETTINGS_RELOAD,
    SETTINGS_SAVE,
    SETTINGS_UNDO_PAGES,
    SETTINGS_X_SENSITIVITY,
    SETTINGS_Y_SENSITIVITY,
    SETTINGS_FIRST_TOGGLE,
};

// A yes/no setting; the hidden-file ones are kept as -1 for yes.
struct Toggle {
    word x, y;
    const char *label;
    // Exactly one of the two member pointers is set in each row: Is_on and Flip test flag and,
    // when it is null, use hidden without a test.
    byte T_Config::*flag;
    int T_Config::*hidden;
};
// A row's index is also its control's offset from SETTINGS_FIRST_TOGGLE, and COORDINATES_TOGGLE
// names row 5. A row inserted before "Coords" would need that constant moved too.
constexpr std::array<Toggle, 10> Toggles{{
    {6, 18, "Hidden files:   ", nullptr, &T_Config::Show_hidden_files},
    {6, 34, "Hidden dir. :   ", nullptr, &T_Config::Show_hidden_directories},
    {6, 66, "Safe. colors:   ", &T_Config::Safety_colors, nullptr},
    {6, 82, "AdjBrushPick:   ", &T_Config::Adjust_brush_pick, nullptr},
    {6, 98, "Auto-set res:   ", &T_Config::Auto_set_resolution, nullptr},
    {6, 114, "Coords:         ", &T_Config::Coordinates, nullptr},
    {170, 18, "Clear pal:   ", &T_Config::Clear_palette, nullptr},
    {170, 34, "Max prev.:   ", &T_Config::Maximize_preview, nullptr},
    {170, 50, "Backup   :   ", &T_Config::Backup, nullptr},
    {170, 66, "Auto-save:   ", &T_Config::Auto_save, nullptr},
}};
constexpr int COORDINATES_TOGGLE = 5;
constexpr int UNDO_DIGITS = 3; // room for a count out of range, which is brought back within 1..99
constexpr word SLIDER_TOP = 99, SLIDER_HEIGHT = 56;

bool Is_on(const T_Config &settings, const Toggle &t) {
    return t.flag ? settings.*t.flag != 0 : settings.*t.hidden != 0;
}

// Any non-zero value counts as on and flips to 0, so a value other than 1 or -1 is brought to the
// usual form after two flips.
void Flip(T_Config &settings, const Toggle &t) {
    if (t.flag)
        settings.*t.flag = settings.*t.flag ? 0 : 1;
    else
        settings.*t.hidden = settings.*t.hidden ? 0 : -1;
}

// Both answers of a toggle have the same length, three or eight characters, so a new value printed
// over the old one leaves no remains.
std::string Value_text(const T_Config &settings, int toggle) {
    const bool on = Is_on(settings, Toggles[static_cast<std::size_t>(toggle)]);
    if (toggle == COORDINATES_TOGGLE) return on ? "Relative" : "Absolute";
    return on ? "YES" : " NO";
}

// The reload reads the files into the record; the display state that the settings file also holds
// (the window size, the pixel ratio, the bars) stays as the running program has it.
int Reload_settings(T_Config &settings) {
    // Copied before either load runs and put back after both, even if one of them failed.
    const auto kept = std::make_tuple(Video_modes[0].width, Video_modes[0].height, Pixel_ratio,
                                      Menu_bars[MENUBAR_LAYERS].visible, Menu_bars[MENUBAR_TOOLS].visible);
    const int cfg = Configuration_file_hooks.Load ? Configuration_file_hooks.Load() : 0;
    const int ini = Load_ini(settings);
    Video_modes[0].width = std::get<0>(kept);
    Video_modes[0].height = std::get<1>(kept);
    Pixel_ratio = std::get<2>(kept);
    Menu_bars[MENUBAR_LAYERS].visible = std::get<3>(kept);
    Menu_bars[MENUBAR_TOOLS].visible = std::get<4>(kept);
    // The ini file is read even when the hook fails; if both fail, the hook's code is the one
    // returned.
    return cfg != 0 ? cfg : ini;
}

struct Settings_dialog {
    // Taken when the dialog is constructed; Settings itself stays unchanged until Settings_window
    // copies this back.
    T_Config edited = Settings;
    bool reloaded = false;
    Hit_zone *undo_field = nullptr;
    Slider *x_slider = nullptr, *y_slider = nullptr;

    void Show_value(int toggle) {
        const Toggle &t = Toggles[static_cast<std::size_t>(toggle)];
        Cursor_hidden_scope hidden;
        // The value starts after the label at 8 pixels a character: "Hidden files:   " has 16, so
        // its value is printed at 6 + 2 + 128 = 136.
        Print_in_window(static_cast<word>(t.x + 2 + 8 * std::strlen(t.label)), static_cast<word>(t.y + 3),
                        Value_text(edited, toggle).c_str(), Gui_black, Gui_light);
    }

    void Show_all() {
        for (int i = 0; i < static_cast<int>(Toggles.size()); ++i)
            Show_value(i);
        if (undo_field) Show_number_field(*undo_field, UNDO_DIGITS, edited.Undo_pages);
        Cursor_hidden_scope hidden;
        for (auto [slider, value] :
             {std::pair{x_slider, edited.X_sensitivity}, {y_slider, edited.Y_sensitivity}})
            if (slider) {
                // The slider counts from 0 and the sensitivity from 1: a sensitivity of 3 puts the
                // thumb at 2, and React adds the 1 back.
                slider->position = static_cast<word>(value - 1);
                Draw_slider_thumb(*slider);
            }
    }

    void Open() {
        Add_push_button(250, 163, 51, 14, "Close", 0, true, SDLK_RETURN); // 1
        Add_push_button(6, 163, 51, 14, "Reload", 0, true, SDLK_r);       // 2
        Add_push_button(183, 163, 51, 14, "Save", 0, true, SDLK_s);       // 3
        Print_in_window(10, 52, "Nb of UNDO pages", Gui_dark, Gui_light);
        undo_field = Add_text_field(140, 50, UNDO_DIGITS); // 4
        Print_in_window(212, 100, "Mouse", Gui_dark, Gui_light);
        Print_in_window(212, 110, "Sens.", Gui_dark, Gui_light);
        x_slider = Add_slider(265, SLIDER_TOP, SLIDER_HEIGHT, 4, 1, 0); // 5
        y_slider = Add_slider(279, SLIDER_TOP, SLIDER_HEIGHT, 4, 1, 0); // 6
        Print_in_window(254, 140, "X", Gui_dark, Gui_light);
        Print_in_window(293, 140, "Y", Gui_dark, Gui_light);
        for (int i = 0; i < static_cast<int>(Toggles.size()); ++i) { // 7..16
            const Toggle &t = Toggles[static_cast<std::size_t>(i)];
            const std::string text = t.label + Value_text(edited, i);
            // The width comes from the label and value together. "Coords" has 24 characters,
            // giving 196 pixels and an end at x = 202; that passes the right column's x of 170,
            // but the toggles there end higher up, at y = 80.
            Add_push_button(t.x, t.y, static_cast<word>(8 * text.size() + 4), 14, text.c_str(), 0, true, 0);
        }
        Show_all();
        Update_window_area();
        Display_cursor();
    }

    // True when the window is to close.
    bool React(int clicked) {
        switch (clicked) {
        case SETTINGS_CLOSE:
            return true;
        case SETTINGS_RELOAD:
            // A failed reload may still have changed part of the record, so the values are redrawn
            // and the reload noted in either case.
            if (Reload_settings(edited) != 0) REPORT_ERROR(E_FLASH);
            reloaded = true;
            Show_all();
            break;
        case SETTINGS_SAVE: {
            // Both saves run before either result is tested, so a failure of one does not keep the
            // other file from being written.
            const int cfg = Configuration_file_hooks.Save ? Configuration_file_hooks.Save() : 0;
            const int ini = Save_INI(edited);
            if (cfg != 0 || ini != INI_OK) REPORT_ERROR(E_FLASH);
            break;
        }
        case SETTINGS_UNDO_PAGES:
            edited.Undo_pages =
                static_cast<byte>(Edit_number_field(*undo_field, UNDO_DIGITS, edited.Undo_pages, 1, 99));
            break;
        case SETTINGS_X_SENSITIVITY:
            edited.X_sensitivity = static_cast<byte>(x_slider->position + 1);
            break;
        case SETTINGS_Y_SENSITIVITY:
            edited.Y_sensitivity = static_cast<byte>(y_slider->position + 1);
            break;
        default:
            if (clicked >= SETTINGS_FIRST_TOGGLE &&
                clicked < SETTINGS_FIRST_TOGGLE + static_cast<int>(Toggles.size())) {
                Flip(edited, Toggles[static_cast<std::size_t>(clicked - SETTINGS_FIRST_TOGGLE)]);
                Show_value(clicked - SETTINGS_FIRST_TOGGLE);
            } else if (clicked == 0 && Open_help_key(BUTTON_SETTINGS, "SETTINGS WINDOW")) {
                return false;
            } else if (clicked == 0 && Is_cancel_key(Key)) {
                // The key is consumed here so that it does not act again once the window is gone.
                Key = 0;
                return true;
            }
        }
        return false;
    }
};

} // namespace

void Settings_window() {
    Settings_dialog window;
    // If the window cannot open, the loop is skipped and the copy still equals Settings, so the
    // steps below apply unchanged values.
    if (Window_scope scope(307, 182, "Settings"); scope) {
        window.Open();
        while (!window.React(Window_event())) {
        }
    }
    // The cancel key keeps the edits just as "Close" does. The two calls below read the new record
    // and so have to follow this assignment.
    Settings = window.edited;
    Trim_histories(Settings.Undo_pages);
    Select_fx_source(Settings.FX_feedback != 0);
    Unselect_button(BUTTON_SETTINGS);
    Cursor_hidden_scope hidden;
    // Only a reload needs the colours worked out again, and that has to come before the screen is
    // drawn with them.
    if (window.reloaded) {
        Compute_gui_colors(Current_palette);
        Display_all_screen();
    }
    Display_menu();
}
