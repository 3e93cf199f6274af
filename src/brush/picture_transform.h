// Mirrors, turns and resizes of the whole main picture, every layer at once as one undo step, and the
// size arithmetic of the transform window.
#pragma once
#include "shell/types.h"

enum Picture_transform_kind {
    TRANSFORM_MIRROR_X,
    TRANSFORM_MIRROR_Y,
    TRANSFORM_TURN_RIGHT, // clockwise
    TRANSFORM_TURN_LEFT,  // counter-clockwise
    TRANSFORM_HALF_TURN,
    TRANSFORM_RESIZE,
};

// Every size and factor the window computes stays within 1 .. this: four digits, and well within what
// the pages and every file format can hold.
constexpr int PICTURE_TRANSFORM_MAX = 9999;

// a * b / c kept within 1 .. PICTURE_TRANSFORM_MAX.
int Clamped_ratio(int a, int b, int c);
// n / d brought to lowest terms.
void Lowest_terms(int &n, int &d);

// The new page holds the transformed layers; width and height are only read for a resize. False, with
// the picture and its undo ring unchanged, when memory is short. The caller then refreshes the screen and
// ends the modification.
bool Transform_picture(Picture_transform_kind kind, int width, int height);
