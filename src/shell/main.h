// Process start-up and shutdown.
#pragma once
#include "shell/directories.h"

// Init_program, the main loop when start-up succeeded, then Program_shutdown.
int Program_main(int argc, char *argv[]);
// False only when SDL cannot start; every other failure ends the process through Report_error.
bool Init_program(int argc, char *argv[]);
void Program_shutdown();
