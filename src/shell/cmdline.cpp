/*
 * Walks the arguments once, from left to right, applying options straight to the global settings
 * and collecting up to two pictures for the caller. An argument with a prefix is first tried as an
 * option; if nothing matches, it is tried as a path, which is how absolute paths beginning with a
 * slash get through. The mode table must be built and the settings loaded beforehand, since the
 * default mode is read from them and -skin overwrites a setting. Options take effect as they are
 * met, so those before a faulty argument have already been applied.
 */
#include "shell/cmdline.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

#include "picture/page_records.h"
#include "screen/sdlscreen.h"
#include "shell/errors.h"
#include "shell/paths.h"
#include "shell/settings.h"

bool Mode_from_command_line = false;

namespace {

// Pixel ratio chosen by the option codes 2 to 8.
constexpr std::array<int, 7> Ratio_of_option{2, 1, 3, 4, 7, 6, 5};

// Accepts plain decimal digits, so signs and spaces fail. The cap inside the loop stops long input
// before the number can overflow, and value is left alone on failure.
bool parse_levels(const char *text, int &value) {
    if (*text == '\0') return false;
    long n = 0;
    for (const char *p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        n = n * 10 + (*p - '0');
        if (n > 100000) return false;
    }
    value = static_cast<int>(n);
    return true;
}

} // namespace

// The exact pass must come first: "wide" is also part of "wide2" and would otherwise be ambiguous.
// In the second pass "quad" finds one name and gives 5, while "t" finds several and gives -1. An
// empty text is part of every name, so a lone "-" gives -1 as well.
int Match_option(std::string_view text) {
    for (const auto &option : Command_line_options)
        if (option.name == text) return option.code;
    int found = -1, count = 0;
    for (const auto &option : Command_line_options) {
        if (option.name.find(text) != std::string_view::npos) {
            found = option.code;
            ++count;
        }
    }
    return count == 1 ? found : -1;
}

void Print_usage() {
    static constexpr const char *lines[] = {
        "Syntax: tessel [<arguments>] [<picture1>] [<picture2>]\n",
        "<arguments> can be:]",
        "\t-? -h -H -help    for this help screen",
        "\t-wide             to emulate a video mode with wide pixels (2x1)",
        "\t-tall             to emulate a video mode with tall pixels (1x2)",
        "\t-double           to emulate a video mode with double pixels (2x2)",
        "\t-wide2            to emulate a video mode with double wide pixels (4x2)",
        "\t-tall2            to emulate a video mode with double tall pixels (2x4)",
        "\t-triple           to emulate a video mode with triple pixels (3x3)",
        "\t-quadruple        to emulate a video mode with quadruple pixels (4x4)",
        "\t-rgb n            to reduce RGB precision from 256 to n levels",
        "\t-skin <filename>  to use an alternate file with the menu graphics",
        "\t-mode <videomode> to set a video mode",
        "Arguments can be prefixed either by / - or --",
        "They can also be abbreviated.\n",
        "Available video modes:\n",
    };
    for (const char *line : lines)
        std::printf("%s\n", line);
    for (int i = 0; i < Video_mode_count; ++i) {
        std::printf("%12s", Video_mode_name(i));
        // Six names go on a row, and the last name also ends its row: 8 modes print as 6 and 2.
        if ((i + 1) % 6 == 0 || i + 1 == Video_mode_count) std::printf("\n");
    }
}

// Code 8 ends with the usage; this module is the one that reports it, so it fills the reporter's hook.
[[maybe_unused]] static const bool usage_hook_installed = (Error_hook.print_usage = Print_usage, true);

int Analyze_command_line(int argc, char *argv[], Command_line_picture &main_picture,
                         Command_line_picture &spare_picture) {
    Mode_from_command_line = false;
    // The configured mode is the starting point; -mode replaces it below.
    Current_mode_index = Settings.Default_video_mode;
    int pictures = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int code = -1;
        if (!arg.empty() && (arg[0] == '/' || arg[0] == '-'))
            code = Match_option(arg.substr(arg.starts_with("--") ? 2 : 1));
        // The next argument counts as the value whatever it looks like, even when it starts with a
        // prefix.
        const bool has_value = i + 1 < argc;
        switch (code) {
        case 0:
            Print_usage();
            std::fflush(stdout);
            SDL_Quit();
            Error_exit(0);
            return pictures;
        case 1: {
            if (!has_value) {
                REPORT_ERROR(E_COMMAND_LINE);
                return pictures;
            }
            Mode_from_command_line = true;
            const int mode = Find_video_mode(argv[++i]);
            if (mode < 0) {
                REPORT_ERROR(E_COMMAND_LINE);
                return pictures;
            }
            // A disabled mode gets its own error, distinct from an unknown name. Ratings come from
            // the configuration file, so it must be loaded before this test can see them.
            if ((Video_modes[mode].state & 0x7F) == 3) {
                REPORT_ERROR(E_MODE_DISABLED);
                return pictures;
            }
            Current_mode_index = mode;
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            // Codes start at 2, so -tall (2) reads index 0 and gets ratio 2, while -wide2 (8)
            // reads index 6 and gets ratio 5.
            Pixel_ratio = Ratio_of_option[code - 2];
            break;
        case 9: {
            int levels = 0;
            // The order of the tests matters: argv is advanced only after a value is known to
            // exist, and levels is compared only after it was parsed.
            if (!has_value || !parse_levels(argv[++i], levels) || levels < 2 || levels > 256) {
                REPORT_ERROR(E_COMMAND_LINE);
                return pictures;
            }
            Set_rgb_scale(levels);
            break;
        }
        case 10:
            if (!has_value) {
                REPORT_ERROR(E_COMMAND_LINE);
                return pictures;
            }
            Settings.Skin_file = argv[++i];
            break;
        default: {
            const std::string path(arg);
            std::optional<std::string> resolved;
            // A third picture is never resolved, so it ends in the same error as a path that does
            // not exist.
            if (pictures < 2 && Path_exists(path)) resolved = Resolve_path(path);
            if (!resolved) {
                REPORT_ERROR(E_COMMAND_LINE);
                return pictures;
            }
            // The pages hold the directory and the name in fixed fields: what does not fit is refused.
            const auto slash = resolved->rfind('/');
            std::string directory = resolved->substr(0, slash + 1), file_name = resolved->substr(slash + 1);
            // A length equal to the field size is refused too, which leaves a byte for the
            // terminating zero.
            if (directory.size() >= sizeof(Picture_page{}.directory) ||
                file_name.size() >= sizeof(Picture_page{}.file_name)) {
                REPORT_ERROR(E_PATH_TOO_LONG);
                return pictures;
            }
            Command_line_picture &picture = pictures == 0 ? main_picture : spare_picture;
            picture.directory = std::move(directory);
            picture.file_name = std::move(file_name);
            ++pictures;
        }
        }
    }
    return pictures;
}
