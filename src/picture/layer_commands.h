// Adding, deleting and reordering layers, and the page's transparent colour.
#pragma once
#include "picture/page_records.h"

// In place on h's current page (the caller took the backup). 0 done, 1 refused with nothing changed.
int Add_layer(Page_history *h, int position);
int Delete_layer(Page_history *h, int index);

// Layer-bar actions on the main picture, each one undo step. True when the picture changed (the caller
// then redisplays the view and the layer bar); false at their limits or when the backup was refused.
bool Merge_layer_down();
bool Raise_layer();
bool Lower_layer();
bool Set_transparent_color();
// Back_color := the page's transparent colour; true when it changed (the colour indicator needs a redraw).
bool Get_transparent_color();
