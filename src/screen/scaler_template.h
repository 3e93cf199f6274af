// The one body of the 20 screen-drawing routines, specialised at compile time for a block of PW × PH
// surface pixels per screen pixel. Each pixel-ratio file instantiates it once.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "brush/brush_record.h"
#include "engine/view_state.h"
#include "picture/composite_image.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/lanes.h"

// Coordinates and sizes given to these routines are in screen pixels; At() turns them into surface
// bytes, one byte per surface pixel. Entry points copy their sizes into ints, cut them with Clip()
// and then write without further checks.
template <int PW, int PH> struct Scalers {
    static_assert(PW >= 1 && PW <= 4 && PH >= 1 && PH <= 4);

    // Does no bounds check. With 2 × 4 blocks, screen pixel (10, 3) starts at byte 20 of surface
    // row 12.
    static byte *At(int x, int y) {
        return static_cast<byte *>(Screen_surface->pixels) +
               static_cast<std::ptrdiff_t>(y) * PH * Screen_surface->pitch + x * PW;
    }

    static const byte *Picture_at(const byte *picture, int x, int y, int stride) {
        return picture + static_cast<std::ptrdiff_t>(y) * stride + x;
    }

    // Cuts a rectangle to the screen; false when nothing of it is left (or there is no surface).
    static bool Clip(int x, int y, int &w, int &h) {
        // Only the right and lower edges are cut, so x and y must not be negative. On a screen 320
        // wide, a width of 50 at x 300 becomes 20, and the caller goes on with that smaller size.
        if (!Screen_surface || x >= Screen_width || y >= Screen_height) return false;
        w = std::min(w, Screen_width - x);
        h = std::min(h, Screen_height - y);
        return w > 0 && h > 0;
    }

    static void Block(byte *p, int pitch, byte c) {
        for (int r = 0; r < PH; ++r, p += pitch)
            std::memset(p, c, PW);
    }

    // The first surface row of a screen row is copied into the other rows of its blocks.
    static void Repeat_row(byte *p, int bytes) {
        int pitch = Screen_surface->pitch;
        for (int r = 1; r < PH; ++r)
            std::memcpy(p + r * pitch, p, bytes);
    }

    // Sixteen source pixels at a time by interleaving them with themselves; three goes by the zoom's
    // byte shuffles.
    static void Widen(byte *destination, const byte *source, int count) {
        int i = 0;
        if constexpr (PW == 1) {
            std::memcpy(destination, source, count);
            return;
        } else if constexpr (PW == 3) {
            Zoom_a_line(source, destination, PW, static_cast<word>(count));
            return;
        } else {
            // A full load must fit in what is left of the source. Of 20 pixels, 16 go through here
            // and the last 4 through the loop at the end.
            for (; i + LANES <= count; i += LANES, destination += PW * LANES) {
                Lanes v = Load_lanes(source + i);
                Lanes low = Double_low_lanes(v), high = Double_high_lanes(v);
                if constexpr (PW == 2) {
                    Store_lanes(destination, low);
                    Store_lanes(destination + LANES, high);
                } else {
                    // Doubling a second time gives four copies of each pixel; taking low before
                    // high keeps them in left-to-right order.
                    Store_lanes(destination, Double_low_lanes(low));
                    Store_lanes(destination + LANES, Double_high_lanes(low));
                    Store_lanes(destination + 2 * LANES, Double_low_lanes(high));
                    Store_lanes(destination + 3 * LANES, Double_high_lanes(high));
                }
            }
        }
        for (; i < count; ++i, destination += PW)
            std::memset(destination, source[i], PW);
    }

    // Rows already cut to the screen.
    static void Row(int x, int y, int w, const byte *pixels) {
        byte *p = At(x, y);
        Widen(p, pixels, w);
        Repeat_row(p, w * PW);
    }

    // The pixels are already widened, PW bytes to each screen pixel, so the same bytes go into
    // each surface row of the block.
    static void Row_scaled(int x, int y, int w, const byte *pixels) {
        byte *p = At(x, y);
        int pitch = Screen_surface->pitch;
        for (int r = 0; r < PH; ++r, p += pitch)
            std::memcpy(p, pixels, w * PW);
    }

    // The pixels of a w × h source rectangle other than the transparent one, in the colour pick() gives.
    template <typename Pick>
    static void Opaque_pixels(const byte *source, int stride, int x, int y, int w, int h, byte transparent,
                              Pick pick) {
        int pitch = Screen_surface->pitch;
        for (int r = 0; r < h; ++r, source += stride) {
            byte *p = At(x, y + r);
            // Transparency is judged on the source pixel before pick() is asked, so a brush shown
            // in one colour keeps its shape even if that colour equals the transparent one.
            for (int i = 0; i < w; ++i, p += PW)
                if (source[i] != transparent) Block(p, pitch, pick(source[i]));
        }
    }

    // Shows a source rectangle with the transparent colour left out; returns the area it covered.
    template <typename Pick>
    static bool Show_source(const byte *source, int stride, int x, int y, int &w, int &h, byte transparent,
                            Pick pick) {
        // The sizes are cut in place, so the caller's update covers just the visible part.
        if (!source || !Clip(x, y, w, h)) return false;
        Opaque_pixels(source, stride, x, y, w, h, transparent, pick);
        return true;
    }

    // Zoomed brush rows: each source row widened by the factor, shown on factor screen rows until end_y.
    template <typename Pick>
    static void Zoomed_source(const byte *source, int stride, int x, int y, int w, int end_y,
                              byte transparent, byte *buffer, Pick pick) {
        int f = Magnifier_factor;
        if (!source || f <= 0 || w <= 0) return;
        while (y < end_y) {
            // Widened by the zoom factor alone, as Block() adds the pixel ratio later. The buffer
            // must hold w × f bytes, because the row is widened before it is cut to the screen.
            Zoom_a_line(source, buffer, f, w);
            for (int k = 0; k < f && y < end_y; ++k, ++y) {
                int width = w * f, height = 1;
                // Each row is clipped on its own, so rows below the screen are skipped. A stride
                // of 0 will do since only one row is read.
                if (Clip(x, y, width, height)) Opaque_pixels(buffer, 0, x, y, width, 1, transparent, pick);
            }
            source += stride;
        }
    }

    // The magnifier grid over a redrawn area of the magnified view, then its update.
    static void Finish_zoomed(int x, int y, int w, int h) {
        if (!Clip(x, y, w, h)) return;
        // The hook is optional; the grid is drawn before the update so that the refreshed area
        // includes it.
        if (Scaler_hooks.draw_magnifier_grid) Scaler_hooks.draw_magnifier_grid(x, y, w, h);
        Update_rect(x, y, w, h);
    }

    static void Put_screen_pixel(word x, word y, byte c) {
        if (Screen_surface && x < Screen_width && y < Screen_height)
            Block(At(x, y), Screen_surface->pitch, c);
    }

    // One byte stands for the whole block, whose pixels all have the same colour. Outside the
    // screen the answer is 0.
    static byte Get_screen_pixel(word x, word y) {
        return (Screen_surface && x < Screen_width && y < Screen_height) ? *At(x, y) : 0;
    }

    static void Show_picture(word width, word height, word picture_width) {
        int w = width, h = height;
        if (!Composite_image || !Clip(0, 0, w, h)) return;
        // The view starts at the scroll position, and picture_width steps from row to row. Sizes
        // are cut to the screen but not to the picture, so the caller must ask for no more than
        // the picture holds.
        const byte *s = Picture_at(Composite_image, Scroll_x, Scroll_y, picture_width);
        for (int r = 0; r < h; ++r, s += picture_width)
            Row(0, r, w, s);
    }

    static void Fill_screen_rect(word x, word y, word width, word height, byte c) {
        int w = width, h = height;
        if (!Clip(x, y, w, h)) return;
        // SDL works in surface pixels, so the clipped rectangle is multiplied by the ratio: 10 × 5
        // becomes 20 × 20 with 2 × 4 blocks.
        SDL_Rect rect{static_cast<Sint16>(x * PW), static_cast<Sint16>(y * PH), static_cast<Uint16>(w * PW),
                      static_cast<Uint16>(h * PH)};
        SDL_FillRect(Screen_surface, &rect, c);
    }

    // The limits are picture coordinates and inclusive; subtracting the scroll position gives the
    // place on the screen.
    static void Preview_pixel_normal(word px, word py, byte c) {
        if (px >= Limit_left && px <= Limit_right && py >= Limit_top && py <= Limit_bottom)
            Put_screen_pixel(px - Scroll_x, py - Scroll_y, c);
    }

    static void Preview_pixel_magnified(word px, word py, byte c) {
        // The pixel goes to the normal view first, even if the magnified view does not show it.
        Preview_pixel_normal(px, py, c);
        if (py < Zoom_limit_top || py > Zoom_bottom_edge || px < Zoom_limit_left || px > Zoom_right_edge)
            return;
        int f = Magnifier_factor;
        int top = f * (py - Magnifier_y);
        // With factor 6 and the menu at row 200, a pixel 33 rows down starts at 198 and gets a
        // height of 2.
        int height = std::min(f, Menu_top - top); // the last magnified row may be cut by the menu
        if (height > 0) Fill_screen_rect(Zoom_x + f * (px - Magnifier_x), top, f, height, c);
    }

    static void Xor_hline(word x, word y, word width) {
        int w = width, h = 1;
        if (!Clip(x, y, w, h)) return;
        int pitch = Screen_surface->pitch;
        byte *p = At(x, y);
        // Taking a colour from 255 inverts its bits, so drawing the same line twice restores what
        // was there. The old value is read before the block is overwritten.
        for (int i = 0; i < w; ++i, p += PW)
            Block(p, pitch, 255 - *p);
    }

    static void Xor_vline(word x, word y, word height) {
        int w = 1, h = height;
        if (!Clip(x, y, w, h)) return;
        int pitch = Screen_surface->pitch;
        byte *p = At(x, y);
        // One step is a whole screen row, which is PH surface rows.
        for (int r = 0; r < h; ++r, p += PH * pitch)
            Block(p, pitch, 255 - *p);
    }

    static void Show_brush_colour(word x, word y, word bx, word by, word width, word height, byte transparent,
                                  word brush_width) {
        int w = width, h = height;
        // Without brush pixels the source is null and Show_source() returns false, so neither
        // drawing nor update follows.
        const byte *brush =
            Brush_state.Pixels ? Picture_at(Brush_state.Pixels.get(), bx, by, brush_width) : nullptr;
        if (Show_source(brush, brush_width, x, y, w, h, transparent, [](byte v) { return v; }))
            Update_rect(x, y, w, h);
    }

    static void Show_brush_mono(word x, word y, word bx, word by, word width, word height, byte transparent,
                                byte color, word brush_width) {
        int w = width, h = height;
        const byte *brush =
            Brush_state.Pixels ? Picture_at(Brush_state.Pixels.get(), bx, by, brush_width) : nullptr;
        // The brush supplies only the shape: each opaque pixel is shown in the given colour.
        if (Show_source(brush, brush_width, x, y, w, h, transparent, [color](byte) { return color; }))
            Update_rect(x, y, w, h);
    }

    // The unnamed parameters keep the signature of Show_brush_colour, so both fit one function
    // pointer type. They are not needed, as the area is restored from the composite image.
    static void Erase_brush(word x, word y, word, word, word width, word height, byte, word picture_width) {
        int w = width, h = height;
        if (!Composite_image || !Clip(x, y, w, h)) return;
        // Adding the scroll position turns the screen position into a picture position.
        const byte *s = Picture_at(Composite_image, x + Scroll_x, y + Scroll_y, picture_width);
        for (int r = 0; r < h; ++r, s += picture_width)
            Row(x, y + r, w, s);
        Update_rect(x, y, w, h);
    }

    static void Remap_screen_rect(word x, word y, word width, word height, const byte *table) {
        int w = width, h = height;
        if (!Clip(x, y, w, h)) return;
        for (int r = 0; r < h; ++r) {
            byte *p = At(x, y + r);
            // The table is indexed by the colour now on the screen, so it needs an entry for each
            // colour that can occur there. The index is read before memset replaces it.
            for (int i = 0; i < w * PW; i += PW)
                std::memset(p + i, table[p[i]], PW);
            // Only the first surface row is looked up; copying it avoids applying the table again
            // for the rest of the block.
            Repeat_row(p, w * PW);
        }
        Update_rect(x, y, w, h);
    }

    static void Draw_screen_row(word x, word y, word width, const byte *pixels) {
        int w = width, h = 1;
        if (Clip(x, y, w, h)) Row(x, y, w, pixels);
    }

    // Here pixels holds width × PW bytes, whereas Draw_screen_row takes one byte per screen pixel.
    static void Draw_screen_row_scaled(word x, word y, word width, const byte *pixels) {
        int w = width, h = 1;
        if (Clip(x, y, w, h)) Row_scaled(x, y, w, pixels);
    }

    static void Read_screen_row(word x, word y, word width, byte *buffer) {
        int w = width, h = 1;
        // Copies the first surface row in widened form, the form Draw_screen_row_scaled takes
        // back. The buffer must hold width × PW bytes, and is left untouched if the row is off the
        // screen.
        if (Clip(x, y, w, h)) std::memcpy(buffer, At(x, y), w * PW);
    }

    static void Show_picture_zoomed(word width, word height, word picture_width, byte *buffer) {
        int f = Magnifier_factor;
        // A height of 0 has to be turned away here: the loop tests its row count only after
        // raising it and would never meet 0.
        if (!Composite_image || f <= 0 || width == 0 || height == 0) return;
        const byte *s = Picture_at(Composite_image, Magnifier_x, Magnifier_y, picture_width);
        int zoomed = width * f;
        for (int r = 0;; s += picture_width) {
            // Zoom and pixel ratio are applied in one go: factor 4 with blocks 2 wide makes 8
            // bytes of each picture pixel. The buffer must hold width × f × PW bytes.
            Zoom_a_line(s, buffer, f * PW, width);
            for (int k = 0; k < f; ++k) {
                Draw_screen_row_scaled(Zoom_x, r, zoomed, buffer);
                // The height may end partway through a magnified pixel, so the count is checked
                // after each screen row.
                if (++r == height) {
                    Finish_zoomed(Zoom_x, 0, zoomed, height);
                    return;
                }
            }
        }
    }

    // The width counts brush pixels before zooming, while end_y is a screen row, the first one not
    // drawn.
    static void Show_brush_colour_zoomed(word x, word y, word bx, word by, word width, word end_y,
                                         byte transparent, word brush_width, byte *buffer) {
        const byte *brush =
            Brush_state.Pixels ? Picture_at(Brush_state.Pixels.get(), bx, by, brush_width) : nullptr;
        Zoomed_source(brush, brush_width, x, y, width, end_y, transparent, buffer, [](byte v) { return v; });
    }

    static void Show_brush_mono_zoomed(word x, word y, word bx, word by, word width, word end_y,
                                       byte transparent, byte color, word brush_width, byte *buffer) {
        const byte *brush =
            Brush_state.Pixels ? Picture_at(Brush_state.Pixels.get(), bx, by, brush_width) : nullptr;
        Zoomed_source(brush, brush_width, x, y, width, end_y, transparent, buffer,
                      [color](byte) { return color; });
        // Zoomed_source() advances its own copy of y, so the start row is still at hand for the
        // grid and the update.
        if (end_y > y) Finish_zoomed(x, y, width * Magnifier_factor, end_y - y);
    }

    // Position px, py is in the picture and x, y on the screen; the two unnamed parameters serve
    // only the shared signature.
    static void Erase_brush_zoomed(word x, word y, word px, word py, word width, word end_y, byte,
                                   word picture_width, byte *buffer) {
        int f = Magnifier_factor;
        if (!Composite_image || f <= 0 || width == 0 || end_y <= y) return;
        const byte *s = Picture_at(Composite_image, px, py, picture_width);
        // Stopping at end_y inside the inner loop too lets the last picture row be shown in part.
        for (int row = y; row < end_y; s += picture_width) {
            Zoom_a_line(s, buffer, f * PW, width);
            for (int k = 0; k < f && row < end_y; ++k, ++row)
                Draw_screen_row_scaled(x, row, width * f, buffer);
        }
        Finish_zoomed(x, y, width * f, end_y - y);
    }

    // Draws from the caller's buffer instead of the current brush and adds no update rectangle,
    // which is left to the caller.
    static void Show_brush_buffer(const byte *buffer, word x, word y, word buffer_x, word buffer_y,
                                  word width, word height, byte transparent, word buffer_width) {
        int w = width, h = height;
        const byte *source = buffer ? Picture_at(buffer, buffer_x, buffer_y, buffer_width) : nullptr;
        Show_source(source, buffer_width, x, y, w, h, transparent, [](byte v) { return v; });
    }
};

template <int PW, int PH> constexpr Scaler_set Make_scaler_set() {
    using S = Scalers<PW, PH>;
    // The entries are matched to the fields of Scaler_set by position. Several share a signature,
    // such as Show_brush_colour and Erase_brush, so swapping them would still compile.
    return Scaler_set{
        &S::Put_screen_pixel,
        &S::Get_screen_pixel,
        &S::Show_picture,
        &S::Fill_screen_rect,
        &S::Preview_pixel_normal,
        &S::Preview_pixel_magnified,
        &S::Xor_hline,
        &S::Xor_vline,
        &S::Show_brush_colour,
        &S::Show_brush_mono,
        &S::Erase_brush,
        &S::Remap_screen_rect,
        &S::Draw_screen_row,
        // One byte per screen pixel: prepared rows are ordinary rows.
        PW == 1 ? &S::Draw_screen_row : &S::Draw_screen_row_scaled,
        &S::Read_screen_row,
        &S::Show_picture_zoomed,
        &S::Show_brush_colour_zoomed,
        &S::Show_brush_mono_zoomed,
        &S::Erase_brush_zoomed,
        &S::Show_brush_buffer,
    };
}
