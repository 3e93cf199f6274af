// skingen: turns the drawn art sources into the skins, fonts and window icon of the data tree.
// A source that breaks a layout rule stops it, and every image is read back by the program's own
// parsers before it is written, so a broken skin never reaches the data tree.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "font_art.h"
#include "gif_file.h"
#include "grids.h"
#include "menus/sfont.h"
#include "palette.h"
#include "screen/font.h"
#include "screen/image_surface.h"
#include "screen/skin.h"
#include "skin_art.h"
#include "text_fonts.h"

namespace {

Surface_ptr To_surface(const Indexed_image &image) {
    Surface_ptr s(SDL_CreateRGBSurface(SDL_SWSURFACE, image.width, image.height, 8, 0, 0, 0, 0));
    if (!s) Refuse("SDL", "cannot make a surface");
    SDL_Color colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = {image.palette[i].r, image.palette[i].g, image.palette[i].b, 0};
    SDL_SetColors(s.get(), colors, 0, 256);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            static_cast<unsigned char *>(s->pixels)[x + y * s->pitch] = image.at(x, y);
    return s;
}

void Write(const std::filesystem::path &path, const Indexed_image &image) {
    if (!Write_png(path.string(), image)) Refuse(path.string(), "cannot be written");
}

// A text font the text tool can read: every code from "!" to the last has its place, and every
// printable one (and, in a font of Latin-1, every letter and sign above 160) holds ink.
void Check_text_font(const Text_font &font) {
    Surface_ptr surface = To_surface(font.image);
    SFont_font parsed;
    if (Init_SFont(surface.get(), parsed) != 0) Refuse(font.file, "is not a valid SFont image");
    for (int c = 33; c <= font.last_code; ++c) {
        const SFont_glyph glyph = SFont_character(parsed, static_cast<byte>(c));
        if (!glyph.drawn || glyph.advance <= 0)
            Refuse(font.file, "has no place for code " + std::to_string(c));
        if (c >= 127 && c <= 160) continue;
        bool inked = false;
        for (int y = 1; y < surface->h && !inked; ++y)
            for (int x = glyph.source_x; x < glyph.source_x + glyph.advance; ++x)
                inked = inked || GetPixel(surface.get(), x, y) != parsed.transparent;
        if (!inked) Refuse(font.file, "draws nothing for code " + std::to_string(c));
    }
}

// The window icon: a drawn 32 x 32 grid and its colour key; '_' is the transparent (255, 0, 255).
Indexed_image Compose_icon(const std::string &path) {
    const auto grids = Read_grids(path);
    const Grid *key = nullptr;
    for (const Grid &g : grids)
        if (g.name == "colours") key = &g;
    if (!key || key->width() != 8) Refuse(path, "the icon needs a \"colours\" block of lines \"c rrggbb\"");
    Indexed_image icon(32, 32, 0);
    std::string inks = "_";
    icon.palette[0] = {255, 0, 255};
    for (const std::string &row : key->rows) {
        if (row[1] != ' ' || inks.size() >= 256) Refuse(key->where, "a colour line reads \"c rrggbb\"");
        const unsigned long v = std::stoul(row.substr(2), nullptr, 16);
        icon.palette[inks.size()] = {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                                     static_cast<unsigned char>(v)};
        inks += row[0];
    }
    const Grid &g = Find_grid(grids, "icon", 32, 32, inks);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            icon.at(x, y) = static_cast<unsigned char>(
                inks.find(g.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    return icon;
}

// The icon at size x size for the desktop: whole pixels when enlarged; when reduced, each pixel takes the
// ink most of its source block holds, so outlines stay crisp instead of blurring.
Indexed_image Resize_icon(const Indexed_image &icon, int size) {
    Indexed_image out(size, size, 0);
    out.palette = icon.palette;
    out.transparent = 0;
    auto span = [&](int i, int length) {
        const int from = i * length / size;
        return std::pair{from, std::max(from + 1, (i + 1) * length / size)};
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::array<int, 256> count{};
            const auto [x0, x1] = span(x, icon.width);
            const auto [y0, y1] = span(y, icon.height);
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    ++count[icon.at(sx, sy)];
            out.at(x, y) =
                static_cast<unsigned char>(std::max_element(count.begin(), count.end()) - count.begin());
        }
    return out;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: skingen <art folder> <data folder> [<icon theme folder>]\n");
        return 2;
    }
    const std::string art = argv[1];
    const std::filesystem::path data = argv[2];
    std::filesystem::create_directories(data / "skins");

    const Palette_source palette = Read_palette(art + "/palette.txt");
    for (const Theme &theme : palette.themes) {
        const Indexed_image image = Compose_skin(art + "/skin", palette, theme);
        Surface_ptr surface = To_surface(image);
        auto skin = std::make_unique<Skin>();
        if (Parse_skin(surface.get(), *skin) != 0) Refuse("skin_" + theme.name, Skin_error);
        Write(data / "skins" / ("skin_" + theme.name + ".png"), image);
    }
    const Font_bits font = Read_font(art + "/system_font.txt");
    const std::pair<const char *, Font_bits> fonts[] = {{"font_classic.png", font},
                                                        {"font_bold.png", Embolden(font)}};
    for (const auto &[name, bits] : fonts) {
        const Indexed_image sheet = Font_sheet(bits);
        Surface_ptr surface = To_surface(sheet);
        std::vector<byte> parsed(SYSTEM_FONT_SIZE);
        if (Parse_font(surface.get(), parsed.data()) != 0) Refuse(name, Skin_error);
        Write(data / "skins" / name, sheet);
    }
    std::filesystem::create_directories(data / "fonts");
    for (const Text_font &text_font : Compose_text_fonts(art)) {
        Check_text_font(text_font);
        Write(data / "fonts" / text_font.file, text_font.image);
    }
    const Indexed_image icon = Compose_icon(art + "/icon.txt");
    if (!Write_gif((data / "tess.gif").string(), icon)) Refuse("tess.gif", "cannot be written");
    // The desktop's icon theme: hicolor/<size>x<size>/apps/tessel.png.
    if (argc == 4)
        for (const int size : {16, 32, 48, 256}) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path folder = std::filesystem::path(argv[3]) / "hicolor" / name / "apps";
            std::filesystem::create_directories(folder);
            Write(folder / "tessel.png", Resize_icon(icon, size));
        }
    return 0;
}
