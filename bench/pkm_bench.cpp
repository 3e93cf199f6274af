// PKM load and save of a 2048 x 2048 picture, beside a memcpy of its bytes and, as a file-format
// yardstick, netpbm's giftopnm and pamtogif on a picture of the same size, all measured in the same run.
// Run on a loaded machine with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and read the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

void set_bytes(benchmark::State &state) {
    state.SetBytesProcessed(state.iterations() * std::int64_t(SIDE) * SIDE);
}

void Tessel_PKM_load(benchmark::State &state) {
    if (!make_files()) {
        state.SkipWithError("the test files could not be made");
        return;
    }
    file_bench::Load_each_iteration(state, pkm_path);
    set_bytes(state);
}

void Tessel_PKM_save(benchmark::State &state) {
    std::vector<byte> pixels = file_bench::Mixed_picture();
    for (auto _ : state)
        if (!file_bench::Save(pkm_scratch_path, FORMAT_PKM, pixels)) {
            state.SkipWithError("save failed");
            break;
        }
    set_bytes(state);
}

// The floor: the picture's bytes copied once.
void Reference_memcpy_picture(benchmark::State &state) {
    const std::vector<byte> &from = file_bench::Mixed_picture();
    std::vector<byte> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    set_bytes(state);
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
BENCHMARK(Reference_memcpy_picture)->Unit(benchmark::kMillisecond);
BENCHMARK(Giftopnm_load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Pamtogif_save)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
