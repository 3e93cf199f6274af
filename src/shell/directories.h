// The directories the program works with: its own, its data, its settings and the one it started in.
#pragma once
#include <string>

extern std::string Program_directory; // each ends in "/"
extern std::string Data_directory;    // Program_directory + "share/tessel/"
extern std::string Config_directory;  // tess.ini, tess.cfg, the safety backups and the lock
extern std::string Initial_directory; // the working directory at start-up, restored at shutdown

// Finds the program's directory from its path (absolute) or from /proc/self/exe, and the directories
// derived from it: the settings stay beside a program whose directory can be written, and go to
// User_config_directory() otherwise. False when neither path gives a usable directory.
bool Compute_program_directories(const char *program_path);

// $XDG_CONFIG_HOME/tessel/ (~/.config/tessel/ when unset or relative), made when missing.
std::string User_config_directory();

// Reads the working directory into Initial_directory; false when it cannot be read.
bool Read_initial_directory();
