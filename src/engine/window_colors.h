// The interface colours changing under open windows: the screen and the saved backgrounds follow.
#pragma once

// After the interface colours changed: what is on the screen and in the saved backgrounds follows.
void Remap_interface_colors();
