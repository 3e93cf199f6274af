/*
 * Starts the paintbrush as a single-pixel disc: 1 by 1, with only mask cell 0 set.
 */
#include "tools/paintbrush_state.h"

byte Paintbrush_shape = SHAPE_DISC;
short Paintbrush_width = 1, Paintbrush_height = 1;
word Paintbrush_offset_x = 0, Paintbrush_offset_y = 0;
std::array<byte, PAINTBRUSH_MAX * PAINTBRUSH_MAX> Paintbrush_mask{1};
byte Fill_saved_shape = SHAPE_DISC, Pipette_saved_shape = SHAPE_DISC;
void (*Paintbrush_menu_display)() = nullptr;
