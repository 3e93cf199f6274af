// Painting throughput on a 2048 x 2048 picture shown on a 1920 x 1080 screen, each figure beside its
// reference measured in the same run (ref_us, x_ref):
// - Put_pixel_with_effects over a 256 x 256 block, per effect, beside a plain store per pixel;
// - lines (a star of long lines) and freehand strokes (short segments, as the pointer moves) through the
//   paintbrush, beside a plain Bresenham stamping the same cells into a buffer.
// Run on a loaded machine with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and read the medians.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench_reference.h"
#include "brush/brush_state.h"
#include "drawing/effect_switches.h"
#include "drawing/effect_tables.h"
#include "drawing/pixel_effects.h"
#include "drawing/shape_pixels.h"
#include "palette/colors.h"
#include "palette/drawing_colors.h"
#include "screen_bench_support.h"
#include "tools/paintbrush.h"

namespace {

using screen_bench::PICTURE_SIDE;

void Colourful_palette() {
    for (int i = 0; i < 256; ++i)
        Current_palette[i] = {byte(i), byte(i * 3), byte(255 - i)};
    Excluded_colors.fill(0);
}

struct Effect_case {
    const char *name;
    void (*switch_on)();
};

// Each switches one effect on after Init_effects, with tables that make it do real work.
const std::array<Effect_case, 11> Effects{{
    {"none", [] {}},
    {"shade",
     [] {
         for (int c = 0; c < 256; ++c)
             Left_shade_table[c] = byte(c + 1);
         Toggle_shade();
     }},
    {"quick shade",
     [] {
         Fore_color = 200, Back_color = 40;
         Toggle_quick_shade();
     }},
    {"tiling",
     [] {
         Realloc_brush(16, 16);
         for (int i = 0; i < 256; ++i)
             Brush_state.Pixels[i] = byte(i);
         Toggle_tiling();
     }},
    {"smooth", Toggle_smooth},
    {"transparency", Toggle_transparency},
    {"additive",
     [] {
         Colorize_kind = 1;
         Toggle_transparency();
     }},
    {"subtractive",
     [] {
         Colorize_kind = 2;
         Toggle_transparency();
     }},
    {"sieve",
     [] {
         for (int i = 0; i < 256; ++i)
             Sieve_pattern[i] = byte((i + i / 16) % 2);
         Toggle_sieve();
     }},
    {"stencil",
     [] {
         for (int c = 0; c < 256; ++c)
             Stencil_table[c] = byte(c % 2);
         Toggle_stencil();
     }},
    {"mask",
     [] {
         for (int c = 0; c < 256; ++c)
             Mask_table[c] = byte(c % 2);
         Toggle_mask();
     }},
}};

constexpr int BLOCK = 256, BLOCK_LEFT = 300, BLOCK_TOP = 200;
constexpr byte PAINT = 77; // one colour, as a stroke paints

// The reference: one store per pixel in the same order, kept from merging into wider stores.
double Plain_store_seconds() {
    std::vector<byte> plane(std::size_t(PICTURE_SIDE) * PICTURE_SIDE);
    return bench_reference::Median_seconds([&] {
        for (int y = BLOCK_TOP; y < BLOCK_TOP + BLOCK; ++y)
            for (int x = BLOCK_LEFT; x < BLOCK_LEFT + BLOCK; ++x) {
                plane[std::size_t(y) * PICTURE_SIDE + x] = PAINT;
                benchmark::ClobberMemory();
            }
    });
}

void BM_Put_pixel_with_effects(benchmark::State &state) {
    screen_bench::Screen_setup setup(0, false);
    if (!setup.ready) {
        state.SkipWithError("no screen or not enough memory");
        return;
    }
    Colourful_palette();
    Select_fx_source(true);
    const Effect_case &effect = Effects[std::size_t(state.range(0))];
    effect.switch_on();
    const double figure = bench_reference::Median_iteration(state, [] {
        for (int y = BLOCK_TOP; y < BLOCK_TOP + BLOCK; ++y)
            for (int x = BLOCK_LEFT; x < BLOCK_LEFT + BLOCK; ++x)
                Put_pixel_with_effects(word(x), word(y), PAINT);
    });
    bench_reference::Report(state, figure, Plain_store_seconds());
    state.counters["ns_per_px"] = figure * 1e9 / (BLOCK * BLOCK);
    state.SetItemsProcessed(state.iterations() * BLOCK * BLOCK);
    state.SetLabel(effect.name);
    Init_effects();
}
BENCHMARK(BM_Put_pixel_with_effects)->DenseRange(0, int(Effects.size()) - 1)->Unit(benchmark::kMillisecond);

struct Segment {
    short x1, y1, x2, y2;
};

// Inside the normal view at 1 x 1 (its menu starts at about row 800), with room for the paintbrush.
constexpr short CENTRE_X = 900, CENTRE_Y = 395, RADIUS = 380;

// 64 lines from the middle of the view out to a circle: every slope, both directions of each axis.
std::vector<Segment> Star_lines() {
    std::vector<Segment> lines;
    for (int i = 0; i < 64; ++i) {
        const double a = i * 2 * M_PI / 64;
        lines.push_back({CENTRE_X, CENTRE_Y, short(CENTRE_X + std::lround(RADIUS * std::cos(a))),
                         short(CENTRE_Y + std::lround(RADIUS * std::sin(a)))});
    }
    return lines;
}

// A looping stroke as pointer motions arrive: each segment one to four pixels long, joined end to start.
std::vector<Segment> Freehand_path() {
    std::vector<Segment> path;
    short x = CENTRE_X + RADIUS, y = CENTRE_Y;
    for (int i = 1; i <= 4000; ++i) {
        const double a = i * 6 * M_PI / 4000, r = RADIUS * (0.6 + 0.4 * std::cos(5 * a));
        const short nx = short(CENTRE_X + std::lround(r * std::cos(a)));
        const short ny = short(CENTRE_Y + std::lround(r * std::sin(a)));
        if (nx == x && ny == y) continue;
        path.push_back({x, y, nx, ny});
        x = nx, y = ny;
    }
    return path;
}

// The paintbrush's covered cells, as offsets from its position.
std::vector<std::pair<int, int>> Paintbrush_cells() {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < Paintbrush_height; ++i)
        for (int j = 0; j < Paintbrush_width; ++j)
            if (Paintbrush_mask[i * PAINTBRUSH_MAX + j])
                cells.emplace_back(j - Paintbrush_offset_x, i - Paintbrush_offset_y);
    return cells;
}

