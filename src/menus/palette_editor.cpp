// The "Palette" window: edits a working copy of the picture's palette, one colour or a range at a time,
// with sliders and block operations; those that move colours renumber the picture so that it keeps its
// look.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/gui_palette.h"
#include "engine/help.h"
#include "engine/picture_colors.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "input/shortcuts.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/commands.h"
#include "menus/menu_windows.h"
#include "palette/colors.h"
#include "palette/hsl.h"
#include "palette/palette_blocks.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/settings.h"
#include "ui/boxes.h"

// Kept outside the window's state, so that the choice between RGB and HSL sliders outlives the
// window.
byte Palette_slider_mode = PALETTE_SLIDERS_RGB;

namespace {

// The numbers follow the order in which Open adds the controls, starting at 1; React gets them
// from Window_event, where 0 stands for no control. The three sliders must stay adjacent, because
// React subtracts PAL_SLIDER_1 to get an index.
enum Palette_control : int {
    PAL_GRID = 1,
    PAL_SLIDER_1,
    PAL_SLIDER_2,
    PAL_SLIDER_3,
    PAL_DEFAULT,
    PAL_GREY,
    PAL_SWAP,
    PAL_X_SWAP,
    PAL_COPY,
    PAL_SPREAD,
    PAL_REDUCE,
    PAL_UNDO,
    PAL_CANCEL,
    PAL_OK,
    PAL_USED,
    PAL_ZAP,
    PAL_LIGHTER,
    PAL_DARKER,
    PAL_NEGATIVE,
    PAL_INVERT,
    PAL_X_INVERT,
    PAL_HSL,
    PAL_SORT,
};

constexpr dword ALL_LAYERS = 0xFFFFFFFFu;
constexpr word GRID_X = 5, GRID_Y = 79;
constexpr std::array<word, 3> SLIDER_X{182, 209, 236};
constexpr word SLIDER_Y = 81, SLIDER_HEIGHT = 88, VALUE_Y = 172;
constexpr word USED_X = 132, USED_Y = 20, USED_WIDTH = 76;
constexpr word INFO_X = 132, NUMBER_Y = 55, PIXELS_Y = 64;
constexpr word BAR_X = 264, BAR_Y = 93;
// The value of the "Other" item in the "Reduce" list, on which Reduce asks for a number instead.
constexpr int OTHER_REDUCTION = 0;

// The buttons before the "Reduce" list and those after it.
constexpr std::array<Push_button_row, 6> Colour_buttons{{
    {PAL_DEFAULT, 6, 17, 56, 13, "Default", 1, SDLK_f},
    {PAL_GREY, 66, 17, 28, 13, "Gry", 1, SDLK_g},
    {PAL_SWAP, 66, 47, 28, 13, "Swp", 2, SDLK_w},
    {PAL_X_SWAP, 6, 47, 56, 13, "X-Swap", 1, SDLK_x},
    {PAL_COPY, 66, 32, 28, 13, "Cpy", 1, SDLK_c},
    {PAL_SPREAD, 6, 32, 56, 13, "Spread", 2, SDLK_e},
}};
// PAL_USED has an empty label because Show_used prints the changing count over the button.
constexpr std::array<Push_button_row, 12> Window_buttons{{
    {PAL_UNDO, 6, 168, 51, 14, "Undo", 1, SDLK_u},
    {PAL_CANCEL, 62, 168, 51, 14, "Cancel", 0, KEY_CANCEL},
    {PAL_OK, 117, 168, 51, 14, "OK", 0, SDLK_RETURN},
    {PAL_USED, USED_X, USED_Y, USED_WIDTH, 13, "", 0, SDLK_d},
    {PAL_ZAP, 132, 37, 84, 13, "Zap unused", 0, SDLK_z},
    {PAL_LIGHTER, 266, 74, 13, 11, "+", 0, SDLK_KP_PLUS, true},
    {PAL_DARKER, 266, 165, 13, 11, "-", 0, SDLK_KP_MINUS, true},
    {PAL_NEGATIVE, 96, 17, 28, 13, "Neg", 1, SDLK_n},
    {PAL_INVERT, 66, 62, 28, 13, "Inv", 1, SDLK_i},
    {PAL_X_INVERT, 6, 62, 56, 13, "X-Inv.", 5, SDLK_v},
    {PAL_HSL, 96, 32, 28, 13, "HSL", 1, SDLK_h},
    {PAL_SORT, 96, 47, 28, 13, "Srt", 1, SDLK_s},
}};
// Stops the build when a table row and its control number fall out of step. PAL_REDUCE has no row:
// its list is added between the two tables, so its number must lie between theirs.
static_assert(In_control_order(Colour_buttons, PAL_DEFAULT) && PAL_REDUCE == PAL_SPREAD + 1 &&
              In_control_order(Window_buttons, PAL_UNDO));
// One entry shorter than the labels: Open gives the last label, "Other", the value 0.
constexpr std::array<int, 7> Reductions{128, 64, 32, 16, 8, 4, 2};
constexpr std::array<const char *, 8> Reduction_labels{
    {"to 128", "to 64", "to 32", "to 16", "to 8", "to 4", "to 2", "Other"}};

bool Hsl_mode() {
    return Palette_slider_mode == PALETTE_SLIDERS_HSL;
}

int Clamp_component(int v) {
    return std::clamp(v, 0, 255);
}

// If 5 goes to 9, the inverse sends 9 back to 5. This is a true inverse only for a permutation:
// with two colours merged into one, the later index would win, so Commit tests the map first.
Color_map Inverse_of(const Color_map &map) {
    Color_map inverse = Identity_map();
    for (int i = 0; i < 256; ++i)
        inverse[map[i]] = static_cast<byte>(i);
    return inverse;
}

// With 256 entries and 256 possible values, the absence of a repeat already proves that every
// value occurs once.
bool Is_permutation(const Color_map &map) {
    std::array<bool, 256> seen{};
    for (byte m : map) {
        if (seen[m]) return false;
        seen[m] = true;
    }
    return true;
}

// The state of the open window. Operations build a new palette from `working` and show it on
// screen, while Current_palette stays as it was until Palette_editor accepts the result.
// Renumbering is different: it changes the picture's pixels at once, which is why it needs a
// backup first. The selection runs from first to last, both included, with first never above last.
struct Palette_window {
    T_Palette working = Current_palette;
    T_Palette undo = Current_palette;      // before the last operation
    T_Palette reference = Current_palette; // when the selection was made: the base of range moves
    // Holds real counts only while `used` is not -1.
    Color_usage usage{};
    int used = -1; // -1: not counted
    int first = Fore_color, last = Fore_color;
    // Also tells Palette_editor that the picture may have been renumbered, so that Cancel has a
    // page to drop.
    bool backup_taken = false;
    // How the picture goes back to the undo copy's numbering, when the last operation renumbered it.
    std::optional<Color_map> undo_map;
    std::array<Slider *, 3> sliders{};
    bool dragging = false;
    // The fixed end of a range being dragged on the grid; `color` in Click_grid is the moving end.
    int anchor = 0;

