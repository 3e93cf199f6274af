// The menu's bars and palette as last drawn, kept as the surface rows they cover: while nothing they
// show has changed, the menu is copied back from them instead of being drawn again.
#pragma once
#include <span>
#include <vector>

#include "shell/types.h"

// Screen rows [top, top + rows), from screen column 0 to width.
struct Menu_span {
    int top, rows, width;
};

// Copies the kept rows onto the screen and adds the update rectangle their drawing left, if they were
// drawn from this same state; false when they were not.
bool Show_kept_menu(const std::vector<byte> &state);
// Draws with draw(), then keeps what it left in the spans, and its update rectangle, for this state.
void Draw_and_keep_menu(std::vector<byte> state, std::span<const Menu_span> spans, void (*draw)());
// The next menu is drawn afresh.
void Forget_kept_menu();
