// The "Shade" window: editing the eight shade lists, their steps and modes.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "drawing/effect_tables.h"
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
#include "palette/shade_editing.h"
#include "palette/shade_lists.h"
#include "palette/shade_tables.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/palette_area.h"

// Edits the shade lists in place while Shade_menu holds a copy of all eight to put back unless OK
// is chosen. Run_ok_cancel_window passes each control number to React, which changes the current
// list, takes over the selection that the editing function returns, and redraws everything through
// Show_all. Two selections drive the work: a range of palette colours, the source for insertions,
// and a range of list entries, the target of the edits. On OK the shade tables are computed from
// the current list and the chosen colour, if there is one, becomes the fore colour.
const std::array<const char *, 3> Shade_mode_labels{"Normal", " Loop ", "No sat"};

namespace {

// The values follow the order of the Add calls in Open, not the places on screen: "Undo" and the
// "Clr" that empties the list are added after the step field. A control added elsewhere would
// shift the meaning of those behind it.
enum Shade_control : int {
    SHADE_CANCEL = WINDOW_CANCEL,
    SHADE_OK = WINDOW_OK,
    SHADE_PALETTE,
    SHADE_LIST_SLIDER,
    SHADE_LIST_AREA,
    SHADE_COPY,
    SHADE_PASTE,
    SHADE_INSERT,
    SHADE_DELETE,
    SHADE_BLANK_ENTRIES,
    SHADE_REVERSE,
    SHADE_SWAP,
    SHADE_SET_DISABLED,
    SHADE_CLEAR_DISABLED,
    SHADE_STEP,
    SHADE_UNDO,
    SHADE_CLEAR_ALL,
    SHADE_MODE,
};

constexpr word PALETTE_X = 5, PALETTE_Y = 16;
constexpr word LIST_X = 8, LIST_Y = 127, LIST_WIDTH = 256, LIST_HEIGHT = 53, ROW_GAP = 7;
constexpr word PREVIEW_X = 224, PREVIEW_Y = 35, PREVIEW_W = 64, PREVIEW_H = 48;
constexpr word BAR_X = 172, BAR_Y = 27, BAR_W = 16, BAR_H = 64;
constexpr word MODE_X = 244, MODE_Y = 107, MODE_WIDTH = 60;
// The 512 entries are shown as 8 rows of 64; at 4 pixels each a row fills the 256 pixels of
// LIST_WIDTH.
constexpr int LAST_ENTRY = 511, PER_ROW = 64;

// Kept between openings, like a clipboard.
Shade_entries Shade_clipboard = [] {
    Shade_entries e;
    e.fill(SHADE_BLANK);
    return e;
}();

// Pixels become an entry number, and a pointer beyond the area gives the nearest edge entry, which
// keeps the result within 0..511. At window position (20, 135) the column is 12 / 4 = 3 and the
// row 8 / 7 = 1, so the entry is 67.
int Entry_at_pointer() {
    const int column = std::clamp((Pointer_window_x() - LIST_X) / 4, 0, PER_ROW - 1);
    const int row = std::clamp((Pointer_window_y() - LIST_Y) / ROW_GAP, 0, 7);
    return row * PER_ROW + column;
}

struct Shade_window_state {
    // An inclusive range with first <= last; both ends are used as indexes into the list.
    Shade_selection entries{};
    int palette_first = Fore_color, palette_last = Fore_color;
    // Where the current drag began; the other end of the range follows the pointer.
    int palette_anchor = 0, entry_anchor = 0;
    bool dragging_palette = false, dragging_entries = false;
    // Until an entry is picked, OK leaves the fore colour to the palette selection.
    bool entry_picked = false;
    // The entries before the last change, one level deep. The step and the mode are not part of
    // it.
    Shade_entries undo{};
    Slider *slider = nullptr;
    Hit_zone *step = nullptr;

    // The mask keeps the index within the eight lists whatever Current_shade holds.
    T_Shade_list &List() { return Shade_lists[Current_shade & 7]; }

    // Has to run before the list is changed, or the undo would hold the new entries.
    void Keep_undo() { undo = List().entries; }

    void Show_list() {
        const Shade_entries &list = List().entries;
        for (int i = 0; i <= LAST_ENTRY; ++i) {
            const word x = static_cast<word>(LIST_X + 4 * (i % PER_ROW)),
                       y = static_cast<word>(LIST_Y + ROW_GAP * (i / PER_ROW));
            const word e = list[i];
            // The low byte of an entry is its colour and the flags are separate bits. A blank is a
            // light cell with a dark dot, and a disabled entry keeps its colour but gets a black
            // corner.
            Rect_in_window(x, y, 4, 4, (e & SHADE_BLANK) ? Gui_light : static_cast<byte>(e));
            if (e & SHADE_BLANK) Pixel_in_window(x + 1, y + 1, Gui_dark);
            if (e & SHADE_DISABLED) Pixel_in_window(x, y, Gui_black);
            const bool selected = i >= entries.first && i <= entries.last;
            // Drawn for unselected entries too, in the background colour, to erase the mark of an
            // earlier selection.
            Rect_in_window(x, y + 4, 4, 2, selected ? Gui_black : Gui_light);
        }
        Update_window_rect(LIST_X, LIST_Y, LIST_WIDTH, LIST_HEIGHT);
    }