    bool Single() const { return first == last; }
    int Levels() const { return Hsl_mode() ? 256 : Rgb_scale; }
    // A range needs offsets both ways around a middle: at an RGB scale of 64 there are 127
    // positions, and position 63 means no change. A single colour needs just one position for each
    // level.
    int Positions() const { return Single() ? Levels() : 2 * (Levels() - 1) + 1; }
    int Middle() const { return Levels() - 1; }

    std::array<int, 3> Components_of(const T_Components &c) const {
        if (!Hsl_mode()) return {c.R, c.G, c.B};
        const Hsl_components h = Rgb_to_hsl(c.R, c.G, c.B);
        return {h.H, h.S, h.L};
    }

    // The slider position that shows a component of the single colour.
    int Position_of(int v) const {
        // Position 0 is the top and means the highest value; the 127 rounds to the nearest level.
        // With 64 levels, 255 gives 0, and 130 gives 63 - 8317 / 255 = 31.
        const int n = Levels();
        return (n - 1) - (v * (n - 1) + 127) / 255;
    }

    void Show_palette() { Apply_palette(working); }

    // Sets the number of positions again on each call, as it depends on the slider mode and on
    // whether one colour or a range is selected. A range's sliders go back to the middle, so
    // callers that keep a changed range must also renew `reference`.
    void Show_sliders() {
        const std::array<int, 3> values = Components_of(working[first]);
        for (int k = 0; k < 3; ++k) {
            Slider *s = sliders[k];
            if (!s) continue;
            s->element_count = static_cast<word>(Positions());
            s->position = static_cast<word>(Single() ? Position_of(values[k]) : Middle());
            Compute_slider_thumb(*s);
            Draw_slider(*s);
        }
        Show_slider_values();
    }

