/*
 * Edits a shade list of fixed length in place: opening a gap pushes entries off the end, and
 * removing some draws blanks in there. Insertion combines both steps, while moves and reversals
 * only rearrange entries. Selections are taken as valid and are not checked, so callers must keep
 * them within 0..511.
 */
#include "palette/shade_editing.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int LAST = 511;

// Opens a gap of n entries at `at`; the entries pushed past the end are lost.
void Open_gap(Shade_entries &list, int at, int n) {
    // A position past the end is accepted and does nothing, which Surround_with_blanks relies on
    // near the end of the list.
    if (n <= 0 || at > LAST) return;
    // Runs from the end downwards so that each entry is read before it is overwritten.
    for (int i = LAST; i >= at + n; --i)
        list[i] = list[i - n];
    for (int i = at; i < std::min(at + n, LAST + 1); ++i)
        list[i] = SHADE_BLANK;
}

// The count is cut at the list's end; without that, the copy would start beyond it.
void Remove(Shade_entries &list, int at, int n) {
    n = std::min(n, LAST + 1 - at);
    std::copy(list.begin() + at + n, list.end(), list.begin() + at);
    std::fill(list.end() - n, list.end(), SHADE_BLANK);
}

} // namespace

Shade_selection Insert_shade_colors(Shade_entries &list, Shade_selection at, bool replace, int low,
                                    int high) {
    const int n = high - low + 1;
    if (at.last > at.first)
        Remove(list, at.first, at.last - at.first + 1);
    else if (replace)
        Remove(list, at.first, n);
    // Old uses are blanked after the removal but before the new entries are written, or the new
    // ones would be blanked too.
    for (word &e : list)
        if (!(e & SHADE_BLANK) && (e & 0xFF) >= low && (e & 0xFF) <= high)
            e = static_cast<word>(SHADE_BLANK | (e & SHADE_DISABLED));
    Open_gap(list, at.first, n);
    for (int i = 0; i < n && at.first + i <= LAST; ++i)
        list[at.first + i] = static_cast<word>(low + i);
    // The selection moves just past the inserted colours, ready for the next insertion: three
    // colours at 10 leave it at 13.
    const int next = std::min(at.first + n, LAST);
    return {next, next};
}

Shade_selection Delete_shade_entries(Shade_entries &list, Shade_selection at) {
    Remove(list, at.first, at.last - at.first + 1);
    return {at.first, at.first};
}

Shade_selection Blank_shade_entries(Shade_entries &list, Shade_selection at) {
    // The whole word is replaced, so a disabled bit is lost here, unlike in Insert_shade_colors.
    std::fill(list.begin() + at.first, list.begin() + at.last + 1, SHADE_BLANK);
    return at;
}

Shade_selection Surround_with_blanks(Shade_entries &list, Shade_selection at) {
    Open_gap(list, at.first, 1);
    // The first gap has moved the selection up by one, hence + 2: for 10..12 the blanks land at 10
    // and 14, and 10..14 is returned.
    Open_gap(list, at.last + 2, 1);
    return {at.first, std::min(at.last + 2, LAST)};
}

Shade_selection Reverse_shade_entries(Shade_entries &list, Shade_selection at) {
    std::reverse(list.begin() + at.first, list.begin() + at.last + 1);
    return at;
}

Shade_selection Move_shade_entries(Shade_entries &list, Shade_selection at, int target) {
    target = std::clamp(target, 0, LAST);
    // A block too long for the space after target is cut; its remaining entries are not moved as
    // part of it.
    const int n = std::min(at.last - at.first + 1, LAST + 1 - target);
    const int from = at.first;
    // Closer than its own length means overlap: 10..12 moved to 11 rotates 10..13, and the old
    // entry 13 ends up at 10. Farther away, the two ranges are exchanged.
    if (std::abs(target - from) < n) {
        // Overlapping: turning the span round carries the block to its place and the rest past it.
        if (target < from)
            std::rotate(list.begin() + target, list.begin() + from, list.begin() + from + n);
        else
            std::rotate(list.begin() + from, list.begin() + from + n, list.begin() + target + n);
    } else {
        std::swap_ranges(list.begin() + from, list.begin() + from + n, list.begin() + target);
    }
    return {target, target + n - 1};
}

// Only the one bit changes, so enabling an entry again brings back its colour or blank.
void Set_shade_disabled(Shade_entries &list, Shade_selection at, bool disabled) {
    for (int i = at.first; i <= at.last; ++i)
        list[i] = static_cast<word>(disabled ? list[i] | SHADE_DISABLED : list[i] & ~SHADE_DISABLED);
}
