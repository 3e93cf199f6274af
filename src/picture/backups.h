// The undo backups taken before every modification, and the end-of-modification bookkeeping.
// Each backup returns false, with the report already made and nothing changed, when memory is short:
// the caller must then leave the picture alone.
#pragma once
#include "shell/types.h"

// A new main page whose masked layers are private copies and whose other layers are shared.
bool Backup_layers(dword mask);
bool Backup_current_layer();
// A new main page of another size or layer count, every layer cleared to colour 0; the composite
// blocks follow the size. The caller fills the layers, then redraws the composite.
bool Backup_with_new_dimensions(bool store_first, int layer_count, int width, int height);
// A new spare page of another size, layers cleared; the spare composite follows.
bool Backup_and_resize_the_spare(int width, int height);
bool Backup_the_spare(dword mask);
// After every modification, undo, redo, kill and exchange.
void End_of_modification();
