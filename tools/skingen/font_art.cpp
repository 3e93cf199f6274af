/*
 * Turns text drawings into glyph rows by character code, and packs 8 x 8 glyphs into bits for the
 * system fonts. Read_glyph_art goes over the same blocks three times: for marks, for plain glyphs,
 * then for composed glyphs built from both. Read_font packs its result, and Embolden and
 * Font_sheet work on the packed form alone. Bad input ends the run through Refuse, so no caller
 * gets a partly read font.
 */
#include "font_art.h"

#include <cstdlib>
#include <sstream>

#include "grids.h"

Glyph_art Read_glyph_art(const std::string &path, int width, int height) {
    const auto grids = Read_grids(path);
    std::map<std::string, std::vector<std::string>> marks;
    for (const Grid &g : grids)
        if (g.name.rfind("mark ", 0) == 0) {
            if (g.height() > height) Refuse(g.where, "a mark is taller than a glyph");
            // Passing the block's own height leaves only the width and the inks to be checked
            // here; a mark may be short and then covers just the top rows.
            const Grid &m = Find_grid(grids, g.name, width, g.height(), "#.");
            marks[g.name.substr(5)] = m.rows;
        }
    Glyph_art art{width, height, {}};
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
        // Without a space find returns npos and substr keeps the whole name, so a bare "65" works
        // like "65 A".
        const int code = code_of(g.name.substr(0, g.name.find(' ')), g.where);
        if (art.has(code)) Refuse(g.where, "character " + std::to_string(code) + " drawn twice");
        art.glyphs[code] = Find_grid(grids, g.name, width, height, "#.").rows;
    }
    for (const Grid &g : grids) {
        if (g.name.find(" = ") == std::string::npos) continue;
        std::istringstream words(g.name);
        std::string target, equals, base, op, mark;
        words >> target >> equals >> base >> op >> mark;
        // Words missing from the name stay empty, so a short line fails the operator or mark test
        // too.
        if (!g.rows.empty() || (op != "+" && op != ">") || !marks.count(mark))
            Refuse(g.where,
                   "a composed glyph reads \"<code> = <base> + <mark>\" or \"... > <mark>\" and has no rows");
        const int code = code_of(target, g.where), from = code_of(base, g.where);
        if (art.has(code)) Refuse(g.where, "character " + std::to_string(code) + " drawn twice");
        // Glyphs composed earlier in this loop count as drawn, so a base may itself be composed if
        // its block comes first.
        if (!art.has(from)) Refuse(g.where, "base character " + base + " is not drawn");
        auto glyph = art.glyphs[from];
        if (op == ">") {
            if (glyph.back().find('#') != std::string::npos)
                Refuse(g.where, "base character " + base + " uses its last row and cannot be lowered");
            glyph.pop_back();
            glyph.insert(glyph.begin(), std::string(static_cast<std::size_t>(width), '.'));
        }
        const auto &rows = marks[mark];
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == '#') {
                    if (glyph[y][x] == '#') Refuse(g.where, "mark " + mark + " overlaps character " + base);
                    glyph[y][x] = '#';
                }
        art.glyphs[code] = glyph;
    }
    for (int c = 32; c < 127; ++c)
        if (!art.has(c)) Refuse(path, "printable character " + std::to_string(c) + " is missing");
    return art;
}

Font_bits Read_font(const std::string &path) {
    const Glyph_art art = Read_glyph_art(path, 8, 8);
    // Codes without a drawing keep eight zero bytes. Column 0 sets 0x80 and column 7 sets 0x01.
    Font_bits font{};
    for (const auto &[code, rows] : art.glyphs)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                    font[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)] |=
                        static_cast<unsigned char>(0x80 >> x);
    return font;
}

Font_bits Embolden(const Font_bits &font) {
    Font_bits bold = font;
    // A row 0x18 becomes 0x18 | 0x0c = 0x1c; the copy of ink in column 7 is shifted out of the
    // byte.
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
    // Code 65 goes to cell column 65 % 16 = 1 and cell row 65 / 16 = 4, so its top-left pixel is
    // (8, 32).
    for (int c = 0; c < 256; ++c)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (font[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)] & (0x80 >> x))
                    sheet.at((c % 16) * 8 + x, (c / 16) * 8 + y) = 1;
    return sheet;
}
