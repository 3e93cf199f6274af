// The preview of the file selector: a picture drawn small in its preview area while it is read, with its
// size, file size, format and comment in the information fields.
#pragma once
#include <string>

#include "files/loadsave.h"

// Window coordinates of the preview area and of the information fields.
constexpr int PREVIEW_X = 183, PREVIEW_Y = 95, PREVIEW_WIDTH = 120, PREVIEW_HEIGHT = 80;

// "  12x 345", or "VERY BIG!" past four digits.
std::string Preview_size_text(int width, int height);
// A right-aligned byte count up to 1 MB, then kilobytes ("Kb"), then "LARGE!!".
std::string Preview_file_size_text(long long size);

// Clears the information fields and the preview area, and updates them on the screen.
void Clear_preview_fields();
void Show_preview_comment(const char *comment);

// The reader's announcement: the steps and the corner of the small picture, and the information fields.
void Start_preview(Transfer_context *context, int width, int height, long long file_size, byte format,
                   byte ratio);
void Put_preview_pixel(const Transfer_context *context, int x, int y, byte index);
// The file's palette on the screen, the interface colours chosen from it; a palette file shows its colours.
void Show_preview_palette(const Transfer_context *context);
