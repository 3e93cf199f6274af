// Inside the framework: the per-destination steps of Load_image and Save_image.
#pragma once
#include "files/loadsave.h"

// Turns Rgb_buffer into palette pixels for the destination; sets Io_status on failure.
void Reduce_loaded_rgb(Transfer_context *context);
// Hands the loaded image to its destination (picture page, brush, surface colours).
void Finish_load(Transfer_context *context, byte recorded_format);
// Points the context at what the writer must read; false when the save must not go on.
bool Prepare_save_source(Transfer_context *context, const Image_format &format);
void Finish_save_source(Transfer_context *context);
