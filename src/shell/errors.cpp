/*
 * Prints error reports, warnings and traces to standard output, and ends the process when an error
 * is fatal. Report_error writes a headline with the caller's position first; code 0 then flashes
 * the screen and returns, while another code prints its explanation from Error_texts, shuts SDL
 * down and calls Error_exit. The pointers in Error_hook and Error_exit are shared state that has
 * to be set before the error that needs them is reported.
 */
#include "shell/errors.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int Ini_error_line = 0;
// Both hooks start null, so an error reported before they are filled skips them.
Error_hooks Error_hook{};

static void exit_process(int status) {
    std::exit(status);
}
Exit_handler Error_exit = exit_process;

namespace {

// Explanations of the fatal codes, one printed line per entry (printed with a newline appended).
struct Error_text {
    int code;
    // An entry with fewer than four lines leaves the rest as empty views, which print_lines skips.
    std::array<std::string_view, 4> lines;
};
constexpr std::array<Error_text, 11> Error_texts{{
    {E_SKIN_MISSING,
     {"Error: File containing the GUI graphics is missing!", "This program cannot run without this file."}},
    {E_SKIN_INVALID,
     {"Error: File containing the GUI graphics couldn't be parsed!",
      "This program cannot run without a correct version of this file."}},
    {E_DEFAULT_INI_MISSING,
     {"Error: File tessdef.ini is missing!", "This program cannot run without this file."}},
    {E_NO_MEMORY,
     {"Error: Not enough memory!\n",
      "You should try exiting other programs to free some bytes for Tessel.\n"}},
    {E_MODE_DISABLED,
     {"Error: The requested video mode has been disabled from the resolution menu!",
      "If you want to run the program in this mode, you'll have to start it with an",
      "enabled mode, then enter the resolution menu and enable the mode you want.",
      "Check also if the 'Default_video_mode' parameter in tess.ini is correct."}},
    {E_CFG_WRITE,
     {"Error: Write error while saving settings!",
      "Settings have not been saved correctly, and the tess.cfg file may have been",
      "corrupt. If so, please delete it and Tessel will restore default settings."}},
    {E_START_DIR_MISSING, {"Error: Directory you ran the program from not found!"}},
    {E_INI_WRITE, {"Error: Cannot rewrite file tess.ini!"}},
    {E_SORRY, {"Error: Sorry! Sorry! Sorry! Please forgive me!"}},
    {E_COMMAND_LINE, {"Error: Invalid parameter or file not found.\n"}},
    {E_PATH_TOO_LONG,
     {"Error: The picture's path is too long: its folder and its name must each",
      "stay within 259 characters.\n"}},
}};

void print_lines(const Error_text &text) {
    // A view need not end in a null character, so its length goes along as the precision, which
    // printf takes as an int.
    for (auto line : text.lines)
        if (!line.empty()) std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace

void Report_error(int code, const char *file, int line, const char *function) {
    std::printf("Error number %d occured in file %s, line %d, function %s.\n", code, file, line, function);
    if (code == E_FLASH) {
        if (Error_hook.flash_screen) Error_hook.flash_screen();
        return;
    }
    // A code without an entry, such as E_CFG_MISSING, prints nothing here but still ends the
    // process below.
    for (const auto &text : Error_texts)
        if (text.code == code) print_lines(text);
    if (code == E_COMMAND_LINE && Error_hook.print_usage) Error_hook.print_usage();
    // The line number is known only at run time, so this text cannot sit in the constexpr table.
    if (code == E_INI_CORRUPT) {
        std::printf("Error: File tess.ini is corrupt!\n");
        std::printf("It contains bad values at line %d.\n\n", Ini_error_line);
        std::printf("You can re-generate it by deleting the file and running Tessel again.\n");
    }
    std::fflush(stdout);
    SDL_Quit();
    // A replacement handler that returns hands control back to the caller of Report_error.
    Error_exit(code);
}

void Report_warning(const char *message, const char *file, int line, const char *function) {
    std::printf("Warning in file %s, line %d, function %s : %s\n", file, line, function, message);
}

void Debug_trace(const char *file, int line, const char *function, const char *message, int number) {
    std::printf("%s %d %s | %s : %d###\n", file, line, function, message, number);
}