    // Each series of the list as a band of its colours.
    void Show_preview() {
        const Shade_entries &list = List().entries;
        std::array<std::pair<int, int>, PREVIEW_H> series{};
        int count = 0;
        // At most 48 series are collected, one for each pixel row of the preview, so no band has a
        // height of 0.
        for (int i = 0; i <= LAST_ENTRY && count < PREVIEW_H;) {
            // A value above 255 has a bit set beyond the colour byte, so such an entry belongs to
            // no series and separates its neighbours.
            if (list[i] > 255) {
                ++i;
                continue;
            }
            int k = i;
            while (k < LAST_ENTRY && list[k + 1] <= 255)
                ++k;
            series[count++] = {i, k};
            i = k + 1;
        }
        Rect_in_window(PREVIEW_X, PREVIEW_Y, PREVIEW_W, PREVIEW_H, Gui_light);
        for (int s = 0; s < count; ++s) {
            // Each band ends exactly where the next starts, so rounding leaves no gap: with 5
            // series the second covers rows 9 to 18 and the third starts at 19.
            const int top = s * PREVIEW_H / count, bottom = (s + 1) * PREVIEW_H / count;
            const int n = series[s].second - series[s].first + 1;
            for (int x = 0; x < PREVIEW_W; ++x)
                Rect_in_window(static_cast<word>(PREVIEW_X + x), static_cast<word>(PREVIEW_Y + top), 1,
                               static_cast<word>(bottom - top),
                               static_cast<byte>(list[series[s].first + x * n / PREVIEW_W]));
        }
        Update_window_rect(PREVIEW_X, PREVIEW_Y, PREVIEW_W, PREVIEW_H);
    }

    void Show_palette_selection() {
        Clear_palette_marks();
        Mark_palette_range(static_cast<byte>(palette_first), static_cast<byte>(palette_last));
        const int n = palette_last - palette_first + 1;
        // The selected colours are spread over the 64 lines of the bar; a single colour fills it,
        // while the whole palette shows every fourth colour.
        for (int y = 0; y < BAR_H; ++y)
            Rect_in_window(BAR_X, static_cast<word>(BAR_Y + y), BAR_W, 1,
                           static_cast<byte>(palette_first + y * n / BAR_H));
        Update_window_rect(BAR_X, BAR_Y, BAR_W, BAR_H);
    }

    void Show_numbers() {
        char text[8];
        std::snprintf(text, sizeof text, "%d", Current_shade + 1);
        Print_in_window(210, 55, text, Gui_black, Gui_light);
        std::snprintf(text, sizeof text, "%3d", palette_first);
        // Spaces replace the number when several colours are selected, so that the old digits are
        // wiped.
        if (palette_first != palette_last) std::snprintf(text, sizeof text, "   ");
        Print_digits(205, 37, text, Gui_black, Gui_light);
        const word e = List().entries[entries.first];
        // The entry's colour is shown only for one picked entry that is not blank; before the
        // first pick the field stays empty although entries already points at entry 0.
        if ((e & SHADE_BLANK) || entries.first != entries.last || !entry_picked)
            std::snprintf(text, sizeof text, "   ");
        else
            std::snprintf(text, sizeof text, "%3d", e & 0xFF);
        Print_digits(205, 73, text, Gui_black, Gui_light);
        Update_window_rect(205, 37, 18, 44);
    }

    void Show_settings() {
        // The mode button was added without a label, and its text is printed here instead. The
        // three labels are equally long, so each covers the last; the remainder keeps the index
        // within them.
        Print_in_window(MODE_X + 6, MODE_Y + 3, Shade_mode_labels[List().mode % 3], Gui_black, Gui_light);
        if (step) Show_number_field(*step, 3, List().step);
    }

    void Show_all() {
        Cursor_hidden_scope hidden;
        Show_list();
        Show_preview();
        Show_palette_selection();
        Show_numbers();
        Show_settings();
        if (slider) {
            slider->position = Current_shade;
            Draw_slider_thumb(*slider);
        }
    }

