// Inside the brush module: new brush buffers are taken whole before the old ones go.
#pragma once
#include <memory>

#include "shell/types.h"

struct Brush_buffers {
    std::unique_ptr<byte[]> pixels;
    word width = 0;
    word height = 0;
};

// Takes width × height pixels and sizes the smear buffer for them (the last step that can fail). On
// failure flashes the warning in the name of `function` and returns false; nothing has changed.
bool Take_brush_buffers(word width, word height, Brush_buffers &out, const char *function);

// Makes the buffers the brush, the handle in its middle.
void Install_brush_buffers(Brush_buffers &&buffers);
