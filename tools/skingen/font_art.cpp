#include "font_art.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "grids.h"

Font_bits Read_font(const std::string &path) {
    const auto grids = Read_grids(path);
    std::map<std::string, std::vector<std::string>> marks;
    for (const Grid &g : grids)
        if (g.name.rfind("mark ", 0) == 0) {
            const Grid &m = Find_grid(grids, g.name, 8, g.height(), "#.");
            marks[g.name.substr(5)] = m.rows;
        }
    Font_bits font{};
    std::array<bool, 256> drawn{};
    const auto code_of = [&](const std::string &text, const std::string &where) {
        char *end = nullptr;
        const long code = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end || code < 0 || code > 255)
            Refuse(where, "\"" + text + "\" is not a code 0..255");
        return static_cast<int>(code);
    };
    // Plain glyphs first, so that composed ones can use any of them.
    for (const Grid &g : grids) {
        if (g.name.rfind("mark ", 0) == 0 || g.name.find(" = ") != std::string::npos) continue;
        const int code = code_of(g.name.substr(0, g.name.find(' ')), g.where);
        if (drawn[static_cast<std::size_t>(code)])
            Refuse(g.where, "character " + std::to_string(code) + " drawn twice");
        const Grid &checked = Find_grid(grids, g.name, 8, 8, "#.");
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (checked.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                    font[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)] |=
                        static_cast<unsigned char>(0x80 >> x);
        drawn[static_cast<std::size_t>(code)] = true;
    }
    for (const Grid &g : grids) {
        if (g.name.find(" = ") == std::string::npos) continue;
        std::istringstream words(g.name);
        std::string target, equals, base, op, mark;
        words >> target >> equals >> base >> op >> mark;
        if (!g.rows.empty() || (op != "+" && op != ">") || !marks.count(mark))
            Refuse(g.where,
                   "a composed glyph reads \"<code> = <base> + <mark>\" or \"... > <mark>\" and has no rows");
        const int code = code_of(target, g.where), from = code_of(base, g.where);
        if (drawn[static_cast<std::size_t>(code)])
            Refuse(g.where, "character " + std::to_string(code) + " drawn twice");
        if (!drawn[static_cast<std::size_t>(from)])
            Refuse(g.where, "base character " + base + " is not drawn");
        auto glyph = font[static_cast<std::size_t>(from)];
        if (op == ">") {
            if (glyph[7])
                Refuse(g.where, "base character " + base + " uses its last row and cannot be lowered");
            for (int y = 7; y > 0; --y)
                glyph[static_cast<std::size_t>(y)] = glyph[static_cast<std::size_t>(y - 1)];
            glyph[0] = 0;
        }
        const auto &rows = marks[mark];
        for (std::size_t y = 0; y < rows.size() && y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (rows[y][static_cast<std::size_t>(x)] == '#') {
                    if (glyph[y] & (0x80 >> x))
                        Refuse(g.where, "mark " + mark + " overlaps character " + base);
                    glyph[y] |= static_cast<unsigned char>(0x80 >> x);
                }
        font[static_cast<std::size_t>(code)] = glyph;
        drawn[static_cast<std::size_t>(code)] = true;
    }
    for (int c = 32; c < 127; ++c)
        if (!drawn[static_cast<std::size_t>(c)])
            Refuse(path, "printable character " + std::to_string(c) + " is missing");
    return font;
}

Font_bits Embolden(const Font_bits &font) {
    Font_bits bold = font;
    for (auto &glyph : bold)
        for (auto &row : glyph)
            row = static_cast<unsigned char>(row | (row >> 1));
    return bold;
}

Indexed_image Font_sheet(const Font_bits &font) {
    Indexed_image sheet(128, 128, 0);
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<unsigned char>(i == 1 ? 255 : i == 0 ? 0 : 128);
        sheet.palette[static_cast<std::size_t>(i)] = {v, v, v};
    }
    for (int c = 0; c < 256; ++c)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (font[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)] & (0x80 >> x))
                    sheet.at((c % 16) * 8 + x, (c / 16) * 8 + y) = 1;
    return sheet;
}
