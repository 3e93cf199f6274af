// The edits the Shade window makes to one shade list. A selection is the entries first .. last
// (inclusive, first <= last); each edit returns the selection it leaves.
#pragma once
#include <array>

#include "shell/types.h"

using Shade_entries = std::array<word, 512>;
constexpr word SHADE_BLANK = 0x100, SHADE_DISABLED = 0x8000;

struct Shade_selection {
    int first = 0, last = 0;
};

// Inserts the colours low .. high at the selection. A selected range is deleted first; with a single
// entry and `replace`, as many entries as there are colours are. Older entries of those colours become
// blank (keeping their disabled bit).
Shade_selection Insert_shade_colors(Shade_entries &list, Shade_selection at, bool replace, int low, int high);
Shade_selection Delete_shade_entries(Shade_entries &list, Shade_selection at);
Shade_selection Blank_shade_entries(Shade_entries &list, Shade_selection at);
// One blank before the selection and one after it; the selection grows over them.
Shade_selection Surround_with_blanks(Shade_entries &list, Shade_selection at);
Shade_selection Reverse_shade_entries(Shade_entries &list, Shade_selection at);
// Moves the selected block to start at `target` (clipped at the list's end).
Shade_selection Move_shade_entries(Shade_entries &list, Shade_selection at, int target);
void Set_shade_disabled(Shade_entries &list, Shade_selection at, bool disabled);
