// The "Picture & screen sizes" window: the picture's size, the video mode and the pixel ratio in one go.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/memory_window.h"
#include "engine/mode_change.h"
#include "engine/view.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/commands.h"
#include "menus/menu_windows.h"
#include "menus/window_fields.h"
#include "picture/page_resize.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/sdlscreen.h"
#include "shell/errors.h"

namespace {

// Numbered in the order Open adds the controls; the trailing numbers there are these values.
enum Resolution_control : int {
    RES_OK = 1,
    RES_CANCEL,
    RES_WIDTH,
    RES_HEIGHT,
    RES_PIXEL_SIZE,
    RES_SLIDER,
    RES_BOXES,
    RES_ROWS,
};

constexpr word LIST_X = 38, LIST_Y = 86, ROWS_X = LIST_X + 12, ROWS_Y = LIST_Y + 2;
constexpr word BOX_X = LIST_X + 2, BOX_SIZE = 8;
// A page step is one row shorter than the list, so one row stays in view as a landmark.
constexpr int VISIBLE_ROWS = 10, PAGE_ROWS = 9;
// Mode_row_text fills exactly this many characters, so a row's background covers the whole width
// of the list.
constexpr int ROW_CHARACTERS = 28;
constexpr int SIZE_DIGITS = 4, SIDE_MAX = 9999;

constexpr std::array<const char *, 8> Pixel_size_labels{
    {"Normal    (1x1)", "Wide      (2x1)", "Tall      (1x2)", "Double    (2x2)", "Triple    (3x3)",
     "Wide2     (4x2)", "Tall2     (2x4)", "Quadruple (4x4)"}};

// Rating -> the colour of its box; the legend under the list names them.
byte Rating_color(int rating) {
    // Built at each call instead of being static, so it takes the values the interface colours
    // have at that moment.
    const std::array<byte, 4> colors{Gui_white, Gui_light, Gui_dark, Gui_black};
    return colors[static_cast<std::size_t>(rating & 3)];
}

// Holds the choices while the window is open; size, pixel ratio and mode reach the program only
// through Apply after OK. Ratings are the exception: Rate writes them straight into Video_modes,
// and Cancel does not take them back.
struct Resolution_dialog {
    int width = Picture_width, height = Picture_height;
    int ratio = Pixel_ratio;
    int selected = Current_mode_index;
    int first = 0;
    Hit_zone *width_field = nullptr, *height_field = nullptr;
    Slider *slider = nullptr;

    // Draws one of the visible rows, counted from the top of the list. Rows past the last mode are
    // painted black, so nothing old remains when there are fewer modes than rows.
    void Show_row(int row) {
        const int index = first + row;
        const word y = static_cast<word>(ROWS_Y + 8 * row);
        if (index >= Video_mode_count) {
            Rect_in_window(BOX_X, y, BOX_SIZE, 8, Gui_black);
            Rect_in_window(ROWS_X, y, 8 * ROW_CHARACTERS, 8, Gui_black);
            return;
        }
        const Video_mode &mode = Video_modes[static_cast<std::size_t>(index)];
        // Only fullscreen modes carry a rating, so for a windowed mode the place of the box is
        // blanked.
        if (mode.fullscreen) {
            Draw_frame_mono(BOX_X, y, BOX_SIZE, BOX_SIZE, Gui_black);
            Rect_in_window(BOX_X + 1, y + 1, BOX_SIZE - 2, BOX_SIZE - 2, Rating_color(mode.state));
        } else {
            Rect_in_window(BOX_X, y, BOX_SIZE, BOX_SIZE, Gui_black);
        }
        const bool lit = index == selected;
        const std::string text = Mode_row_text(mode);
        Print_in_window_limited(ROWS_X, y, text.c_str(), ROW_CHARACTERS, lit ? Gui_white : Gui_light,
                                lit ? Gui_dark : Gui_black);
    }

