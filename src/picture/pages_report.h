// Memory refusals anywhere in the picture model name the module and the refusing function.
#pragma once
#include "shell/errors.h"

#define REPORT_PAGES_ERROR() Report_error(E_FLASH, "pages", __LINE__, __func__)
