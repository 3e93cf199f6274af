// Pages of a new size that keep what fits of the old pixels: the picture resize and the copy to the spare.
#pragma once
#include "shell/types.h"

// The top-left part the two layers share goes across; the rest of `to` is left as it was.
void Copy_overlap(const byte *from, int from_width, int from_height, byte *to, int to_width, int to_height);
// The main picture at width x height, every layer keeping its overlapping part, as one undo step with the
// composite redrawn. False, with the picture and its history unchanged, when memory is short.
bool Resize_picture(int width, int height);
// The same for the spare picture.
bool Resize_the_spare(int width, int height);