    void Show_rows() {
        Cursor_hidden_scope hidden;
        for (int row = 0; row < VISIBLE_ROWS; ++row)
            Show_row(row);
        Update_window_rect(LIST_X, LIST_Y, ROWS_X + 8 * ROW_CHARACTERS + 2 - LIST_X, 8 * VISIBLE_ROWS + 4);
    }

    // The selection kept in view; the slider follows.
    void Select(int index) {
        // Callers may pass an index out of range, such as -1 from the up key on the first mode.
        // The inner max keeps the upper bound from falling below 0 when the list is empty, as
        // std::clamp requires.
        selected = std::clamp(index, 0, std::max(Video_mode_count - 1, 0));
        if (selected < first) first = selected;
        // Scrolls just far enough: with first at 0, selecting mode 12 sets first to 3, and rows 3
        // to 12 are shown.
        if (selected >= first + VISIBLE_ROWS) first = selected - VISIBLE_ROWS + 1;
        first = std::clamp(first, 0, std::max(Video_mode_count - VISIBLE_ROWS, 0));
        // The thumb is redrawn only when the list has really scrolled.
        if (slider && slider->position != first) {
            slider->position = static_cast<word>(first);
            Cursor_hidden_scope hidden;
            Draw_slider_thumb(*slider);
        }
        Show_rows();
    }

    void Show_size() {
        if (width_field) Show_number_field(*width_field, SIZE_DIGITS, width);
        if (height_field) Show_number_field(*height_field, SIZE_DIGITS, height);
    }

    void Show_legend() {
        struct Entry {
            word x;
            const char *label;
        };
        const std::array<Entry, 4> legend{
            {{12, "\x03"}, {40, "OK"}, {76, "Imperfect"}, {164, "Unsupported"}}};
        // The position in the legend is the rating itself, so the entries must keep the order of
        // the colours in Rating_color.
        for (std::size_t r = 0; r < legend.size(); ++r) {
            Draw_frame_mono(legend[r].x, 176, BOX_SIZE, BOX_SIZE, Gui_black);
            Rect_in_window(legend[r].x + 1, 177, BOX_SIZE - 2, BOX_SIZE - 2,
                           Rating_color(static_cast<int>(r)));
            Print_in_window(static_cast<word>(legend[r].x + 11), 176, legend[r].label, Gui_dark, Gui_light);
        }
    }

    void Open() {
        Add_push_button(223, 18, 67, 14, "OK", 0, true, SDLK_RETURN);    // 1
        Add_push_button(223, 35, 67, 14, "Cancel", 0, true, KEY_CANCEL); // 2
        Draw_frame_sunken(5, 15, 210, 40);
        Print_in_window(10, 19, "Picture size:", Gui_dark, Gui_light);
        Print_in_window(10, 37, "Width:", Gui_dark, Gui_light);
        width_field = Add_text_field(60, 35, SIZE_DIGITS); // 3
        Print_in_window(110, 37, "Height:", Gui_dark, Gui_light);
        height_field = Add_text_field(168, 35, SIZE_DIGITS); // 4
        Show_size();
        Print_in_window(10, 64, "Pixel size:", Gui_dark, Gui_light);
        // A label's index is the pixel ratio value, which comes back as Window_click_value when
        // the item is picked.
        if (Choice_button *sizes = Add_choice_button(
                100, 61, 133, 13, 133, Pixel_size_labels[static_cast<std::size_t>(ratio)], 1, 1, 1,
                0)) // 5
            for (std::size_t r = 0; r < Pixel_size_labels.size(); ++r)
                Add_choice_item(*sizes, static_cast<word>(r), Pixel_size_labels[r]);
        Print_in_window(ROWS_X, 77, "Video modes:", Gui_dark, Gui_light);
        Draw_frame_sunken(LIST_X, LIST_Y, ROWS_X + 8 * ROW_CHARACTERS + 2 - LIST_X, 8 * VISIBLE_ROWS + 4);
        slider = Add_slider(ROWS_X + 8 * ROW_CHARACTERS + 5, LIST_Y, 8 * VISIBLE_ROWS + 4,
                            static_cast<word>(Video_mode_count), VISIBLE_ROWS, 0); // 6
        // Two zones side by side tell a click on the rating box from a click on the mode's text.
        Add_hit_zone(BOX_X, ROWS_Y, BOX_SIZE, 8 * VISIBLE_ROWS);                   // 7
        Add_hit_zone(ROWS_X, ROWS_Y, 8 * ROW_CHARACTERS, 8 * VISIBLE_ROWS);        // 8
        Show_legend();
        // Must come after the slider is created, so that the thumb can move to the current mode;
        // it also draws the rows for the first time.
        Select(selected);
        Update_window_area();
        Display_cursor();
    }

