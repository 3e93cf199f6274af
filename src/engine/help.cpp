// The help browser: a page of 16 lines drawn from the skin's help fonts, a slider, the four main
// sections' buttons, and the "K" lines that open the shortcut editor.
#include "engine/help.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help_texts.h"
#include "engine/window_controls.h"
#include "engine/window_corner.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "input/keys.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"

// Index into Help_sections; Open_help puts an out-of-range value back to HELP_ABOUT before it runs
// the window.
int Help_section = HELP_ABOUT;
int Help_first_line = 0;

namespace {

constexpr int PAGE_LINES = 16;
// Window units, multiplied by Menu_factor_x and Menu_factor_y only when a row is drawn. The area
// is the black box and the click zone; the text starts inside it.
constexpr int TEXT_X = 13, TEXT_Y = 19, TEXT_WIDTH = HELP_LINE_LENGTH * HELP_GLYPH_WIDTH;
constexpr int AREA_X = 9, AREA_Y = 18, AREA_WIDTH = 272, AREA_HEIGHT = 130;
// A title character covers two columns, so a title holds half as many: 22 of 44.
constexpr int TITLE_LENGTH = HELP_LINE_LENGTH / 2;

// The values follow the order in which Run_help_window adds its controls. The four section buttons
// must stay together and in the order of the first four Help_sections, as the section is found by
// subtracting CONTROL_ABOUT.
enum Help_control : int {
    CONTROL_EXIT = 1,
    CONTROL_SLIDER,
    CONTROL_ABOUT,
    CONTROL_LICENSE,
    CONTROL_HELP,
    CONTROL_CREDITS,
    CONTROL_TEXT,
};

using Glyph = byte[HELP_GLYPH_HEIGHT][HELP_GLYPH_WIDTH];

std::span<const Help_line> Shown_section() {
    return Help_sections[static_cast<std::size_t>(Help_section)];
}
int Line_count() {
    return static_cast<int>(Shown_section().size());
}

// A glyph of a single colour shows nothing.
bool Blank(const Glyph &glyph) {
    const byte *p = &glyph[0][0];
    return std::all_of(p, p + sizeof(Glyph), [&](byte b) { return b == p[0]; });
}

// Skins need draw only the printable characters: a blank glyph above 127 would hide a character, so it
// shows the "unknown character" glyph (127), or a question mark when the skin has none either.
const Glyph &Text_glyph(const byte (&font)[256][HELP_GLYPH_HEIGHT][HELP_GLYPH_WIDTH], byte c) {
    if (c <= 127 || !Blank(font[c])) return font[c];
    return Blank(font[127]) ? font['?'] : font[127];
}

// One line as shown: its characters and, for a "K" line, the columns of the key names.
struct Shown_line {
    std::string text;
    int highlight_start = 0, highlight_length = 0;
};

// A text longer than the line keeps room for the ellipsis that says so.
void Cut_to(std::string &text, std::size_t length) {
    // At a limit of 44, a text of 50 characters keeps 43 and gets the ellipsis as its 44th; one of
    // exactly 44 is left whole.
    if (text.size() <= length) return;
    text.resize(length - 1);
    text.push_back(static_cast<char>(CHAR_ELLIPSIS));
}

// Turns a line into the text shown. A 'K' line is split at "%s" and the key names go between the
// halves, so a changed shortcut shows at the next drawing; the length limit comes last because the
// names vary in length.
Shown_line Format_line(std::span<const Help_line> lines, int index) {
    const Help_line &line = lines[static_cast<std::size_t>(index)];
    Shown_line shown;
    if (line.kind == '-') {
        // The lower half of a title has no text of its own: it repeats the line above, which must
        // be the title.
        if (index > 0) shown.text = lines[static_cast<std::size_t>(index - 1)].text;
    } else if (line.kind == 'K') {
        const std::string keys = Shortcut_name(line.binding);
        const std::string_view text = line.text;
        const std::size_t at = text.find("%s");
        std::string before, after;
        // "%%" before the keys prints one character.
        for (std::size_t i = 0; i < std::min(at, text.size()); ++i) {
            before.push_back(text[i]);
            if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
        }
        if (at != std::string_view::npos)
            for (std::size_t i = at + 2; i < text.size(); ++i) {
                after.push_back(text[i]);
                if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
            }
        shown.text = before + (at != std::string_view::npos ? keys : "") + after;
        // "Opacity 10%%: %s" has its "%s" at 14, but one of the two percent signs was skipped, so
        // before is "Opacity 10%: ", 13 characters, and the highlight starts at column 13.
        shown.highlight_start = static_cast<int>(before.size());
        shown.highlight_length = at != std::string_view::npos ? static_cast<int>(keys.size()) : 0;
    } else {
        shown.text = line.text;
    }
    const bool title = line.kind == 'T' || line.kind == '-';
    Cut_to(shown.text, title ? TITLE_LENGTH : HELP_LINE_LENGTH);
    return shown;
}

// The glyph of one column of a line: title characters are two quarter glyphs side by side.
const Glyph &Column_glyph(char kind, const std::string &text, int column) {
    const Skin &skin = *Current_skin;
    if (kind == 'T' || kind == '-') {
        // Column 3 of the title TESSEL is character 1, 'E', and its right half: quarter 1 on the
        // 'T' line, quarter 3 on the '-' line, at glyph 69 - 32 = 37.
        const byte c = static_cast<byte>(text[static_cast<std::size_t>(column / 2)]);
        // Title glyphs are looked up for codes 32 to 95 only; a lower-case letter shows as the
        // normal font's exclamation mark in both of its columns.
        if (c < 32 || c > 95) return skin.help_font_normal['!'];
        const int quarter = (kind == '-' ? 2 : 0) + column % 2;
        return skin.help_font_title[quarter][c - 32];
    }
    const byte c = static_cast<byte>(text[static_cast<std::size_t>(column)]);
    return Text_glyph(kind == 'S' ? skin.help_font_bold : skin.help_font_normal, c);
}

// The key names of a "K" line are light on a dark bar.
byte Highlighted(byte pixel, int row) {
    if (pixel == Gui_light) return Gui_white;
    if (pixel == Gui_dark) return Gui_light;
    // The last row keeps its pixel, so the bar ends one row short of the next line.
    return row < HELP_GLYPH_HEIGHT - 1 ? Gui_dark : pixel;
}

// Draws line index of the section on row k of the page. Each pixel row is built in full before it
// goes out, so the new text replaces the old without the area being cleared first.
void Draw_help_line(int k, std::span<const Help_line> lines, int index) {
    const char kind = lines[static_cast<std::size_t>(index)].kind;
    const Shown_line shown = Format_line(lines, index);
    const bool title = kind == 'T' || kind == '-';
    const int columns = static_cast<int>(shown.text.size()) * (title ? 2 : 1);
    const int y = TEXT_Y + HELP_GLYPH_HEIGHT * k;
    if (Window_area_check) Window_area_check(TEXT_X, y, TEXT_WIDTH, HELP_GLYPH_HEIGHT);
    std::array<byte, TEXT_WIDTH> pixels;
    for (int row = 0; row < HELP_GLYPH_HEIGHT; ++row) {
        // Columns past the end of the text stay black and wipe what a longer line left there.
        pixels.fill(Gui_black);
        for (int column = 0; column < std::min(columns, HELP_LINE_LENGTH); ++column) {
            const Glyph &glyph = Column_glyph(kind, shown.text, column);
            const bool lit = kind == 'K' && column >= shown.highlight_start &&
                             column < shown.highlight_start + shown.highlight_length;
            for (int x = 0; x < HELP_GLYPH_WIDTH; ++x) {
                const byte pixel = glyph[row][x];
                pixels[static_cast<std::size_t>(column * HELP_GLYPH_WIDTH + x)] =
                    lit ? Highlighted(pixel, row) : pixel;
            }
        }
        Draw_interface_row(Window_x + TEXT_X * Menu_factor_x, Window_y + (y + row) * Menu_factor_y,
                           pixels.data(), TEXT_WIDTH);
    }
}

void Show_position(Slider *slider) {
    if (!slider) return;
    slider->position = static_cast<word>(Help_first_line);
    Draw_slider_thumb(*slider);
}

// The paging keys; false when Key is none of them.
bool Page_key(word key) {
    // The first line of the last full page: 24 lines give 24 - 16 = 8, a section of 16 or fewer
    // gives 0.
    const int last = std::max(0, Line_count() - PAGE_LINES);
    const bool more = Line_count() > PAGE_LINES;
    int &first = Help_first_line;
    switch (key) {
    case SDLK_UP:
        first = std::max(0, first - 1);
        return true;
    case SDLK_DOWN:
        if (first < last) ++first;
        return true;
    case SDLK_HOME:
        first = 0;
        return true;
    case SDLK_END:
        if (more) first = last;
        return true;
    case SDLK_PAGEUP:
        // 15 lines, one less than a page, so one line stays in view as a guide.
        first = std::max(0, first - 15);
        return true;
    case SDLK_PAGEDOWN:
        if (more) first = std::min(first + 15, last);
        return true;
    case KEY_WHEEL_UP:
        first = first < 4 ? 0 : first - 3;
        return true;
    case KEY_WHEEL_DOWN:
        if (more) first = std::min(first + 3, last);
        return true;
    default:
        return false;
    }
}

void Open_shortcut_line(int pointer_y) {
    // The row is taken before the wait, so that the click counts only if the button is let go over
    // the same row.
    const int row = (pointer_y - AREA_Y) / HELP_GLYPH_HEIGHT;
    Wait_buttons_released();
    // Division rounds towards zero, so a pointer just above the area would also give row 0; the
    // AREA_Y test rejects it.
    if ((Pointer_window_y() - AREA_Y) / HELP_GLYPH_HEIGHT != row || Pointer_window_y() < AREA_Y) return;
    const int index = Help_first_line + row;
    if (row < 0 || row >= PAGE_LINES || index >= Line_count()) return;
    const Help_line &line = Shown_section()[static_cast<std::size_t>(index)];
    if (line.kind != 'K') return;
    Window_set_shortcut(line.binding);
    Draw_help_page();
}

// Builds the window, then loops over its events until Exit, Return, a cancel key or the help key.
// A change of section or first line is followed by Draw_help_page, and the slider is kept in step;
// when it is null only the text moves.
void Run_help_window() {
    Window_scope window(310, 175, "Help / About...");
    if (!window) return;
    Draw_frame_sunken(8, 17, 274, 132);
    Rect_in_window(AREA_X, AREA_Y, AREA_WIDTH, AREA_HEIGHT, Gui_black);
    Add_push_button(266, 153, 35, 14, "Exit", 0, true, KEY_CANCEL);
    Slider *slider = Add_slider(290, 18, 130, static_cast<word>(Line_count()), PAGE_LINES,
                                static_cast<word>(Help_first_line));
    Add_push_button(9, 154, 48, 14, "About", 1, true, SDLK_a);
    Add_push_button(61, 154, 64, 14, "License", 1, true, SDLK_l);
    Add_push_button(129, 154, 40, 14, "Help", 1, true, SDLK_h);
    Add_push_button(173, 154, 64, 14, "Credits", 1, true, SDLK_c);
    Add_hit_zone(AREA_X, AREA_Y, AREA_WIDTH, AREA_HEIGHT);
    Draw_help_page();
    Update_window_area();
    Display_cursor();
    for (;;) {
        const int clicked = Window_event();
        if (clicked == CONTROL_EXIT) return;
        if (clicked == CONTROL_SLIDER) {
            Help_first_line = Window_click_value;
            Draw_help_page();
        } else if (clicked >= CONTROL_ABOUT && clicked <= CONTROL_CREDITS) {
            // CONTROL_HELP is 5 and CONTROL_ABOUT 3, so the Help button picks entry 2 of
            // Help_sections.
            Help_section = clicked - CONTROL_ABOUT;
            Help_first_line = 0;
            if (slider) {
                // Sections differ in length, so the thumb is computed again before the slider is
                // drawn.
                slider->element_count = static_cast<word>(Line_count());
                slider->position = 0;
                Compute_slider_thumb(*slider);
                Draw_slider(*slider);
            }
            Draw_help_page();
        } else if (clicked == CONTROL_TEXT) {
            Open_shortcut_line(Pointer_window_y());
        }
        if (Key == 0) continue;
        // Key stays set on this way out; Open_help clears it.
        if (Key == SDLK_RETURN || Is_cancel_key(Key) || Is_shortcut(Key, Bind_left(BUTTON_HELP))) return;
        if (Page_key(Key)) {
            Show_position(slider);
            Draw_help_page();
            Key = 0;
        }
    }
}

} // namespace

