#include "drawing/region_marks.h"

#include <cstdlib>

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
    const byte *row = nullptr;
    std::uint64_t *row_bits = nullptr;
    auto select_row = [&](int y) {
        row = pixels + static_cast<long long>(y) * stride;
        row_bits = bits + static_cast<long long>(y - lim.top) * wpr;
    };
    auto fillable = [&](int x) {
        int dx = x - lim.left;
        return row[x] == seed && !((row_bits[dx >> 6] >> (dx & 63)) & 1);
    };
    auto mark = [&](int x) {
        int dx = x - lim.left;
        row_bits[dx >> 6] |= std::uint64_t{1} << (dx & 63);
        ++count;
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
        int y = r.y + r.dy, x1 = r.xl, x2 = r.xr, dy = r.dy;
        select_row(y);
        int x = x1;
        for (; x >= lim.left && fillable(x); --x)
            mark(x);
        int l;
        if (x >= x1) goto skip;
        l = x + 1;
        if (l < x1) ok = ok && push(y, l, x1 - 1, -dy); // leak on the left, back the way we came
        x = x1 + 1;
        do {
            for (; x <= lim.right && fillable(x); ++x)
                mark(x);
            if (l < box.left) box.left = l;
            if (x - 1 > box.right) box.right = x - 1;
            if (y < box.top) box.top = y;
            if (y > box.bottom) box.bottom = y;
            ok = ok && push(y, l, x - 1, dy);
            if (x > x2 + 1) ok = ok && push(y, x2 + 1, x - 1, -dy); // leak on the right
        skip:
            for (++x; x <= x2 && !fillable(x); ++x) {
            }
            l = x;
        } while (x <= x2);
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
