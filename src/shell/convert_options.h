// The command line of tessel-convert: its modes, options and exit statuses, and the format names.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "files/loadsave.h"

// Exit statuses; a run over several files ends with the worst (highest) one.
enum Convert_status : int {
    CONVERT_DONE = 0,
    CONVERT_UNREADABLE = 1, // missing, unreadable, or no format we know
    CONVERT_DAMAGED = 2,    // only part of the input could be read; nothing is written
    CONVERT_UNWRITABLE = 3, // the output could not be written or breaks the format's rules
    CONVERT_BAD_COMMAND = 4,
};

enum Convert_mode { CONVERT_PAIR, CONVERT_TO, CONVERT_INFO, CONVERT_FORMATS, CONVERT_HELP };

struct Convert_options {
    Convert_mode mode = CONVERT_PAIR;
    const Image_format *format = nullptr; // --format, or the one of --to
    std::string out_dir;
    byte ratio = RATIO_SQUARE;
    byte c64_data = 0;
    byte c64_address = 0;
    bool flatten = false;
    std::vector<std::string> files; // INPUT OUTPUT, or the inputs
};

// False with a one-line reason when the command line is not one of the forms of the usage text.
bool Parse_convert_options(int argc, char *argv[], Convert_options &options, std::string &error);

// The row whose default extension is that name (case-insensitive), or null.
const Image_format *Format_named(std::string_view name);
// The first row with a writer whose extensions match the path's extension, or null.
const Image_format *Writer_for_path(const std::string &path);
// A row's name on the command line and in --info: its label without the leading space.
std::string_view Format_name(const Image_format &format);

void Print_convert_usage(std::FILE *out);
