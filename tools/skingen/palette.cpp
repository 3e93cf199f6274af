/*
 * Builds the 256-colour palette and the list of themes from a text file. Each ramp line appends
 * interpolated colours at the running position `filled`, and each theme line picks six entries by
 * number. A theme may precede the ramps, since only its index range is checked, and the totals are
 * tested once the file has been read.
 */
#include "palette.h"

#include <fstream>
#include <set>
#include <sstream>

#include "grids.h"

namespace {
Rgb Parse_hex(const std::string &text, const std::string &where) {
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Refuse(where, "\"" + text + "\" is not a colour like 1a2b3c");
    // The digits were checked above, so stoul cannot throw. For 1a2b3c the shifts and casts give
    // 0x1a, 0x2b and 0x3c.
    const unsigned long v = std::stoul(text, nullptr, 16);
    return {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v)};
}
} // namespace

Palette_source Read_palette(const std::string &path) {
    std::ifstream in(path);
    if (!in) Refuse(path, "cannot be read");
    Palette_source source;
    int filled = 0, number = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == ';') continue;
        if (word == "ramp") {
            int count = 0;
            words >> count;
            std::vector<Rgb> keys;
            while (words >> word)
                keys.push_back(Parse_hex(word, where));
            // A count that cannot be read ends up 0 and is refused here; the minimum of 2 also
            // keeps the divisor count - 1 from being zero.
            if (count < 2 || keys.size() < 2 || static_cast<int>(keys.size()) > count)
                Refuse(where, "a ramp needs a count and at least two key colours, no more than its count");
            if (filled + count > 256) Refuse(where, "the ramps hold more than 256 colours");
            // Entry t of the ramp lies at t / (count - 1) of the way through the key colours.
            for (int t = 0; t < count; ++t) {
                const double pos =
                    static_cast<double>(t) * static_cast<double>(keys.size() - 1) / (count - 1);
                // With 5 entries and 3 keys, t = 3 gives pos 1.5, so k = 1 and f = 0.5. The last
                // entry has pos 2; the cap holds k at 1 so that keys[k + 1] exists, and f = 1
                // yields the last key itself.
                const std::size_t k = std::min(static_cast<std::size_t>(pos), keys.size() - 2);
                const double f = pos - static_cast<double>(k);
                const auto mix = [f](unsigned char a, unsigned char b) {
                    // Adding 0.5 rounds to nearest: halfway from 0 to 255 is 128.
                    return static_cast<unsigned char>(a + (b - a) * f + 0.5);
                };
                source.colors[static_cast<std::size_t>(filled++)] = {mix(keys[k].r, keys[k + 1].r),
                                                                     mix(keys[k].g, keys[k + 1].g),
                                                                     mix(keys[k].b, keys[k + 1].b)};
            }
        } else if (word == "theme") {
            Theme theme;
            words >> theme.name;
            std::set<int> distinct;
            for (int &i : theme.index) {
                if (!(words >> i) || i < 0 || i > 255)
                    Refuse(where, "a theme names six palette indices 0..255");
                distinct.insert(i);
            }
            if (distinct.size() != 6) Refuse(where, "the six colours of a theme must be different entries");
            source.themes.push_back(theme);
        } else {
            Refuse(where, "unknown line \"" + word + "\"");
        }
    }
    if (filled != 256) Refuse(path, "the ramps hold " + std::to_string(filled) + " colours, not 256");
    if (source.themes.empty()) Refuse(path, "no theme");
    return source;
}
