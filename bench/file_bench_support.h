// What the file-format benchmarks share: the test picture and palette, a save context over a buffer,
// an in-process load, and a tool timed as a whole process with its own processor time beside it.
#pragma once
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/loadsave.h"

namespace file_bench {

constexpr int SIDE = 2048;

// Flat areas, gradients and a noisy band: what pixel art and dithered pictures hold.
inline const std::vector<byte> &Mixed_picture() {
    static const std::vector<byte> pixels = [] {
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
    }();
    return pixels;
}

inline T_Components Palette_entry(int i) {
    return {byte(i), byte(255 - i), byte(i * 7)};
}

inline T_Palette Palette() {
    T_Palette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = Palette_entry(i);
    return palette;
}

// A brush context over `pixels` (side x side), ready for Save_image.
inline Transfer_context Save_context(const std::string &path, byte format, std::vector<byte> &pixels,
                                     int side = SIDE) {
    Transfer_context context;
    context.Kind = CONTEXT_BRUSH;
    context.File_name = path.c_str();
    context.Directory = "";
    context.Format = format;
    context.Palette = Palette();
    context.Width = context.Height = static_cast<short>(side);
    context.Layer_count = 1;
    context.Target = pixels.data();
    context.Pitch = side;
    return context;
}

inline bool Save(const std::string &path, byte format, std::vector<byte> &pixels, int side = SIDE) {
    Transfer_context context = Save_context(path, format, pixels, side);
    Save_image(&context);
    return Io_status == 0;
}

// Loads a file into a surface of its own and frees it: the whole reader, without the editor's pages.
inline bool Load(const std::string &path) {
    Transfer_context context;
    Setup_surface_context(&context, path.c_str(), "");
    Load_image(&context);
    const bool loaded = Io_status == 0;
    SDL_FreeSurface(context.Surface);
    Release_context(&context);
    return loaded;
}

inline void Load_each_iteration(benchmark::State &state, const std::string &path) {
    for (auto _ : state)
        if (!Load(path)) {
            state.SkipWithError(("could not load " + path).c_str());
            break;
        }
}

inline double Children_cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Runs a shell command once per iteration. The tool's own processor time is counted too: on a busy
// machine it says more than the wall clock.
inline void Run_tool(benchmark::State &state, const std::string &command) {
    const double before = Children_cpu_ms();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    state.counters["tool_cpu_ms"] =
        benchmark::Counter((Children_cpu_ms() - before) / static_cast<double>(state.iterations()));
}

} // namespace file_bench
