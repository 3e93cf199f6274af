/*
 * Reads text drawings into named blocks and hands them out after checking size and characters.
 * Read_grids keeps the source position of each block, which Find_grid and other callers give to
 * Refuse when a drawing breaks a rule. Refuse ends the process, so code after a check can rely on
 * the tested condition.
 */
#include "grids.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

void Refuse(const std::string &where, const std::string &message) {
    std::fprintf(stderr, "skingen: %s: %s\n", where.c_str(), message.c_str());
    std::exit(1);
}

std::vector<Grid> Read_grids(const std::string &path) {
    std::ifstream in(path);
    if (!in) Refuse(path, "cannot be read");
    std::vector<Grid> grids;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Removes the carriage return of Windows line ends, which would otherwise count as a
        // pixel.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line does not end a block, and no pixel row can begin with ';' or ':'.
        if (line.empty() || line[0] == ';') continue;
        const std::string where = path + ":" + std::to_string(number);
        if (line[0] == ':') {
            std::string name = line.substr(1);
            while (!name.empty() && name.front() == ' ')
                name.erase(0, 1);
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            // Unique names let Find_grid stop at its first match.
            for (const Grid &g : grids)
                if (g.name == name) Refuse(where, "block \"" + name + "\" drawn twice");
            grids.push_back({name, {}, where});
            continue;
        }
        if (grids.empty()) Refuse(where, "pixels before the first block name");
        Grid &g = grids.back();
        // Each row must match the first, which is why Grid::width can measure row 0 alone.
        if (!g.rows.empty() && line.size() != g.rows[0].size())
            Refuse(where, "row of " + std::to_string(line.size()) + " pixels in a block " +
                              std::to_string(g.rows[0].size()) + " wide");
        g.rows.push_back(line);
    }
    return grids;
}

// The result refers into `grids`, so that vector must outlive it and stay unchanged.
const Grid &Find_grid(const std::vector<Grid> &grids, const std::string &name, int width, int height,
                      const std::string &allowed) {
    for (const Grid &g : grids) {
        if (g.name != name) continue;
        if (g.width() != width || g.height() != height)
            Refuse(g.where, "\"" + name + "\" is " + std::to_string(g.width()) + " x " +
                                std::to_string(g.height()) + ", must be " + std::to_string(width) + " x " +
                                std::to_string(height));
        for (int y = 0; y < g.height(); ++y)
            for (char c : g.rows[static_cast<std::size_t>(y)])
                if (allowed.find(c) == std::string::npos)
                    Refuse(g.where, "\"" + name + "\" row " + std::to_string(y) + " uses '" +
                                        std::string(1, c) + "', allowed: \"" + allowed + "\"");
        return g;
    }
    Refuse(name, "no block of this name in the art sources");
}
