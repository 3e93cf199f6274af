// The undo ring on a full-size picture: what 99 steps hold, and what walking them costs.
// Run: build/bench/pages_bench (needs about 500 MB).
#include <benchmark/benchmark.h>

#include <cstring>

#include "picture/pages.h"
#include "shell/alloc.h"
#include "shell/settings.h"

namespace {

constexpr int SIDE = 2048;
constexpr int STEPS = 99;

// 16 layers, then 99 steps each changing one layer: returns false when memory ran out.
bool build_history() {
    Settings.Undo_pages = STEPS;
    if (!Init_pages(SIDE, SIDE)) return false;
    while (Main_history.current->layer_count < MAX_LAYERS)
        if (!Backup_layers(0) || Add_layer(&Main_history, MAX_LAYERS) != 0) return false;
    Trim_histories(0);
    Visible_layers = 0xFFFFFFFFu;
    for (int step = 0; step < STEPS; ++step) {
        Current_layer = static_cast<byte>(step % MAX_LAYERS);
        if (!Backup_current_layer()) return false;
        Main_history.current->layers[Current_layer][step] = static_cast<byte>(step + 1);
        End_of_modification();
    }
    Redraw_composite();
    End_of_modification();
    return true;
}

void report_memory(benchmark::State &state) {
    // The spare picture's one layer is not part of the history.
    state.counters["layer_buffers"] = static_cast<double>(Layer_buffer_count - 1);
    state.counters["expected_buffers"] = MAX_LAYERS + STEPS;
    state.counters["layer_MB"] = static_cast<double>(Layer_bytes_total - qword(SIDE) * SIDE) / (1 << 20);
}

// Undo then redo, with the allocator told to refuse everything: they copy no layer, they only rebuild
// the composite. Compare with BM_Redraw_composite.
void BM_Undo_redo(benchmark::State &state) {
    if (!build_history()) {
        state.SkipWithError("not enough memory");
        return;
    }
    report_memory(state);
    dword buffers = Layer_buffer_count;
    {
        Allocation_failure_scope no_memory(0);
        for (auto _ : state) {
            if (!Undo_step() || !Redo_step()) state.SkipWithError("undo took memory");
        }
    }
    state.counters["buffers_after"] = static_cast<double>(Layer_buffer_count - 1);
    if (Layer_buffer_count != buffers) state.SkipWithError("undo changed the buffers");
    state.SetItemsProcessed(2 * state.iterations());
    Free_pages();
}
BENCHMARK(BM_Undo_redo)->Unit(benchmark::kMillisecond);

// One composite rebuild plus the end-of-modification copy: what one undo step should cost.
void BM_Redraw_composite(benchmark::State &state) {
    if (!build_history()) {
        state.SkipWithError("not enough memory");
        return;
    }
    for (auto _ : state) {
        Redraw_composite();
        End_of_modification();
    }
    state.SetItemsProcessed(state.iterations());
    Free_pages();
}
BENCHMARK(BM_Redraw_composite)->Unit(benchmark::kMillisecond);

// A stroke's backup: one layer buffer and one copy of it, whatever the layer count.
void BM_Backup_current_layer(benchmark::State &state) {
    if (!build_history()) {
        state.SkipWithError("not enough memory");
        return;
    }
    for (auto _ : state) {
        if (!Backup_current_layer()) state.SkipWithError("not enough memory");
    }
    report_memory(state);
    Free_pages();
}
BENCHMARK(BM_Backup_current_layer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
