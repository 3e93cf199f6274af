// The help text: 49 sections of lines, compiled in. Sections 0 to 3 are the about text, the licence,
// the general help and the credits; section 4 + n is the help of menu button n.
#pragma once
#include <array>
#include <span>

#include "menus/menu_button.h"
#include "shell/types.h"

constexpr int HELP_LINE_LENGTH = 44; // glyphs across the text area
constexpr int HELP_SECTION_COUNT = 4 + MENU_BUTTON_COUNT;
enum Help_section_number : int { HELP_ABOUT, HELP_LICENSE, HELP_GENERAL, HELP_CREDITS, HELP_FIRST_BUTTON };

// kind: 'N' normal, 'S' subtitle (bold), 'T' upper half of a title (each character two glyphs wide),
// '-' its lower half (text unused), 'K' a text with one "%s" for the keys of the binding.
struct Help_line {
    char kind;
    const char *text;
    word binding = 0;
};

extern const std::array<std::span<const Help_line>, HELP_SECTION_COUNT> Help_sections;
