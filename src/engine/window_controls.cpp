/*
 * Adds controls to the top window, paints them and redraws them from their records. An add
 * operation first checks that the window takes controls, then takes the next number and pushes a
 * record to the front of the list for its kind. The pointers returned go on being used: a list
 * view keeps those of its zone and slider, so both have to be added before it. A slider's thumb
 * height is stored, not worked out while drawing, so it has to be computed before the slider is
 * drawn. Palette marks go to the grid added last.
 */
#include "engine/window_controls.h"

#include <algorithm>
#include <cstring>

#include "engine/windows.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"

namespace {

constexpr int SKIN_DOWN_ARROW_ICON = 6;

// The count is raised before it is read, so the first control gets 1 and 0 stays free to mean no
// control.
word Next_control_number() {
    return ++Top_window().control_count;
}

// A forward_list never moves its nodes, so the pointer stays good while later controls are added.
// The front of a list is its newest record.
template <typename T> T *Add_record(std::forward_list<T> &list, T record) {
    list.push_front(std::move(record));
    return &list.front();
}

int Text_length(const char *text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

// The outer frame lies one pixel outside the given rectangle on each side, so neighbouring
// controls need that margin.
void Draw_button_face(word x, word y, word width, word height, bool clickable) {
    Draw_frame_raised(x, y, width, height);
    if (clickable)
        Draw_window_frame(x - 1, y - 1, width + 2, height + 2, Gui_black, Gui_black, Gui_dark, Gui_dark,
                          Gui_dark);
    else
        Draw_frame_mono(x - 1, y - 1, width + 2, height + 2, Gui_light);
}

Push_button *Add_button(word x, word y, word width, word height, const char *label, byte underline,
                        bool clickable, word shortcut, byte repeat) {
    if (!Window_takes_controls()) return nullptr;
    // The number is taken before the clickable test, so a disabled button still uses one up and
    // the controls after it keep their numbers.
    word number = Next_control_number();
    Draw_button_face(x, y, width, height, clickable);
    int length = Text_length(label);
    if (length > 0) {
        // Characters are 8 pixels wide: a label of 4 on a button 40 wide starts at (40 - 32 + 1) /
        // 2 = 4.
        word lx = static_cast<word>(x + (width - 8 * length + 1) / 2);
        word ly = static_cast<word>(y + (height - 7) / 2);
        Print_in_window(lx, ly, label, clickable ? Gui_black : Gui_dark, Gui_light);
        // The underline position counts from 1, with 0 for none; a position past the end of the
        // label draws nothing.
        if (underline != 0 && underline <= length)
            Rect_in_window(static_cast<word>(lx + 8 * (underline - 1)), ly + 8, 8, 1, Gui_dark);
    }
    // A disabled button is painted but gets no record, so neither the pointer nor a shortcut finds
    // it. A null result therefore does not mean that nothing was drawn.
    if (!clickable) return nullptr;
    return Add_record(Top_window().buttons, Push_button{number, x, y, width, height, repeat, shortcut});
}

// Gives the top left of the 3 by 5 strip just left of a colour's swatch, where its mark goes.
// Colour 37 is column 2, row 5, so its strip starts at (23, 28) from the grid's corner.
void Palette_grid_mark_cell(const Palette_grid &grid, int color, int &cell_x, int &cell_y) {
    cell_x = grid.x + 3 + 10 * (color / 16);
    cell_y = grid.y + 3 + 5 * (color % 16);
}

// The marker at one end of a range: a column of black with a nub pointing at the colour.
void Draw_range_marker(const Palette_grid &grid, int color, int first_row, int rows) {
    int a, r;
    Palette_grid_mark_cell(grid, color, a, r);
    Rect_in_window(a + 1, r + first_row, 1, rows, Gui_black);
    Pixel_in_window(a + 2, r + 2, Gui_black);
}

Palette_grid *Newest_grid() {
    if (!Window_takes_controls() || Top_window().grids.empty()) return nullptr;
    return &Top_window().grids.front();
}

} // namespace

Push_button *Add_push_button(word x, word y, word width, word height, const char *label, byte underline,
                             bool clickable, word shortcut) {
    return Add_button(x, y, width, height, label, underline, clickable, shortcut, 0);
}

Push_button *Add_repeat_button(word x, word y, word width, word height, const char *label, byte underline,
                               bool clickable, word shortcut) {
    return Add_button(x, y, width, height, label, underline, clickable, shortcut, 1);
}

// The control field of a row is not looked at here: the numbers come from the window's count, so
// they match only when the controls added earlier leave the count just below the first row's
// number.
void Add_push_buttons(std::span<const Push_button_row> rows) {
    for (const Push_button_row &b : rows)
        Add_button(b.x, b.y, b.width, b.height, b.label, b.underline, true, b.shortcut, b.repeats ? 1 : 0);
}

void Press_button_look(word x, word y, word width, word height) {
    Draw_window_frame(x, y, width, height, Gui_dark, Gui_black, Gui_dark, Gui_dark, Gui_black);
    Update_window_rect(x, y, width, height);
}

void Release_button_look(word x, word y, word width, word height) {
    Draw_frame_raised(x, y, width, height);
    Update_window_rect(x, y, width, height);
}

// Colours run down the columns, 16 to each. The swatch of colour 255 starts at (156, 78) and ends
// at (160, 82), inside the frame.
Palette_grid *Add_palette_grid(word x, word y) {
    if (!Window_takes_controls()) return nullptr;
    word number = Next_control_number();
    for (int i = 0; i < 256; ++i)
        Rect_in_window(static_cast<word>(x + 10 * (i / 16) + 6), static_cast<word>(y + 5 * (i % 16) + 3), 5,
                       5, static_cast<byte>(i));
    Draw_frame_double(x, y, PALETTE_GRID_WIDTH, PALETTE_GRID_HEIGHT);
    return Add_record(Top_window().grids, Palette_grid{number, x, y});
}

// The bounds keep the result within 0 to 255. A column reaches from its mark strip to its swatch,
// so a point on a mark picks the colour to its right: (23, 28) gives 21 / 10 = 2 and 25 / 5 = 5,
// colour 37.
int Palette_grid_color_at(const Palette_grid &grid, int x, int y) {
    if (x < grid.x + 5 || x > grid.x + 160 || y < grid.y + 3 || y > grid.y + 82) return -1;
    return 16 * ((x - grid.x - 2) / 10) + (y - grid.y - 3) / 5;
}

void Clear_palette_marks() {
    Palette_grid *grid = Newest_grid();
    if (!grid) return;
    for (int column = 0; column < 16; ++column)
        Rect_in_window(grid->x + 3 + 10 * column, grid->y + 3, 3, 80, Gui_light);
    Update_window_rect(grid->x, grid->y, PALETTE_GRID_WIDTH, PALETTE_GRID_HEIGHT);
}

void Mark_palette_range(byte first, byte last) {
    Palette_grid *grid = Newest_grid();
    if (!grid) return;
    int cx, cy;
    for (int i = 0; i < 256; ++i) {
        // Cells strictly inside the range are not wiped, because the loop below repaints both
        // pixel columns that marks use.
        if (i > first && i < last) continue;
        Palette_grid_mark_cell(*grid, i, cx, cy);
        Rect_in_window(cx, cy, 3, 5, Gui_light);
    }
    if (last == first) {
        Draw_range_marker(*grid, first, 1, 3);
    } else {
        // The first marker runs to the bottom row of its cell and the last one starts at the top
        // row of its own, so they join the bar between them into one bracket.
        Draw_range_marker(*grid, first, 1, 4);
        Draw_range_marker(*grid, last, 0, 4);
        // The counter is an int, so a range that ends at 255 does not wrap round.
        for (int i = first + 1; i < last; ++i) {
            Palette_grid_mark_cell(*grid, i, cx, cy);
            Rect_in_window(cx + 1, cy, 2, 5, Gui_black);
            Pixel_in_window(cx + 2, cy + 2, Gui_light);
        }
    }
    Update_window_rect(grid->x, grid->y, PALETTE_GRID_WIDTH, PALETTE_GRID_HEIGHT);
}

Slider *Add_slider(word x, word y, word height, word element_count, word visible_count, word position) {
    if (!Window_takes_controls()) return nullptr;
    word number = Next_control_number();
    Slider *slider = Add_record(Top_window().sliders,
                                Slider{number, x, y, height, element_count, visible_count, position, 0});
    Compute_slider_thumb(*slider);
    Draw_slider(*slider);
    return slider;
}

// The two arrows with their borders take 24 pixels. With height 84 and 10 of 40 elements visible,
// the thumb is 10 * 60 / 40 = 15. An empty list takes the other branch, so nothing is divided by
// zero. Call this again after the height or the counts change.
void Compute_slider_thumb(Slider &s) {
    int track = std::max(0, s.height - 24);
    if (s.visible_count < s.element_count)
        s.thumb_height = static_cast<word>(std::max(1, s.visible_count * track / s.element_count));
    else
        s.thumb_height = static_cast<word>(track);
}

void Draw_slider(const Slider &s) {
    Draw_window_frame(s.x - 1, s.y - 1, 13, s.height + 2, Gui_black, Gui_black, Gui_dark, Gui_dark, Gui_dark);
    Draw_frame_mono(s.x - 1, s.y + 11, 13, s.height - 22, Gui_black);
    Draw_frame_raised(s.x, s.y, 11, 11);
    Draw_frame_raised(s.x, s.y + s.height - 11, 11, 11);
    Print_char_in_window(s.x + 2, s.y + 2, 24, Gui_black, Gui_light);
    Print_char_in_window(s.x + 2, s.y + s.height - 9, 25, Gui_black, Gui_light);
    Draw_slider_thumb(s);
}

void Draw_slider_thumb(const Slider &s) {
    int track = s.height - 24;
    if (track <= 0) return;
    Rect_in_window(s.x, s.y + 12, SLIDER_WIDTH, track, Gui_black);
    int top = s.y + 12;
    if (s.visible_count < s.element_count) {
        // A position past the last full page is limited for drawing only; the record keeps its
        // value. With a track of 60, a thumb of 15 and position 15 of 30, the thumb starts 15 * 45
        // / 30 = 22 pixels down the track.
        int position = std::min<int>(s.position, s.element_count - s.visible_count);
        top += position * (track - s.thumb_height) / (s.element_count - s.visible_count);
    }
    Rect_in_window(s.x, top, SLIDER_WIDTH, s.thumb_height, Gui_dark);
    Update_window_rect(s.x, s.y, SLIDER_WIDTH, s.height);
}

Hit_zone *Add_hit_zone(word x, word y, word width, word height) {
    if (!Window_takes_controls()) return nullptr;
    word number = Next_control_number();
    return Add_record(Top_window().zones, Hit_zone{number, x, y, width, height});
}

Hit_zone *Add_text_field(word x, word y, word characters) {
    // The 3 extra pixels are border. Show_text_field divides the width by 8 and gets the character
    // count back: 10 characters make 83, and 83 / 8 is 10.
    Hit_zone *zone = Add_hit_zone(x, y, static_cast<word>(8 * characters + 3), 11);
    if (zone) Draw_frame_sunken(x, y, zone->width, zone->height);
    return zone;
}

void Show_text_field(const Hit_zone &zone, const char *text) {
    Print_in_window_limited(zone.x + 2, zone.y + 2, text, zone.width / 8, Gui_black, Gui_light);
}

Choice_button *Add_choice_button(word x, word y, word width, word height, word list_width, const char *label,
                                 byte show_choice, byte arrow, byte active_buttons, byte upward) {
    if (!Window_takes_controls()) return nullptr;
    word number = Next_control_number();
    Draw_button_face(x, y, width, height, true);
    word ly = static_cast<word>(y + (height - 7) / 2);
    if (Text_length(label) > 0) Print_in_window(x + 2, ly, label, Gui_black, Gui_light);
    if (arrow) Show_drive_icon(x + width - 10, ly, SKIN_DOWN_ARROW_ICON);
    return Add_record(Top_window().choices, Choice_button{number,
                                                          x,
                                                          y,
                                                          width,
                                                          height,
                                                          show_choice,
                                                          arrow,
                                                          upward,
                                                          active_buttons,
                                                          list_width ? list_width : width,
                                                          {}});
}

void Add_choice_item(Choice_button &button, word number, const char *label) {
    button.items.push_back({number, label});
}

void Clear_choice_items(Choice_button &button) {
    button.items.clear();
}

void Show_choice_label(const Choice_button &button, const char *label) {
    // An arrow takes 12 pixels from the face, plain margins take 4. A button 60 wide with an arrow
    // has room for (60 - 12) / 8 = 6 characters.
    int room = (button.width - (button.arrow ? 12 : 4)) / 8;
    if (room <= 0) return;
    word ly = static_cast<word>(button.y + (button.height - 7) / 2);
    // The face is wiped first, so a shorter label leaves nothing of the longer one before it.
    Rect_in_window(button.x + 2, ly, static_cast<word>(8 * room), 8, Gui_light);
    Print_in_window_limited(button.x + 2, ly, label ? label : "", room, Gui_black, Gui_light);
}

// The rows are drawn before this returns, so whatever draw_row reads has to be ready by then. The
// list starts at element 0 with row 0 highlighted.
List_view *Add_list_view(Hit_zone &zone, Slider &slider, List_row_drawer draw_row) {
    if (!Window_takes_controls()) return nullptr;
    word number = Next_control_number();
    List_view *list = Add_record(Top_window().lists, List_view{number, 0, 0, &zone, &slider, draw_row});
    Redraw_list_view(*list);
    return list;
}

void Redraw_list_view(const List_view &list) {
    if (!list.draw_row) return;
    // Rows below the last element are not painted, so what was there stays when a list gets
    // shorter.
    int rows = std::min(list.slider->visible_count, list.slider->element_count);
    for (int i = rows - 1; i >= 0; --i)
        list.draw_row(list.zone->x, static_cast<word>(list.zone->y + 8 * i),
                      static_cast<word>(list.first_shown + i), i == list.cursor_row);
}