    // The mode index under the pointer in the list, -1 below the last mode.
    int Index_under_pointer() const {
        // Rows are 8 pixels high from ROWS_Y, which is 88: a pointer at 104 is on row 2, so the
        // mode is first + 2.
        const int index = first + (Pointer_window_y() - ROWS_Y) / 8;
        return index < Video_mode_count ? index : -1;
    }

    void Rate(int index, bool up) {
        Video_mode &mode = Video_modes[static_cast<std::size_t>(index)];
        if (!mode.fullscreen) return;
        // Adding 3 modulo 4 is the same as going down by one, so ratings wrap both ways: 3 goes up
        // to 0, and 0 goes down to 3.
        const int rating = ((mode.state & 3) + (up ? 1 : 3)) & 3;
        // Only the two low bits are the rating; the other bits of the state are kept. A state of 6
        // rated up becomes 7.
        mode.state = static_cast<byte>((mode.state & ~3) | rating);
        Show_rows();
    }

    // Sets the picture size that fills the mode at the chosen pixel ratio: 640x400 with pixels of
    // 2 by 1 gives 320x400. The division drops any remainder, and the clamp keeps each side at 1
    // or more.
    void Take_mode_size(int index) {
        const Video_mode &mode = Video_modes[static_cast<std::size_t>(index)];
        const Pixel_ratio_info px = Ratio_info(ratio);
        width = std::clamp(mode.width / px.width, 1, SIDE_MAX);
        height = std::clamp(mode.height / px.height, 1, SIDE_MAX);
        Show_size();
    }

    // Returns true when the key was one for the list. The key is then cleared so that it does not
    // act twice. Targets beyond either end are left for Select to bring into range.
    bool Key_moves_selection() {
        int to;
        switch (Key) {
        case SDLK_UP:
            to = selected - 1;
            break;
        case SDLK_DOWN:
            to = selected + 1;
            break;
        case SDLK_HOME:
            to = 0;
            break;
        case SDLK_END:
            to = Video_mode_count - 1;
            break;
        case SDLK_PAGEUP:
            to = selected - PAGE_ROWS;
            break;
        case SDLK_PAGEDOWN:
            to = selected + PAGE_ROWS;
            break;
        default:
            return false;
        }
        Key = 0;
        Select(to);
        return true;
    }

