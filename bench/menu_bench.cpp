// Drawing the whole menu on a 1920 × 1080 surface, once per pixel ratio: copied from the kept image of
// itself (nothing it shows changed) and drawn afresh, beside a memcpy of the menu's surface rows.
// Run: build/bench/menu_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "picture/pages.h"
#include "screen/font.h"
#include "screen/menu_bars.h"
#include "screen/menu_image.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "screen_bench_support.h"

namespace {

void Display_menu_at_ratio(benchmark::State &state, bool afresh) {
    const int ratio = static_cast<int>(state.range(0));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    Screen_surface = SDL_SetVideoMode(1920, 1080, 8, SDL_SWSURFACE);
    Pixel_ratio_info r = Ratio_info(ratio);
    Pixel_width = r.width;
    Pixel_height = r.height;
    Screen_width = static_cast<short>(1920 / r.width);
    Screen_height = static_cast<short>(1080 / r.height);
    Compute_interface_scale();
    Status_line_y = static_cast<short>(Screen_height - 8 * Menu_factor_y);
    Install_scalers(ratio);
    Zoom_line_buffer = std::make_unique<byte[]>(Pixel_width * Screen_width);
    Current_skin = std::make_unique<Skin>();
    System_font = std::make_unique<byte[]>(SYSTEM_FONT_SIZE);
    Init_pages(64, 64);
    Compute_menu_layout();
    Compute_palette_layout();

    for (auto _ : state) {
        if (afresh) Forget_kept_menu();
        Display_menu();
        Update_min_x = Update_min_y = 10000;
        Update_max_x = Update_max_y = 0;
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(1920) * (1080 - Menu_top * Pixel_height));
    state.SetLabel(std::to_string(r.width) + "x" + std::to_string(r.height) + ", interface x" +
                   std::to_string(Menu_factor_x) + "/" + std::to_string(Menu_factor_y));

    screen_bench::Close_screen();
}

BENCHMARK_CAPTURE(Display_menu_at_ratio, kept, false)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Display_menu_at_ratio, afresh, true)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The reference: a memcpy of the menu's surface rows at 1 x 1 with the interface at x5 (270 rows).
void BM_Reference_memcpy_menu_rows(benchmark::State &state) {
    std::vector<byte> from(std::size_t(1920) * 270, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(from.size()));
}
BENCHMARK(BM_Reference_memcpy_menu_rows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
