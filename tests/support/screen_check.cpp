/*
 * Compares the screen surface byte by byte with a fresh redraw and reports how many bytes differ
 * and where. The drawn state is copied first, because the redraw goes onto the same surface. It
 * needs a screen and no open window, and fails with a message otherwise.
 */
#include "support/screen_check.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/view.h"
#include "engine/window_corner.h"
#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"

namespace harness {

namespace {

std::vector<unsigned char> Surface_bytes() {
    SDL_Surface *s = Screen_surface;
    const auto *p = static_cast<const unsigned char *>(s->pixels);
    return {p, p + static_cast<std::size_t>(s->pitch) * s->h};
}

} // namespace

::testing::AssertionResult Screen_matches_redraw() {
    if (!Screen_surface) return ::testing::AssertionFailure() << "no screen";
    if (Window_depth > 0) return ::testing::AssertionFailure() << "a window is open";
    const std::vector<unsigned char> shown = Surface_bytes();
    // Noted before the cursor is hidden, so that it is drawn again only if it was there and both
    // copies agree about it.
    const bool cursor = Cursor_shown();
    Hide_cursor();
    Display_all_screen();
    Display_menu();
    Refresh_status_line();
    if (cursor) Display_cursor();
    const std::vector<unsigned char> redrawn = Surface_bytes();
    const int pitch = Screen_surface->pitch;
    // The limits start inside out, so the first difference sets all four.
    int count = 0, first = -1, left = pitch, right = -1, top = Screen_surface->h, bottom = -1;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == redrawn[i]) continue;
        if (first < 0) first = static_cast<int>(i);
        ++count;
        // A byte's index is y * pitch + x: with a pitch of 640, byte 1930 is x 10, y 3.
        int x = static_cast<int>(i) % pitch, y = static_cast<int>(i) / pitch;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << count << " surface pixels differ from a redraw, within x " << left << ".." << right << ", y "
           << top << ".." << bottom << "; first at (" << first % pitch << ", " << first / pitch << "): shown "
           << int(shown[first]) << ", redrawn " << int(redrawn[first]);
}

} // namespace harness
