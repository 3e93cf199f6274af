// The layered GIF byte stream of a picture, written from plain layer buffers through a caller's sink
// with memory reserved beforehand: the GIF saver, the background safety backups and the emergency
// backups inside a signal handler share it, so it allocates nothing and calls nothing but the sink.
#pragma once
#include <array>
#include <cstddef>

#include "shell/types.h"

struct Gif_source {
    int width = 0, height = 0; // 1 to 65535
    int screen_width = 0, screen_height = 0;
    const T_Palette *palette = nullptr;
    const byte *const *layers = nullptr; // bottom layer first, rows `pitch` bytes apart
    int layer_count = 0;
    std::size_t pitch = 0;
    byte transparent_colour = 0;
    bool background_transparent = false;
    const char *comment = nullptr; // up to 255 bytes are kept
    std::size_t comment_length = 0;
};

// Takes n bytes; false stops the stream. byteio.h has sinks for stdio files and descriptors.
struct Gif_sink {
    bool (*write)(void *target, const byte *data, std::size_t n) = nullptr;
    void *target = nullptr;
};

// The encoder's dictionary (prefix code, byte) -> code and its output buffer.
struct Gif_encoder_memory {
    static constexpr std::size_t SLOTS = 8192; // under half full with 4096 codes
    std::array<dword, SLOTS> keys;
    std::array<word, SLOTS> codes;
    std::array<byte, 65536> output;
    std::size_t used;
};

// Writes the whole file; false when the source is empty or the sink refused a write.
bool Write_GIF_stream(const Gif_source &source, Gif_encoder_memory &memory, const Gif_sink &sink);
