// tessel-convert: loads and saves pictures through the format table from the command line, without a
// window, without the instance lock, reading the settings but never writing them.
#pragma once

// The whole program; the result is its exit status (Convert_status).
int Convert_main(int argc, char *argv[]);
