/*
 * Each stamp trades pixels with a buffer indexed by brush cell: the pixel a cell picked up last
 * time is drawn at the cell's new place, and the pixel found there takes its turn in the buffer.
 * The first stamp of a stroke, flagged by Smear_start, only fills the buffer. The previous stamp's
 * rectangle is kept because cells outside it hold nothing from that stamp.
 */
#include "drawing/smear.h"

#include <algorithm>

#include "drawing/pixel_effects.h"
#include "drawing/view_refresh.h"
#include "picture/pages.h"
#include "shell/alloc.h"

std::unique_ptr<byte[]> Smear_buffer;
int Smear_width = 0, Smear_height = 0;
byte Smear_start = 1;

namespace {
// The previous stamp's cells: left, top, right and bottom exclusive.
int Smear_left = 0, Smear_top = 0, Smear_right = 0, Smear_bottom = 0;
} // namespace

bool Realloc_smear_buffer(int width, int height) {
    const int w = std::max(width, 127), h = std::max(height, 127);
    if (Smear_buffer && w == Smear_width && h == Smear_height) return true;
    auto buffer = Allocate<byte>(static_cast<std::size_t>(w) * h);
    if (!buffer) return false;
    Smear_buffer = std::move(buffer);
    Smear_width = w;
    Smear_height = h;
    Smear_start = 1; // what the old buffer held no longer lines up
    return true;
}

void Smear_stamp(int x, int y, int width, int height, int row, int column, bool (*covers)(int, int)) {
    if (width <= 0 || height <= 0) return;
    // The larger of the old and needed sides is passed, so growing one never shrinks the other.
    // New memory sets Smear_start, which turns this stamp into a pick-up only.
    if ((!Smear_buffer || row + height > Smear_height || column + width > Smear_width) &&
        !Realloc_smear_buffer(std::max(Smear_width, column + width), std::max(Smear_height, row + height)))
        return;
    byte *buffer = Smear_buffer.get();
    auto cell = [&](int i, int j) -> byte & { return buffer[static_cast<std::size_t>(i) * Smear_width + j]; };
    if (Smear_start) {
        for (int dy = 0; dy < height; ++dy)
            for (int dx = 0; dx < width; ++dx)
                cell(row + dy, column + dx) =
                    Composite_image[static_cast<std::size_t>(y + dy) * Picture_width + x + dx];
        Smear_start = 0;
    } else {
        for (int dy = 0; dy < height; ++dy) {
            for (int dx = 0; dx < width; ++dx) {
                const int i = row + dy, j = column + dx;
                const auto px = static_cast<word>(x + dx), py = static_cast<word>(y + dy);
                // Read first: the pixel drawn here must not be the one picked up for the next stamp.
                const byte v = Get_visible_pixel(px, py);
                // If the last stamp began at column 3 and this one at 0, columns 0 to 2 are picked
                // up but not drawn.
                if (covers(i, j) && j >= Smear_left && j < Smear_right && i >= Smear_top && i < Smear_bottom)
                    Put_pixel_with_effects(px, py, cell(i, j));
                cell(i, j) = v;
            }
        }
    }
    Smear_left = column;
    Smear_top = row;
    Smear_right = column + width;
    Smear_bottom = row + height;
    Update_picture_rect(x, y, width, height);
}
