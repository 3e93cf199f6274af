/*
 * Draws the basic pieces of the interface: pixels, rectangles, frames, text, digits, icons and
 * colour bars. Window functions take menu units relative to the window and turn them into screen
 * positions as Window_x + x * Menu_factor_x, and likewise for y. Shapes end in Fill_screen_rect,
 * while strings go through Print_in_screen to Draw_interface_row, which enlarges one row and
 * writes it Menu_factor_y times. Strings, icons and colour bars placed in a window are followed by
 * Update_rect; the pixel, rectangle, frame, marker and single-character functions make no such
 * call themselves.
 */
#include "screen/gui.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/window_corner.h"
#include "screen/font.h"
#include "screen/gui_colors.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"

// Optional observers, told the area in window units before it is drawn. The text one hears only of
// non-empty strings.
void (*Window_area_check)(int x, int y, int width, int height) = nullptr;
void (*Window_text_check)(int x, int y, int width, int height) = nullptr;

void Pixel_in_window(word x, word y, byte color) {
    if (Window_area_check) Window_area_check(x, y, 1, 1);
    Fill_screen_rect(Window_x + x * Menu_factor_x, Window_y + y * Menu_factor_y, Menu_factor_x, Menu_factor_y,
                     color);
}

void Rect_in_window(word x, word y, word width, word height, byte color) {
    if (Window_area_check) Window_area_check(x, y, width, height);
    Fill_screen_rect(Window_x + x * Menu_factor_x, Window_y + y * Menu_factor_y, width * Menu_factor_x,
                     height * Menu_factor_y, color);
}

// The edges leave out the corners, which come last in colours of their own. In a frame one pixel
// wide or high the corners coincide and the later one wins: 1 x 1 ends as corner_bottom_right.
void Draw_window_frame(word x, word y, word width, word height, byte top_left, byte bottom_right,
                       byte corner_top_left, byte corner_others, byte corner_bottom_right) {
    if (width == 0 || height == 0) return;
    int right = x + width - 1, bottom = y + height - 1;
    if (width > 2) {
        Rect_in_window(x + 1, y, width - 2, 1, top_left);
        Rect_in_window(x + 1, bottom, width - 2, 1, bottom_right);
    }
    if (height > 2) {
        Rect_in_window(x, y + 1, 1, height - 2, top_left);
        Rect_in_window(right, y + 1, 1, height - 2, bottom_right);
    }
    Pixel_in_window(x, y, corner_top_left);
    Pixel_in_window(right, y, corner_others);
    Pixel_in_window(x, bottom, corner_others);
    Pixel_in_window(right, bottom, corner_bottom_right);
}

void Draw_frame_mono(word x, word y, word width, word height, byte color) {
    Draw_window_frame(x, y, width, height, color, color, color, color, color);
}

void Draw_frame_sunken(word x, word y, word width, word height) {
    Draw_window_frame(x, y, width, height, Gui_dark, Gui_white, Gui_dark, Gui_light, Gui_white);
}

void Draw_frame_raised(word x, word y, word width, word height) {
    Draw_window_frame(x, y, width, height, Gui_white, Gui_dark, Gui_white, Gui_light, Gui_dark);
}

void Draw_frame_double(word x, word y, word width, word height) {
    Draw_frame_sunken(x, y, width, height);
    // A width or height of 1 would go below zero and become a huge word when passed on.
    if (width > 2 && height > 2) Draw_frame_raised(x + 1, y + 1, width - 2, height - 2);
}

// For 8 pixels at factor 3 with 20 columns left on the screen, n is 20 and full is 6: the zoom
// makes 18 columns and the last two take pixels[6].
void Draw_interface_row(int screen_x, int screen_y, const byte *pixels, int count) {
    const int fx = Menu_factor_x;
    // The zoom line holds one screen row: never build more than fits on the screen.
    int n = std::min(count * fx, Screen_width - screen_x);
    if (!Zoom_line_buffer || screen_x < 0 || screen_y < 0 || n <= 0 || fx == 0) return;
    byte *row = Zoom_line_buffer.get();
    int full = n / fx;
    Zoom_a_line(pixels, row, static_cast<word>(fx * Pixel_width), static_cast<word>(full));
    // A remainder occurs only when the screen edge cut the row, so pixels[full] is still within
    // count.
    if (n % fx) std::fill_n(row + full * fx * Pixel_width, (n % fx) * Pixel_width, pixels[full]);
    for (int k = 0; k < Menu_factor_y; ++k)
        Draw_screen_row_scaled(screen_x, screen_y + k, n, row);
}

