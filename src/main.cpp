#include "shell/main.h"

// Passes the arguments to Program_main, whose result becomes the exit status.
int main(int argc, char *argv[]) {
    return Program_main(argc, argv);
}
