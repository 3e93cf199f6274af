/*
 * Reduces the counted colours to at most 256 - first_free boxes of similar cells, writes each
 * box's mean into the palette, then finds and remembers the nearest entry for a cell. The calls go
 * in one order: Allocate_tables, the counting, Fit, then Match. Counting leaves its result in
 * listed_ or in counts_, and Fit turns either into the same array of cells. In the list form Fit
 * also sorts listed_ and drops its duplicates, which makes it the index through which Match finds
 * a cell's place in matches_.
 */
#include "files/formats/iff_ham.h"

#include <algorithm>
#include <array>
#include <vector>

#include "palette/colors.h"
#include "shell/alloc.h"

namespace {

struct Cell {
    std::array<byte, 3> level; // 6-bit components
    dword count;
};

// Boxes cover adjoining ranges that do not overlap, so the cells of one can be reordered without
// disturbing the others.
struct Box {
    std::size_t begin, end; // range of cells
    unsigned long long total;
    int axis;
    double error; // the sum of squared distances of the box's pixels to their mean
};

Box measure(const std::vector<Cell> &cells, std::size_t begin, std::size_t end) {
    std::array<double, 3> sum{}, squares{};
    unsigned long long total = 0;
    for (std::size_t i = begin; i < end; ++i) {
        for (int a = 0; a < 3; ++a) {
            const double v = cells[i].level[a];
            sum[a] += v * cells[i].count;
            squares[a] += v * v * cells[i].count;
        }
        total += cells[i].count;
    }
    Box box{begin, end, total, 0, 0.0};
    double widest = -1;
    for (int a = 0; a < 3; ++a) {
        // The weighted squares less the squared sum over the pixel count: levels 10 and 14 with
        // one pixel each give 296 - 576 / 2 = 8. The range must hold at least one cell, or total
        // would be 0.
        const double spread = squares[a] - sum[a] * sum[a] / static_cast<double>(total);
        box.error += spread;
        if (spread > widest) widest = spread, box.axis = a;
    }
    // Rounding could leave a tiny positive error in a single cell, and Fit would then split it and
    // measure an empty half.
    if (end - begin < 2) box.error = 0;
    return box;
}

// The mean is rounded to the nearest level, then its top two bits fill the low ones: 63 becomes
// 255 and 32 becomes 130.
byte to_8_bits(unsigned long long level_sum, unsigned long long total) {
    const unsigned long long level = (level_sum + total / 2) / total;
    return static_cast<byte>((level << 2) | (level >> 4));
}

} // namespace

bool Ham_palette::Allocate_tables() {
    listed_ = Allocate<dword>(std::max<std::size_t>(listed_capacity_, 1));
    return listed_ != nullptr;
}

void Ham_palette::count_in_table(const T_Components &c) {
    if (short_of_memory_) return;
    counts_ = Allocate<dword>(CELLS);
    matches_ = Allocate<word>(CELLS);
    if (!counts_ || !matches_) {
        // The flag stays set, so later calls return at once and Fit reports the failure.
        short_of_memory_ = true;
        counts_.reset();
        return;
    }
    for (std::size_t i = 0; i < listed_count_; ++i)
        ++counts_[listed_[i]];
    listed_.reset();
    listed_count_ = 0;
    ++counts_[cell_of(c)];
}

