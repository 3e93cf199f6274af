// The window shown when an editing step is refused for want of memory.
#pragma once

void Not_enough_memory_window();
