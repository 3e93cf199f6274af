// Process start-up and shutdown, and the directories the program works with.
#pragma once
#include <string>

extern std::string Program_directory; // each ends in "/"
extern std::string Data_directory;
extern std::string Config_directory;
extern std::string Initial_directory;

int Program_main(int argc, char *argv[]);
bool Init_program(int argc, char *argv[]);
void Program_shutdown();
