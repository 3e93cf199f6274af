// The command line: option table, matcher, the usage text and the pictures named.
#pragma once
#include <array>
#include <string>
#include <string_view>

struct Command_line_option {
    std::string_view name;
    int code;
};
constexpr std::array<Command_line_option, 14> Command_line_options{{
    {"?", 0},
    {"h", 0},
    {"H", 0},
    {"help", 0},
    {"mode", 1},
    {"tall", 2},
    {"wide", 3},
    {"double", 4},
    {"triple", 5},
    {"quadruple", 6},
    {"tall2", 7},
    {"wide2", 8},
    {"rgb", 9},
    {"skin", 10},
}};

// True when -mode chose the video mode; cleared once the command-line pictures are loaded.
extern bool Mode_from_command_line;

// A picture named on the command line, as its absolute directory (ending in "/") and base name.
struct Command_line_picture {
    std::string directory;
    std::string file_name;
};

// Option code of an argument (without its prefix): an exact name, else the one name containing it; -1 if
// none.
int Match_option(std::string_view text);

void Print_usage();

// Applies the options and returns how many pictures (0..2) were named; errors end the process (8 or 9).
int Analyze_command_line(int argc, char *argv[], Command_line_picture &main_picture,
                         Command_line_picture &spare_picture);
