// The whole view (Display_all_screen) and a full frame (the view, the menu and the flush) on a 1920 x
// 1080 screen per pixel ratio, magnifier off and on (x4), each beside a memcpy of the bytes it writes
// measured in the same run (ref_us, x_ref). The flush alone is measured too, beside the same memcpy and
// a plain 8-bit to 32-bit palette look-up of the surface (lut_us, x_lut): SDL turns the 8-bit surface
// into 32-bit pixels at every flush, also on the dummy driver. Run with SDL_VIDEODRIVER=x11 under Xvfb
// to count the copy to the display too.
// Run on a loaded machine with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and read the medians.
#include <benchmark/benchmark.h>

#include "bench_reference.h"
#include "engine/view_display.h"
#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"
#include "screen_bench_support.h"

namespace {

using screen_bench::SURFACE_H;
using screen_bench::SURFACE_W;

void Forget_updates() {
    Update_min_x = Update_min_y = 10000;
    Update_max_x = Update_max_y = 0;
}

// Runs draw() once per iteration on a screen of the ratio and magnifier of the case, beside a memcpy
// of the bytes it writes and, when it flushes the whole screen, the palette look-up of it.
template <typename Draw>
void Run_frame(benchmark::State &state, int ratio, bool magnifier, bool whole_screen, Draw draw) {
    screen_bench::Screen_setup setup(ratio, magnifier);
    if (!setup.ready) {
        state.SkipWithError("no screen or not enough memory");
        return;
    }
    const std::size_t bytes = std::size_t(SURFACE_W) * (whole_screen ? SURFACE_H : Menu_top * Pixel_height);
    const double figure = bench_reference::Median_iteration(state, draw);
    bench_reference::Report(state, figure, bench_reference::Memcpy_seconds(bytes));
    if (whole_screen)
        bench_reference::Report_also(state, "lut", figure, bench_reference::Palette_to_rgb_seconds(bytes));
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
    state.SetLabel(setup.Label());
}

void BM_Display_all_screen(benchmark::State &state) {
    Run_frame(state, int(state.range(0)), state.range(1) != 0, false, [] {
        Display_all_screen();
        Forget_updates();
    });
}
BENCHMARK(BM_Display_all_screen)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_Full_frame(benchmark::State &state) {
    Run_frame(state, int(state.range(0)), state.range(1) != 0, true, [] {
        Display_all_screen();
        Display_menu();
        Flush_updates();
    });
}
BENCHMARK(BM_Full_frame)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The whole screen flushed, with nothing redrawn: the same in every ratio.
void BM_Flush_whole_screen(benchmark::State &state) {
    Run_frame(state, 0, false, true, [] {
        Update_rect(0, 0, static_cast<word>(Screen_width), static_cast<word>(Screen_height));
        Flush_updates();
    });
}
BENCHMARK(BM_Flush_whole_screen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