void Print_in_screen(short x, short y, const char *text, byte fore, byte back) {
    if (!System_font || !text) return;
    int length = static_cast<int>(std::strlen(text));
    // Rounded up, so a character that only partly fits is still built and Draw_interface_row cuts
    // it: at factor 1 with 20 columns left, room is 3.
    int room = (Screen_width - x + 8 * Menu_factor_x - 1) / std::max(1, 8 * Menu_factor_x);
    length = std::min(length, std::max(room, 0));
    if (length == 0) return;
    std::vector<byte> pixels(static_cast<std::size_t>(length) * 8);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < length; ++c) {
            // The cast keeps characters above 127 from giving a negative index where char is
            // signed.
            const byte *glyph = &System_font[static_cast<byte>(text[c]) * 64 + r * 8];
            for (int i = 0; i < 8; ++i)
                pixels[c * 8 + i] = glyph[i] ? fore : back;
        }
        Draw_interface_row(x, y + r * Menu_factor_y, pixels.data(), length * 8);
    }
}

void Print_in_window(word x, word y, const char *text, byte fore, byte back) {
    if (Window_area_check) Window_area_check(x, y, 8 * static_cast<int>(std::strlen(text)), 8);
    if (Window_text_check && *text) Window_text_check(x, y, 8 * static_cast<int>(std::strlen(text)), 8);
    short sx = static_cast<short>(Window_x + x * Menu_factor_x);
    short sy = static_cast<short>(Window_y + y * Menu_factor_y);
    Print_in_screen(sx, sy, text, fore, back);
    int length = static_cast<int>(std::strlen(text));
    if (length) Update_rect(sx, sy, 8 * length * Menu_factor_x, 8 * Menu_factor_y);
}

void Print_in_window_limited(word x, word y, const char *text, int maximum, byte fore, byte back) {
    std::string shown(text);
    // The ellipsis counts towards the maximum: 12 characters with a maximum of 8 show seven and
    // the ellipsis. A maximum below 1 prints an empty string.
    if (maximum >= 1 && static_cast<int>(shown.size()) > maximum) {
        shown.resize(maximum);
        shown.back() = static_cast<char>(CHAR_ELLIPSIS);
    } else if (maximum < 1) {
        shown.clear();
    }
    Print_in_window(x, y, shown.c_str(), fore, back);
}

void Print_char_in_window(word x, word y, byte character, byte fore, byte back) {
    if (!System_font) return;
    // A byte cannot index past the table's 256 characters.
    const byte *glyph = &System_font[character * 64];
    for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 8; ++i)
            Pixel_in_window(x + i, y + r, glyph[r * 8 + i] ? fore : back);
}

void Print_in_status_line(const char *text, int column) {
    // Column 0 starts 18 menu units from the left edge of the screen and column 2 starts at 34,
    // both times the factor.
    short x = static_cast<short>((8 * column + 18) * Menu_factor_x);
    Print_in_screen(x, Status_line_y, text, Gui_black, Gui_light);
    int length = static_cast<int>(std::strlen(text));
    if (length) Update_rect(x, Status_line_y, 8 * length * Menu_factor_x, 8 * Menu_factor_y);
}

// One byte per row, leftmost pixel in the higher bit. Entries 0 to 9 are the digits, 10 is blank,
// then come plus, minus and plus-minus; Digit_glyph_of depends on this order.
const std::array<std::array<byte, 8>, 14> Digit_glyphs{{
    {0x1c, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x1c},
    {0x0c, 0x1c, 0x3c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c},
    {0x1c, 0x36, 0x06, 0x06, 0x06, 0x0c, 0x18, 0x3e},
    {0x1c, 0x36, 0x06, 0x0c, 0x06, 0x06, 0x36, 0x1c},
    {0x0c, 0x0c, 0x18, 0x18, 0x30, 0x34, 0x3e, 0x04},
    {0x3e, 0x30, 0x30, 0x3c, 0x06, 0x06, 0x36, 0x1c},
    {0x1c, 0x36, 0x30, 0x3c, 0x36, 0x36, 0x36, 0x1c},
    {0x3e, 0x06, 0x06, 0x0c, 0x18, 0x18, 0x18, 0x18},
    {0x1c, 0x36, 0x36, 0x1c, 0x36, 0x36, 0x36, 0x1c},
    {0x1c, 0x36, 0x36, 0x1e, 0x06, 0x06, 0x36, 0x1c},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x08, 0x08, 0x3e, 0x08, 0x08, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x3e, 0x00, 0x00, 0x00, 0x00},
    {0x08, 0x08, 0x3e, 0x08, 0x08, 0x00, 0x3e, 0x00},
}};

