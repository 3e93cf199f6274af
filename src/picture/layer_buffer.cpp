#include "picture/layer_buffer.h"

#include <cstdlib>

#include "shell/alloc.h"

dword Layer_buffer_count = 0;
qword Layer_bytes_total = 0;

namespace {

// Sits just before the first pixel. Its own size is kept so the statistics never depend on which page
// happens to release the last reference.
struct alignas(16) Layer_header {
    std::size_t size;
    dword references;
};

Layer_header *header_of(const byte *pixels) {
    return reinterpret_cast<Layer_header *>(const_cast<byte *>(pixels)) - 1;
}

} // namespace

byte *New_layer_buffer(std::size_t size) {
    void *block = Allocate_raw(sizeof(Layer_header) + size);
    if (!block) return nullptr;
    auto *header = static_cast<Layer_header *>(block);
    header->size = size;
    header->references = 1;
    ++Layer_buffer_count;
    Layer_bytes_total += size;
    return reinterpret_cast<byte *>(header + 1);
}

byte *Retain_layer_buffer(byte *pixels) {
    if (pixels) ++header_of(pixels)->references;
    return pixels;
}

void Release_layer_buffer(byte *pixels) {
    if (!pixels) return;
    Layer_header *header = header_of(pixels);
    if (--header->references > 0) return;
    --Layer_buffer_count;
    Layer_bytes_total -= header->size;
    std::free(header);
}

dword Layer_references(const byte *pixels) {
    return pixels ? header_of(pixels)->references : 0;
}

std::size_t Layer_buffer_size(const byte *pixels) {
    return pixels ? header_of(pixels)->size : 0;
}
