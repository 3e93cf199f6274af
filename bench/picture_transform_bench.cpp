// Whole-picture transforms on a 4096 x 4096 picture of 4 layers, each one undo step, against a plain
// memcpy of the same 4 layers measured in the same run.
// Run: build/bench/picture_transform_bench (needs about 400 MB).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "brush/picture_transform.h"
#include "picture/pages.h"
#include "shell/settings.h"

namespace {

constexpr int SIDE = 4096;
constexpr int LAYERS = 4;

bool build_picture() {
    Settings.Undo_pages = 1;
    if (!Init_pages(SIDE, SIDE) || !Backup_with_new_dimensions(true, LAYERS, SIDE, SIDE)) return false;
    for (int i = 0; i < LAYERS; ++i)
        for (std::size_t p = 0; p < std::size_t(SIDE) * SIDE; ++p)
            Main_history.current->layers[i][p] = static_cast<byte>(p * 7 + i);
    Visible_layers = 0xF;
    Redraw_composite();
    End_of_modification();
    return true;
}

void run_transform(benchmark::State &state, Picture_transform_kind kind, int width, int height) {
    if (!build_picture()) {
        state.SkipWithError("not enough memory");
        return;
    }
    for (auto _ : state) {
        if (!Transform_picture(kind, width, height)) state.SkipWithError("not enough memory");
        End_of_modification();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(SIDE) * SIDE * LAYERS);
    Free_pages();
}

// A quarter turn back and forth, so every pass turns a 4096 x 4096 picture.
void BM_Quarter_turn(benchmark::State &state) {
    run_transform(state, TRANSFORM_TURN_LEFT, 0, 0);
}
BENCHMARK(BM_Quarter_turn)->Unit(benchmark::kMillisecond);

// 4096 x 4096 resampled to 3000 x 3000 and back up: the first pass shrinks, the next one grows.
void BM_Resize(benchmark::State &state) {
    if (!build_picture()) {
        state.SkipWithError("not enough memory");
        return;
    }
    bool shrink = true;
    for (auto _ : state) {
        const int side = shrink ? 3000 : SIDE;
        if (!Transform_picture(TRANSFORM_RESIZE, side, side)) state.SkipWithError("not enough memory");
        End_of_modification();
        shrink = !shrink;
    }
    state.SetItemsProcessed(state.iterations());
    Free_pages();
}
BENCHMARK(BM_Resize)->Unit(benchmark::kMillisecond);

// The reference: copying the 4 layers once, as a mirror does before it swaps pixels.
void BM_Memcpy_reference(benchmark::State &state) {
    const std::size_t area = std::size_t(SIDE) * SIDE;
    auto from = std::make_unique<byte[]>(area * LAYERS);
    auto to = std::make_unique<byte[]>(area * LAYERS);
    std::memset(from.get(), 7, area * LAYERS);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), area * LAYERS);
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(area) * LAYERS);
}
BENCHMARK(BM_Memcpy_reference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
