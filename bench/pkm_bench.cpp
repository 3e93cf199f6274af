// PKM load and save of a 2048 x 2048 picture, each beside a memcpy of its bytes in its own row (ref_us,
// x_ref) and, as a file-format yardstick in rows of their own, netpbm's giftopnm and pamtogif on a picture
// of the same size, all measured in the same run.
// Run on a loaded machine with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and read the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_reference.h"
#include "file_bench_support.h"
#include "files/loadsave.h"

namespace {

using file_bench::SIDE;
const std::string pkm_path = "/tmp/tessel-bench.pkm";
const std::string pkm_scratch_path = "/tmp/tessel-bench-scratch.pkm";
const std::string pgm_path = "/tmp/tessel-bench-pkm.pgm";
const std::string gif_path = "/tmp/tessel-bench-pkm.gif";

// Our PKM, and the same pixels as a grey PGM and netpbm's GIF of it.
bool make_files() {
    static const bool made = [] {
        std::vector<byte> pixels = file_bench::Mixed_picture();
        if (!file_bench::Save(pkm_path, FORMAT_PKM, pixels)) return false;
        std::FILE *pgm = std::fopen(pgm_path.c_str(), "wb");
        if (!pgm) return false;
        std::fprintf(pgm, "P5\n%d %d\n255\n", SIDE, SIDE);
        const bool written = std::fwrite(pixels.data(), 1, pixels.size(), pgm) == pixels.size();
        if (std::fclose(pgm) != 0 || !written) return false;
        return std::system(("pamtogif " + pgm_path + " > " + gif_path + " 2>/dev/null").c_str()) == 0;
    }();
    return made;
}

constexpr std::size_t BYTES = std::size_t(SIDE) * SIDE;

void Report_beside_memcpy(benchmark::State &state, double figure) {
    bench_reference::Report(state, figure, bench_reference::Memcpy_seconds(BYTES));
    state.SetBytesProcessed(state.iterations() * std::int64_t(BYTES));
}

void Tessel_PKM_load(benchmark::State &state) {
    if (!make_files()) {
        state.SkipWithError("the test files could not be made");
        return;
    }
    bool loaded = true;
    const double figure =
        bench_reference::Median_iteration(state, [&] { loaded = loaded && file_bench::Load(pkm_path); });
    if (!loaded) state.SkipWithError("load failed");
    Report_beside_memcpy(state, figure);
}

void Tessel_PKM_save(benchmark::State &state) {
    std::vector<byte> pixels = file_bench::Mixed_picture();
    bool saved = true;
    const double figure = bench_reference::Median_iteration(
        state, [&] { saved = saved && file_bench::Save(pkm_scratch_path, FORMAT_PKM, pixels); });
    if (!saved) state.SkipWithError("save failed");
    Report_beside_memcpy(state, figure);
}

void Giftopnm_load(benchmark::State &state) {
    if (!make_files()) {
        state.SkipWithError("the test files could not be made");
        return;
    }
    file_bench::Run_tool(state, "giftopnm " + gif_path + " > /dev/null 2>&1");
}

void Pamtogif_save(benchmark::State &state) {
    if (!make_files()) {
        state.SkipWithError("the test files could not be made");
        return;
    }
    file_bench::Run_tool(state, "pamtogif " + pgm_path + " > /dev/null 2>&1");
}

} // namespace

BENCHMARK(Tessel_PKM_load)->Unit(benchmark::kMillisecond);
BENCHMARK(Tessel_PKM_save)->Unit(benchmark::kMillisecond);
BENCHMARK(Giftopnm_load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Pamtogif_save)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
