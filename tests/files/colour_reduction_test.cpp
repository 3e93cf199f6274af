/*
 * Checks the reduction of true-colour pictures to at most 256 colours, mainly against a slow
 * median cut written out plainly. Both get the same computed pictures, and their palettes and
 * pixel indices must be equal, so the order in which boxes are cut, listed and sorted matters as
 * much as the colours. The other tests need no reference: they look at exact colours, row padding,
 * failing allocations and large sums. Palettes start out with known entries, so that an entry left
 * alone can be told from a written one.
 */
#include "files/colour_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "palette/hsl.h"
#include "shell/alloc.h"

namespace {

// The median cut done the plain way, over a table of every cell at the precision: the program's own
// reduction must give the same palette and pixels.
class Reference_reduction {
  public:
    // A cell is one colour at the kept bits. The tables have 2^(r+g+b) entries, which at 8,8,8 is
    // 16,777,216 whatever the size of the picture.
    Reference_reduction(const std::vector<T_Components> &rgb, Reduction_precision p) : p_(p) {
        histogram_.assign(std::size_t{1} << (p.r + p.g + p.b), 0);
        lookup_.assign(histogram_.size(), 0);
        for (const T_Components &c : rgb)
            ++histogram_[cell_of(c)];
        cells_ = rgb.size();
    }

    // Takes the same pixels the constructor counted, since boxes and lookup come from that
    // histogram. There must be at least one pixel, or the mean would divide by a total of 0.
    // Palette entries past the last box are not touched.
    void Run(const std::vector<T_Components> &rgb, std::vector<byte> &pixels, T_Palette &palette) {
        std::size_t non_empty = 0;
        for (dword count : histogram_)
            non_empty += count != 0;
        std::vector<Box> list;
        Box all{{0, 0, 0}, {(1 << p_.r) - 1, (1 << p_.g) - 1, (1 << p_.b) - 1}};
        analyse(all);
        list.push_back(all);
        // Each box holds at least one occupied cell, so there can't be more boxes than occupied
        // cells.
        const std::size_t limit = std::min<std::size_t>(256, non_empty);
        while (list.size() < limit) {
            std::size_t i = 0;
            // The list runs from the largest total down, so this finds the most populated box that
            // still spans more than one cell. It needs no end check: with fewer boxes than
            // occupied cells, some box holds two of them.
            while (!(list[i].low[0] < list[i].high[0] || list[i].low[1] < list[i].high[1] ||
                     list[i].low[2] < list[i].high[2]))
                ++i;
            Box box = list[i];
            list.erase(list.begin() + static_cast<long>(i));
            const int a = box.axis;
            const qword half = box.total / 2;
            qword sum = 0;
            int s = box.low[a];
            // Stops at the slice where the running sum reaches half the pixels. Slices of 1, 5 and
            // 2 pixels have a half of 4, and the sums 1 and 6 stop it at the second slice.
            for (;; ++s) {
                sum += slice(box, a, s);
                if (sum >= half) break;
            }
            Box first = box, second = box;
            // The slice that reaches the half goes to the second box. When it is the lowest one,
            // that would leave the first box empty, so the first box takes it alone. Both boxes
            // get pixels either way, because the end slices of an analysed box are occupied.
            if (s == box.low[a]) {
                first.high[a] = box.low[a];
                second.low[a] = box.low[a] + 1;
            } else {
                first.high[a] = s - 1;
                second.low[a] = s;
            }
            // The halves need their own bounds and totals before they are inserted, as the list is
            // ordered by total.
            analyse(first);
            analyse(second);
            insert(list, first);
            insert(list, second);
        }
        const int bits[3] = {p_.r, p_.g, p_.b};
        for (Box &box : list) {
            qword sums[3] = {0, 0, 0};
            each_cell(box, [&](int r, int g, int b, dword count) {
                sums[0] += qword(r) * count;
                sums[1] += qword(g) * count;
                sums[2] += qword(b) * count;
            });
            byte mean[3];
            // Shifting before the division keeps the fraction. At 6 bits, equal counts in cells 62
            // and 63 give (125 << 2) / 2 = 250, while dividing first would give 62 and then 248.
            for (int k = 0; k < 3; ++k)
                mean[k] = static_cast<byte>((sums[k] << (8 - bits[k])) / box.total);
            box.mean = {mean[0], mean[1], mean[2]};
            Hsl_components hsl = Rgb_to_hsl(mean[0], mean[1], mean[2]);
            box.hue = hsl.H;
            box.lightness = hsl.L;
        }

        struct Group {
            int members, smallest, largest;
            float mean;
        };
        // Box 0 founds the first group and also joins it in the loop below, so it weighs twice in
        // the mean. Hues 10 and then 16 give (2 * 10 + 16) / 3 = 12.
        std::vector<Group> groups{{1, list[0].hue, list[0].hue, float(list[0].hue)}};
        std::vector<std::size_t> joined(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            int found = -1, closest = 0;
            for (std::size_t g = 0; g < groups.size(); ++g) {
                // The difference is cut to a whole number, so 15.9 still joins. The hue is not
                // treated as a circle: 2 and 250 are 248 apart. On a tie the earlier group wins,
                // because only a smaller difference replaces it.
                int difference = int(std::fabs(list[i].hue - groups[g].mean));
                if (difference < 16 && (found < 0 || difference < closest)) {
                    found = int(g);
                    closest = difference;
                }
            }
            if (found < 0) {
                groups.push_back({1, list[i].hue, list[i].hue, float(list[i].hue)});
                found = int(groups.size() - 1);
            } else {
                Group &g = groups[found];
                g.smallest = std::min(g.smallest, list[i].hue);
                g.largest = std::max(g.largest, list[i].hue);
                // The old mean is weighted by the old member count, so the count goes up only
                // afterwards.
                g.mean = (g.members * g.mean + list[i].hue) / (g.members + 1);
                ++g.members;
            }
            joined[i] = std::size_t(found);
        }
        // This waits until every box has joined, as each join may move the mean of its group.
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i].hue = std::clamp(int(groups[joined[i]].mean), 0, 255);
        // Sorting by lightness first and by hue second leaves the boxes of one hue in order of
        // lightness. That works only because the sort keeps equal boxes in their order.
        insertion_sort(list, [](const Box &a, const Box &b) { return a.lightness < b.lightness; });
        insertion_sort(list, [](const Box &a, const Box &b) { return a.hue < b.hue; });

