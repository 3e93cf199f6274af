// Reserving, sizing and redrawing the composite ("visible") image flattened from the layers, its backup,
// the depth map and the spare picture's composite; the blocks themselves are in composite_image.h.
#pragma once
#include <vector>

#include "picture/composite_image.h"
#include "shell/types.h"

// New composite blocks for a coming size, taken before anything else changes so that an operation can
// give up with the old picture whole. Commit installs them; destruction frees what was not installed.
struct Composite_reservation {
    Composite_reservation() = default;
    ~Composite_reservation();
    Composite_reservation(const Composite_reservation &) = delete;
    Composite_reservation &operator=(const Composite_reservation &) = delete;
    bool ok = false;
    int width = 0, height = 0;
    bool spare = false;
    byte *blocks[3]{}; // image, backup, depth map (spare: only the first); nullptr = keep the old one
};
// Takes the blocks whose recorded area differs from width x height (zero-filled).
bool Reserve_composites(Composite_reservation &r, int width, int height);
bool Reserve_spare_composite(Composite_reservation &r, int width, int height);
void Commit_composites(Composite_reservation &r);

// Each block kept when its recorded area already matches; on failure nothing changes.
bool Realloc_composites(int width, int height);
bool Realloc_spare_composite(int width, int height);
// Frees the four blocks and forgets their sizes.
void Free_composites();

void Redraw_composite();

// What the main composite is flattened from, kept across an undo or redo step (whose pages both stay
// in the history, so their layers stay allocated).
struct Composite_source {
    int width = 0, height = 0;
    byte transparent = 0;
    int current = 0;
    dword visible = 0;
    std::vector<const byte *> layers;
};
Composite_source Main_composite_source();
// Redraw_composite when the composite was flattened from `before`, flattening again only the rows where
// a visible layer's pixels differ from it; anything else different (size, layers, selection) redraws all.
void Redraw_composite_since(const Composite_source &before);
void Rebuild_depth_map();
void Redraw_spare_composite();
void Redraw_current_layer();
