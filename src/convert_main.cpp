/*
 * Hands the arguments to Convert_main and exits with its result.
 */
#include "shell/convert.h"

int main(int argc, char *argv[]) {
    return Convert_main(argc, argv);
}
