// The error reporter: fatal codes end the process, code 0 flashes the screen and returns.
#pragma once

enum Error_code {
    E_FLASH = 0,
    E_SKIN_MISSING = 1,
    E_SKIN_INVALID = 2,
    E_DEFAULT_INI_MISSING = 3,
    E_CFG_MISSING = 4,
    E_CFG_CORRUPT = 5,
    E_CFG_VERSION = 6,
    E_NO_MEMORY = 7,
    E_COMMAND_LINE = 8,
    E_MODE_DISABLED = 9,
    E_CFG_WRITE = 10,
    E_START_DIR_MISSING = 11,
    E_INI_CORRUPT = 12,
    E_INI_WRITE = 13,
    E_SORRY = 14,
    E_PATH_TOO_LONG = 15,
};

// Line number of the settings file at which the reader stopped, printed by code 12.
extern int Ini_error_line;

// Returns only for code 0. Fatal codes shut SDL down and exit with the code as status.
void Report_error(int code, const char *file, int line, const char *function);
void Report_warning(const char *message, const char *file, int line, const char *function);
void Debug_trace(const char *file, int line, const char *function, const char *message, int number);

// What the reporter asks of higher floors: the flash of code 0 (filled by the engine) and the usage of
// code 8 (filled by the command line). Either may be empty; the reporter then skips it.
struct Error_hooks {
    void (*flash_screen)();
    void (*print_usage)();
};
extern Error_hooks Error_hook;

// Tests replace the process exit so fatal paths can be checked in-process.
using Exit_handler = void (*)(int status);
extern Exit_handler Error_exit;

#define REPORT_ERROR(code) Report_error((code), __FILE__, __LINE__, __func__)
#define REPORT_WARNING(message) Report_warning((message), __FILE__, __LINE__, __func__)
#define DEBUG_TRACE(message, number) Debug_trace(__FILE__, __LINE__, __func__, (message), (number))
