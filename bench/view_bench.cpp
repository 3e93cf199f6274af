// The picture drawn over a whole 1920 x 1080 surface per pixel ratio, plain and through the magnifier
// (x4, the whole width), beside a memcpy of the surface measured in the same run.
// Run on a loaded machine with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and read the medians.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/view_state.h"
#include "picture/composite.h"
#include "picture/pages.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"

namespace {

constexpr int SURFACE_W = 1920, SURFACE_H = 1080;
constexpr int PICTURE_SIDE = 2048;

// Sets the globals that the drawing code works from and owns the memory behind them, so it must
// outlive the timed loop.
struct View_setup {
    std::vector<byte> picture = std::vector<byte>(std::size_t(PICTURE_SIDE) * PICTURE_SIDE);
    // One surface row: at a pixel width of 2, 240 picture pixels times 4 times 2 fill 1920 bytes.
    std::unique_ptr<byte[]> zoom_line = std::make_unique<byte[]>(SURFACE_W);
    explicit View_setup(int ratio) {
        // Must come before SDL_Init, which reads it to choose the driver; the 1 overrides any
        // value already set.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        Screen_surface = SDL_SetVideoMode(SURFACE_W, SURFACE_H, 8, SDL_SWSURFACE);
        Pixel_ratio_info r = Ratio_info(ratio);
        Pixel_width = r.width;
        Pixel_height = r.height;
        // The screen is counted in scaled pixels: a pixel width of 2 gives 1920 / 2 = 960.
        Screen_width = static_cast<short>(SURFACE_W / r.width);
        Screen_height = static_cast<short>(SURFACE_H / r.height);
        Install_scalers(ratio);
        // Neighbours differ by 7 and each row starts one higher than the row above, modulo 256, so
        // neither rows nor columns are uniform.
        for (std::size_t p = 0; p < picture.size(); ++p)
            picture[p] = static_cast<byte>(p * 7 + p / PICTURE_SIDE);
        Composite_image = picture.data();
        Scroll_x = Scroll_y = 0;
        Magnifier_factor = 4;
        Magnifier_x = Magnifier_y = 0;
        Zoom_x = 0;
    }
    // This body runs before the members are freed, so Composite_image is cleared while its pixels
    // still exist. SDL_Quit frees the video surface, hence no SDL_FreeSurface.
    ~View_setup() {
        Composite_image = nullptr;
        Screen_surface = nullptr;
        SDL_Quit();
    }
};

void label(benchmark::State &state) {
    state.SetLabel(std::to_string(Pixel_width) + "x" + std::to_string(Pixel_height));
    // Counts the full surface, 2,073,600 bytes an iteration, whatever the ratio, to compare with
    // the memcpy.
    state.SetBytesProcessed(state.iterations() * std::int64_t(SURFACE_W) * SURFACE_H);
}

void BM_Show_picture(benchmark::State &state) {
    View_setup setup(static_cast<int>(state.range(0)));
    for (auto _ : state)
        Show_picture(static_cast<word>(Screen_width), static_cast<word>(Screen_height), PICTURE_SIDE);
    label(state);
}
// Runs once for each ratio number from 0 to 7, which arrives as state.range(0).
BENCHMARK(BM_Show_picture)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_Show_picture_zoomed(benchmark::State &state) {
    View_setup setup(static_cast<int>(state.range(0)));
    // Width in picture pixels, before magnification: 960 / 4 = 240. The height below stays in
    // screen rows.
    word width = static_cast<word>(Screen_width / Magnifier_factor);
    for (auto _ : state)
        Show_picture_zoomed(width, static_cast<word>(Screen_height), PICTURE_SIDE, setup.zoom_line.get());
    label(state);
}
BENCHMARK(BM_Show_picture_zoomed)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The reference: one memcpy of a surface-sized block.
void BM_Reference_memcpy_surface(benchmark::State &state) {
    // Filling both blocks here touches their memory before the timing starts.
    std::vector<byte> from(std::size_t(SURFACE_W) * SURFACE_H, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        // Keeps the compiler from dropping a copy whose result is never read.
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(from.size()));
}
BENCHMARK(BM_Reference_memcpy_surface)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
