/*
 * Edits one line of text in place inside a window, in a field that scrolls when the text is wider.
 * Begin_edit_line prepares the text, keeps a copy for cancelling and draws; Edit_line_pass reads
 * input and hands one code to Act; End_edit_line prints the final text and tells whether it was
 * accepted. They share the single Line_edit, so edits cannot be nested, and the caller's buffer
 * changes directly as keys are typed. That buffer must hold max characters plus the terminator and
 * stay alive until the end.
 */
#include "ui/readline.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/cursor.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/sdlscreen.h"

Line_edit_state Line_edit{};

namespace {

constexpr int CODE_BACKSPACE = SDLK_BACKSPACE, CODE_RETURN = SDLK_RETURN, CODE_DELETE = SDLK_DELETE;
constexpr int CODE_RIGHT = SDLK_RIGHT, CODE_LEFT = SDLK_LEFT, CODE_HOME = SDLK_HOME, CODE_END = SDLK_END;

bool Kind_accepts(byte kind, int code) {
    switch (kind) {
    case INPUT_NUMBER:
        return code >= '0' && code <= '9';
    case INPUT_FILE_NAME:
        return Is_file_name_char(code);
    default:
        return code >= 32 && code <= 255;
    }
}

// The code of this pass: the typed character, with Escape and the handset's key both as the cancel key.
int Pass_code() {
    if (Key_ANSI == SDLK_ESCAPE || (Key_ANSI == 0 && Is_cancel_key(Key))) return KEY_CANCEL;
    return Key_ANSI;
}

void Clear_field() {
    const Line_edit_state &e = Line_edit;
    Rect_in_window(e.x, e.y, static_cast<word>(8 * e.width), 8, Gui_light);
}

void Update_field() {
    Update_window_rect(Line_edit.x, Line_edit.y, 8 * Line_edit.width, 8);
}

// Builds the visible slice and then overwrites its edge cells with markers where text continues
// beyond them. With 10 characters, width 5 and offset 2, cells 1 to 3 show characters 3 to 5 and
// cells 0 and 4 hold the markers.
void Draw() {
    Line_edit_state &e = Line_edit;
    e.line.fill(0);
    for (int i = 0; i < e.width && e.offset + i < e.length; ++i)
        e.line[i] = e.text[e.offset + i];
    if (e.offset > 0) e.line[0] = static_cast<char>(CHAR_MORE_LEFT);
    if (e.width + e.offset < e.length) e.line[e.width - 1] = static_cast<char>(CHAR_MORE_RIGHT);
    Print_in_window(e.x, e.y, e.line.data(), Gui_black, Gui_light);
    int p = std::clamp(e.cursor - e.offset, 0, e.width - 1);
    Print_char_in_window(static_cast<word>(e.x + 8 * p), e.y, static_cast<byte>(e.line[p]), Gui_black,
                         Gui_dark);
}

void Redraw_at(int u) {
    Line_edit_state &e = Line_edit;
    e.cursor = u;
    e.length = static_cast<int>(std::strlen(e.text));
    Draw();
    Update_field();
}

// Moving right: the field scrolls when the cursor would reach the right marker or leave the field.
void Scroll_check(int u) {
    Line_edit_state &e = Line_edit;
    // Looks at the cells of the last Draw, so it must run before the redraw. At width 5, offset 0
    // and 10 characters, moving to 4 meets the right marker, and offset 1 puts the cursor in cell
    // 3.
    int p = u - e.offset;
    if (p >= e.width || static_cast<byte>(e.line[p]) == CHAR_MORE_RIGHT) ++e.offset;
}

// Backwards: the first shown character gives way when the cursor reaches it.
void Scroll_back(int u) {
    Line_edit_state &e = Line_edit;
    if (e.offset > 0 && u <= e.offset) --e.offset;
}

void Remove_at(int at) {
    char *t = Line_edit.text;
    // The length counts the terminator in place of the removed character: in "abcd" at 1 it moves
    // the three bytes of "cd" and its zero.
    std::memmove(t + at, t + at + 1, std::strlen(t + at));
}

void Act(int code) {
    Line_edit_state &e = Line_edit;
    switch (code) {
    case CODE_BACKSPACE:
        if (e.cursor > 0) {
            int u = e.cursor - 1;
            Scroll_back(u);
            Remove_at(u);
            Clear_field();
            Redraw_at(u);
        }
        break;
    case CODE_DELETE:
        if (e.cursor < e.length) {
            Remove_at(e.cursor);
            Clear_field();
            Redraw_at(e.cursor);
        }
        break;
    case CODE_LEFT:
        if (e.cursor > 0) {
            // The cursor cell past the last character is not overprinted by the text, so it has to
            // be cleared away.
            if (e.cursor == e.length) Clear_field();
            int u = e.cursor - 1;
            Scroll_back(u);
            Redraw_at(u);
        }
        break;
    case CODE_RIGHT:
        if (e.cursor < e.length && e.cursor < e.max - 1) {
            int u = e.cursor + 1;
            Scroll_check(u);
            Redraw_at(u);
        }
        break;
    case CODE_HOME:
        if (e.cursor > 0) {
            if (e.cursor == e.length) Clear_field();
            e.offset = 0;
            Redraw_at(0);
        }
        break;
    case CODE_END:
        if (e.cursor < e.length && e.cursor < e.max - 1) {
            // A full text leaves no cell for appending, so the cursor rests on its last character.
            int u = e.length >= e.max ? e.length - 1 : e.length;
            if (u - e.offset >= e.width) e.offset = u - e.width + 1;
            Redraw_at(u);
        }
        break;
    case CODE_RETURN:
        break;
    case KEY_CANCEL:
        std::memcpy(e.text, e.saved.data(), std::strlen(e.saved.data()) + 1);
        break;
    default:
        if (e.length < e.max && Kind_accepts(e.kind, code)) {
            char *at = e.text + e.cursor;
            // Moves the tail with its terminator to open a gap; the check against max above keeps
            // this inside the buffer.
            std::memmove(at + 1, at, std::strlen(at) + 1);
            *at = static_cast<char>(code);
            // length is still the count before the insertion. With max 4, the fourth character
            // fills the text, and the cursor stays on the character just inserted instead of
            // moving on.
            if (e.length + 1 < e.max) {
                int u = e.cursor + 1;
                Scroll_check(u);
                Redraw_at(u);
            } else {
                Redraw_at(e.cursor);
            }
        }
        break;
    }
}

} // namespace