    void Show_slider_values() {
        const std::array<int, 3> values = Components_of(working[first]);
        for (int k = 0; k < 3; ++k) {
            char text[24];
            if (Single()) {
                // The trailing space makes this as wide as the signed offsets, so that it
                // overwrites all of an earlier one.
                std::snprintf(text, sizeof text, "%3d ", values[k]);
            } else {
                // Offsets are counted in slider levels, not in 0..255: at scale 64, position 53
                // shows +10.
                const int delta = sliders[k] ? Middle() - sliders[k]->position : 0;
                if (delta == 0)
                    std::snprintf(text, sizeof text, "%c  0", CHAR_PLUS_MINUS);
                else
                    std::snprintf(text, sizeof text, "%c%3d", delta > 0 ? '+' : '-', std::abs(delta));
            }
            Print_digits(static_cast<word>(SLIDER_X[k] - 6), VALUE_Y, text, Gui_black, Gui_light);
        }
    }

    void Show_labels() {
        constexpr std::array<const char *, 3> rgb{"R", "G", "B"}, hsl{"H", "S", "L"};
        for (int k = 0; k < 3; ++k)
            Print_in_window(static_cast<word>(SLIDER_X[k] + 2), 72, (Hsl_mode() ? hsl : rgb)[k], Gui_dark,
                            Gui_light);
    }

    void Show_used() {
        char text[24];
        if (used < 0)
            std::snprintf(text, sizeof text, "Used: ???");
        else
            std::snprintf(text, sizeof text, "Used: %3d", used);
        Print_in_window(USED_X + 2, USED_Y + 3, text, Gui_black, Gui_light);
    }

    void Show_selection() {
        char text[24];
        // Padded to the width of the range text, so that going back to one colour leaves none of
        // its digits behind.
        if (Single())
            std::snprintf(text, sizeof text, "%3d    ", first);
        else
            std::snprintf(text, sizeof text, "%3d\x1a%3d", first, last);
        Print_in_window(INFO_X + 104, NUMBER_Y, text, Gui_black, Gui_light);
        // The blanks wipe an earlier pixel count when the colours are no longer counted.
        char pixels[32] = "                 ";
        if (used >= 0) {
            qword n = 0;
            for (int i = first; i <= last; ++i)
                n += usage[i];
            std::snprintf(pixels, sizeof pixels, "%10llu pixels", static_cast<unsigned long long>(n));
        }
        Print_in_window(INFO_X, PIXELS_Y, pixels, Gui_black, Gui_light);
        // The bar stands on a ground of the back colour, so a right click on the grid needs only
        // Show_selection to show its effect.
        Rect_in_window(BAR_X - 2, BAR_Y - 2, 20, 68, Back_color);
        Show_colour_bar(BAR_X, BAR_Y, static_cast<byte>(first), static_cast<byte>(last));
        Update_window_rect(BAR_X - 2, BAR_Y - 2, 20, 68);
        // Removes the marks of the previous selection before the new range is marked.
        Clear_palette_marks();
        Mark_palette_range(static_cast<byte>(first), static_cast<byte>(last));
    }