        for (std::size_t i = 0; i < list.size(); ++i) {
            palette[i] = list[i].mean;
            // Boxes don't overlap and together cover every occupied cell, so each pixel finds
            // exactly one index. With at most 256 boxes the index fits a byte.
            each_cell(list[i], [&](int r, int g, int b, dword) { lookup_[index(r, g, b)] = byte(i); });
        }
        pixels.resize(rgb.size());
        for (std::size_t i = 0; i < rgb.size(); ++i)
            pixels[i] = lookup_[cell_of(rgb[i])];
    }

  private:
    // Both bounds are inclusive and count cells, not 8-bit values. After analyse the lowest and
    // highest slice on each axis hold pixels, which the cutting relies on.
    struct Box {
        int low[3], high[3];
        qword total = 0;
        int axis = 0;
        T_Components mean{};
        int hue = 0, lightness = 0;
    };

    std::size_t index(int r, int g, int b) const {
        return (std::size_t(r) << (p_.g + p_.b)) | (std::size_t(g) << p_.b) | std::size_t(b);
    }
    // Drops the low bits of each component: at 6 bits, 251 becomes cell 62.
    std::size_t cell_of(const T_Components &c) const {
        return index(c.R >> (8 - p_.r), c.G >> (8 - p_.g), c.B >> (8 - p_.b));
    }
    template <typename F> void each_cell(const Box &box, F f) const {
        for (int r = box.low[0]; r <= box.high[0]; ++r)
            for (int g = box.low[1]; g <= box.high[1]; ++g)
                for (int b = box.low[2]; b <= box.high[2]; ++b)
                    if (dword count = histogram_[index(r, g, b)]) f(r, g, b, count);
    }
    // Counts the pixels in one layer of the box across the axis, within its present bounds on the
    // other two.
    qword slice(const Box &box, int axis, int at) const {
        Box one = box;
        one.low[axis] = one.high[axis] = at;
        qword sum = 0;
        each_cell(one, [&](int, int, int, dword count) { sum += count; });
        return sum;
    }
    // Shrinks the bounds to the occupied cells, then recounts the pixels and picks the axis for
    // the next cut. The comparison of low and high keeps at least one slice on each axis.
    void analyse(Box &box) const {
        for (int a = 0; a < 3; ++a) {
            while (box.low[a] < box.high[a] && slice(box, a, box.low[a]) == 0)
                ++box.low[a];
            while (box.high[a] > box.low[a] && slice(box, a, box.high[a]) == 0)
                --box.high[a];
        }
        box.total = 0;
        each_cell(box, [&](int, int, int, dword count) { box.total += count; });
        // The extents are weighted by how much each component adds to brightness. Extents of 2, 1
        // and 5 weigh 598, 587 and 570, so red is cut although blue is longer. Green wins a tie
        // with red, and blue must beat both. A box of more than one cell always gets an axis that
        // can be cut.
        const long red = 299L * (box.high[0] - box.low[0]), green = 587L * (box.high[1] - box.low[1]),
                   blue = 114L * (box.high[2] - box.low[2]);
        box.axis = blue > std::max(red, green) ? 2 : red > green ? 0 : 1;
    }
    // A box goes in front of those with an equal total, so of two equal halves the second ends up
    // first. This decides which box is cut next.
    static void insert(std::vector<Box> &list, const Box &box) {
        std::size_t i = 0;
        while (i < list.size() && list[i].total > box.total)
            ++i;
        list.insert(list.begin() + static_cast<long>(i), box);
    }
    // Swaps only on a strict less, which keeps equal boxes in their order. A sort without that
    // promise could reorder the palette.
    template <typename Less> static void insertion_sort(std::vector<Box> &list, Less less) {
        for (std::size_t i = 1; i < list.size(); ++i)
            for (std::size_t j = i; j > 0 && less(list[j], list[j - 1]); --j)
                std::swap(list[j], list[j - 1]);
    }

