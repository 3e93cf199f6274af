// The program's version, shown in the title of the opening message and by the statistics.
#pragma once

constexpr const char *Program_version = "1.0";
