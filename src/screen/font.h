// The system font: 256 characters of 8 x 8 pixels for all interface text.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "shell/types.h"

constexpr int SYSTEM_FONT_SIZE = 256 * 8 * 8;

// Byte c * 64 + y * 8 + x is 1 where character c has a pixel at column x, row y.
extern std::unique_ptr<byte[]> System_font;

// Reads "skins/" + name of the data directory; nullptr with Skin_error set on failure.
std::unique_ptr<byte[]> Load_system_font(const std::string &name);
// 0 on success, 1 on failure with Skin_error set.
int Parse_font(SDL_Surface *image, byte *font);