    void Open() {
        Add_push_button(207, 17, 50, 14, "Cancel", 0, true, KEY_CANCEL);
        Add_push_button(261, 17, 43, 14, "OK", 0, true, SDLK_RETURN);
        Add_palette_grid(PALETTE_X, PALETTE_Y);
        slider = Add_slider(192, 17, 84, 8, 1, Current_shade);
        Add_hit_zone(LIST_X, LIST_Y, LIST_WIDTH, LIST_HEIGHT);
        Add_push_button(206, 87, 26, 14, "Cpy", 0, true, 0);
        Add_push_button(234, 87, 42, 14, "Paste", 0, true, 0);
        Add_push_button(6, 107, 28, 14, "Ins", 0, true, 0);
        Add_push_button(38, 107, 26, 14, "Del", 0, true, 0);
        Add_push_button(66, 107, 42, 14, "Blank", 0, true, 0);
        Add_push_button(110, 107, 26, 14, "Inv", 0, true, 0);
        Add_push_button(138, 107, 28, 14, "Swp", 0, true, 0);
        Print_in_window(268, 124, "Disbl", Gui_dark, Gui_light);
        Add_push_button(274, 133, 30, 13, "Set", 0, true, 0);
        Add_push_button(274, 148, 30, 13, "Clr", 0, true, 0);
        Print_in_window(274, 164, "Step", Gui_dark, Gui_light);
        step = Add_text_field(274, 174, 3);
        Add_push_button(170, 107, 36, 14, "Undo", 0, true, 0);
        Add_push_button(278, 87, 26, 14, "Clr", 0, true, 0);
        Add_push_button(MODE_X, MODE_Y, MODE_WIDTH, 14, "", 0, true, 0);
        Draw_frame_sunken(PREVIEW_X - 1, PREVIEW_Y - 1, PREVIEW_W + 2, PREVIEW_H + 2);
        // Gives "Undo" the unchanged list to swap with before the first edit.
        Keep_undo();
        Show_all();
        Update_window_area();
        Display_cursor();
    }

    // The first call of a drag fixes the anchor and later ones move the other end, in either
    // direction: an anchor of 40 and a pointer on 35 select 35 to 40.
    void Pick_palette(int colour) {
        if (!dragging_palette) palette_anchor = colour;
        dragging_palette = true;
        palette_first = std::min(palette_anchor, colour);
        palette_last = std::max(palette_anchor, colour);
    }

    void Pick_entries() {
        const int i = Entry_at_pointer();
        if (!dragging_entries) entry_anchor = i;
        dragging_entries = entry_picked = true;
        entries = {std::min(entry_anchor, i), std::max(entry_anchor, i)};
    }

    // The next left click in the list area; -1 for a right click or the cancel key.
    static int Wait_for_target() {
        // The press that chose "Swp" has to end first, so that it is not taken for the target
        // click.
        Wait_buttons_released();
        for (;;) {
            // Called only to bring the mouse and key state up to date; its result is ignored, so
            // other controls do nothing during the wait.
            Window_event();
            if ((Mouse_buttons & 2) || Is_cancel_key(Key)) {
                Wait_buttons_released();
                return -1;
            }
            if ((Mouse_buttons & 1) && Pointer_in_window_rect(LIST_X, LIST_Y, LIST_WIDTH, LIST_HEIGHT)) {
                const int target = Entry_at_pointer();
                // The target is read before this wait, as the pointer may move while the button is
                // released. The wait also keeps the window from taking the same press as a new
                // selection.
                Wait_buttons_released();
                return target;
            }
        }
    }

    bool React_key() {
        const word key = Key;
        if (key == SDLK_COMMA || key == SDLK_BACKQUOTE) {
            byte colour = static_cast<byte>(palette_first);
            if (Pick_color_on_screen(colour) != 0) palette_first = palette_last = colour;
        } else if ((key == SDLK_LEFTBRACKET || key == SDLK_RIGHTBRACKET) && palette_first == palette_last) {
            // The cast to a byte makes the colour wrap around: one above 255 is 0 and one below 0
            // is 255.
            palette_first = palette_last =
                static_cast<byte>(palette_first + (key == SDLK_RIGHTBRACKET ? 1 : -1));
        } else if (entries.first == entries.last &&
                   (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN)) {
            const int step_by = key == SDLK_LEFT    ? -1
                                : key == SDLK_RIGHT ? 1
                                : key == SDLK_UP    ? -PER_ROW
                                                    : PER_ROW;
            // Unlike the colours, the entry stops at the ends: down from 500 would be 564 and
            // becomes 511, and up from 10 becomes 0.
            const int i = std::clamp(entries.first + step_by, 0, LAST_ENTRY);
            entries = {i, i};
            entry_picked = true;
        } else {
            // Key is left set here, while a key that was used is cleared below.
            return false;
        }
        Key = 0;
        Show_all();
        return true;
    }