    void Show_all() {
        Cursor_hidden_scope hidden;
        Show_palette();
        Show_used();
        Show_selection();
        Show_sliders();
    }

    void Open() {
        Add_palette_grid(GRID_X, GRID_Y);
        // The 256 positions are provisional: Show_sliders replaces them with the number the mode
        // and selection call for.
        for (int k = 0; k < 3; ++k)
            sliders[k] = Add_slider(SLIDER_X[k], SLIDER_Y, SLIDER_HEIGHT, 256, 1, 0);
        Add_push_buttons(Colour_buttons);
        if (Choice_button *reduce = Add_choice_button(222, 17, 72, 13, 56, "Reduce", 0, 0, 1, 0))
            for (std::size_t i = 0; i < Reduction_labels.size(); ++i)
                Add_choice_item(*reduce, static_cast<word>(i < Reductions.size() ? Reductions[i] : 0),
                                Reduction_labels[i]);
        Add_push_buttons(Window_buttons);
        Print_in_window(INFO_X, NUMBER_Y, "Color number:", Gui_dark, Gui_light);
        Show_labels();
        if (Settings.Auto_nb_colors_used) Count();
        Update_window_area();
        Show_all();
        Display_cursor();
    }

    void Count() {
        Busy_cursor_scope busy;
        used = Count_used_colors(usage);
    }
    // Existing counts can be reused because Commit and Undo move them along with the colours they
    // renumber.
    void Count_if_needed() {
        if (used < 0) Count();
    }

    // The one backup of all layers taken while the window is open; false, nothing changed, when it fails.
    bool Ensure_backup() {
        // Further renumberings share the first backup, so Cancel drops a single page whatever the
        // number of operations.
        if (backup_taken) return true;
        if (!Backup_layers(ALL_LAYERS)) return false;
        backup_taken = true;
        return true;
    }

    // The operation's result becomes the working palette; `map` renumbers the picture with it.
    bool Commit(const T_Palette &result, const Color_map *map) {
        // Refuses before anything is changed, so a false result leaves palette, picture and undo
        // state alone. Without a map there is nothing to back up and the result is always true.
        if (map && !Ensure_backup()) return false;
        undo = working;
        working = result;
        // The old map belongs to an earlier operation. With no map, Undo swaps the two palettes
        // and leaves the pixels alone.
        undo_map.reset();
        if (map) {
            Cursor_hidden_scope hidden;
            Show_palette();
            Remap_picture(*map);
            // Moves the counts to the new numbers, which saves a recount of the picture.
            if (used >= 0) Remap_usage(usage, *map);
            // A reduction cannot be taken back on the picture: the palette cannot be either.
            if (Is_permutation(*map))
                undo_map = Inverse_of(*map);
            else
                undo = working;
        }
        return true;
    }

    // Takes the two ends in either order. Fore_color changes right away, without waiting for OK.
    // The new `reference` goes with the sliders that Show_all puts back to the middle: both then
    // stand for no offset.
    void Select(int a, int b) {
        first = std::min(a, b);
        last = std::max(a, b);
        reference = working;
        Fore_color = static_cast<byte>(first);
        Show_all();
    }

    void Click_grid(int color) {
        // The second button only sets the back colour; selection and undo point stay as they are.
        if (Mouse_buttons & 2) {
            Back_color = static_cast<byte>(color);
            Cursor_hidden_scope hidden;
            Show_selection();
            return;
        }
        if (!dragging) {
            anchor = color;
            dragging = true;
            // A press that changes the selection sets a new undo point. Move_slider writes to
            // `working` without Commit, so this is the state to which Undo takes slider moves
            // back. Pressing the single colour already selected keeps the older point.
            if (color != first || !Single()) {
                undo = reference = working;
                undo_map.reset();
            }
        }
        // Redraws only when the range really changes, as events repeat while the button is held.
        // Dragging from 40 back to 32 selects 32 to 40.
        if (std::min(anchor, color) != first || std::max(anchor, color) != last) Select(anchor, color);
    }

