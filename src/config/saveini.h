// The settings file tess.ini: read into the settings record (falling back to the template tessdef.ini)
// and regenerated from the template so that its comments and layout survive.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "shell/settings.h"

// Result codes, the same as the fatal error codes.
constexpr int INI_OK = 0;
constexpr int INI_MISSING = 3;
constexpr int INI_CORRUPT = 12;
constexpr int INI_WRITE_ERROR = 13;

// The comparable form of a line: no tabs, no spaces before the first "=" nor right after it, the name in
// upper case, no comment (unless text_mode), no line ending, no trailing blanks.
std::string Normalise_ini_line(std::string_view line, bool text_mode = false);

// Fills the settings (and the window size of video mode 0, the pixel ratio and the menu bars); on 12 the
// line reached is in Ini_error_line.
int Load_ini(T_Config &settings);

// Rewrites tess.ini from the template; the previous file is replaced only when the whole file was written.
int Save_INI(const T_Config &settings);

// Copies template lines to the output up to the key's line, then writes that line with the new values.
// `line` is the caller's line buffer. Result 0, 12 (key not in the template) or 13 (write failure).
int Save_INI_set_values(std::FILE *template_file, std::FILE *output, std::string &line, std::string_view key,
                        int count, const long *values, bool as_booleans);
// The same for a text value.
int Save_INI_set_text(std::FILE *template_file, std::FILE *output, std::string &line, std::string_view key,
                      const std::string &text);