bool Ham_palette::Fit(T_Palette &palette, int first_free) {
    if (short_of_memory_) return false;
    std::vector<Cell> cells;
    auto add = [&](dword i, dword count) {
        cells.push_back(
            {{static_cast<byte>(i >> 12), static_cast<byte>((i >> 6) & 63), static_cast<byte>(i & 63)},
             count});
    };
    if (counts_) {
        for (dword i = 0; i < CELLS; ++i)
            if (counts_[i]) add(i, counts_[i]);
    } else {
        // The list sorted and its runs counted: the cells in the order the table gives them.
        dword *const first = listed_.get(), *const last = first + listed_count_;
        std::sort(first, last);
        // Distinct cells are packed at the front of the same array, and the write position never
        // passes the run being read. Cells 5, 9, 5 sort to 5, 5, 9 and leave 5 and 9, with counts
        // 2 and 1.
        dword *distinct = first;
        for (dword *run = first; run != last;) {
            dword *const end = std::find_if(run, last, [&](dword cell) { return cell != *run; });
            add(*run, static_cast<dword>(end - run));
            *distinct++ = *run;
            run = end;
        }
        // matches_ gets one slot per distinct cell, in the order of listed_, so nothing may be
        // counted after this.
        listed_count_ = static_cast<std::size_t>(distinct - first);
        matches_ = Allocate<word>(std::max<std::size_t>(listed_count_, 1));
        if (!matches_) return false;
    }
    if (cells.empty()) return true;
    // first_free must be below 256, since the first box takes an entry in any case.
    const std::size_t wanted = static_cast<std::size_t>(256 - first_free);
    std::vector<Box> boxes{measure(cells, 0, cells.size())};
    // The box whose pixels lie farthest from their mean is split first: that is where the error is.
    while (boxes.size() < wanted) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const Box &a, const Box &b) { return a.error < b.error; });
        if (worst->error <= 0) break; // every box is a single cell
        // A copy, because *worst is overwritten while the old end is still needed. The push_back
        // comes last, as it may invalidate worst.
        const Box box = *worst;
        const int axis = box.axis;
        std::sort(cells.begin() + static_cast<long>(box.begin), cells.begin() + static_cast<long>(box.end),
                  [axis](const Cell &a, const Cell &b) { return a.level[axis] < b.level[axis]; });
        // The cut falls where half the pixels lie on each side, never leaving a side empty.
        unsigned long long sum = 0;
        std::size_t cut = box.begin;
        // Counts 3, 2, 4, 1 have half 5, so the cut falls after the second cell. With 6, 1, 1 the
        // first cell alone exceeds the half, and the step below moves the cut past it.
        while (cut < box.end - 1 && sum + cells[cut].count <= box.total / 2)
            sum += cells[cut++].count;
        if (cut == box.begin) ++cut;
        *worst = measure(cells, box.begin, cut);
        boxes.push_back(measure(cells, cut, box.end));
    }
    // With fewer distinct cells than wanted, the entries after the last box keep their colours.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        std::array<unsigned long long, 3> sums{};
        for (std::size_t c = boxes[i].begin; c < boxes[i].end; ++c)
            for (int a = 0; a < 3; ++a)
                sums[a] += static_cast<unsigned long long>(cells[c].level[a]) * cells[c].count;
        palette[first_free + i] = {to_8_bits(sums[0], boxes[i].total), to_8_bits(sums[1], boxes[i].total),
                                   to_8_bits(sums[2], boxes[i].total)};
    }
    return true;
}

// Answers are remembered by cell alone, so the palette must not change between calls.
byte Ham_palette::Match(const T_Palette &palette, const T_Components &c) {
    // The cell's own colour at 6 bits is searched, so a cell that has its own entry finds it.
    auto level = [](byte v) { return static_cast<byte>((v & 0xFC) | (v >> 6)); };
    auto search = [&] { return Best_color_in(palette, nullptr, level(c.R), level(c.G), level(c.B)); };
    const dword cell = cell_of(c);
    std::size_t at = cell;
    if (!counts_) {
        const dword *const first = listed_.get(), *const last = first + listed_count_;
        const dword *const found = std::lower_bound(first, last, cell);
        // A colour that was never counted is searched each time.
        if (!matches_ || found == last || *found != cell) return search();
        at = static_cast<std::size_t>(found - first);
    }
    word &match = matches_[at];
    // The stored value runs from 1 to 256, which is why matches_ holds words and not bytes.
    if (match == 0) match = static_cast<word>(search() + 1);
    return static_cast<byte>(match - 1);
}
