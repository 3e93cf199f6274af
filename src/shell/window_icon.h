// The window icon: a 32 x 32 image in which magenta (255, 0, 255) is transparent.
#pragma once
#include <string>

// Sets the icon from an image file; a missing image or one of another size is ignored.
void Set_window_icon(const std::string &path);
