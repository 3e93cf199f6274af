#include "files/colour_reduction.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <queue>
#include <vector>

#include "palette/hsl.h"
#include "shell/alloc.h"

// The cut works on the list of colour cells present in the picture rather than on a table of every
// possible cell, so its cost follows the number of distinct colours. A box's cells are one stretch of that
// list; cutting partitions the stretch, and a box's tight bounds are the extremes of its cells, which is
// where shrinking the bounds over empty slices of a full table would stop too.

namespace {

struct Cell {
    std::array<byte, 3> at; // coordinates at the reduced precision: red, green, blue
    dword count;
};

struct Box {
    std::array<int, 3> low, high;
    qword total;
    int axis;
    std::size_t begin, end; // its cells in the cell list
    T_Components mean;
    Hsl_components hsl;
};

bool spans_several_cells(const Box &box) {
    return box.low != box.high;
}

// Which cells occur: one bit per cell, and per 64-cell word the number of present cells before it, so
// a present cell's place in the ascending list costs one popcount. A picture with fewer pixels than the
// table has words keeps a sorted list of its cells instead: clearing and counting the table would cost
// more than the picture.
struct Cell_set {
    int shift[3];
    int bits;
    std::unique_ptr<std::uint64_t[]> present;
    std::unique_ptr<dword[]> before;
    std::size_t words;
    bool sparse;
    std::unique_ptr<dword[]> listed;
    std::size_t listed_count = 0;

    bool Allocate_for(Reduction_precision p, std::size_t pixels) {
        shift[0] = 8 - p.r;
        shift[1] = 8 - p.g;
        shift[2] = 8 - p.b;
        bits = p.r + p.g + p.b;
        words = std::size_t{1} << (bits - 6);
        sparse = pixels < words;
        if (sparse) {
            listed = Allocate<dword>(pixels);
            return listed != nullptr;
        }
        present = Allocate<std::uint64_t>(words);
        before = Allocate<dword>(words + 1);
        return present && before;
    }
    dword Cell_of(const T_Components &c) const {
        const int gb = 8 - shift[1], bb = 8 - shift[2];
        return (static_cast<dword>(c.R >> shift[0]) << (gb + bb)) |
               (static_cast<dword>(c.G >> shift[1]) << bb) | static_cast<dword>(c.B >> shift[2]);
    }
    dword Cell_at(const std::array<byte, 3> &at) const {
        const int gb = 8 - shift[1], bb = 8 - shift[2];
        return (static_cast<dword>(at[0]) << (gb + bb)) | (static_cast<dword>(at[1]) << bb) | at[2];
    }
    void Add(dword cell) {
        if (sparse)
            listed[listed_count++] = cell;
        else
            present[cell >> 6] |= std::uint64_t{1} << (cell & 63);
    }
    // Counts the present cells; returns how many there are.
    dword Rank_words() {
        if (sparse) {
            std::sort(listed.get(), listed.get() + listed_count);
            listed_count = static_cast<std::size_t>(std::unique(listed.get(), listed.get() + listed_count) -
                                                    listed.get());
            return static_cast<dword>(listed_count);
        }
        dword n = 0;
        for (std::size_t w = 0; w < words; ++w) {
            before[w] = n;
            n += static_cast<dword>(std::popcount(present[w]));
        }
        before[words] = n;
        return n;
    }
    dword Rank(dword cell) const {
        if (sparse)
            return static_cast<dword>(std::lower_bound(listed.get(), listed.get() + listed_count, cell) -
                                      listed.get());
        const std::uint64_t below = (std::uint64_t{1} << (cell & 63)) - 1;
        return before[cell >> 6] + static_cast<dword>(std::popcount(present[cell >> 6] & below));
    }
    // Calls `visit` with every present cell, ascending.
    template <class Visit> void For_each(Visit visit) const {
        if (sparse) {
            std::for_each(listed.get(), listed.get() + listed_count, visit);
            return;
        }
        for (std::size_t w = 0; w < words; ++w)
            for (std::uint64_t bits_left = present[w]; bits_left; bits_left &= bits_left - 1)
                visit(static_cast<dword>(w * 64 + std::countr_zero(bits_left)));
    }
    std::array<byte, 3> Coordinates(dword cell) const {
        const int gb = 8 - shift[1], bb = 8 - shift[2];
        return {static_cast<byte>(cell >> (gb + bb)), static_cast<byte>((cell >> bb) & ((1u << gb) - 1)),
                static_cast<byte>(cell & ((1u << bb) - 1))};
    }
};

void analyse(Box &box, const Cell *cells) {
    box.low = {255, 255, 255};
    box.high = {0, 0, 0};
    box.total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int a = 0; a < 3; ++a) {
            box.low[a] = std::min<int>(box.low[a], cells[i].at[a]);
            box.high[a] = std::max<int>(box.high[a], cells[i].at[a]);
        }
        box.total += cells[i].count;
    }
    const long red = 299L * (box.high[0] - box.low[0]);
    const long green = 587L * (box.high[1] - box.low[1]);
    const long blue = 114L * (box.high[2] - box.low[2]);
    box.axis = blue > std::max(red, green) ? 2 : red > green ? 0 : 1;
}

