// Flood fill on a 4096 x 4096 picture: time per filled pixel and memory, for regions of growing area;
// the whole fill beside OpenCV's floodFill of the same picture in the same row when the bench was built
// with OpenCV (make bench installs it): ref_us, x_ref, ref_ns_per_px.
// Run: build/bench/flood_fill_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#ifdef TESSEL_WITH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "bench_reference.h"
#include "drawing/effect_switches.h"
#include "drawing/fill.h"
#include "drawing/region_marks.h"
#include "engine/view_state.h"
#include "picture/pages.h"
#include "shell/settings.h"

namespace {

constexpr int SIDE = 4096;

// A serpentine: walls every fourth row with a gap at alternating ends, closed below `rows`. Every turn
// sends the region back the way it came, which defeats fills that sweep the picture in passes.
void Draw_serpentine(byte *p, int rows) {
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            bool wall = y >= rows || (y % 4 == 3 && x != ((y / 4) % 2 ? 0 : SIDE - 1));
            p[static_cast<std::size_t>(y) * SIDE + x] = wall;
        }
}

// Random noise, 30 % walls: one huge region of irregular runs, closed below `rows`.
void Draw_noise(byte *p, int rows) {
    std::mt19937 rng(5);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            p[static_cast<std::size_t>(y) * SIDE + x] = y >= rows || rng() % 10 < 3;
    p[0] = 0;
}

template <void (*Draw)(byte *, int)> void BM_Mark_fill_region(benchmark::State &state) {
    const int rows = static_cast<int>(state.range(0));
    std::vector<byte> plane(static_cast<std::size_t>(SIDE) * SIDE);
    Draw(plane.data(), rows);
    Region_marks marks;
    for (auto _ : state) {
        if (Mark_fill_region(plane.data(), SIDE, {0, 0, SIDE - 1, SIDE - 1}, 0, 0, marks) != MARK_DONE) {
            state.SkipWithError("not enough memory");
            return;
        }
        benchmark::DoNotOptimize(marks.count);
    }
    state.SetItemsProcessed(state.iterations() * marks.count);
    state.counters["filled_Mpx"] = static_cast<double>(marks.count) / 1e6;
    state.counters["ns_per_px"] =
        benchmark::Counter(static_cast<double>(marks.count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const double bitmap = static_cast<double>(marks.words_per_row) * 8 * SIDE;
    state.counters["extra_bytes_per_picture_px"] =
        (bitmap + static_cast<double>(marks.peak_pending_bytes)) / (double(SIDE) * SIDE);
}

#ifdef TESSEL_WITH_OPENCV
// The reference: OpenCV fills the same region of a copy of the same picture, 4-connected, exact colour;
// seconds per fill.
double OpenCV_fill_seconds(const byte *picture) {
    cv::Mat plane(SIDE, SIDE, CV_8UC1);
    std::memcpy(plane.data, picture, static_cast<std::size_t>(SIDE) * SIDE);
    int colour = 2;
    return bench_reference::Median_seconds([&] {
        cv::floodFill(plane, cv::Point(0, 0), cv::Scalar(colour), nullptr, cv::Scalar(), cv::Scalar(), 4);
        colour = colour == 2 ? 0 : 2;
    });
}
#endif

// The whole fill: region, undo backup and every pixel into layer and composite, beside OpenCV's fill of
// the same picture when the bench has it (x_ref); ns_per_px from the medians.
template <void (*Draw)(byte *, int)> void BM_Fill_region(benchmark::State &state) {
    Settings.Undo_pages = 1;
    if (!Init_pages(SIDE, SIDE)) {
        state.SkipWithError("not enough memory");
        return;
    }
    Init_effects();
    Limit_left = Limit_top = 0;
    Limit_right = Limit_bottom = SIDE - 1;
    Draw(Main_history.current->layers[0], static_cast<int>(state.range(0)));
    Redraw_composite();
    End_of_modification();
    Region_marks marks;
    Mark_fill_region(Main_history.current->layers[0], SIDE, {0, 0, SIDE - 1, SIDE - 1}, 0, 0, marks);
    const auto filled = static_cast<double>(marks.count);
#ifdef TESSEL_WITH_OPENCV
    const double reference = OpenCV_fill_seconds(Main_history.current->layers[0]);
#endif
    byte colour = 2;
    const double figure = bench_reference::Median_iteration(state, [&] {
        Fill_region_at(0, 0, colour);
        colour = colour == 2 ? 0 : 2; // the same region again next time
    });
    state.SetItemsProcessed(state.iterations() * marks.count);
    state.counters["filled_Mpx"] = filled / 1e6;
    state.counters["ns_per_px"] = figure * 1e9 / filled;
#ifdef TESSEL_WITH_OPENCV
    bench_reference::Report(state, figure, reference);
    state.counters["ref_ns_per_px"] = reference * 1e9 / filled;
#endif
    Free_pages();
}

BENCHMARK(BM_Mark_fill_region<Draw_serpentine>)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mark_fill_region<Draw_noise>)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_region<Draw_serpentine>)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_region<Draw_noise>)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