// The reference: the same segments by a plain Bresenham (start point left out, as the tracer does), each
// point stamping the paintbrush's cells with one store each. Returns the points and cells it wrote.
struct Plain_result {
    double seconds;
    long long points, cells;
};
Plain_result Plain_bresenham(const std::vector<Segment> &segments) {
    std::vector<byte> plane(std::size_t(PICTURE_SIDE) * PICTURE_SIDE);
    const std::vector<std::pair<int, int>> cells = Paintbrush_cells();
    long long points = 0;
    auto draw = [&] {
        points = 0;
        for (const Segment &s : segments) {
            int x = s.x1, y = s.y1;
            const int dx = std::abs(s.x2 - s.x1), dy = -std::abs(s.y2 - s.y1);
            const int sx = s.x1 < s.x2 ? 1 : -1, sy = s.y1 < s.y2 ? 1 : -1;
            int error = dx + dy;
            while (x != s.x2 || y != s.y2) {
                const int e2 = 2 * error;
                if (e2 >= dy) error += dy, x += sx;
                if (e2 <= dx) error += dx, y += sy;
                for (const auto &[cx, cy] : cells)
                    plane[std::size_t(y + cy) * PICTURE_SIDE + std::size_t(x + cx)] = byte(points);
                ++points;
            }
        }
        benchmark::DoNotOptimize(plane.data());
        benchmark::ClobberMemory();
    };
    const double seconds = bench_reference::Median_seconds(draw, 7);
    return {seconds, points, points * static_cast<long long>(cells.size())};
}

void Run_strokes(benchmark::State &state, const std::vector<Segment> &segments) {
    screen_bench::Screen_setup setup(0, false);
    if (!setup.ready) {
        state.SkipWithError("no screen or not enough memory");
        return;
    }
    Colourful_palette();
    // The paintbrush module fills this hook as it loads, which from a static library it only does when
    // the program calls into that file: here nothing else does.
    Paintbrush_stamp = [](short x, short y, byte c) { Draw_paintbrush(x, y, c, false); };
    Set_paintbrush_shape(SHAPE_DISC);
    Build_paintbrush(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    const double figure = bench_reference::Median_iteration(state, [&segments] {
        for (const Segment &s : segments)
            Draw_line_permanent(s.x1, s.y1, s.x2, s.y2, PAINT);
    });
    const Plain_result plain = Plain_bresenham(segments);
    bench_reference::Report(state, figure, plain.seconds);
    state.counters["ns_per_point"] = figure * 1e9 / double(plain.points);
    state.SetItemsProcessed(state.iterations() * plain.cells);
    state.SetLabel("disc " + std::to_string(state.range(0)) + ", " + std::to_string(segments.size()) +
                   " segments, " + std::to_string(plain.points) + " points");
}

void BM_Line(benchmark::State &state) {
    Run_strokes(state, Star_lines());
}
BENCHMARK(BM_Line)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_Freehand(benchmark::State &state) {
    Run_strokes(state, Freehand_path());
}
BENCHMARK(BM_Freehand)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
