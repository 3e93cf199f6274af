// Layer pixel buffers shared between pages by reference count, with the live-buffer statistics.
#pragma once
#include <cstddef>

#include "shell/types.h"

// Live layer buffers and the bytes they hold; exact at every moment (the statistics screen shows them).
extern dword Layer_buffer_count;
extern qword Layer_bytes_total;

// A buffer of `size` pixels with one reference, contents not initialised; nullptr when memory is short.
byte *New_layer_buffer(std::size_t size);
// Adds one reference and returns the same pointer (nullptr stays nullptr).
byte *Retain_layer_buffer(byte *pixels);
// Drops one reference; the last one frees the block.
void Release_layer_buffer(byte *pixels);
// References held on a buffer (0 for nullptr).
dword Layer_references(const byte *pixels);
// Pixels the buffer was allocated with (0 for nullptr).
std::size_t Layer_buffer_size(const byte *pixels);
