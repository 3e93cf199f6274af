// Flood fill on a 4096 x 4096 picture: time per filled pixel and memory, for regions of growing area,
// beside OpenCV's floodFill on the same picture when the bench was built with it (make bench).
// Run: build/bench/flood_fill_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#ifdef TESSEL_WITH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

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

// The whole fill: region, undo backup and every pixel through the effects into layer and composite.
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
    byte colour = 2;
    for (auto _ : state) {
        Fill_region_at(0, 0, colour);
        colour = colour == 2 ? 0 : 2; // the same region again next time
    }
    Region_marks marks;
    Mark_fill_region(Main_history.current->layers[0], SIDE, {0, 0, SIDE - 1, SIDE - 1}, 0, 0, marks);
    state.SetItemsProcessed(state.iterations() * marks.count);
    state.counters["filled_Mpx"] = static_cast<double>(marks.count) / 1e6;
    state.counters["ns_per_px"] =
        benchmark::Counter(static_cast<double>(marks.count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Free_pages();
}

#ifdef TESSEL_WITH_OPENCV
// The reference: OpenCV fills the same region of the same plain picture, 4-connected, exact colour.
template <void (*Draw)(byte *, int)> void BM_OpenCV_flood_fill(benchmark::State &state) {
    cv::Mat plane(SIDE, SIDE, CV_8UC1);
    Draw(plane.data, static_cast<int>(state.range(0)));
    int filled = 0, colour = 2;
    for (auto _ : state) {
        filled =
            cv::floodFill(plane, cv::Point(0, 0), cv::Scalar(colour), nullptr, cv::Scalar(), cv::Scalar(), 4);
        colour = colour == 2 ? 0 : 2;
    }
    state.counters["filled_Mpx"] = filled / 1e6;
    state.counters["ns_per_px"] =
        benchmark::Counter(static_cast<double>(filled) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenCV_flood_fill<Draw_serpentine>)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_flood_fill<Draw_noise>)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
#endif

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
