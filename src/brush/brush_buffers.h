// Inside the brush module: new brush buffers are taken whole before the old ones go.
#pragma once
#include <memory>

#include "shell/types.h"

struct Brush_buffers {
    std::unique_ptr<byte[]> pixels;
    std::unique_ptr<byte[]> smear; // null: the current smear buffer already has the right size
    word width = 0;
    word height = 0;
};

// Takes width × height pixels and, when the size needs it, a new smear buffer. On failure flashes the
// warning in the name of `function` and returns false; nothing of the brush has been touched.
bool Take_brush_buffers(word width, word height, Brush_buffers &out, const char *function);

// Makes the buffers the brush, the handle in its middle.
void Install_brush_buffers(Brush_buffers &&buffers);