// Splits where the running count along the axis first reaches half the total. Both halves keep cells:
// the low slice and the high slice of a box with tight bounds are never empty.
std::array<Box, 2> cut(const Box &box, Cell *cells) {
    const int a = box.axis;
    std::array<qword, 256> slice{};
    for (std::size_t i = box.begin; i < box.end; ++i)
        slice[cells[i].at[a]] += cells[i].count;
    const qword half = box.total / 2;
    qword sum = 0;
    int s = box.low[a];
    for (; s < box.high[a]; ++s) {
        sum += slice[s];
        if (sum >= half) break;
    }
    const int split = s == box.low[a] ? s + 1 : s;
    Cell *middle =
        std::partition(cells + box.begin, cells + box.end, [&](const Cell &c) { return c.at[a] < split; });
    std::array<Box, 2> halves{box, box};
    halves[0].end = halves[1].begin = static_cast<std::size_t>(middle - cells);
    analyse(halves[0], cells);
    analyse(halves[1], cells);
    return halves;
}

// The boxes, to be cut largest count first, a box before those of equal count made before it. That order
// is the count and then the reverse of the order of making, so the boxes that can still be cut wait in a
// heap by that key and the whole list is sorted by it once at the end.
class Box_list {
  public:
    std::size_t Size() const { return boxes_.size(); }
    // A new box, in the place of the one last taken or at the end.
    void Insert(const Box &box, std::size_t place) {
        const Entry entry{box, made_++};
        if (place == boxes_.size())
            boxes_.push_back(entry);
        else
            boxes_[place] = entry;
        if (spans_several_cells(box)) waiting_.push({box.total, entry.made, place});
    }
    // The first box that spans several cells; false when there is none.
    bool Take_first_to_cut(Box &box, std::size_t &place) {
        if (waiting_.empty()) return false;
        place = waiting_.top().place;
        waiting_.pop();
        box = boxes_[place].box;
        return true;
    }
    std::vector<Box> In_order() const {
        std::vector<Entry> order(boxes_);
        std::sort(order.begin(), order.end(), [](const Entry &a, const Entry &b) {
            return a.box.total != b.box.total ? a.box.total > b.box.total : a.made > b.made;
        });
        std::vector<Box> boxes;
        for (const Entry &entry : order)
            boxes.push_back(entry.box);
        return boxes;
    }

  private:
    struct Entry {
        Box box;
        std::size_t made;
    };
    struct Waiting {
        qword total;
        std::size_t made, place;
        bool operator<(const Waiting &other) const {
            return total != other.total ? total < other.total : made < other.made;
        }
    };
    std::vector<Entry> boxes_;
    std::priority_queue<Waiting> waiting_;
    std::size_t made_ = 0;
};

void take_mean(Box &box, const Cell *cells, const Reduction_precision &p) {
    std::array<qword, 3> sums{};
    for (std::size_t i = box.begin; i < box.end; ++i)
        for (int a = 0; a < 3; ++a)
            sums[a] += qword{cells[i].at[a]} * cells[i].count;
    const int shifts[3] = {8 - p.r, 8 - p.g, 8 - p.b};
    byte mean[3];
    for (int a = 0; a < 3; ++a)
        mean[a] = static_cast<byte>((sums[a] << shifts[a]) / box.total);
    box.mean = {mean[0], mean[1], mean[2]};
    box.hsl = Rgb_to_hsl(mean[0], mean[1], mean[2]);
}