static int Digit_glyph_of(byte c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c == '+') return 11;
    if (c == '-') return 12;
    if (c == CHAR_PLUS_MINUS) return 13;
    // Any other character, a space included, still takes a cell and paints it in the background
    // colour.
    return 10;
}

void Print_digits(word x, word y, const char *text, byte fore, byte back) {
    int length = static_cast<int>(std::strlen(text));
    for (int c = 0; c < length; ++c) {
        const auto &glyph = Digit_glyphs[Digit_glyph_of(static_cast<byte>(text[c]))];
        // Column k reads bit 6 - k: 0x1c lights columns 2, 3 and 4. No glyph sets bit 6, so column
        // 0 stays empty as the gap between characters.
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 6; ++k)
                Pixel_in_window(x + c * 6 + k, y + r, (glyph[r] >> (6 - k)) & 1 ? fore : back);
    }
    if (length)
        Update_rect(Window_x + x * Menu_factor_x, Window_y + y * Menu_factor_y, 6 * length * Menu_factor_x,
                    8 * Menu_factor_y);
}

void Show_drive_icon(word x, word y, int n) {
    if (!Current_skin || n < 0 || n >= DRIVE_SPRITE_COUNT) return;
    for (int r = 0; r < DRIVE_SPRITE_SIZE; ++r)
        for (int i = 0; i < DRIVE_SPRITE_SIZE; ++i)
            Pixel_in_window(x + i, y + r, Current_skin->drive_sprites[n][r][i]);
    Update_rect(Window_x + x * Menu_factor_x, Window_y + y * Menu_factor_y, DRIVE_SPRITE_SIZE * Menu_factor_x,
                DRIVE_SPRITE_SIZE * Menu_factor_y);
}

void Show_paintbrush_icon(word x, word y, int n) {
    if (!Current_skin || n < 0 || n >= PAINTBRUSH_PRESETS) return;
    const Skin &skin = *Current_skin;
    // Icon pixels are made square on wide or tall screen pixels, so the paintbrush keeps its proportions.
    int bw = std::max(1, Menu_factor_x / Pixel_height);
    // In both sizes the lower limit matters when the factor is smaller than the pixel side: 1 / 2
    // would give 0 and nothing would be drawn.
    int bh = std::max(1, Menu_factor_y / Pixel_width);
    int w = std::min<int>(skin.preset_width[n], PAINTBRUSH_ICON_SIZE);
    int h = std::min<int>(skin.preset_height[n], PAINTBRUSH_ICON_SIZE);
    // The preset's offset point lands on (x + 8, y + 8), so icons of different sizes line up on
    // the same spot.
    int left = Window_x + (x + 8) * Menu_factor_x - skin.preset_offset_x[n] * bw;
    int top = Window_y + (y + 8) * Menu_factor_y - skin.preset_offset_y[n] * bh;
    if (left < 0 || top < 0 || w == 0 || h == 0) return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            Fill_screen_rect(left + i * bw, top + j * bh, bw, bh,
                             skin.paintbrush_icons[n][j][i] ? Gui_black : Gui_light);
    Update_rect(left, top, w * bw, h * bh);
}

// With first 16, second 31 and factor 1, n is 16 and h is 64, so each colour fills 4 rows, first
// at the top; swapping the two turns the bar over. As t stays below h, the colour never passes the
// larger one. A range of more than h colours skips some.
void Show_colour_bar(word x, word y, byte first, byte second) {
    int h = 64 * Menu_factor_y;
    int low = std::min(first, second);
    int n = std::abs(second - first) + 1;
    int sx = Window_x + x * Menu_factor_x, sy = Window_y + y * Menu_factor_y;
    for (int r = 0; r < h; ++r) {
        int t = first <= second ? r : h - 1 - r; // rows count from the smaller colour's end
        Fill_screen_rect(sx, sy + r, 16 * Menu_factor_x, 1, static_cast<byte>(low + n * t / h));
    }
    Update_rect(sx, sy, 16 * Menu_factor_x, h);
}

// The bars are all centred on row y + 5 and shrink from 11 to 1. The sign of step picks the side
// the point is on, and the point lies at x + 5 * step.
void Show_marker(word x, word y, byte color, int step) {
    Rect_in_window(x, y, 1, 11, color);
    Rect_in_window(x + step, y + 1, 1, 9, color);
    Rect_in_window(x + 3 * step, y + 3, 1, 5, color);
    Rect_in_window(x + 5 * step, y + 5, 1, 1, color);
}
