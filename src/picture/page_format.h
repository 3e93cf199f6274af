// The format a page has before it is loaded or saved as anything.
#pragma once
#include "shell/types.h"

constexpr byte DEFAULT_PAGE_FORMAT = 3; // GIF