    Reduction_precision p_;
    std::vector<dword> histogram_;
    std::vector<byte> lookup_;
    std::size_t cells_ = 0;
};

struct Picture {
    const char *name;
    int width, height;
    std::function<T_Components(int x, int y)> colour;
};

// Noise that depends only on the position and the salt, so a failing picture comes out the same on
// the next run.
dword hash(int x, int y, dword salt) {
    dword h = dword(x) * 73856093u ^ dword(y) * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

byte clamp_byte(int v) {
    return static_cast<byte>(std::clamp(v, 0, 255));
}

// The order matters: a test below takes the noise picture by its index, 5.
const std::vector<Picture> &pictures() {
    static const std::vector<Picture> table{
        {"single_colour", 7, 5,
         [](int, int) {
             return T_Components{200, 100, 50};
         }},
        {"three_colours", 9, 4,
         [](int x, int y) {
             const T_Components c[3] = {{255, 0, 0}, {0, 255, 0}, {10, 20, 250}};
             return c[(x + y) % 3];
         }},
        {"256_exact", 32, 8,
         [](int x, int y) {
             // i runs from 0 to 255 and green equals i, so there are exactly 256 colours, the most
             // that a palette can hold.
             int i = y * 32 + x;
             return T_Components{byte(i * 7), byte(i), byte(255 - i)};
         }},
        {"grey_ramp", 300, 2,
         [](int x, int y) {
             // The cast wraps at 256, so columns 256 to 299 repeat greys 0 to 43 and 256 colours
             // remain.
             return T_Components{byte(x), byte(x), byte(x)};
         }},
        {"gradient", 96, 64,
         [](int x, int y) {
             return T_Components{byte(x * 255 / 95), byte(y * 4), byte((x + y) & 0xFF)};
         }},
        {"noise", 91, 57,
         [](int x, int y) {
             dword h = hash(x, y, 1);
             return T_Components{byte(h), byte(h >> 8), byte(h >> 16)};
         }},
        // One colour takes nearly every pixel: cuts peel single slices off one side.
        {"one_dominant", 120, 80,
         [](int x, int y) {
             dword h = hash(x, y, 2);
             if (h % 16 != 0) return T_Components{128, 128, 128};
             return T_Components{byte(h >> 4), byte(h >> 12), byte(h >> 20)};
         }},
        {"extremes", 16, 16,
         [](int x, int y) {
             int i = (x * 5 + y) % 8;
             return T_Components{byte(i & 1 ? 255 : 0), byte(i & 2 ? 255 : 0), byte(i & 4 ? 255 : 0)};
         }},
        // Smooth shading with grain, as in a photograph.
        {"photo_like", 160, 120,
         [](int x, int y) {
             int grain = int(hash(x, y, 3) % 17) - 8;
             return T_Components{clamp_byte(60 + x + grain), clamp_byte(40 + y + x / 3 + grain),
                                 clamp_byte(200 - y - grain)};
         }},
        // Colours that differ only in blue, so every cut is along the least weighted axis.
        {"blue_only", 64, 4,
         [](int x, int y) {
             // x * 4 + y takes each value from 0 to 255 once.
             return T_Components{7, 7, byte(x * 4 + y)};
         }},
    };
    return table;
}

std::vector<T_Components> draw(const Picture &p) {
    std::vector<T_Components> rgb;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            rgb.push_back(p.colour(x, y));
    return rgb;
}

// Each entry is different, so an entry that moved shows up as well as one that was overwritten.
T_Palette sentinel_palette() {
    T_Palette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {byte(i), 1, 2};
    return palette;
}

std::size_t distinct(const std::vector<T_Components> &rgb) {
    std::set<dword> colours;
    for (const T_Components &c : rgb)
        colours.insert(dword(c.R) << 16 | dword(c.G) << 8 | c.B);
    return colours.size();
}

} // namespace

