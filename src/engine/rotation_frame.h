// The rotation frame cursor: the brush outline turned about the rotation centre toward the pointer,
// drawn by XOR in both views so that drawing it twice leaves the screen as it was.
#pragma once
#include <array>

#include "shell/types.h"

struct Rotation_frame {
    short mark_x, mark_y;         // the centre, or where it would be placed
    short pointer_x, pointer_y;   // picture point of the pointer
    std::array<short, 8> corners; // top-left, top-right, bottom-right, bottom-left (x, y pairs)
};

// The frame for the pointer at picture point (x, y), from the brush size and the rotation centre now.
Rotation_frame Compute_rotation_frame(short x, short y);
void Xor_rotation_frame(const Rotation_frame &frame);
