// Drawing in interface pixels: window-coordinate pixels, rectangles and frames, system-font text, digit
// glyphs, icons, the colour bar and the marker, and the status-line text.
#pragma once
#include <array>

#include "shell/types.h"

constexpr byte CHAR_ELLIPSIS = 133; // marks cut text
constexpr byte CHAR_PLUS_MINUS = 177;

// 14 glyphs of 6 × 8: "0".."9", blank, "+", "-", plus-minus; column k of a row is bit 6 − k.
extern const std::array<std::array<byte, 8>, 14> Digit_glyphs;

// Told of every area drawn in window coordinates, text included; the window engine checks it against
// the top window's edges.
extern void (*Window_area_check)(int x, int y, int width, int height);
// Told of every text printed in window coordinates, so tests can check it against the controls.
extern void (*Window_text_check)(int x, int y, int width, int height);

// Window coordinates: interface pixels from the top window's corner. None of these updates the display.
void Pixel_in_window(word x, word y, byte color);
void Rect_in_window(word x, word y, word width, word height, byte color);
void Draw_window_frame(word x, word y, word width, word height, byte top_left, byte bottom_right,
                       byte corner_top_left, byte corner_others, byte corner_bottom_right);
void Draw_frame_mono(word x, word y, word width, word height, byte color);
void Draw_frame_sunken(word x, word y, word width, word height);
void Draw_frame_raised(word x, word y, word width, word height);
void Draw_frame_double(word x, word y, word width, word height);

// One row of interface pixels at a screen position, each Menu_factor_x × Menu_factor_y screen pixels,
// cut to the screen. No update.
void Draw_interface_row(int screen_x, int screen_y, const byte *pixels, int count);

// System-font text at a screen position; no update.
void Print_in_screen(short x, short y, const char *text, byte fore, byte back);
// At a window point; these update the text's area.
void Print_in_window(word x, word y, const char *text, byte fore, byte back);
void Print_in_window_limited(word x, word y, const char *text, int maximum, byte fore, byte back);
void Print_char_in_window(word x, word y, byte character, byte fore, byte back); // no update
void Print_in_status_line(const char *text, int column);
void Print_digits(word x, word y, const char *text, byte fore, byte back);

void Show_drive_icon(word x, word y, int n);
void Show_paintbrush_icon(word x, word y, int n);
void Show_colour_bar(word x, word y, byte first, byte second);
void Show_marker(word x, word y, byte color, int step); // no update