    // The control that ends the window, 0 while it goes on.
    int React(int clicked) {
        switch (clicked) {
        case RES_OK:
        case RES_CANCEL:
            return clicked;
        case RES_WIDTH:
            width = Edit_number_field(*width_field, SIZE_DIGITS, width, 1, SIDE_MAX);
            break;
        case RES_HEIGHT:
            height = Edit_number_field(*height_field, SIZE_DIGITS, height, 1, SIDE_MAX);
            break;
        case RES_PIXEL_SIZE:
            // The value also serves as an index into the eight labels, so anything else is
            // ignored.
            if (Window_click_value >= 0 && Window_click_value < 8) ratio = Window_click_value;
            break;
        case RES_SLIDER:
            // Scrolling leaves the selection alone, so it may go out of view; the next arrow key
            // brings it back through Select.
            first = slider->position;
            Show_rows();
            break;
        case RES_BOXES:
        case RES_ROWS:
            if (const int index = Index_under_pointer(); index >= 0) {
                const bool right = (Window_click_detail & 2) != 0;
                if (clicked == RES_BOXES) {
                    // On the boxes the left button raises the rating and the right one lowers it.
                    // On the text either button selects, and the right one also takes over the
                    // mode's size.
                    Rate(index, !right);
                } else {
                    Select(index);
                    if (right) Take_mode_size(index);
                }
            }
            // Waits for the release so that one press counts once.
            Wait_buttons_released();
            break;
        default:
            // Movement keys come before help and cancel, which are tried only when no control was
            // clicked.
            if (Key_moves_selection()) break;
            if (clicked == 0 && Open_help_key(BUTTON_RESOLUTION, "PICTURE & SCREEN SIZES")) break;
            if (clicked == 0 && Is_cancel_key(Key)) {
                Key = 0;
                return RES_CANCEL;
            }
        }
        return 0;
    }
};

// The chosen size and mode take effect; the flash and the old mode when the display refuses it.
void Apply(const Resolution_dialog &chosen) {
    Cursor_hidden_scope hidden;
    // The magnifier is switched off before the picture's size or the video mode changes.
    if (Magnifier_on) Unselect_button(BUTTON_MAGNIFIER);
    // An unchanged size skips the resize, so picking only another mode does not count as a
    // modification of the picture.
    if (chosen.width != Picture_width || chosen.height != Picture_height) {
        bool done;
        {
            Busy_cursor_scope busy;
            done = Resize_picture(chosen.width, chosen.height);
        }
        if (!done) {
            // Without memory for the new size, the video mode is left as it was too.
            Not_enough_memory_window();
            Display_all_screen();
            return;
        }
        End_of_modification();
    }
    const Video_mode mode = Video_modes[static_cast<std::size_t>(chosen.selected)];
    // A rating of 3 is the legend's "Unsupported": such a mode is refused with a flash, though a
    // new picture size already applied stays.
    if ((mode.state & 3) == 3)
        REPORT_ERROR(E_FLASH);
    else
        Change_video_mode(mode.width, mode.height, mode.fullscreen, chosen.ratio);
    Redisplay_after_mode_change();
}

} // namespace

// Compares by cross-multiplication, so no fraction is rounded: 640x480 gives 640 * 3 = 480 * 4 =
// 1920, hence 4:3. Only exact ratios match; 1366x768 misses 16:9 by 12294 against 12288 and gets
// an empty label.
const char *Mode_ratio_label(int width, int height) {
    struct Ratio {
        int width_factor, height_factor; // the ratio holds when width * width_factor = height * height_factor
        const char *label;
    };
    static constexpr std::array<Ratio, 8> ratios{{{3, 4, "4:3"},
                                                  {9, 16, "16:9"},
                                                  {10, 16, "16:10"},
                                                  {145, 192, "192:145"},
                                                  {2, 3, "3:2"},
                                                  {3, 5, "5:3"},
                                                  {4, 5, "5:4"},
                                                  {16, 25, "25:16"}}};
    for (const Ratio &r : ratios)
        if (width * r.width_factor == height * r.height_factor) return r.label;
    return "";
}

// Both formats come to 28 characters for sizes of up to four digits. The ratio's seven places fit
// the longest label, "192:145", and a windowed mode has spaces there instead.
std::string Mode_row_text(const Video_mode &mode) {
    std::array<char, 40> text{};
    if (mode.fullscreen)
        std::snprintf(text.data(), text.size(), "%4d %4d Fullscreen %7s", mode.width, mode.height,
                      Mode_ratio_label(mode.width, mode.height));
    else
        std::snprintf(text.data(), text.size(), "%4d %4d   Window          ", mode.width, mode.height);
    return text.data();
}

void Resolution_window() {
    Resolution_dialog window;
    // Cancel is the default, so a window that fails to open changes nothing.
    int chosen = RES_CANCEL;
    if (Window_scope scope(299, 190, "Picture & screen sizes"); scope) {
        window.Open();
        do
            chosen = window.React(Window_event());
        while (chosen == 0);
    }
    // The choices are applied only once the window's scope has ended; the button is released
    // whether they were accepted or not.
    if (chosen == RES_OK) Apply(window);
    Unselect_button(BUTTON_RESOLUTION);
}