    // Slider k moved to p: for one colour it sets that component; for a range every colour moves from
    // its reference by what the three sliders say.
    void Move_slider(int k, int p) {
        // A single colour is read from `working`, which keeps its other two components. A range is
        // always computed from `reference`, so moves do not add up and clamping is not lasting:
        // 250 moved up by 20 becomes 255, and returns to 250 when the slider goes back to the
        // middle.
        const int n = Levels();
        for (int i = first; i <= last; ++i) {
            std::array<int, 3> v = Components_of(Single() ? working[i] : reference[i]);
            if (Single()) {
                // The reverse of Position_of: with 64 levels, position 0 gives 255, position 63
                // gives 0, and position 31 gives 32 * 255 / 63 = 129 before the rounding to the
                // RGB scale.
                v[k] = ((n - 1 - p) * 255) / (n - 1);
            } else {
                for (int j = 0; j < 3; ++j) {
                    // The slider being moved counts with p, the others with their stored
                    // positions; one that does not exist adds no offset.
                    const int position = j == k || !sliders[j] ? p : sliders[j]->position;
                    // Turns levels into component units: at scale 64, ten levels up give 10 * 255
                    // / 63 = 40.
                    const int delta = (Middle() - (sliders[j] ? position : Middle())) * 255 / (n - 1);
                    // Hue is a circle, so 250 + 10 wraps to 4 and 2 - 6 wraps to 252, while the
                    // other components stop at 0 and 255.
                    v[j] = Hsl_mode() && j == 0 ? (v[j] + delta) & 255 : Clamp_component(v[j] + delta);
                }
            }
            const T_Components c =
                Hsl_mode()
                    ? Hsl_to_rgb(static_cast<byte>(v[0]), static_cast<byte>(v[1]), static_cast<byte>(v[2]))
                    : T_Components{static_cast<byte>(v[0]), static_cast<byte>(v[1]), static_cast<byte>(v[2])};
            working[i] = {Round_to_rgb_scale(c.R), Round_to_rgb_scale(c.G), Round_to_rgb_scale(c.B)};
        }
        // Show_sliders is not called here, since it would put a range's sliders back to the middle
        // in the course of a move.
        Cursor_hidden_scope hidden;
        Show_palette();
        Show_slider_values();
        Rect_in_window(BAR_X - 2, BAR_Y - 2, 20, 68, Back_color);
        Show_colour_bar(BAR_X, BAR_Y, static_cast<byte>(first), static_cast<byte>(last));
    }

    // A negative step lightens, because position 0 is the top. The three sliders move one after
    // another, each through its own Move_slider call, and each stops at its own end. In HSL mode
    // the call does nothing.
    void Step_sliders(int step) {
        if (Hsl_mode()) return;
        for (int k = 0; k < 3; ++k) {
            Slider *s = sliders[k];
            if (!s) continue;
            const int p = std::clamp(s->position + step, 0, s->element_count - 1);
            // Stored before Move_slider runs, because the offsets shown and the calls for the
            // other sliders read it.
            s->position = static_cast<word>(p);
            {
                Cursor_hidden_scope hidden;
                Draw_slider_thumb(*s);
            }
            Move_slider(k, p);
        }
    }

    // The target colour for the moving operations, -1 for none.
    int Pick_target() {
        Palette_grid *grid = Top_window().grids.empty() ? nullptr : &Top_window().grids.front();
        if (!grid) return -1;
        const int t = Pick_grid_color(*grid);
        // The pick ends with the pointer held; the next pass must not see it as a grid press.
        Mouse_buttons = Pending_buttons = 0;
        return t;
    }

    // Exchanges the selection with a block that starts at the picked colour. With `renumber` the
    // pixels follow their colours; without it only the palette changes, and the picture with it.
    void Swap(bool renumber) {
        const int t = Pick_target();
        if (t < 0 || t == first) return;
        T_Palette result = working;
        Color_map map;
        const int count = Swap_colors(result, first, last, t, map);
        if (count == 0) return;
        if (!renumber) {
            undo = working;
            working = result;
            undo_map.reset();
        } else if (!Commit(result, &map)) {
            return;
        }
        // The selection follows the colours to their new place: a count of 4 moved to 40 selects
        // 40 to 43.
        first = t;
        last = t + count - 1;
        Select(first, last);
    }