struct Hue_group {
    int members;
    int smallest, largest;
    float mean;
};

// Each box's hue is replaced by the mean hue of the family it joins.
std::vector<int> group_hues(const std::vector<Box> &boxes) {
    std::vector<Hue_group> groups;
    std::vector<int> group_of(boxes.size());
    const int first = boxes[0].hsl.H;
    groups.push_back({1, first, first, static_cast<float>(first)});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const int hue = boxes[i].hsl.H;
        int best = -1, best_difference = 16;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const int difference = static_cast<int>(std::fabs(hue - groups[g].mean));
            if (difference < best_difference) {
                best = static_cast<int>(g);
                best_difference = difference;
            }
        }
        if (best < 0) {
            groups.push_back({1, hue, hue, static_cast<float>(hue)});
            group_of[i] = static_cast<int>(groups.size() - 1);
            continue;
        }
        Hue_group &g = groups[best];
        g.smallest = std::min(g.smallest, hue);
        g.largest = std::max(g.largest, hue);
        g.mean = (g.members * g.mean + hue) / (g.members + 1);
        ++g.members;
        group_of[i] = best;
    }
    std::vector<int> hues(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        hues[i] = std::clamp(static_cast<int>(groups[group_of[i]].mean), 0, 255);
    return hues;
}

} // namespace

int Reduce_at_precision(byte *destination, std::ptrdiff_t pitch, const T_Components *rgb, int width,
                        int height, T_Palette &palette, Reduction_precision precision) {
    if (width < 1 || height < 1) return 0;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    Cell_set set;
    if (!set.Allocate_for(precision, pixels)) return 1;
    for (std::size_t i = 0; i < pixels; ++i)
        set.Add(set.Cell_of(rgb[i]));
    const dword distinct = set.Rank_words();
    std::unique_ptr<Cell[]> cells = Allocate<Cell>(distinct);
    std::unique_ptr<byte[]> lookup = Allocate<byte>(distinct);
    if (!cells || !lookup) return 1;
    std::size_t n = 0;
    set.For_each([&](dword cell) { cells[n++].at = set.Coordinates(cell); });
    for (std::size_t i = 0; i < pixels; ++i)
        ++cells[set.Rank(set.Cell_of(rgb[i]))].count;

    Box_list list;
    Box all{};
    all.begin = 0;
    all.end = distinct;
    analyse(all, cells.get());
    list.Insert(all, 0);
    const std::size_t limit = std::min<std::size_t>(256, distinct);
    Box to_cut;
    std::size_t place = 0;
    // Never short of a box to cut while there are fewer boxes than cells.
    while (list.Size() < limit && list.Take_first_to_cut(to_cut, place)) {
        const std::array<Box, 2> halves = cut(to_cut, cells.get());
        list.Insert(halves[0], place);
        list.Insert(halves[1], list.Size());
    }
    std::vector<Box> boxes = list.In_order();
    for (Box &box : boxes)
        take_mean(box, cells.get(), precision);

    const std::vector<int> hues = group_hues(boxes);
    std::vector<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return boxes[a].hsl.L < boxes[b].hsl.L; });
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return hues[a] < hues[b]; });

    for (std::size_t i = 0; i < order.size(); ++i) {
        const Box &box = boxes[order[i]];
        palette[i] = box.mean;
        for (std::size_t c = box.begin; c < box.end; ++c)
            lookup[set.Rank(set.Cell_at(cells[c].at))] = static_cast<byte>(i);
    }
    for (int y = 0; y < height; ++y) {
        const T_Components *in = rgb + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        byte *out = destination + y * pitch;
        for (int x = 0; x < width; ++x)
            out[x] = lookup[set.Rank(set.Cell_of(in[x]))];
    }
    return 0;
}

int Reduce_to_palette(byte *destination, std::ptrdiff_t pitch, const T_Components *rgb, int width, int height,
                      T_Palette &palette) {
    for (const Reduction_precision &p : Reduction_precisions)
        if (Reduce_at_precision(destination, pitch, rgb, width, height, palette, p) == 0) return 0;
    return 1;
}
