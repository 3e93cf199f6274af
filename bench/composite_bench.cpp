// Undo, redo and the composite rebuild on a 4096 x 4096 picture per layer count, beside a plain
// cache-blocked merge of the same layers and a memcpy of all their bytes, measured in the same run.
// Run on a loaded machine with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and read the medians (needs about 400 MB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "picture/pages.h"
#include "shell/alloc.h"
#include "shell/settings.h"

namespace {

constexpr int SIDE = 4096;
constexpr std::size_t AREA = std::size_t(SIDE) * SIDE;

// Layers of scattered opaque pixels (about one in three), so that a branch per pixel mispredicts as
// it would on drawn layers; then one step changing the top layer, for undo and redo to walk.
bool build_picture(int layers) {
    Settings.Undo_pages = 2;
    if (!Init_pages(SIDE, SIDE)) return false;
    while (Main_history.current->layer_count < layers)
        if (!Backup_layers(0) || Add_layer(&Main_history, layers) != 0) return false;
    Trim_histories(0);
    Visible_layers = 0xFFFFFFFFu;
    Picture_page *page = Main_history.current;
    byte transparent = page->transparent_color;
    dword seed = 12345;
    for (int i = 0; i < layers; ++i)
        for (std::size_t p = 0; p < AREA; ++p) {
            seed = seed * 1664525u + 1013904223u;
            page->layers[i][p] = (seed >> 24) % 3 == 0 ? static_cast<byte>(seed >> 8) : transparent;
        }
    Current_layer = static_cast<byte>(layers - 1);
    if (!Backup_current_layer()) return false;
    Main_history.current->layers[Current_layer][0] ^= 1;
    Redraw_composite();
    End_of_modification();
    return true;
}

// The picture for the benchmark's layer count; false, with the benchmark skipped, when it cannot be had.
bool picture_for(benchmark::State &state) {
    if (build_picture(static_cast<int>(state.range(0)))) return true;
    state.SkipWithError("not enough memory");
    return false;
}

void BM_Undo_redo(benchmark::State &state) {
    if (!picture_for(state)) return;
    for (auto _ : state)
        if (!Undo_step() || !Redo_step()) state.SkipWithError("undo failed");
    state.SetItemsProcessed(2 * state.iterations()); // two steps per iteration
    Free_pages();
}

void BM_Redraw_composite(benchmark::State &state) {
    if (!picture_for(state)) return;
    for (auto _ : state)
        Redraw_composite();
    Free_pages();
}

// The reference: a merge of the same layers a cache-sized block at a time, with no branch per pixel
// (plain 64-bit words, independent of the vector code it is compared with).
void BM_Reference_blocked_merge(benchmark::State &state) {
    if (!picture_for(state)) return;
    const Picture_page *page = Main_history.current;
    std::unique_ptr<byte[]> out(new byte[AREA]);
    byte transparent = page->transparent_color;
    constexpr std::size_t BLOCK = 16384;
    constexpr qword LOW7 = 0x7F7F7F7F7F7F7F7Full;
    const qword clear = transparent * 0x0101010101010101ull;
    for (auto _ : state) {
        for (std::size_t start = 0; start < AREA; start += BLOCK) {
            byte *__restrict o = out.get() + start;
            std::memcpy(o, page->layers[0] + start, BLOCK);
            for (int i = 1; i < page->layer_count; ++i) {
                const byte *l = page->layers[i] + start;
                // Eight pixels a word: a byte's top bit in `opaque` is set where it differs from clear.
                for (std::size_t p = 0; p < BLOCK; p += 8) {
                    qword lw, ow;
                    std::memcpy(&lw, l + p, 8);
                    std::memcpy(&ow, o + p, 8);
                    qword x = lw ^ clear;
                    qword opaque = (((x & LOW7) + LOW7) | x) & ~LOW7;
                    qword mask = (opaque >> 7) * 0xFF;
                    ow = (lw & mask) | (ow & ~mask);
                    std::memcpy(o + p, &ow, 8);
                }
            }
        }
        benchmark::DoNotOptimize(out.get());
    }
    Free_pages();
}

// The floor: every layer's bytes read once, as a memcpy of them into one buffer.
void BM_Reference_memcpy_layers(benchmark::State &state) {
    if (!picture_for(state)) return;
    const Picture_page *page = Main_history.current;
    std::unique_ptr<byte[]> out(new byte[AREA]);
    for (auto _ : state) {
        for (int i = 0; i < page->layer_count; ++i)
            std::memcpy(out.get(), page->layers[i], AREA);
        benchmark::DoNotOptimize(out.get());
    }
    Free_pages();
}

void layer_counts(benchmark::internal::Benchmark *b) {
    b->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Undo_redo)->Apply(layer_counts);
BENCHMARK(BM_Redraw_composite)->Apply(layer_counts);
BENCHMARK(BM_Reference_blocked_merge)->Apply(layer_counts);
BENCHMARK(BM_Reference_memcpy_layers)->Apply(layer_counts);

} // namespace

BENCHMARK_MAIN();