    // Changes only the palette, so pixels keep their numbers and Commit, given no map, cannot
    // fail. A negative end means that nothing was copied.
    void Copy() {
        const int t = Pick_target();
        if (t < 0 || t == first) return;
        T_Palette result = working;
        const int end = Copy_colors(result, first, last, t);
        if (end < 0) return;
        Commit(result, nullptr);
        Select(t, end);
    }

    // A range is spread between its own ends; a single colour needs a second end picked on the
    // grid. Picks less than two away are dropped, since 10 and 11 have no colour between them.
    void Spread() {
        int a = first, b = last;
        if (Single()) {
            const int t = Pick_target();
            if (t < 0 || std::abs(t - first) < 2) return;
            a = std::min(first, t);
            b = std::max(first, t);
        }
        T_Palette result = working;
        Spread_colors(result, a, b);
        Commit(result, nullptr);
        Show_all();
    }

    // With `renumber` the map goes to Commit, which may refuse for want of a backup; the
    // palette-only way has no such exit.
    void Invert(bool renumber) {
        T_Palette result = working;
        Color_map map;
        Invert_colors(result, first, last, map);
        if (!renumber) {
            Commit(result, nullptr);
        } else if (!Commit(result, &map)) {
            return;
        }
        Show_all();
    }

    // Sorts the whole palette when one colour is selected, otherwise the range. The map always
    // goes along, so that pixels keep their colours in the new order.
    void Sort(Sort_order order) {
        const int a = Single() ? 0 : first, b = Single() ? 255 : last;
        T_Palette result = working;
        Color_map map;
        Sort_colors(result, a, b, order, map);
        if (Commit(result, &map)) Show_all();
    }

    // Passed to Reduce_colors as a callback, hence static. It flushes the screen itself because
    // the window handles no events while the reduction runs.
    static void Show_colors_left(int n) {
        char text[24];
        std::snprintf(text, sizeof text, "Used: %3d", n);
        Cursor_hidden_scope hidden;
        Print_in_window(USED_X + 2, USED_Y + 3, text, Gui_black, Gui_light);
        Flush_updates();
    }

    // `wanted` is a list value from 2 to 128, or 0 to ask; the answer must lie between 2 and 255,
    // anything else ends the operation.
    void Reduce(int wanted) {
        if (wanted == OTHER_REDUCTION) {
            wanted = Request_number("Enter the max. number of colors", 256);
            if (wanted < 2 || wanted > 255) return;
        }
        Count_if_needed();
        // Taken before the long computation, so that a failed backup costs no work; the check
        // inside Commit then passes at once.
        if (!Ensure_backup()) return;
        T_Palette result = working;
        // A separate copy, because Commit still runs Remap_usage on `usage`: counts already merged
        // there would be renumbered a second time.
        Color_usage counts = usage;
        Color_map map;
        {
            Busy_cursor_scope busy;
            used = Reduce_colors(result, counts, wanted, map, Show_colors_left);
        }
        Commit(result, &map);
        usage = counts; // the reduction's own counts, already merged
        if (Settings.Safety_colors && used <= 3) Put_safety();
        Show_all();
    }

    // Needs `usage` to be counted, which its callers see to. It writes to `working` without Commit
    // and then makes `undo` equal to it, so Undo cannot go back past this point.
    void Put_safety() {
        if (!Ensure_backup()) return;
        Cursor_hidden_scope hidden;
        Put_safety_colors(working, usage);
        // Counted afresh from `usage`, after Put_safety_colors has had both the palette and the
        // counts in hand.
        used = static_cast<int>(std::count_if(usage.begin(), usage.end(), [](qword n) { return n != 0; }));
        Show_palette();
        undo_map.reset();
        undo = working;
    }

