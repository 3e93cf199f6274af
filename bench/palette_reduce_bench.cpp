// "Reduce" to 16 colours of a 4096 x 4096 picture of 256 colours: the merging of the palette and the
// renumbering of the pixels, beside the counting pass it starts from and a memcpy of the picture.
// Run: build/bench/palette_reduce_bench (needs about 70 MB).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "engine/picture_colors.h"
#include "palette/palette_blocks.h"
#include "picture/pages.h"

namespace {

constexpr int SIDE = 4096;
constexpr std::size_t AREA = std::size_t{SIDE} * SIDE;

// Every colour used, in no order a run-length trick would help with; a palette of distinct colours.
bool Make_picture() {
    if (!Init_pages(SIDE, SIDE)) return false;
    byte *pixels = Main_history.current->layers[0];
    std::uint32_t h = 12345;
    for (std::size_t i = 0; i < AREA; ++i) {
        h = h * 1664525u + 1013904223u;
        pixels[i] = static_cast<byte>(h >> 24);
    }
    for (int i = 0; i < 256; ++i)
        Current_palette[i] = {static_cast<byte>(i * 37), static_cast<byte>(i * 91 + 7),
                              static_cast<byte>(i * 13)};
    Redraw_composite();
    return true;
}

void BM_Memcpy_picture(benchmark::State &state) {
    if (!Make_picture()) {
        state.SkipWithError("not enough memory");
        return;
    }
    auto copy = std::make_unique<byte[]>(AREA);
    for (auto _ : state) {
        std::memcpy(copy.get(), Main_history.current->layers[0], AREA);
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * AREA));
    Free_pages();
}

void BM_Count_used_colors(benchmark::State &state) {
    if (!Make_picture()) {
        state.SkipWithError("not enough memory");
        return;
    }
    Color_usage usage;
    for (auto _ : state)
        benchmark::DoNotOptimize(Count_used_colors(usage));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * AREA));
    Free_pages();
}

// What "Reduce" does once the usage is counted: merge down to 16, then renumber layer and composite.
void BM_Reduce_to_16_beyond_counting(benchmark::State &state) {
    if (!Make_picture()) {
        state.SkipWithError("not enough memory");
        return;
    }
    Color_usage counted;
    Count_used_colors(counted);
    auto original = std::make_unique<byte[]>(AREA);
    std::memcpy(original.get(), Main_history.current->layers[0], AREA);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(Main_history.current->layers[0], original.get(), AREA);
        T_Palette palette = Current_palette;
        Color_usage usage = counted;
        Color_map map;
        state.ResumeTiming();
        const int left = Reduce_colors(palette, usage, 16, map, nullptr);
        Remap_picture(map);
        if (left != 16) state.SkipWithError("not reduced to 16");
        benchmark::DoNotOptimize(Main_history.current->layers[0]);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * AREA));
    Free_pages();
}

BENCHMARK(BM_Memcpy_picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_used_colors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reduce_to_16_beyond_counting)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
