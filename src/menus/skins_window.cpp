// The "Skins" window: the interface skin and system font from the data tree's skins folder, the cursor
// shape and two display settings. A clicked skin is loaded at once to preview it; OK makes it current.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/gui_palette.h"
#include "engine/help.h"
#include "engine/view.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "files/file_list.h"
#include "files/loadsave.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/menu_windows.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/font.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/skin.h"
#include "shell/directories.h"
#include "shell/settings.h"
#include "ui/boxes.h"

namespace {

// The numbers follow the order in which Open adds the controls, so a control added or moved there
// must be moved here too.
enum Skins_control : int {
    SKINS_OK = 1,
    SKINS_CANCEL,
    SKINS_LIST_ZONE,
    SKINS_SLIDER,
    SKINS_LIST,
    SKINS_FONT,
    SKINS_CURSOR,
    SKINS_LIMITS,
    SKINS_SEPARATE,
};

// Rows are 8 pixels high and characters 8 wide: the list area is 80 pixels tall and shows 18
// characters of a name (144 / 8).
constexpr word LIST_X = 8, LIST_Y = 35, LIST_W = 144, LIST_ROWS = 10;
constexpr word PREVIEW_X = 8, PREVIEW_Y = 16;
constexpr std::array<const char *, 3> Cursor_labels{{"Solid", "Transparent", "Thin"}};

// The length test comes first, because std::equal reads as many characters of name as start has.
bool Starts_with_any_case(std::string_view name, std::string_view start) {
    return name.size() >= start.size() &&
           std::equal(start.begin(), start.end(), name.begin(), [](char a, char b) {
               // The casts keep a character above 127 from reaching std::tolower as a negative
               // int, for which its result is undefined.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool Ends_with_any_case(std::string_view name, std::string_view end) {
    // The size test guards the subtraction, which is unsigned and would wrap for a name shorter
    // than end. For "skin_a.PNG" and ".png" the tail starts at 10 - 4 = 6 and matches.
    return name.size() >= end.size() && Starts_with_any_case(name.substr(name.size() - end.size()), end);
}

// The rows the list draws from: List_view rows are drawn by a plain function.
const std::vector<std::string> *Shown_skins = nullptr;

// Reads through Shown_skins, so it may run only between Open, which sets the pointer, and the
// reset in Skins_window. The background is filled across the whole row first, so that a short name
// leaves nothing of a longer one behind it.
void Draw_skin_row(word x, word y, word index, bool highlighted) {
    const std::string &name = (*Shown_skins)[index];
    Rect_in_window(x, y, LIST_W, 8, highlighted ? Gui_dark : Gui_black);
    Print_in_window_limited(x, y, name.c_str(), LIST_W / 8, highlighted ? Gui_white : Gui_light,
                            highlighted ? Gui_dark : Gui_black);
}

// Holds the choices made in the window apart from the settings in force. React changes only these
// members and the preview; Apply writes them out after OK, so Cancel has nothing to undo.
struct Skins_dialog {
    Skin_files files = Find_skin_files(Data_directory + "skins");
    std::vector<std::string> font_labels;
    std::unique_ptr<Skin> loaded; // the skin clicked last, made current by OK
    // Set together with loaded and used only while loaded is not null.
    std::string loaded_name;
    int font = -1; // index in files.fonts, -1 for the one in use
    // The three display settings start from their present values, so Apply can store them
    // unconditionally: an untouched one is written back as it was.
    byte cursor = Settings.Cursor_aspect;
    byte limits = Settings.Draw_limits;
    byte separate = Settings.Separate_colors;
    Slider *slider = nullptr;
    List_view *list = nullptr;

    // The top of a skin's logo; a skin not yet current is shown in the nearest colours of the palette.
    void Show_preview(const Skin &skin, bool current) {
        // The colour search runs once for each of the 256 palette entries, not for each pixel. The
        // logo loop then only looks its pixels up in this table.
        std::array<byte, 256> colors{};
        for (int c = 0; c < 256; ++c) {
            const T_Components &rgb = skin.default_palette[static_cast<std::size_t>(c)];
            colors[static_cast<std::size_t>(c)] =
                current ? static_cast<byte>(c) : Best_color_in(Current_palette, nullptr, rgb.R, rgb.G, rgb.B);
        }
        // Declared after the colour search, so the cursor is hidden only for the drawing and the
        // window update.
        Cursor_hidden_scope hidden;
        for (int y = 0; y < LOGO_HEIGHT; ++y)
            for (int x = 0; x < LOGO_WIDTH; ++x)
                Pixel_in_window(static_cast<word>(PREVIEW_X + x), static_cast<word>(PREVIEW_Y + y),
                                colors[skin.logo[y * LOGO_WIDTH + x]]);
        Update_window_rect(PREVIEW_X, PREVIEW_Y, LOGO_WIDTH, LOGO_HEIGHT);
    }

    // Redraws only the mark inside a check button, 3 pixels in from its corner. The space printed
    // for "off" erases an earlier X.
    void Show_check(word x, word y, byte on) {
        Cursor_hidden_scope hidden;
        Print_in_window(static_cast<word>(x + 3), static_cast<word>(y + 3), on ? "X" : " ", Gui_black,
                        Gui_light);
    }

    // Builds the controls in the order of Skins_control. The lists point into this object's files,
    // so the dialog must stay in place and its skin names unchanged while the window is open.
    void Open() {
        Add_push_button(6, 120, 51, 14, "OK", 0, true, SDLK_RETURN);     // 1
        Add_push_button(61, 120, 51, 14, "Cancel", 0, true, KEY_CANCEL); // 2
        // Must be set before the list view exists, since its rows are drawn through this pointer.
        Shown_skins = &files.skins;
        Draw_frame_sunken(LIST_X - 1, LIST_Y - 1, LIST_W + 2, 8 * LIST_ROWS + 2);
        Rect_in_window(LIST_X, LIST_Y, LIST_W, 8 * LIST_ROWS, Gui_black);
        Hit_zone *zone = Add_hit_zone(LIST_X, LIST_Y, LIST_W, 8 * LIST_ROWS); // 3
        slider = Add_slider(155, 33, 8 * LIST_ROWS + 4, static_cast<word>(files.skins.size()), LIST_ROWS,
                            0); // 4
        // The list view needs both its click zone and its slider; without either, list stays null.
        if (zone && slider) {
            list = Add_list_view(*zone, *slider, Draw_skin_row); // 5
            // Row -1 is no row, so the list opens without a highlighted skin: none has been
            // clicked yet.
            if (list) list->cursor_row = -1;
        }
        // Labels are pushed in the order of files.fonts, so a menu item's number is also the index
        // that Apply uses to find the file name.
        for (const std::string &f : files.fonts)
            font_labels.push_back(Font_label(f));
        Print_in_window(172, 34, "Font:", Gui_dark, Gui_light);
        // The button opens with the font from the settings, which need not be among the files
        // found. This is why font starts at -1 and not at an index.
        const std::string font_in_use = Font_label(Settings.Font_file);
        if (Choice_button *fonts =
                Add_choice_button(172, 43, 110, 13, 110, font_in_use.c_str(), 1, 1, 1, 0)) // 6
            for (std::size_t i = 0; i < font_labels.size(); ++i)
                Add_choice_item(*fonts, static_cast<word>(i), font_labels[i].c_str());
        Print_in_window(172, 60, "Cursor:", Gui_dark, Gui_light);
        // The index is capped at 2, the last label, so a larger stored value shows "Thin" and does
        // not read past the array.
        if (Choice_button *cursors = Add_choice_button(
                172, 69, 110, 13, 110, Cursor_labels[std::min<std::size_t>(cursor, 2)], 1, 1, 1, 0)) // 7
            for (std::size_t i = 0; i < Cursor_labels.size(); ++i)
                Add_choice_item(*cursors, static_cast<word>(i), Cursor_labels[i]);
        Add_push_button(172, 87, 13, 13, limits ? "X" : " ", 0, true, 0); // 8
        Print_in_window(190, 87, "Draw picture", Gui_dark, Gui_light);
        Print_in_window(190, 95, "limits", Gui_dark, Gui_light);
        Add_push_button(172, 107, 13, 13, separate ? "X" : " ", 0, true, 0); // 9
        Print_in_window(190, 107, "Separate", Gui_dark, Gui_light);
        Print_in_window(190, 115, "colors", Gui_dark, Gui_light);
        // The current skin's logo is drawn with its own colour numbers, without the nearest-colour
        // search.
        if (Current_skin) Show_preview(*Current_skin, true);
        Update_window_area();
        Display_cursor();
    }

    // Loads into a local pointer and replaces loaded only on success. After a failed load the
    // earlier preview stays on screen and OK still applies that earlier skin.
    void Load_clicked(int index) {
        // Rejects a click value that is no row of the list, such as -1 or a row beyond a short
        // list.
        if (index < 0 || index >= static_cast<int>(files.skins.size())) return;
        const std::string &name = files.skins[static_cast<std::size_t>(index)];
        std::unique_ptr<Skin> skin;
        {
            // The inner block ends the busy cursor before the error box can open.
            Busy_cursor_scope busy;
            skin = Load_skin(name);
        }
        if (!skin) {
            Message_box("Error!", Skin_error.c_str());
            return;
        }
        // The preview comes before the move, which leaves skin empty.
        Show_preview(*skin, false);
        loaded = std::move(skin);
        loaded_name = name;
    }

    // 1 for OK, -1 for Cancel, 0 while the window goes on.
    int React(int clicked) {
        switch (clicked) {
        case SKINS_OK:
            return 1;
        case SKINS_CANCEL:
            return -1;
        case SKINS_LIST:
            Load_clicked(Window_click_value);
            break;
        case SKINS_FONT:
            // A negative value is no choice from the menu and keeps the previous one.
            if (Window_click_value >= 0) font = Window_click_value;
            break;
        case SKINS_CURSOR:
            if (Window_click_value >= 0) cursor = static_cast<byte>(Window_click_value);
            break;
        case SKINS_LIMITS:
            limits = !limits;
            Show_check(172, 87, limits);
            break;
        case SKINS_SEPARATE:
            separate = !separate;
            Show_check(172, 107, separate);
            break;
        default:
            // Keys are looked at only when no control was clicked. The help key is tried first and
            // keeps the window open.
            if (clicked == 0 && Open_help_key(BUTTON_SETTINGS, "SKINS")) break;
            if (clicked == 0 && Is_cancel_key(Key)) {
                // The key is used up here, so that it does not act again once the window has
                // closed.
                Key = 0;
                return -1;
            }
        }
        return 0;
    }

    // Called after OK only. It hands the loaded skin over, so loaded is null afterwards.
    void Apply() {
        if (loaded) Set_current_skin(loaded_name, std::move(loaded));
        if (font >= 0) {
            const std::string &name = files.fonts[static_cast<std::size_t>(font)];
            // The font and its setting change together, and only if the file loads; on failure
            // both keep their old values.
            if (auto f = Load_system_font(name)) {
                System_font = std::move(f);
                Settings.Font_file = name;
            }
        }
        Settings.Cursor_aspect = cursor;
        Settings.Draw_limits = limits;
        Settings.Separate_colors = separate;
    }
};

} // namespace

// Sorts the folder's entries into skins and fonts by name alone; the files are not opened here.
// The lists keep the order that Order_file_list gives.
Skin_files Find_skin_files(const std::string &folder) {
    File_list list;
    Collect_directory_entries(list, FORMAT_ANY, folder);
    Order_file_list(list);
    Skin_files found;
    for (int i = 0; const File_item *item = Item_at(list, i); ++i) {
        const std::string &name = item->Full_name;
        // Ten characters is the shortest useful name: a 5-letter prefix, one letter and a 4-letter
        // extension, as in "skin_a.png". "skin_.png" has 9 and is skipped.
        if (item->Kind != KIND_FILE || name.size() < 10 || name[0] == '_') continue;
        if (Starts_with_any_case(name, "skin_") &&
            (Ends_with_any_case(name, ".png") || Ends_with_any_case(name, ".gif")))
            found.skins.push_back(name);
        else if (Starts_with_any_case(name, "font_") && Ends_with_any_case(name, ".png"))
            found.fonts.push_back(name);
    }
    // The names were copied into found, so the list can be emptied before returning.
    Clear_file_list(list);
    return found;
}

// Drops the prefix but keeps the extension, and cuts the rest to 10 characters. "font_Fun.png"
// gives "Fun.png"; "font_Classic.png" leaves 11 characters and becomes "Classic.p" plus the
// ellipsis.
std::string Font_label(const std::string &file_name) {
    std::string label = Starts_with_any_case(file_name, "font_") ? file_name.substr(5) : file_name;
    if (label.size() > 10) {
        label.resize(10);
        label[9] = static_cast<char>(CHAR_ELLIPSIS);
    }
    return label;
}

void Skins_window() {
    // Starts as Cancel, so a window that fails to open applies nothing.
    int ended = -1;
    {
        Skins_dialog dialog;
        if (Window_scope scope(290, 140, "Skins"); scope) {
            dialog.Open();
            do
                ended = dialog.React(Window_event());
            while (ended == 0);
        }
        // The pointer leads into dialog, which is destroyed at the end of this block. The window
        // is already closed here, so no row is drawn after the reset.
        Shown_skins = nullptr;
        // Runs after the window scope has ended, so the skin and font are not exchanged under an
        // open window.
        if (ended > 0) dialog.Apply();
    }
    // The full redraw follows Cancel as well as OK.
    Cursor_hidden_scope hidden;
    Apply_current_palette();
    Unselect_button(BUTTON_SETTINGS);
    Display_all_screen();
    Display_menu();
}