    bool React(int clicked) {
        const bool right = (Window_click_detail & 2) != 0;
        // Bound to the list that is current on entry. The slider case changes Current_shade, so
        // from there on the list has to be fetched again through List(), as Keep_undo and Show_all
        // do.
        Shade_entries &list = List().entries;
        switch (clicked) {
        case 0:
            // With no button held the drag is over, and the next press sets a new anchor.
            if (Mouse_buttons == 0) dragging_palette = dragging_entries = false;
            return Key != 0 && React_key();
        case SHADE_PALETTE:
            Pick_palette(Window_click_value);
            break;
        case SHADE_LIST_SLIDER:
            Current_shade = static_cast<byte>(std::clamp(Window_click_value, 0, 7));
            // The undo copy has to belong to the list now shown, or "Undo" would put the previous
            // list's entries into this one.
            Keep_undo();
            break;
        case SHADE_LIST_AREA:
            Pick_entries();
            break;
        case SHADE_COPY:
            Shade_clipboard = list;
            return true;
        case SHADE_PASTE:
            Keep_undo();
            list = Shade_clipboard;
            break;
        case SHADE_INSERT:
            Keep_undo();
            // The editing functions return the selection to show afterwards, since the entries may
            // have moved.
            entries = Insert_shade_colors(list, entries, right, palette_first, palette_last);
            break;
        case SHADE_DELETE:
            Keep_undo();
            entries = Delete_shade_entries(list, entries);
            break;
        case SHADE_BLANK_ENTRIES:
            Keep_undo();
            entries = right ? Surround_with_blanks(list, entries) : Blank_shade_entries(list, entries);
            break;
        case SHADE_REVERSE:
            Keep_undo();
            entries = Reverse_shade_entries(list, entries);
            break;
        case SHADE_SWAP:
            if (const int target = Wait_for_target(); target >= 0) {
                // Kept only once a target is known, so an abandoned move does not overwrite the
                // last undo copy.
                Keep_undo();
                entries = Move_shade_entries(list, entries, target);
            }
            break;
        case SHADE_SET_DISABLED:
        case SHADE_CLEAR_DISABLED:
            Keep_undo();
            Set_shade_disabled(list, entries, clicked == SHADE_SET_DISABLED);
            break;
        case SHADE_STEP:
            List().step = static_cast<byte>(Edit_number_field(*step, 3, List().step, 1, 255));
            return true;
        case SHADE_UNDO:
            // A swap rather than a copy, so a second "Undo" brings the change back.
            std::swap(undo, list);
            break;
        case SHADE_CLEAR_ALL:
            Keep_undo();
            list.fill(SHADE_BLANK);
            break;
        case SHADE_MODE:
            List().mode = static_cast<byte>((List().mode + 1) % 3);
            break;
        default:
            return false;
        }
        if (Mouse_buttons == 0) dragging_palette = dragging_entries = false;
        Show_all();
        return true;
    }

    // The colour OK makes the fore colour: the single selected entry's when it holds one (a disabled
    // entry still does, and so does colour 0), else the single palette colour; -1 for none.
    int Chosen_color() {
        if (entry_picked && entries.first == entries.last) {
            const word e = List().entries[entries.first];
            if (!(e & SHADE_BLANK)) return e & 0xFF;
        }
        // A range of several colours names no single one, so the fore colour then stays as it is.
        return palette_first == palette_last ? palette_first : -1;
    }
};

} // namespace

bool Shade_menu() {
    // Taken before the window opens, because the edits go straight into Shade_lists. If the window
    // cannot open, ok stays false and the same restore runs.
    const auto lists = std::make_unique<std::array<T_Shade_list, 8>>(Shade_lists);
    const byte current = Current_shade;
    bool ok = false;
    int fore = -1;
    if (Window_scope scope(310, 190, "Shade"); scope) {
        Shade_window_state window;
        window.Open();
        ok = Run_ok_cancel_window([&](int clicked) {
            // The help key is tried first; React sees only the events that it did not take.
            return Open_help_key(BUTTON_DRAWING_EFFECTS, "SHADE") || window.React(clicked);
        });
        // Read here because the selection ends with this block; the colour itself is set further
        // down, after the window has closed.
        if (ok) fore = window.Chosen_color();
    }
    if (!ok) {
        Shade_lists = *lists;
        Current_shade = current;
        return false;
    }
    const T_Shade_list &list = Shade_lists[Current_shade & 7];
    // Only the list that is current on OK feeds the two tables; edits to the others just stay in
    // their lists.
    Compute_shade_tables(list.entries, list.step, list.mode, Left_shade_table.data(),
                         Right_shade_table.data());
    if (fore >= 0) {
        Cursor_hidden_scope hidden;
        Set_fore_color(static_cast<byte>(fore));
    }
    return true;
}