Shortcut_keys Shortcut_keys_of(word binding) {
    const Shortcut_keys *keys = Binding_keys(binding);
    return keys ? *keys : Shortcut_keys{};
}

std::string Shortcut_name(word binding) {
    const Shortcut_keys keys = Shortcut_keys_of(binding);
    if (keys.key == 0 && keys.second == 0) return "None";
    if (keys.key == 0 || keys.second == 0) return Key_name(keys.key ? keys.key : keys.second);
    std::string name = Key_name(keys.key);
    return name + " or " + Key_name(keys.second);
}

void Draw_help_page() {
    const std::span<const Help_line> lines = Shown_section();
    Cursor_hidden_scope hidden;
    int k = 0;
    for (; k < PAGE_LINES && Help_first_line + k < static_cast<int>(lines.size()); ++k)
        Draw_help_line(k, lines, Help_first_line + k);
    // A section shorter than the page, or one opened near its end, leaves rows that may still show
    // old text.
    if (k < PAGE_LINES)
        Rect_in_window(TEXT_X, static_cast<word>(TEXT_Y + HELP_GLYPH_HEIGHT * k), TEXT_WIDTH,
                       static_cast<word>(HELP_GLYPH_HEIGHT * (PAGE_LINES - k)), Gui_black);
    Update_window_rect(AREA_X, AREA_Y, AREA_WIDTH, AREA_HEIGHT);
}

