// Outline fonts through SDL_ttf, at the size and with the options the Text window sets.
#include <SDL_ttf.h>

#include <algorithm>
#include <array>

#include "menus/text.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/font_list.h"
#include "screen/image_surface.h"
#include "shell/alloc.h"
#include "shell/errors.h"

namespace {

// The library for one rendering; its start and end are counted, so nesting is harmless.
class Ttf_scope {
  public:
    // TTF_Init returns 0 on success; the result is kept so that the destructor calls TTF_Quit only
    // for a start that succeeded.
    Ttf_scope() : ok_(TTF_Init() == 0) {}
    ~Ttf_scope() {
        if (ok_) TTF_Quit();
    }
    Ttf_scope(const Ttf_scope &) = delete;
    Ttf_scope &operator=(const Ttf_scope &) = delete;
    explicit operator bool() const { return ok_; }

  private:
    bool ok_;
};

// Lets unique_ptr close the font on each way out; an empty pointer never calls its deleter, so
// TTF_CloseFont gets no null.
struct Font_closer {
    void operator()(TTF_Font *f) const { TTF_CloseFont(f); }
};

SDL_Color Color_of(byte index) {
    const T_Components c = Current_palette[index];
    return {c.R, c.G, c.B, 0};
}

// The palette index for each of the rendered image's 256 entries: its background entry 0 is Back_color,
// the full-ink entries Fore_color, and an edge level the colour nearest to its blend.
std::array<byte, 256> Level_colours(const SDL_Palette &palette) {
    std::array<byte, 256> out{};
    const T_Components fore = Current_palette[Fore_color], back = Current_palette[Back_color];
    // A palette may hold fewer than 256 colours; the levels past its end keep the 0 of the
    // initialiser.
    for (int i = 0; i < 256 && i < palette.ncolors; ++i) {
        const SDL_Color c = palette.colors[i];
        // The two drawing colours are recognised before any search, because Best_color may answer
        // with another index of the same colour or pass over an excluded one. Level 0 counts as
        // background whatever its colour, since the solid rendering is never told Back_color.
        if (i == 0 || (c.r == back.R && c.g == back.G && c.b == back.B))
            out[static_cast<std::size_t>(i)] = Back_color;
        else if (c.r == fore.R && c.g == fore.G && c.b == fore.B)
            out[static_cast<std::size_t>(i)] = Fore_color;
        else
            out[static_cast<std::size_t>(i)] = Best_color(c.r, c.g, c.b);
    }
    return out;
}

} // namespace

std::unique_ptr<byte[]> Render_text_TTF(const char *text, int font, int &width, int &height) {
    // Cleared first, so each failing return leaves a size of 0 x 0 beside the null pointer.
    width = height = 0;
    Ttf_scope library;
    // Declared after library and so destroyed before it: the font has to be closed while SDL_ttf
    // is still running. If the library did not start, face stays null and takes the same exit as a
    // font that fails to open.
    std::unique_ptr<TTF_Font, Font_closer> face;
    if (library)
        face.reset(
            TTF_OpenFont(Font_path(font), std::clamp(Text_settings.size, TEXT_SIZE_MIN, TEXT_SIZE_MAX)));
    if (!face) {
        DEBUG_TRACE("Font loading failed", 0);
        return nullptr;
    }
    TTF_SetFontStyle(face.get(), (Text_settings.bold ? TTF_STYLE_BOLD : 0) |
                                     (Text_settings.italic ? TTF_STYLE_ITALIC : 0));
    int w = 0, h = 0;
    // Measuring first turns away empty and oversized text before any image is made for it.
    if (TTF_SizeText(face.get(), text, &w, &h) != 0 || w <= 0 || h <= 0 || w > TEXT_IMAGE_MAX_SIDE ||
        h > TEXT_IMAGE_MAX_SIDE) {
        DEBUG_TRACE("Rendering failed", 2);
        return nullptr;
    }
    const SDL_Color fore = Color_of(Fore_color), back = Color_of(Back_color);
    Surface_ptr image(Text_settings.antialias ? TTF_RenderText_Shaded(face.get(), text, fore, back)
                                              : TTF_RenderText_Solid(face.get(), text, fore));
    // The conversion looks up one palette index per pixel, so only an image of one byte per pixel
    // with a palette will do.
    if (!image || image->format->BytesPerPixel != 1 || !image->format->palette) {
        DEBUG_TRACE("Rendering failed", 2);
        return nullptr;
    }
    // The result is packed, image->w bytes to a row without padding.
    std::unique_ptr<byte[]> pixels = Allocate<byte>(static_cast<std::size_t>(image->w) * image->h);
    if (!pixels) {
        DEBUG_TRACE("Converting failed", 3);
        return nullptr;
    }
    const std::array<byte, 256> colours = Level_colours(*image->format->palette);
    if (SDL_MUSTLOCK(image.get())) SDL_LockSurface(image.get());
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x)
            pixels[static_cast<std::size_t>(y) * image->w + x] = colours[Surface_byte(image.get(), x, y)];
    if (SDL_MUSTLOCK(image.get())) SDL_UnlockSurface(image.get());
    // The size reported is the image's own, not the measured w and h, because the rows were laid
    // out with image->w.
    width = image->w;
    height = image->h;
    return pixels;
}
