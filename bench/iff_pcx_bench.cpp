// Loading a 2048 x 2048 PCX, PBM and 8-plane ILBM picture: tessel-convert's whole process beside netpbm's
// pcxtoppm and ilbmtoppm on the same files, and the load alone inside this process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_bench_support.h"
#include "files/loadsave.h"

namespace {

// Compares loading PCX, PBM and ILBM files by tessel-convert and by netpbm's tools, each started
// as a whole process, with the load alone in this process. Each benchmark calls make_files(),
// which writes the inputs once, and then hands over to a file_bench helper. The one-pixel case
// shows how much of a process's time is start-up.
const std::string pcx_path = "/tmp/tessel-bench.pcx";
const std::string pbm_path = "/tmp/tessel-bench.lbm";
const std::string ilbm_path = "/tmp/tessel-bench-ilbm.iff";
const std::string tiny_path = "/tmp/tessel-bench-tiny.pcx"; // for each program's fixed start-up cost
const std::string convert = std::string(TESSEL_BUILD_DIR) + "/tessel-convert";

// Our own PCX and PBM, and an 8-plane ILBM that ppmtoilbm makes from the same picture.
bool make_files() {
    // Runs once and keeps its result, failure included, so one failed step skips the later
    // benchmarks too. The PCX is saved first because the pipe below reads it; -mp 8 allows the
    // eight planes that 256 colours need.
    static const bool made = [] {
        std::vector<byte> pixels = file_bench::Mixed_picture();
        std::vector<byte> one(1);
        return file_bench::Save(pcx_path, FORMAT_PCX, pixels) &&
               file_bench::Save(pbm_path, FORMAT_LBM, pixels) &&
               file_bench::Save(tiny_path, FORMAT_PCX, one, 1) &&
               std::system(
                   ("pcxtoppm " + pcx_path + " 2>/dev/null | ppmtoilbm -mp 8 > " + ilbm_path + " 2>/dev/null")
                       .c_str()) == 0;
    }();
    return made;
}

void run(benchmark::State &state, const std::string &command) {
    if (!make_files()) {
        state.SkipWithError("the test files could not be made");
        return;
    }
    // Discarding the output keeps terminal and disk writes out of the figure for both programs
    // alike.
    file_bench::Run_tool(state, command + " > /dev/null 2>&1");
}

void Tessel_convert(benchmark::State &state, const std::string &path) {
    // Opening the file only tests that it is there, so a missing program gets its own message.
    if (std::FILE *f = std::fopen(convert.c_str(), "rb"))
        std::fclose(f);
    else {
        state.SkipWithError("tessel-convert is not built");
        return;
    }
    run(state, convert + " --info " + path);
}

void In_process_load(benchmark::State &state, const std::string &path) {
    if (!make_files()) {
        state.SkipWithError("the test files could not be made");
        return;
    }
    file_bench::Load_each_iteration(state, path);
}

} // namespace

// The work happens in child processes, whose CPU time is not counted for this one, so wall time is
// measured.
BENCHMARK_CAPTURE(Tessel_convert, tiny_pcx, tiny_path)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(run, pcxtoppm_tiny, "pcxtoppm " + tiny_path)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Tessel_convert, pcx, pcx_path)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(run, pcxtoppm, "pcxtoppm " + pcx_path)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Tessel_convert, pbm, pbm_path)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(run, ilbmtoppm_pbm, "ilbmtoppm " + pbm_path)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Tessel_convert, ilbm, ilbm_path)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(run, ilbmtoppm_ilbm, "ilbmtoppm " + ilbm_path)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The load runs in this process, so the default CPU time covers it and UseRealTime is not needed.
BENCHMARK_CAPTURE(In_process_load, pcx, pcx_path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(In_process_load, pbm, pbm_path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(In_process_load, ilbm, ilbm_path)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
