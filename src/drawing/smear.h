// The Smear effect: each paintbrush stamp drags along the picture pixels the previous stamp picked up.
#pragma once
#include <memory>

#include "shell/types.h"

// Cells of the stamp image (row, column); at least 127 x 127, grown to the brush when it is larger.
extern std::unique_ptr<byte[]> Smear_buffer;
extern int Smear_width, Smear_height;
// Set by every stroke's start: the next stamp only picks up the picture.
extern byte Smear_start;

// Makes room for a stamp image of width x height cells; false (buffer unchanged) when memory is short.
bool Realloc_smear_buffer(int width, int height);

// One stamp over the picture rectangle (x, y, width, height) already cut to the drawing limits, whose
// top-left pixel is cell (row, column) of the stamp image; `covers` tells which cells belong to the shape.
void Smear_stamp(int x, int y, int width, int height, int row, int column,
                 bool (*covers)(int row, int column));
