// Brushes written as rows of characters: each character is its own colour, '.' the back colour.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brush/brush_state.h"
#include "palette/colors.h"

namespace brush_test {

using Rows = std::vector<std::string>;

// All rows need the length of the first, as Width bytes are copied from each. A failed ASSERT
// returns only from this helper; the calling test goes on.
inline void Set_brush(const Rows &rows) {
    ASSERT_EQ(Realloc_brush(word(rows[0].size()), word(rows.size())), 0);
    for (std::size_t y = 0; y < rows.size(); ++y)
        std::memcpy(Brush_state.Pixels.get() + y * Brush_state.Width, rows[y].data(), Brush_state.Width);
}

// The strings are built with an explicit length, so a pixel of colour 0 does not end a row.
inline Rows Brush_rows() {
    Rows rows;
    for (word y = 0; y < Brush_state.Height; ++y)
        rows.emplace_back(reinterpret_cast<const char *>(Brush_state.Pixels.get()) + y * Brush_state.Width,
                          Brush_state.Width);
    return rows;
}

// The width must not be 0, or the loop would never advance, and the block size has to be a
// multiple of it, since width bytes are read per row.
inline Rows Block_rows(const std::vector<byte> &block, word width) {
    Rows rows;
    for (std::size_t i = 0; i < block.size(); i += width)
        rows.emplace_back(reinterpret_cast<const char *>(block.data()) + i, width);
    return rows;
}

inline std::vector<byte> Block_of(const Rows &rows) {
    std::vector<byte> block;
    for (const auto &row : rows)
        block.insert(block.end(), row.begin(), row.end());
    return block;
}

struct Brush_test : ::testing::Test {
    void SetUp() override {
        saved_fore = Fore_color, saved_back = Back_color;
        Fore_color = '#';
        Back_color = '.';
    }
    void TearDown() override {
        Fore_color = saved_fore, Back_color = saved_back;
        Realloc_brush(1, 1);
    }
    byte saved_fore = 0, saved_back = 0;
};

} // namespace brush_test
