// The command line: option table, matcher and the usage text.
#pragma once

void Print_usage();
