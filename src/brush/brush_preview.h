// On-screen previews of a stretch, rotation or distortion while the user drags it; the brush itself is
// not changed. Pixels go through Preview_pixel inside the drawing limits, Back_color pixels are skipped,
// and the covered picture rectangle is queued for refresh.
#pragma once

void Preview_stretched_brush(short x1, short y1, short x2, short y2);
// Turned about the rotate operation's centre (Rotation_centre_x, Rotation_centre_y).
void Preview_rotated_brush(float angle);
// Corners in picture coordinates: top-left, top-right, bottom-right, bottom-left of the brush.
void Preview_distorted_brush(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4);
