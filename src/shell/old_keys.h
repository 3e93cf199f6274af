// Key codes of the oldest configuration files: a PC scan code (set 1) with Shift 0x100, Ctrl 0x200, Alt
// 0x400.
#pragma once
#include "shell/types.h"

// The key code of today for an old one; 0 when the combination has none.
word Convert_old_key(word old_key);
