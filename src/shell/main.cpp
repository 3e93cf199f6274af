#include "shell/main.h"

#include <SDL.h>

#include <cstdio>

#include "shell/settings.h"

std::string Program_directory;
std::string Data_directory;
std::string Config_directory;
std::string Initial_directory;

T_Config Settings;

bool Init_program(int argc, char *argv[]) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_JOYSTICK) < 0) {
        std::printf("Couldn't initialize SDL.\n");
        return false;
    }
    return true;
}

void Program_shutdown() { SDL_Quit(); }

int Program_main(int argc, char *argv[]) {
    if (Init_program(argc, argv)) {
        // The main loop joins here.
    }
    Program_shutdown();
    return 0;
}
