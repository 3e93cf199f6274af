// The directories the program works with: its own, its data, its settings and the one it started in.
#pragma once
#include <string>

extern std::string Program_directory; // each ends in "/"
extern std::string Data_directory;    // Program_directory + "share/tessel/"
extern std::string Config_directory;  // tess.ini, tess.cfg and the safety backups
extern std::string Initial_directory; // the working directory at start-up, restored at shutdown

// Finds the program's directory from its path (absolute) or from /proc/self/exe, and the directories
// derived from it. False when neither gives a usable directory.
bool Compute_program_directories(const char *program_path);

// Reads the working directory into Initial_directory; false when it cannot be read.
bool Read_initial_directory();