void Open_help(int button, const char *title) {
    if (button >= 0 && button < MENU_BUTTON_COUNT) {
        Help_section = HELP_FIRST_BUTTON + button;
        Help_first_line = 0;
        if (title) {
            const std::span<const Help_line> lines = Shown_section();
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const Help_line &l) {
                return l.kind == 'T' && std::strcmp(l.text, title) == 0;
            });
            if (found != lines.end()) Help_first_line = static_cast<int>(found - lines.begin());
        }
    }
    if (Help_section < 0 || Help_section >= HELP_SECTION_COUNT) Help_section = HELP_ABOUT;
    // The limit is the last line, not the last full page, so a title near the end still comes
    // first. The inner max keeps the range valid for an empty section.
    Help_first_line = std::clamp(Help_first_line, 0, std::max(0, Line_count() - 1));
    Run_help_window();
    // The key that closed the help must not reach the caller's own loop.
    Key = 0;
    Unselect_button(BUTTON_HELP);
    Display_cursor();
}

void Help_button_action() {
    // Without a key the button was clicked, so -1 reopens the help where it was left.
    const int button = Key != 0 ? Button_under_mouse() : -1;
    Open_help(button);
}

bool Open_help_key(int button, const char *title) {
    if (Key == 0 || !Is_shortcut(Key, Bind_left(BUTTON_HELP))) return false;
    Key = 0;
    Open_help(button, title);
    return true;
}
