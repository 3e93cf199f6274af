// The composite ("visible") image flattened from the layers, its backup, the depth map and the
// spare picture's composite: the blocks and their sizes, which the screen reads.
#pragma once
#include <cstddef>

#include "shell/types.h"

struct T_Buffer_size {
    int width = 0;
    int height = 0;
    std::size_t area() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
};

extern byte *Composite_image;  // what the view shows
extern byte *Composite_backup; // the composite as it was at the end of the last modification
extern byte *Depth_map;        // per pixel, the layer supplying the composite (the current layer never)
extern byte *Spare_composite;
extern T_Buffer_size Composite_image_size;
extern T_Buffer_size Composite_backup_size;
extern T_Buffer_size Depth_map_size;
extern T_Buffer_size Spare_composite_size;
