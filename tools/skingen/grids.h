// Text grids: the art sources, one character per pixel, read into named blocks.
#pragma once
#include <map>
#include <string>
#include <vector>

struct Grid {
    std::string name;
    std::vector<std::string> rows;
    std::string where; // "file:line" of the block's name, for messages
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
};

// Blocks start with ": name" and run until the next block; ";" lines are comments, blank lines are skipped.
std::vector<Grid> Read_grids(const std::string &path);

// Stops the generator with a message; a broken source never yields an image.
[[noreturn]] void Refuse(const std::string &where, const std::string &message);

// The block named `name`, checked for its size and for characters of `allowed` only.
const Grid &Find_grid(const std::vector<Grid> &grids, const std::string &name, int width, int height,
                      const std::string &allowed);
