// The twelve brush containers where paintbrush shapes and grabbed brushes are kept for later.
#pragma once
#include <array>
#include <memory>

#include "shell/types.h"

constexpr int BRUSH_CONTAINER_SLOTS = 12;
constexpr byte EMPTY_SLOT_SHAPE = 16;
constexpr int SLOT_THUMBNAIL_SIDE = 16;

struct Brush_slot {
    byte Shape = EMPTY_SLOT_SHAPE; // paintbrush kind; EMPTY_SLOT_SHAPE when nothing is stored
    // The contents shrunk to fit 16 x 16 and centred: brush colours (Transparent_colour around them) for
    // the brush kinds, mask cells 0 / 1 for the paintbrush shapes.
    std::array<byte, SLOT_THUMBNAIL_SIDE * SLOT_THUMBNAIL_SIDE> Thumbnail{};
    word Width = 0;
    word Height = 0;
    // Width x Height: the brush's colours, or the paintbrush mask (kept too, so a random or free-form
    // shape comes back as it was).
    std::unique_ptr<byte[]> Pixels;
    T_Palette Palette{};
    byte Transparent_colour = 0;
};

extern std::array<Brush_slot, BRUSH_CONTAINER_SLOTS> Brush_container;

// Every slot empty.
void Init_brush_container();
// Keeps the current paintbrush (shapes up to the free form) or brush (the two brush kinds) in the
// slot. Returns 0, or 1 when there is nothing to keep or memory is short (the slot is then unchanged).
int Store_brush(int index);
// Makes the slot's contents the paintbrush again; a stored brush becomes the brush, its transparent
// colour Back_color. Returns 0, or 1 for an empty slot or when memory is short (nothing changes).
int Restore_brush(int index);
