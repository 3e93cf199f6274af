// Loading a 2048 x 2048 PCX, PBM and 8-plane ILBM picture: tessel-convert's whole process beside netpbm's
// pcxtoppm and ilbmtoppm on the same files, and the load alone inside this process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/loadsave.h"

namespace {

constexpr int SIDE = 2048;
const std::string pcx_path = "/tmp/tessel-bench.pcx";
const std::string pbm_path = "/tmp/tessel-bench.lbm";
const std::string ilbm_path = "/tmp/tessel-bench-ilbm.iff";
const std::string tiny_path = "/tmp/tessel-bench-tiny.pcx"; // for each program's fixed start-up cost
const std::string convert = std::string(TESSEL_BUILD_DIR) + "/tessel-convert";

// Flat areas, gradients and a noisy band: what pixel art and dithered pictures hold.
std::vector<byte> picture() {
    std::vector<byte> p(static_cast<std::size_t>(SIDE) * SIDE);
    dword seed = 1;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            seed = seed * 1103515245u + 12345u;
            p[static_cast<std::size_t>(y) * SIDE + x] = y < SIDE / 3       ? byte((x / 64 + y / 64) % 16)
                                                        : y < 2 * SIDE / 3 ? byte((x + y) / 16)
                                                                           : byte(seed >> 24);
        }
    return p;
}

T_Palette palette() {
    T_Palette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {byte(i), byte(255 - i), byte(i * 7)};
    return palette;
}

void save(const std::string &path, byte format, std::vector<byte> &pixels, int side = SIDE) {
    Transfer_context context;
    context.Kind = CONTEXT_BRUSH;
    context.File_name = path.c_str();
    context.Directory = "";
    context.Format = format;
    context.Palette = palette();
    context.Width = context.Height = static_cast<short>(side);
    context.Layer_count = 1;
    context.Target = pixels.data();
    context.Pitch = side;
    Save_image(&context);
}

// Our own PCX and PBM, and an 8-plane ILBM that ppmtoilbm makes from the same picture.
bool make_files() {
    static const bool made = [] {
        std::vector<byte> pixels = picture();
        save(pcx_path, FORMAT_PCX, pixels);
        if (Io_status != 0) return false;
        save(pbm_path, FORMAT_LBM, pixels);
        if (Io_status != 0) return false;
        std::vector<byte> one(1);
        save(tiny_path, FORMAT_PCX, one, 1);
        if (Io_status != 0) return false;
        return std::system(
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
    for (auto _ : state)
        if (std::system((command + " > /dev/null 2>&1").c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
}

void Tessel_convert(benchmark::State &state, const std::string &path) {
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
    for (auto _ : state) {
        Transfer_context context;
        Setup_surface_context(&context, path.c_str(), "");
        Load_image(&context);
        if (Io_status != 0) state.SkipWithError("load failed");
        SDL_FreeSurface(context.Surface);
        Release_context(&context);
    }
}

} // namespace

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
BENCHMARK_CAPTURE(In_process_load, pcx, pcx_path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(In_process_load, pbm, pbm_path)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(In_process_load, ilbm, ilbm_path)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
