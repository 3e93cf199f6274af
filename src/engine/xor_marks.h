// XOR marks on the screen: runs cut to a box, the refresh of a rectangle cut to the screen, and the full
// cross through a picture point over both views. Drawing a mark twice leaves the screen as it was.
#pragma once

// Runs cut to [0, width) x [0, height).
void Xor_clipped_row(int x, int y, int length, int width, int height);
void Xor_clipped_column(int x, int y, int length, int width, int height);
void Update_clipped(int x, int y, int w, int h);

// A row and a column through the point across the normal view and, with the magnifier on, one
// magnified pixel wide across the magnified view.
void Xor_full_cross(short picture_x, short picture_y);