bool Is_file_name_char(int code) {
    if (code < 32 || code >= 256) return false;
    return std::string_view("/|?*<>").find(static_cast<char>(code)) == std::string_view::npos;
}

void Begin_edit_line(word x, word y, char *text, word width, word max, byte kind) {
    Line_edit_state &e = Line_edit;
    max = std::clamp<word>(max, 1, 255);
    width = std::clamp<word>(width, 1, 255);
    e.x = x;
    e.y = y;
    e.text = text;
    e.width = width;
    e.max = max;
    e.kind = kind;
    e.last_code = 0;
    if (Mouse_buttons == 2) {
        text[0] = 0;
    } else if (kind == INPUT_NUMBER) {
        // Normalises the number: "007" becomes "7", empty text "0", and a negative value 0.
        long long value = std::strtoll(text, nullptr, 10);
        value = std::clamp<long long>(value, 0, 999999999);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%lld", value);
        if (max < sizeof digits) digits[max] = 0;
        std::strcpy(text, digits);
    }
    // The press that opened the field must be over, since a held button ends Edit_line_pass.
    Wait_buttons_released();
    Click_keys_enabled = false;
    Hide_cursor();
    Clear_field();
    Update_field();
    std::size_t kept = std::min(std::strlen(text), e.saved.size() - 1);
    std::memcpy(e.saved.data(), text, kept);
    e.saved[kept] = 0;
    e.length = static_cast<int>(std::strlen(text));
    e.cursor = e.length >= max ? e.length - 1 : e.length;
    e.offset = 0;
    if (e.cursor - e.offset >= width) e.offset = e.cursor - width + 1;
    Draw();
    Update_field();
    Flush_updates();
}

bool Edit_line_pass() {
    Display_cursor();
    if (!Read_input()) Input_clock.wait(20);
    int code = Pass_code();
    if (code == 0 && Mouse_buttons == 0) return false;
    Hide_cursor();
    if (code != 0) {
        Line_edit.last_code = code;
        Act(code);
    }
    Flush_updates();
    // A click ends the edit as Return does; only the cancel key makes End_edit_line return false.
    return code == CODE_RETURN || code == KEY_CANCEL || Mouse_buttons != 0;
}

bool End_edit_line() {
    Line_edit_state &e = Line_edit;
    Click_keys_enabled = true;
    Clear_field();
    int length = static_cast<int>(std::strlen(e.text));
    if (e.kind == INPUT_NUMBER) {
        if (length == 0) {
            std::strcpy(e.text, "0");
            length = 1;
        }
        // Numbers end right-aligned on max cells: "25" with max 4 is printed 16 pixels in.
        Print_in_window(static_cast<word>(e.x + 8 * std::max(0, e.max - length)), e.y, e.text, Gui_black,
                        Gui_light);
    } else {
        Print_in_window_limited(e.x, e.y, e.text, e.width, Gui_black, Gui_light);
    }
    Update_field();
    return e.last_code != KEY_CANCEL;
}

bool Edit_line_with_limit(word x, word y, char *text, word width, word max, byte kind) {
    Begin_edit_line(x, y, text, width, max, kind);
    while (!Edit_line_pass()) {
    }
    return End_edit_line();
}

bool Edit_line(word x, word y, char *text, word width, byte kind) {
    // A file name may run to 255 characters and scroll, so its buffer needs 256 bytes; the other
    // kinds stop at the field's width.
    return Edit_line_with_limit(x, y, text, width, kind == INPUT_FILE_NAME ? 255 : width, kind);
}
