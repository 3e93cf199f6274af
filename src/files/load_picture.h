// Loading a file into the main page or the brush and writing them out: the one way every command that
// opens or saves a picture does it.
#pragma once
#include <string>

#include "shell/types.h"

// Reads directory/file_name into the main page, trying `format` first, under the busy cursor, and returns
// Io_status. A picture read whole (0) or in part (2) replaces the page as one change; a failure (1) keeps
// the previous picture and counts as no change. The screen is the caller's to redraw.
signed char Load_picture(const std::string &directory, const std::string &file_name, byte format);

// Writes the main page to directory/file_name in `format` under the busy cursor and returns Io_status.
// The page's name, format and modified flag are the caller's to update.
signed char Save_picture(const std::string &directory, const std::string &file_name, byte format);

// Reads directory/file_name as the brush under the busy cursor and returns Io_status (3: no memory for
// it). The file's palette is put in `palette`.
signed char Load_brush(const std::string &directory, const std::string &file_name, byte format,
                       T_Palette &palette);
// Writes the brush in `format` under the busy cursor and returns Io_status.
signed char Save_brush(const std::string &directory, const std::string &file_name, byte format);
