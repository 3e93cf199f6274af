// The actions of the special keyboard shortcuts (colours, paintbrush size, scrolling, zoom, brush,
// effects, layers), run by the main loop.
#pragma once

// Runs special shortcut n (6 .. 112); true when it is one of the drawing-effect shortcuts.
bool Run_special_shortcut(int n);
