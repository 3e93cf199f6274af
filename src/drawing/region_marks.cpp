#include "drawing/region_marks.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "drawing/byte_scans.h"
#include "shell/alloc.h"

namespace {

// A run of row `y - dy` from xl to xr is marked; row y next to it remains to be explored.
// Eight bytes: the stack of a very irregular region can hold about one run per picture pixel.
struct Pending_run {
    word y, xl, xr;
    signed char dy;
};
static_assert(sizeof(Pending_run) == 8);

struct Free_deleter {
    void operator()(void *p) const { std::free(p); }
};

class Run_stack {
  public:
    bool Push(int y, int xl, int xr, int dy) {
        if (size_ == capacity_) {
            std::size_t grown = capacity_ ? capacity_ * 2 : 256;
            void *p = Reallocate_raw(runs_.get(), grown * sizeof(Pending_run));
            if (!p) return false;
            (void)runs_.release();
            runs_.reset(static_cast<Pending_run *>(p));
            capacity_ = grown;
        }
        runs_.get()[size_++] = {static_cast<word>(y), static_cast<word>(xl), static_cast<word>(xr),
                                static_cast<signed char>(dy)};
        return true;
    }
    bool Empty() const { return size_ == 0; }
    std::size_t Capacity_bytes() const { return capacity_ * sizeof(Pending_run); }
    Pending_run Pop() { return runs_.get()[--size_]; }

  private:
    std::unique_ptr<Pending_run, Free_deleter> runs_;
    std::size_t size_ = 0, capacity_ = 0;
};

// Bit ranges of one row of the bitmap; `flip` is all ones to search the clear bits instead of the set ones.
int First_bit(const std::uint64_t *bits, int from, int to, std::uint64_t flip = 0) {
    if (from >= to) return to;
    int w = from >> 6;
    std::uint64_t b = (bits[w] ^ flip) & (~std::uint64_t{0} << (from & 63));
    while (!b) {
        if (++w << 6 >= to) return to;
        b = bits[w] ^ flip;
    }
    return std::min(to, (w << 6) + std::countr_zero(b));
}

// The last set bit of [from, to], or from - 1.
int Last_set_bit(const std::uint64_t *bits, int from, int to) {
    if (to < from) return from - 1;
    int w = to >> 6;
    std::uint64_t b = bits[w] & (~std::uint64_t{0} >> (63 - (to & 63)));
    while (!b) {
        if (--w < 0 || (w << 6) + 63 < from) return from - 1;
        b = bits[w];
    }
    return std::max(from - 1, (w << 6) + 63 - std::countl_zero(b));
}

// Sets the bits of [from, to).
void Set_bits(std::uint64_t *bits, int from, int to) {
    if (from >= to) return;
    const int first = from >> 6, last = (to - 1) >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (from & 63),
                        tail = ~std::uint64_t{0} >> (63 - ((to - 1) & 63));
    if (first == last) {
        bits[first] |= head & tail;
        return;
    }
    bits[first] |= head;
    for (int w = first + 1; w < last; ++w)
        bits[w] = ~std::uint64_t{0};
    bits[last] |= tail;
}

} // namespace

Mark_result Mark_fill_region(const byte *pixels, int stride, const Fill_area &lim, int x0, int y0,
                             Region_marks &marks) {
    marks.count = 0;
    if (x0 < lim.left || x0 > lim.right || y0 < lim.top || y0 > lim.bottom) return MARK_OUTSIDE;
    marks.limits = lim;
    marks.words_per_row = (lim.right - lim.left + 1 + 63) / 64;
    marks.bits =
        Allocate<std::uint64_t>(static_cast<std::size_t>(marks.words_per_row) * (lim.bottom - lim.top + 1));
    if (!marks.bits) return MARK_NO_MEMORY;

    const byte seed = pixels[static_cast<long long>(y0) * stride + x0];
    Fill_area box{x0, y0, x0, y0};
    long long count = 0;
    std::uint64_t *bits = marks.bits.get();
    const int wpr = marks.words_per_row;
    const int left = lim.left;
    const byte *row = nullptr;
    std::uint64_t *row_bits = nullptr;
    auto select_row = [&](int y) {
        row = pixels + static_cast<long long>(y) * stride;
        row_bits = bits + static_cast<long long>(y - lim.top) * wpr;
    };
    // The first pixel of [x, x2] with the seed's colour and not marked yet, or x2 + 1; marked pixels all
    // have the seed's colour, so the search alternates between the two kinds of pixel it skips.
    auto next_fillable = [&](int x, int x2) {
        while (x <= x2) {
            x = First_equal(row, x, x2 + 1, seed);
            if (x > x2) break;
            const int clear = First_bit(row_bits, x - left, x2 + 1 - left, ~std::uint64_t{0}) + left;
            if (clear == x) return x;
            x = clear;
        }
        return x2 + 1;
    };
    // Where the run through a fillable x ends on either side: the seed's colour stops or a marked pixel.
    auto run_end = [&](int x) {
        const int other = First_other(row, x, lim.right + 1, seed);
        return First_bit(row_bits, x - left, other - left) + left;
    };
    auto run_start = [&](int x) {
        const int other = Last_other(row, left, x, seed);
        return Last_set_bit(row_bits, other + 1 - left, x - left) + left + 1;
    };

    // Scanline seed fill: each run is marked once and explored above and below; the runs still to explore
    // wait on a stack, so no row is scanned again when nothing new can be reached from it.
    Run_stack stack;
    auto push = [&](int y, int xl, int xr, int dy) {
        return (y + dy < lim.top || y + dy > lim.bottom) || stack.Push(y, xl, xr, dy);
    };
    bool ok = push(y0, x0, x0, 1) && push(y0 + 1, x0, x0, -1);
    while (ok && !stack.Empty()) {
        Pending_run r = stack.Pop();
        const int y = r.y + r.dy, x1 = r.xl, x2 = r.xr, dy = r.dy;
        select_row(y);
        for (int x = next_fillable(x1, x2); x <= x2; x = next_fillable(x + 1, x2)) {
            // Only a run through x1 can reach past it on the left: the pixel before any other is unfillable.
            const int l = x == x1 ? run_start(x) : x;
            x = run_end(x);
            Set_bits(row_bits, l - left, x - left);
            count += x - l;
            if (l < x1) ok = ok && push(y, l, x1 - 1, -dy); // leak on the left, back the way we came
            if (l < box.left) box.left = l;
            if (x - 1 > box.right) box.right = x - 1;
            if (y < box.top) box.top = y;
            if (y > box.bottom) box.bottom = y;
            ok = ok && push(y, l, x - 1, dy);
            if (x > x2 + 1) ok = ok && push(y, x2 + 1, x - 1, -dy); // leak on the right
        }
    }
    if (!ok) {
        marks.bits.reset();
        return MARK_NO_MEMORY;
    }
    marks.peak_pending_bytes = stack.Capacity_bytes();
    marks.box = box;
    marks.count = count;
    return MARK_DONE;
}
