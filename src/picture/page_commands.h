// Moving through the main history, killing a page and exchanging the main and spare pictures.
// Each returns false, with the previous state whole, when the composite cannot follow a new size.
#pragma once

bool Undo_step();
bool Redo_step();
bool Kill_current_page();
bool Exchange_pages();
// The current layer brought within the page's layers (and made visible when it moved).
void Clamp_current_layer();
