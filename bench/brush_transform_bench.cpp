// Free rotation, stretch and distortion of a 512 x 512 brush, each beside a memcpy of the bytes it writes
// (memcpy_us, x_memcpy) and a plain nearest-neighbour loop over the same output box (ref_us, x_ref),
// measured in the same run. Only the transform is timed: the brush is put back between iterations.
// Run on a loaded machine with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and read the medians.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_reference.h"
#include "brush/brush.h"
#include "brush/brush_state.h"
#include "palette/drawing_colors.h"

namespace {

constexpr int SIDE = 512;

// Blocks, stripes and noise, with no pixel in the transparent colour (Back_color 0).
const std::vector<byte> &Brush_pixels() {
    static const std::vector<byte> pixels = [] {
        std::vector<byte> p(std::size_t(SIDE) * SIDE);
        dword seed = 3;
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int v = y < SIDE / 2   ? (x / 32 + y / 32) % 16
                              : x < SIDE / 2 ? (x + y) / 8
                                             : int(seed >> 24);
                p[std::size_t(y) * SIDE + x] = byte(1 + v % 255);
            }
        return p;
    }();
    return pixels;
}

bool Restore_brush() {
    if (Realloc_brush(SIDE, SIDE) != 0) return false;
    std::memcpy(Brush_state.Pixels.get(), Brush_pixels().data(), Brush_pixels().size());
    return true;
}

// An affine map from output pixels back to brush pixels: u = a x + b y + c, v = d x + e y + f.
struct Inverse_map {
    double a, b, c, d, e, f;
};

// The reference: for every pixel of the output box, its source pixel by the inverse map in 16.16 fixed
// point, or the transparent colour outside the brush.
double Plain_transform_seconds(int width, int height, const Inverse_map &m) {
    std::vector<byte> out(std::size_t(width) * height);
    const byte *source = Brush_pixels().data();
    auto fixed = [](double v) { return std::int64_t(std::llround(v * 65536)); };
    const std::int64_t a = fixed(m.a), b = fixed(m.b), c = fixed(m.c), d = fixed(m.d), e = fixed(m.e),
                       f = fixed(m.f);
    return bench_reference::Median_seconds(
        [&] {
            for (int y = 0; y < height; ++y) {
                byte *row = out.data() + std::size_t(y) * width;
                std::int64_t u = b * y + c, v = e * y + f;
                for (int x = 0; x < width; ++x, u += a, v += d) {
                    const std::int64_t su = u >> 16, sv = v >> 16;
                    row[x] = su >= 0 && sv >= 0 && su < SIDE && sv < SIDE ? source[sv * SIDE + su] : 0;
                }
            }
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        },
        7);
}

// Runs the transform once per iteration on a fresh brush and times it alone.
template <typename Transform>
void Run_transform(benchmark::State &state, Transform transform, const Inverse_map &reference_map) {
    Back_color = 0;
    std::vector<double> times;
    for (auto _ : state) {
        if (!Restore_brush()) {
            state.SkipWithError("not enough memory");
            return;
        }
        const double start = bench_reference::Thread_seconds();
        transform();
        const double seconds = bench_reference::Thread_seconds() - start;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    const double figure = bench_reference::Median(times);
    const int width = Brush_state.Width, height = Brush_state.Height;
    const std::size_t bytes = std::size_t(width) * height;
    bench_reference::Report(state, figure, Plain_transform_seconds(width, height, reference_map));
    bench_reference::Report_also(state, "memcpy", figure, bench_reference::Memcpy_seconds(bytes));
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
    state.SetLabel(std::to_string(width) + " x " + std::to_string(height));
}

void BM_Rotate_brush(benchmark::State &state) {
    const double angle = double(state.range(0)) * M_PI / 180;
    // The turned box is about (|cos| + |sin|) times the side; turned back about its middle.
    const double c = std::cos(angle), s = std::sin(angle);
    const double box = SIDE * (std::abs(c) + std::abs(s)), half = box / 2, mid = SIDE / 2.0;
    const Inverse_map map{c, -s, mid - c * half + s * half, s, c, mid - s * half - c * half};
    Run_transform(
        state, [angle] { Rotate_brush(float(angle)); }, map);
}
BENCHMARK(BM_Rotate_brush)->Arg(30)->Arg(90)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Stretch_brush(benchmark::State &state) {
    const int side = int(state.range(0));
    const double scale = double(SIDE) / side;
    Run_transform(state, [side] { Stretch_brush(0, 0, short(side - 1), short(side - 1)); },
                  {scale, 0, 0, 0, scale, 0});
}
// Down to half, and up to twice the side.
BENCHMARK(BM_Stretch_brush)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Distort_brush(benchmark::State &state) {
    // A leaning quadrilateral in a 700 x 650 box; the reference maps the box by the affine map of its
    // top-left, top-right and bottom-left corners.
    const double ax = 700.0 / SIDE, ay = 100.0 / SIDE, bx = 50.0 / SIDE, by = 500.0 / SIDE;
    const double det = ax * by - ay * bx;
    const Inverse_map map{by / det, -bx / det, 0, -ay / det, ax / det, 0};
    Run_transform(
        state, [] { Distort_brush(0, 0, 700, 100, 600, 650, 50, 500); }, map);
}
BENCHMARK(BM_Distort_brush)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