    void Zap_unused() {
        Count_if_needed();
        T_Palette result = working;
        // Reads the colours from `working` while writing to `result`, so the source does not
        // change under the operation. No map is passed on, so the pixels keep their numbers.
        Zap_unused_colors(result, usage, working, first, last);
        Commit(result, nullptr);
        if (Settings.Safety_colors && used <= 3 && Single()) Put_safety();
        Show_all();
    }

    void Undo() {
        // With a map, palette and pixels must go back together, or the picture would show the
        // wrong colours.
        if (undo_map) {
            if (!Ensure_backup()) return;
            const Color_map back = *undo_map;
            std::swap(working, undo);
            Cursor_hidden_scope hidden;
            Show_palette();
            Remap_picture(back);
            if (used >= 0) Remap_usage(usage, back);
            // The palettes were swapped, so a second Undo redoes the operation and needs the
            // opposite map: after 40 went back to 10, it sends 10 to 40 again.
            undo_map = Inverse_of(back);
        } else {
            std::swap(working, undo);
        }
        // Show_all puts a range's sliders in the middle, so their offsets must start from the
        // palette just restored.
        reference = working;
        Show_all();
    }

    void Pick_under_pointer() {
        int c = -1;
        // A colour cell of the grid goes first; elsewhere the colour number is read from the
        // screen itself.
        if (!Top_window().grids.empty())
            c = Palette_grid_color_at(Top_window().grids.front(), Pointer_window_x(), Pointer_window_y());
        if (c < 0) {
            Hide_cursor(); // the colour shown there, not the cursor's
            c = Get_screen_pixel(Mouse_x, Mouse_y);
        }
        // Sets a new undo point, as a new selection on the grid does.
        undo = reference = working;
        undo_map.reset();
        Select(c, c);
    }

    // Keys without a button; true when the key was one of them.
    bool React_to_key() {
        const word key = Key;
        if (key == 0) return false;
        if (Single() && Is_shortcut(key, SPECIAL_PREVIOUS_FORECOLOR)) {
            // Adding 255 modulo 256 steps back by one and turns 0 into 255 without a negative
            // number.
            Select((first + 255) % 256, (first + 255) % 256);
        } else if (Single() && Is_shortcut(key, SPECIAL_NEXT_FORECOLOR)) {
            Select((first + 1) % 256, (first + 1) % 256);
        } else if (Single() && Is_shortcut(key, SPECIAL_PREVIOUS_BACKCOLOR)) {
            // The cast to a byte wraps the same way, from 0 to 255.
            Back_color = static_cast<byte>(Back_color - 1);
            Show_all();
        } else if (Single() && Is_shortcut(key, SPECIAL_NEXT_BACKCOLOR)) {
            Back_color = static_cast<byte>(Back_color + 1);
            Show_all();
        } else if (Is_shortcut(key, Bind_left(BUTTON_PIPETTE)) || key == SDLK_COMMA) {
            Pick_under_pointer();
        } else if (key == SDLK_BACKSPACE) {
            // Put_safety relies on existing counts, hence the count before it; the one after it
            // reads the picture again.
            Count_if_needed();
            Put_safety();
            Count();
            Show_all();
        } else {
            return false;
        }
        // Marks the key as used. An unknown key stays in Key, for React to test for help and
        // cancel.
        Key = 0;
        return true;
    }

