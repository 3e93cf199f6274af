// Switching the magnifier on around the pointer: the fast zoom of the magnifier button, and the click
// of the operation that places the magnified area by hand.
#pragma once

// The magnified area centred on the pointer and kept inside the drawing limits, the normal view
// centred on it and the views redrawn.
void Place_magnifier_at_pointer();
