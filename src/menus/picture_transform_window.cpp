// The "Picture transform" window: mirrors, turns and resizes of the whole picture, with the new size
// given in pixels, percent or as a ratio.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "brush/picture_transform.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/memory_window.h"
#include "engine/view.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "input/shortcuts.h"
#include "menus/buttons.h"
#include "menus/menu_windows.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "ui/readline.h"

// The unit and the lock are globals, so they last from one opening of the window to the next,
// while the sizes and factors in Transform_window start afresh each time.
Transform_unit Picture_transform_unit = UNIT_PIXELS;
bool Picture_transform_lock = true;

namespace {

// The numbers must follow the order in which Open adds the controls, because React compares them
// with what Window_event returns. The four fields must also stay consecutive: React subtracts
// CONTROL_NEW_X to get a field index from 0 to 3.
enum Transform_control : int {
    CONTROL_CANCEL = 1,
    CONTROL_MIRROR_X,
    CONTROL_MIRROR_Y,
    CONTROL_TURN_RIGHT, // "-90°"
    CONTROL_TURN_LEFT,  // "+90°"
    CONTROL_HALF_TURN,
    CONTROL_RESIZE,
    CONTROL_LOCK,
    CONTROL_UNIT,
    CONTROL_NEW_X,
    CONTROL_OLD_X,
    CONTROL_NEW_Y,
    CONTROL_OLD_Y,
};

constexpr word KEY_ROTATE = 323;
constexpr int FIELD_CELLS = 4;
constexpr std::array<const char *, 4> Unit_labels{{"", "Pixels ", "Percent", "Ratio  "}};

// The buttons before the lock, whose label shows its state.
constexpr std::array<Push_button_row, 7> Transform_buttons{{
    {CONTROL_CANCEL, 154, 140, 54, 14, "Cancel", 0, KEY_CANCEL},
    {CONTROL_MIRROR_X, 17, 125, 27, 14, "X\x1d", 1, SDLK_x},
    {CONTROL_MIRROR_Y, 17, 140, 27, 14, "Y\x12", 1, SDLK_y},
    {CONTROL_TURN_RIGHT, 69, 125, 37, 14, "-90\xb0", 0, KEY_ROTATE},
    {CONTROL_TURN_LEFT, 107, 125, 37, 14, "+90\xb0", 0, KEY_ROTATE},
    {CONTROL_HALF_TURN, 69, 140, 75, 14, "180\xb0", 0, KEY_ROTATE},
    {CONTROL_RESIZE, 80, 86, 60, 14, "RESIZE", 1, SDLK_r},
}};
// The lock is added by a separate call straight after this table, so its number has to be the one
// after the last button here.
static_assert(In_control_order(Transform_buttons, CONTROL_CANCEL) && CONTROL_LOCK == CONTROL_RESIZE + 1);

struct Field_position {
    word x, y;
};
// Same order as Field_values and Field_slots: even indexes are the new values, odd ones the old,
// and the first two belong to X.
constexpr std::array<Field_position, 4> Field_positions{{{45, 43}, {89, 43}, {45, 58}, {89, 58}}};

// The result is kept in pixels in nw and nh, which the caller reads once Run has returned. The
// fractions xn/xd and yn/yd serve the percent and ratio units; in pixels they may be out of date
// until Choose_unit rebuilds them.
struct Transform_window {
    int nw = Picture_width, nh = Picture_height;
    int xn = 1, xd = 1, yn = 1, yd = 1;
    int shown_unit = 0; // none yet: the first pass shows the fields
    std::array<Hit_zone *, 4> fields{};

    int width() const { return Picture_width; }
    int height() const { return Picture_height; }

    // New X, Old X, New Y, Old Y as the unit shows them.
    std::array<int, 4> Field_values() const {
        if (Picture_transform_unit == UNIT_PIXELS) return {nw, width(), nh, height()};
        return {xn, xd, yn, yd};
    }
    // Each pointer leads to the value Field_values shows at the same index outside pixels. In
    // pixels the fields show nw and nh instead, and Edit_field writes those directly.
    std::array<int *, 4> Field_slots() { return {&xn, &xd, &yn, &yd}; }

    void Show_fields() {
        Cursor_hidden_scope hidden;
        const std::array<int, 4> values = Field_values();
        for (int i = 0; i < 4; ++i) {
            std::array<char, 16> text{};
            std::snprintf(text.data(), text.size(), "%*d", FIELD_CELLS, values[i]);
            // Old values are drawn darker where they cannot be edited: in pixels they are the
            // picture's size, in percent a fixed 100. Only a ratio has a denominator of its own to
            // type.
            const bool old = i % 2 == 1 && Picture_transform_unit != UNIT_RATIO;
            Print_in_window_limited(static_cast<word>(Field_positions[i].x + 2),
                                    static_cast<word>(Field_positions[i].y + 2), text.data(), FIELD_CELLS,
                                    old ? Gui_dark : Gui_black, Gui_light);
        }
    }

