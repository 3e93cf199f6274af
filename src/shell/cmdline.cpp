#include "shell/cmdline.h"

#include <cstdio>

#include "screen/sdlscreen.h"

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
    for (const char *line : lines) std::printf("%s\n", line);
    for (int i = 0; i < Video_mode_count; ++i) {
        std::printf("%12s", Video_mode_name(i));
        if ((i + 1) % 6 == 0 || i + 1 == Video_mode_count) std::printf("\n");
    }
}