TEST(Colour_reduction, GivesThePaletteAndPixelsOfThePlainMedianCutAtEveryPrecision) {
    // The plain way walks a table of 16 M cells at full precision: the larger pictures are compared at
    // the coarser precisions, which go through the same code.
    for (const Picture &picture : pictures()) {
        const std::vector<T_Components> rgb = draw(picture);
        for (const Reduction_precision &p : Reduction_precisions) {
            // The 96 x 64 gradient, with 6144 pixels, is already left out here, while the noise
            // picture with 5187 still runs at full precision.
            if (p.r == 8 && rgb.size() > 6000) continue;
            SCOPED_TRACE(std::string(picture.name) + " at " + std::to_string(p.r) + "," +
                         std::to_string(p.g) + "," + std::to_string(p.b));
            // Both palettes start equal, so the entries past the last colour match only if the
            // reduction leaves them alone too.
            T_Palette want_palette = sentinel_palette(), got_palette = sentinel_palette();
            std::vector<byte> want, got(rgb.size());
            Reference_reduction(rgb, p).Run(rgb, want, want_palette);
            ASSERT_EQ(Reduce_at_precision(got.data(), picture.width, rgb.data(), picture.width,
                                          picture.height, got_palette, p),
                      0);
            EXPECT_EQ(got, want);
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ(got_palette[i], want_palette[i]) << "entry " << i;
        }
    }
}

TEST(Colour_reduction, FewColoursComeBackExactAndTheOtherEntriesStay) {
    for (const Picture &picture : pictures()) {
        const std::vector<T_Components> rgb = draw(picture);
        const std::size_t colours = distinct(rgb);
        if (colours > 256) continue;
        SCOPED_TRACE(picture.name);
        T_Palette palette = sentinel_palette();
        // Rows wider than the picture, as an 8-bit surface has them.
        const int pitch = picture.width + 3;
        std::vector<byte> pixels(std::size_t(pitch) * picture.height, 77);
        ASSERT_EQ(Reduce_to_palette(pixels.data(), pitch, rgb.data(), picture.width, picture.height, palette),
                  0);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                ASSERT_EQ(palette[pixels[y * pitch + x]], rgb[y * picture.width + x]) << x << "," << y;
            for (int x = picture.width; x < pitch; ++x)
                ASSERT_EQ(pixels[y * pitch + x], 77) << "written past the row";
        }
        // With fewer than 256 colours the palette is filled from entry 0 without gaps, so the
        // untouched part starts at the number of colours.
        for (std::size_t i = colours; i < 256; ++i)
            EXPECT_EQ(palette[i], sentinel_palette()[i]) << "entry " << i;
    }
}

