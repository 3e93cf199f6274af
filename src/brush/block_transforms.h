// Mirrors, turns and resampling of row-by-row byte blocks, shared by the brush and whole pictures.
#pragma once
#include "shell/types.h"

// In place: pixel x of every row trades with pixel width - 1 - x.
void Mirror_block_horizontally(byte *block, word width, word height);
// In place: row y trades with row height - 1 - y.
void Mirror_block_vertically(byte *block, word width, word height);
// In place: pixel (x, y) trades with (width - 1 - x, height - 1 - y).
void Half_turn_block(byte *block, word width, word height);
// Into a height-wide, width-high destination: source (x, y) goes to (y, width - 1 - x).
void Quarter_turn_left(const byte *source, byte *destination, word width, word height);
// Into a height-wide, width-high destination: source (x, y) goes to (height - 1 - y, x).
void Quarter_turn_right(const byte *source, byte *destination, word width, word height);
// Nearest-neighbour resampling in 16.16 steps; a mirrored axis is read from its far end.
void Resample_block(const byte *source, word source_width, word source_height, byte *destination, word width,
                    word height, bool mirror_x, bool mirror_y);
