/*
 * Turns a line of text into a block of palette indices, one byte per pixel, with the background in
 * Back_color. Render_text picks the renderer by the kind of font; the image-font path loads the
 * font's picture, then Render_SFont_image measures the text, allocates the block and copies the
 * glyphs column by column. The caller owns the returned block and finds its size in width and
 * height, which are 0 when the image-font path returns nothing.
 */
#include "menus/text.h"

#include <unordered_map>

#include "menus/sfont.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/font_list.h"
#include "screen/image_surface.h"
#include "shell/alloc.h"
#include "shell/errors.h"

T_Text_settings Text_settings;

std::unique_ptr<byte[]> Render_text(const char *text, int font, int &width, int &height) {
    width = height = 0;
    // The index may be stale or the font list empty; both end here, with the size already set to
    // 0.
    if (font < 0 || font >= Font_count()) return nullptr;
    return Font_is_truetype(font) ? Render_text_TTF(text, font, width, height)
                                  : Render_text_SFont(text, font, width, height);
}

std::unique_ptr<byte[]> Render_text_SFont(const char *text, int font, int &width, int &height) {
    width = height = 0;
    Surface_ptr image = Load_image_surface(Font_path(font));
    if (!image) {
        DEBUG_TRACE("Font loading failed", 0);
        return nullptr;
    }
    return Render_SFont_image(image.get(), text, width, height);
}

std::unique_ptr<byte[]> Render_SFont_image(SDL_Surface *image, const char *text, int &width, int &height) {
    width = height = 0;
    SFont_font sfont;
    if (Init_SFont(image, sfont) != 0) {
        DEBUG_TRACE("Font init failed", 1);
        return nullptr;
    }
    const int w = SFont_text_width(sfont, text), h = SFont_height(sfont);
    std::unique_ptr<byte[]> pixels;
    // A text of no width or one wider than the limit leaves pixels null, and so shares the failure
    // exit below.
    if (w > 0 && w <= TEXT_IMAGE_MAX_SIDE) pixels = Allocate<byte>(static_cast<std::size_t>(w) * h);
    if (!pixels) {
        DEBUG_TRACE("Rendering failed", 2);
        return nullptr;
    }
    std::fill(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h, Back_color);
    // The glyphs' colours are matched once each; a font holds few.
    std::unordered_map<Uint32, byte> matched;
    const auto palette_index = [&](Uint32 value) {
        // The entry goes in with a placeholder 0, and fresh tells whether it was new, so one
        // lookup serves both the search and the insertion.
        auto [it, fresh] = matched.try_emplace(value, byte{0});
        if (fresh) {
            Uint8 r, g, b;
            SDL_GetRGB(value, image->format, &r, &g, &b);
            it->second = Best_color(r, g, b);
        }
        return it->second;
    };
    if (SDL_MUSTLOCK(image)) SDL_LockSurface(image);
    int x = 0;
    for (const char *p = text; *p && x < w; ++p) {
        const SFont_glyph glyph = SFont_character(sfont, static_cast<byte>(*p));
        // A character that is not drawn only advances x. The limit on x + gx matters because a
        // glyph may be wider than its advance, and its last columns would run into the next row.
        for (int gx = 0; glyph.drawn && gx < glyph.width && x + gx < w; ++gx)
            for (int y = 0; y < h; ++y) {
                // The top row of an SFont image holds the markers between glyphs, so row 0 of the
                // text comes from row 1 of the image.
                const Uint32 value = GetPixel(image, glyph.source_x + gx, y + 1);
                if (value != sfont.transparent)
                    pixels[static_cast<std::size_t>(y) * w + x + gx] = palette_index(value);
            }
        x += glyph.advance;
    }
    if (SDL_MUSTLOCK(image)) SDL_UnlockSurface(image);
    // The size is handed out only now, so each failure above leaves it at 0.
    width = w;
    height = h;
    return pixels;
}
