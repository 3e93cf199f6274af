// The text tool's renderers: a line of text in one of the listed fonts, as palette indices on Back_color.
#pragma once
#include <SDL.h>

#include <array>
#include <memory>

#include "shell/types.h"

constexpr int TEXT_MAX_LENGTH = 250;
constexpr int TEXT_SIZE_MIN = 1, TEXT_SIZE_MAX = 500;

// What the Text window shows, kept for the whole run.
struct T_Text_settings {
    std::array<char, TEXT_MAX_LENGTH + 1> text{};
    int font = 0;                     // index in the font list
    int list_first = 0, list_row = 0; // the list's scroll position and highlighted row
    int size = 32;                    // outline fonts, in points
    bool antialias = true, bold = false, italic = false;
};
extern T_Text_settings Text_settings;

// A new width x height image, or nothing (the trace line says why). Outline fonts use the size and
// options of Text_settings.
std::unique_ptr<byte[]> Render_text(const char *text, int font, int &width, int &height);
std::unique_ptr<byte[]> Render_text_SFont(const char *text, int font, int &width, int &height);
// The same over a font image already read.
std::unique_ptr<byte[]> Render_SFont_image(SDL_Surface *image, const char *text, int &width, int &height);
// Without AntiAlias only Fore_color and Back_color; with it the blend of the two at the edges, each
// level the palette colour nearest to it.
std::unique_ptr<byte[]> Render_text_TTF(const char *text, int font, int &width, int &height);

// The largest side a rendered text may have: the brush's sides are 16-bit.
constexpr int TEXT_IMAGE_MAX_SIDE = 65535;
