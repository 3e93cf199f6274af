// Inside the brush module: the edge-table mapping shared by the free rotation and its preview.
#pragma once
#include <array>
#include <vector>

#include "shell/types.h"

struct Rotation_corner {
    int x, y;   // turned position
    float u, v; // brush pixel it carries
};

// The brush's corners turned about its middle: top-left, top-right, bottom-right, bottom-left.
struct Rotation_map {
    std::array<Rotation_corner, 4> corners;
    int min_x, min_y, max_x, max_y;
};

struct Rotation_edge_end {
    float x, u, v; // x is NaN while the end is empty
};
struct Rotation_row {
    Rotation_edge_end left, right;
};

Rotation_map Map_rotated_brush(float angle);
// One row per turned row, min_y first, with x measured from min_x.
std::vector<Rotation_row> Rotation_edge_table(const Rotation_map &map);
// Writes the brush pixels the row covers into line[0 .. width - 1]; other cells are left alone.
void Map_rotation_row(const Rotation_row &row, byte *line, int width);