    void Show_lock() {
        Cursor_hidden_scope hidden;
        Print_in_window(31, 75, Picture_transform_lock ? "X" : " ", Gui_black, Gui_light);
    }

    // The order of the Add calls is what gives the controls their numbers, so a control added or
    // moved here needs the same change in Transform_control.
    void Open() {
        Draw_frame_sunken(5, 110, 55, 49);
        Draw_frame_sunken(64, 110, 85, 49);
        Draw_frame_sunken(5, 15, 205, 91);
        struct Label {
            word x, y;
            const char *text;
        };
        constexpr std::array<Label, 10> labels{{{9, 114, "Mirror"},
                                                {84, 114, "Rotate"},
                                                {87, 19, "Resize"},
                                                {51, 34, "New"},
                                                {96, 34, "Old"},
                                                {30, 44, "X:"},
                                                {30, 59, "Y:"},
                                                {80, 44, ":"},
                                                {80, 59, ":"},
                                                {44, 75, "Lock proportions"}}};
        for (const Label &l : labels)
            Print_in_window(l.x, l.y, l.text, Gui_dark, Gui_light);
        Add_push_buttons(Transform_buttons);
        Add_push_button(28, 72, 13, 13, Picture_transform_lock ? "X" : " ", 0, true, SDLK_l);
        if (Choice_button *unit =
                Add_choice_button(128, 50, 69, 11, 69, Unit_labels[Picture_transform_unit], 1, 1, 3, 0))
            for (int u = UNIT_PIXELS; u <= UNIT_RATIO; ++u)
                Add_choice_item(*unit, static_cast<word>(u), Unit_labels[u]);
        for (int i = 0; i < 4; ++i)
            fields[i] = Add_text_field(Field_positions[i].x, Field_positions[i].y, FIELD_CELLS);
        // When the window reopens in percent or ratio, 100/100 stands for the unchanged size, in
        // agreement with nw and nh, which start as the picture's own size.
        if (Picture_transform_unit != UNIT_PIXELS) xn = xd = yn = yd = 100;
        Update_window_area();
        Display_cursor();
    }

    // Brings the pixel size in line with the fractions: a width of 320 with 50/100 gives 160.
    void Size_from_factors() {
        nw = Clamped_ratio(width(), xn, xd);
        nh = Clamped_ratio(height(), yn, yd);
    }

    // Converts the current size into the terms of the new unit, so that switching keeps what was
    // typed. Pixels need no conversion, since nw and nh are kept up to date in the other units as
    // well.
    void Choose_unit(int unit) {
        if (unit == UNIT_PERCENT) {
            if (Picture_transform_unit == UNIT_RATIO) {
                // The denominator becomes 100, which can lose precision: 1/3 turns into 33/100.
                // The pixel size is then computed again to match the percentage shown, so a width
                // of 300 goes from 100 to 99.
                xn = Clamped_ratio(xn, 100, xd);
                yn = Clamped_ratio(yn, 100, yd);
                xd = yd = 100;
                Size_from_factors();
            } else {
                // Unlike the other factors this one could overflow: a percentage is a size like the rest.
                xn = Clamped_ratio(nw, 100, width());
                // Coming from pixels, nw and nh stay as typed even if the percentage is rounded;
                // they are next derived from the factors when a field is edited.
                yn = Clamped_ratio(nh, 100, height());
                xd = yd = 100;
            }
        } else if (unit == UNIT_RATIO) {
            // From percent the fractions are already right and only need reducing, 50/100 to 1/2.
            // Otherwise they are built from the pixel sizes, so 160 out of 320 also ends as 1/2.
            if (Picture_transform_unit != UNIT_PERCENT) {
                xn = nw;
                xd = width();
                yn = nh;
                yd = height();
            }
            Lowest_terms(xn, xd);
            Lowest_terms(yn, yd);
        } else if (unit != UNIT_PIXELS) {
            return;
        }
        // Set last, because the conversions above depend on the unit being left. Run notices the
        // change and redraws the fields.
        Picture_transform_unit = static_cast<Transform_unit>(unit);
    }

