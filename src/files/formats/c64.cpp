#include "files/formats/c64.h"

C64_save_settings C64_settings;
