#include "text_fonts.h"

#include <array>

#include "font_art.h"
#include "grids.h"

namespace {

// Pixels of a coloured glyph: '.' paper, any other character an ink of the font's own palette.
using Colour_glyph = std::vector<std::string>;

struct Ink {
    char name;
    Rgb colour;
};

constexpr Rgb Paper{0, 0, 0}, Marker{255, 0, 255};
constexpr int MARKER_WIDTH = 1;

// Row 0 marks each character's place with a run of the marker colour before it; a glyph cell follows
// each run, and the last run closes the last cell. Codes without a glyph get a blank cell.
Indexed_image Lay_out(const std::map<int, Colour_glyph> &glyphs, int cell, int height, int last_code,
                      const std::vector<Ink> &inks) {
    const int count = last_code - 33 + 1;
    Indexed_image sheet(MARKER_WIDTH + count * (cell + MARKER_WIDTH), height + 1, 0);
    sheet.palette[0] = Paper;
    sheet.palette[1] = Marker;
    for (std::size_t i = 0; i < inks.size(); ++i)
        sheet.palette[i + 2] = inks[i].colour;
    int x = 0;
    for (int code = 33; code <= last_code + 1; ++code) {
        for (int m = 0; m < MARKER_WIDTH; ++m)
            sheet.at(x++, 0) = 1;
        if (code > last_code) break;
        if (const auto g = glyphs.find(code); g != glyphs.end())
            for (int y = 0; y < height; ++y)
                for (int gx = 0; gx < cell && gx < static_cast<int>(g->second[0].size()); ++gx) {
                    const char p = g->second[static_cast<std::size_t>(y)][static_cast<std::size_t>(gx)];
                    if (p == '.') continue;
                    std::size_t ink = 0;
                    while (ink < inks.size() && inks[ink].name != p)
                        ++ink;
                    if (ink == inks.size()) Refuse("font layout", std::string("no ink named '") + p + "'");
                    sheet.at(x + gx, y + 1) = static_cast<unsigned char>(ink + 2);
                }
        x += cell;
    }
    return sheet;
}

std::map<int, Colour_glyph> Plain_glyphs(const Glyph_art &art, int first_high) {
    std::map<int, Colour_glyph> out;
    for (const auto &[code, rows] : art.glyphs)
        if ((code > 32 && code < 127) || code >= first_high) out[code] = rows;
    return out;
}

bool Ink_at(const Colour_glyph &g, int x, int y) {
    return y >= 0 && y < static_cast<int>(g.size()) && x >= 0 && x < static_cast<int>(g[0].size()) &&
           g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
}

// Twice the size with the corners of each step rounded: a pixel's quarter takes ink when its two
// neighbours on that side agree with each other and not with the third.
Colour_glyph Doubled_smooth(const Colour_glyph &g) {
    const int w = static_cast<int>(g[0].size()), h = static_cast<int>(g.size());
    Colour_glyph out(static_cast<std::size_t>(2 * h), std::string(static_cast<std::size_t>(2 * w), '.'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool p = Ink_at(g, x, y), a = Ink_at(g, x, y - 1), b = Ink_at(g, x + 1, y),
                       c = Ink_at(g, x - 1, y), d = Ink_at(g, x, y + 1);
            const std::array<bool, 4> quarter{
                (c == a && c != d && a != b) ? a : p, (a == b && a != c && b != d) ? b : p,
                (d == c && d != b && c != a) ? c : p, (b == d && b != a && d != c) ? d : p};
            for (int q = 0; q < 4; ++q)
                if (quarter[static_cast<std::size_t>(q)])
                    out[static_cast<std::size_t>(2 * y + q / 2)][static_cast<std::size_t>(2 * x + q % 2)] =
                        '#';
        }
    return out;
}

// The large decorative face: the bold glyphs doubled and rounded, filled with a gold ramp from top to
// bottom, lit along their upper edges and ringed with a dark outline.
Colour_glyph Gilded(const Colour_glyph &bold) {
    const Colour_glyph big = Doubled_smooth(bold);
    const int w = static_cast<int>(big[0].size()) + 2, h = static_cast<int>(big.size()) + 2;
    Colour_glyph out(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
    const auto ink = [&](int x, int y) { return Ink_at(big, x - 1, y - 1); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            char &p = out[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (ink(x, y)) {
                p = !ink(x, y - 1) ? 'h' : static_cast<char>('1' + std::min(3, 4 * y / h));
                continue;
            }
            for (int dy = -1; dy <= 1 && p == '.'; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (ink(x + dx, y + dy)) p = 'o';
        }
    return out;
}

const std::vector<Ink> White{{'#', {255, 255, 255}}};
const std::vector<Ink> Gold{{'h', {255, 250, 210}}, {'1', {255, 222, 110}}, {'2', {246, 190, 60}},
                            {'3', {222, 150, 36}},  {'4', {184, 106, 24}},  {'o', {58, 30, 12}}};

} // namespace

std::vector<Text_font> Compose_text_fonts(const std::string &art) {
    std::vector<Text_font> fonts;
    const auto add = [&](const std::string &file, const std::map<int, Colour_glyph> &glyphs, int cell,
                         int height, int last, const std::vector<Ink> &inks) {
        fonts.push_back({file, Lay_out(glyphs, cell, height, last, inks), last});
    };
    // The cells leave one column between letters where the drawing does not.
    auto widened = [](std::map<int, Colour_glyph> glyphs) {
        for (auto &[code, rows] : glyphs)
            for (std::string &row : rows)
                row += '.';
        return glyphs;
    };
    const Glyph_art tiny = Read_glyph_art(art + "/fonts/tiny_5x7.txt", 5, 8);
    add("Tiny_5x7.png", widened(Plain_glyphs(tiny, 256)), 6, 8, 126, White);
    const Glyph_art system = Read_glyph_art(art + "/system_font.txt", 8, 8);
    add("Tessel_8x8.png", Plain_glyphs(system, 160), 8, 8, 255, White);
    const Glyph_art bold = Read_glyph_art(art + "/fonts/bold_8x16.txt", 7, 16);
    const auto bold_glyphs = widened(Plain_glyphs(bold, 160));
    add("Bold_8x16.png", bold_glyphs, 8, 16, 255, White);
    std::map<int, Colour_glyph> gilded;
    for (const auto &[code, rows] : bold_glyphs)
        gilded[code] = Gilded(rows);
    add("Gilded_18x34.png", gilded, 18, 34, 255, Gold);
    return fonts;
}