TEST(Colour_reduction, ManyColoursFillTheWholePaletteWithoutRepeats) {
    const Picture &noise = pictures()[5];
    const std::vector<T_Components> rgb = draw(noise);
    T_Palette palette = sentinel_palette();
    std::vector<byte> pixels(rgb.size());
    ASSERT_EQ(Reduce_to_palette(pixels.data(), noise.width, rgb.data(), noise.width, noise.height, palette),
              0);
    // 256 different indices mean that each palette entry is used by at least one pixel.
    std::set<byte> used(pixels.begin(), pixels.end());
    EXPECT_EQ(used.size(), 256u);
    // Boxes are groups of neighbouring colours, so each pixel lands near its own colour.
    long error = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        const T_Components &a = rgb[i], &b = palette[pixels[i]];
        error += std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
    }
    // The error adds up three components, so the limit is about 20 for each. Two unrelated random
    // colours would differ by about 255 in all.
    EXPECT_LT(error / long(rgb.size()), 60);
}

TEST(Colour_reduction, NoMemoryLeavesPixelsAndPaletteAlone) {
    // A small picture lists its cells; a large one takes the table of every cell. Each allocation of
    // either way fails in turn.
    struct Case {
        // The number of allocations a whole reduction makes at this size. A change to how the
        // reduction allocates has to be followed here.
        int width, height;
        long allocations;
    };
    for (const Case &c : {Case{96, 64, 3}, Case{640, 480, 4}}) {
        std::vector<T_Components> rgb(std::size_t(c.width) * c.height);
        for (std::size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = {byte(i * 7), byte(i >> 3), byte(i >> 9)};
        std::vector<byte> pixels(rgb.size(), 9);
        T_Palette palette = sentinel_palette();
        for (long successes = 0; successes < c.allocations; ++successes) {
            SCOPED_TRACE(std::to_string(c.width) + " wide, allocation " + std::to_string(successes));
            Allocation_failure_scope no_memory(successes);
            EXPECT_EQ(Reduce_to_palette(pixels.data(), c.width, rgb.data(), c.width, c.height, palette), 1);
        }
        // Checked after all the failing runs, so none of them may have written anything before
        // giving up.
        EXPECT_EQ(pixels, std::vector<byte>(rgb.size(), 9));
        EXPECT_EQ(palette, sentinel_palette());
        // Letting exactly this many allocations through must be enough, which together with the
        // failures above pins the count.
        Allocation_failure_scope enough(c.allocations);
        EXPECT_EQ(Reduce_to_palette(pixels.data(), c.width, rgb.data(), c.width, c.height, palette), 0);
    }
}

TEST(Colour_reduction, SumsOverLargePicturesDoNotOverflow) {
    // 17.6 M pixels of one colour: coordinate times count passes 2^32 within that colour's box.
    const int width = 4200, height = 4200;
    std::vector<T_Components> rgb(std::size_t(width) * height, T_Components{251, 249, 250});
    // Starts at 1, so pixel 0 has the common colour and pixel 1 the rare one. The common one keeps
    // 17,364,375 pixels, and 251 times that is 4,358,458,125, above 2^32 = 4,294,967,296.
    for (std::size_t i = 1; i < rgb.size(); i += 64)
        rgb[i] = {3, 4, 5};
    T_Palette palette = sentinel_palette();
    std::vector<byte> pixels(rgb.size());
    ASSERT_EQ(Reduce_at_precision(pixels.data(), width, rgb.data(), width, height, palette, {8, 8, 8}), 0);
    EXPECT_EQ(palette[pixels[0]], (T_Components{251, 249, 250}));
    EXPECT_EQ(palette[pixels[1]], (T_Components{3, 4, 5}));
    // At 6 bits the sum is shifted back to 8 bits before the division.
    ASSERT_EQ(Reduce_at_precision(pixels.data(), width, rgb.data(), width, height, palette, {6, 6, 6}), 0);
    // 251, 249 and 250 all fall into cell 62, and 62 * 4 = 248. The sum for 62 fits in 32 bits,
    // but passes 2^32 once it is shifted left by 2.
    EXPECT_EQ(palette[pixels[0]], (T_Components{248, 248, 248}));
    EXPECT_EQ(palette[pixels[1]], (T_Components{0, 4, 4}));
}