    // Edits the field at this index, then carries the value to the other axis if the lock is on
    // and to the pixel size. A refused edit changes no value, but the fields are still redrawn
    // over the typed text.
    void Edit_field(int index) {
        const Hit_zone *field = fields[index];
        if (!field) return;
        std::array<char, 16> text{};
        std::snprintf(text.data(), text.size(), "%*d", FIELD_CELLS, Field_values()[index]);
        bool accepted;
        {
            Cursor_hidden_scope hidden;
            accepted = Edit_line(static_cast<word>(field->x + 2), static_cast<word>(field->y + 2),
                                 text.data(), FIELD_CELLS, INPUT_NUMBER);
        }
        if (accepted) {
            // Text without a number reads as 0 and is raised to 1, which also keeps zero out of
            // the denominators.
            const int typed = std::clamp(std::atoi(text.data()), 1, PICTURE_TRANSFORM_MAX);
            const bool pixels = Picture_transform_unit == UNIT_PIXELS;
            const bool x_field = index < 2;
            if (pixels)
                (x_field ? nw : nh) = typed;
            else
                *Field_slots()[index] = typed;
            // In pixels the other side follows the picture's proportions: with a 320x200 picture,
            // a new width of 160 gives a height of 100. In the other units both parts of the
            // fraction are copied, so the two axes scale alike.
            if (Picture_transform_lock) {
                if (pixels && x_field)
                    nh = Clamped_ratio(height(), nw, width());
                else if (pixels)
                    nw = Clamped_ratio(width(), nh, height());
                else if (x_field)
                    yn = xn, yd = xd;
                else
                    xn = yn, xd = yd;
            }
            if (!pixels) Size_from_factors();
        }
        Show_fields();
    }

    // The control that ends the window, 0 while it goes on.
    int React(int clicked) {
        if (clicked >= CONTROL_CANCEL && clicked <= CONTROL_RESIZE) return clicked;
        if (Open_help_key(BUTTON_ADJUST, "PICTURE TRANSFORM")) return 0;
        // The key bound to the right click of the adjust button closes the window too. Key is
        // cleared so that it is not still pending once the window has gone.
        if (Is_shortcut(Key, Bind_right(BUTTON_ADJUST)) || (clicked == 0 && Is_cancel_key(Key))) {
            Key = 0;
            return CONTROL_CANCEL;
        }
        switch (clicked) {
        case CONTROL_LOCK:
            // Switching the lock on does not adjust the sizes at once; the proportions are applied
            // at the next accepted edit.
            Picture_transform_lock = !Picture_transform_lock;
            Show_lock();
            break;
        case CONTROL_UNIT:
            Choose_unit(Window_click_value);
            break;
        case CONTROL_NEW_X:
        case CONTROL_NEW_Y:
            Edit_field(clicked - CONTROL_NEW_X);
            break;
        case CONTROL_OLD_X:
        case CONTROL_OLD_Y:
            if (Picture_transform_unit == UNIT_RATIO) Edit_field(clicked - CONTROL_NEW_X);
            break;
        default:
            break;
        }
        return 0;
    }

    // Since shown_unit starts at 0, the first pass draws the fields, and later passes redraw them
    // only after a change of unit. Edit_field does its own redrawing.
    int Run() {
        for (;;) {
            if (shown_unit != Picture_transform_unit) {
                shown_unit = Picture_transform_unit;
                Show_fields();
            }
            if (int end = React(Window_event())) return end;
        }
    }
};

// Anything not listed counts as a resize, so the caller has to sort out CONTROL_CANCEL first.
Picture_transform_kind Kind_of(int control) {
    switch (control) {
    case CONTROL_MIRROR_X:
        return TRANSFORM_MIRROR_X;
    case CONTROL_MIRROR_Y:
        return TRANSFORM_MIRROR_Y;
    case CONTROL_TURN_RIGHT:
        return TRANSFORM_TURN_RIGHT;
    case CONTROL_TURN_LEFT:
        return TRANSFORM_TURN_LEFT;
    case CONTROL_HALF_TURN:
        return TRANSFORM_HALF_TURN;
    default:
        return TRANSFORM_RESIZE;
    }
}

} // namespace

void Picture_transform_window() {
    Transform_window window;
    // Stays at cancel if the window cannot be opened, and the picture is then left alone.
    int chosen = CONTROL_CANCEL;
    if (Window_scope scope(215, 165, "Picture transform"); scope) {
        window.Open();
        chosen = window.Run();
    }
    if (chosen == CONTROL_CANCEL) return;
    bool done;
    {
        Busy_cursor_scope busy;
        // Runs after the window's scope has ended. The sizes are passed for each kind of
        // transform, mirrors and turns included.
        done = Transform_picture(Kind_of(chosen), window.nw, window.nh);
    }
    // On failure the modification is not closed with End_of_modification; the user only gets the
    // memory message.
    if (!done) {
        Not_enough_memory_window();
        return;
    }
    Cursor_hidden_scope hidden;
    Display_all_screen();
    End_of_modification();
}