    // The control that ends the window (Cancel or OK), 0 while it goes on.
    int React(int clicked) {
        // Window_click_value depends on the control: a colour for the grid, a position for a
        // slider, an item's value for the list.
        switch (clicked) {
        case PAL_CANCEL:
        case PAL_OK:
            return clicked;
        case PAL_GRID:
            Click_grid(Window_click_value);
            break;
        case PAL_SLIDER_1:
        case PAL_SLIDER_2:
        case PAL_SLIDER_3:
            Move_slider(clicked - PAL_SLIDER_1, Window_click_value);
            break;
        case PAL_DEFAULT:
            // Without a skin there is no default palette, and the window is merely redrawn.
            if (Current_skin) Commit(Current_skin->default_palette, nullptr);
            Show_all();
            break;
        case PAL_GREY:
        case PAL_NEGATIVE: {
            T_Palette result = working;
            (clicked == PAL_GREY ? Grey_colors : Negative_colors)(result, first, last);
            Commit(result, nullptr);
            Show_all();
            break;
        }
        case PAL_SWAP:
        case PAL_X_SWAP:
            Swap(clicked == PAL_X_SWAP);
            break;
        case PAL_COPY:
            Copy();
            break;
        case PAL_SPREAD:
            Spread();
            break;
        case PAL_REDUCE:
            // A negative value is no choice from the list.
            if (Window_click_value >= 0) Reduce(Window_click_value);
            break;
        case PAL_UNDO:
            Undo();
            break;
        case PAL_USED:
            Count();
            Show_all();
            break;
        case PAL_ZAP:
            Zap_unused();
            break;
        case PAL_LIGHTER:
        case PAL_DARKER:
            Step_sliders(clicked == PAL_LIGHTER ? -1 : 1);
            break;
        case PAL_INVERT:
        case PAL_X_INVERT:
            Invert(clicked == PAL_X_INVERT);
            break;
        case PAL_HSL:
            Palette_slider_mode = Hsl_mode() ? PALETTE_SLIDERS_RGB : PALETTE_SLIDERS_HSL;
            {
                Cursor_hidden_scope hidden;
                Show_labels();
            }
            // Show_all centres the sliders for the new mode, so the shift a range already has must
            // become its new base; otherwise the next move would drop it.
            reference = working;
            Show_all();
            break;
        case PAL_SORT:
            // The second entry of the click detail or the second mouse button sorts by lightness,
            // a plain click by hue.
            Sort((Window_click_detail == 2 || (Mouse_buttons & 2)) ? SORT_BY_LIGHTNESS : SORT_BY_HUE);
            break;
        default:
            // The window's own keys come first and clear Key when they match; help and then cancel
            // see only what is left.
            if (React_to_key()) break;
            if (clicked == 0 && Open_help_key(BUTTON_PALETTE_MENU, "PALETTE")) break;
            if (clicked == 0 && Is_cancel_key(Key)) return PAL_CANCEL;
            break;
        }
        // Once the buttons are up, the next press on the grid sets a new anchor instead of
        // extending the old range.
        if (Mouse_buttons == 0) dragging = false;
        return 0;
    }

    int Run() {
        for (;;)
            if (int end = React(Window_event())) return end;
    }
};

} // namespace

// Opens the window, then settles the result once it has closed. OK stores the working palette as
// the picture's own; Cancel drops the backup page if a renumbering made one, and otherwise has
// nothing to take back.
void Palette_editor() {
    Cursor_hidden_scope hidden;
    int end = PAL_CANCEL;
    bool renumbered = false;
    T_Palette result;
    {
        Window_scope scope(299, 188, "Palette");
        if (!scope) {
            Unselect_button(BUTTON_PALETTE_MENU);
            return;
        }
        Palette_window window;
        window.Open();
        end = window.Run();
        // Copied out because the window's state ends with this block, before the outcome is
        // applied.
        renumbered = window.backup_taken;
        result = window.working;
    }
    if (end == PAL_OK) {
        // If a renumbering already took the backup, no second one is made. Otherwise it is taken
        // now, and if it fails the picture keeps its old palette.
        if (result != Current_palette && (renumbered || Backup_layers(ALL_LAYERS))) {
            Current_palette = result;
            End_of_modification();
        } else if (renumbered) {
            // Here the palette is the same as before, but the pixels may have been renumbered, so
            // the modification still has to be closed.
            End_of_modification();
        }
    } else if (renumbered) {
        // The page from before the window: its pixels and its palette, however full the undo ring was.
        Kill_current_page();
    }
    Redisplay_picture();
    Unselect_button(BUTTON_PALETTE_MENU);
}
