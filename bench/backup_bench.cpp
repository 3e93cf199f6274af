// The pause a safety backup makes on a 2048 x 2048 picture of 16 layers: writing the layered GIF where
// the editor waits would freeze it, so the editor only takes a snapshot and writes in the background.
// Reference: memcpy of the 16 layers, measured in the same run.
// Run: build/bench/backup_bench (needs about 200 MB and writes into a temporary folder).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "files/byteio.h"
#include "files/gif_stream.h"
#include "files/safety_backups.h"
#include "picture/pages.h"
#include "shell/directories.h"

namespace {

constexpr int SIDE = 2048;

dword Fixed_clock() {
    return 0;
}

// 16 layers of a picture-like content: gradients with some noise, so LZW works as on real drawings.
bool Build_picture() {
    if (!Init_pages(SIDE, SIDE)) return false;
    while (Main_history.current->layer_count < MAX_LAYERS)
        if (!Backup_layers(0) || Add_layer(&Main_history, MAX_LAYERS) != 0) return false;
    Trim_histories(0);
    unsigned noise = 12345;
    for (int i = 0; i < MAX_LAYERS; ++i) {
        byte *layer = Main_history.current->layers[i];
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                noise = noise * 1103515245u + 12345u;
                layer[y * SIDE + x] =
                    static_cast<byte>((x / 8 + y / 16 + i * 7) + ((noise >> 24) < 16 ? 1 : 0));
            }
    }
    return true;
}

struct Work_folder {
    std::filesystem::path path;
    std::string saved;
    Work_folder() {
        path = std::filesystem::temp_directory_path() / ("tessel-backup-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        saved = Config_directory;
        Config_directory = path.string() + "/";
    }
    ~Work_folder() {
        Config_directory = saved;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Reference: copying every layer once.
void BM_Memcpy_of_the_layers(benchmark::State &state) {
    if (!Build_picture()) {
        state.SkipWithError("not enough memory");
        return;
    }
    std::vector<byte> copy(std::size_t(SIDE) * SIDE * MAX_LAYERS);
    for (auto _ : state) {
        for (int i = 0; i < MAX_LAYERS; ++i)
            std::memcpy(copy.data() + std::size_t(i) * SIDE * SIDE, Main_history.current->layers[i],
                        std::size_t(SIDE) * SIDE);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(SIDE) * SIDE * MAX_LAYERS);
    Free_pages();
}
BENCHMARK(BM_Memcpy_of_the_layers)->Unit(benchmark::kMillisecond);

// What the pause would be if the editor wrote the backup itself: the layered GIF to a file.
void BM_Writing_the_backup_in_the_editor(benchmark::State &state) {
    if (!Build_picture()) {
        state.SkipWithError("not enough memory");
        return;
    }
    Work_folder folder;
    auto memory = std::make_unique<Gif_encoder_memory>();
    Gif_source source;
    source.width = source.height = SIDE;
    source.palette = &Current_palette;
    source.layers = Main_history.current->layers;
    source.layer_count = MAX_LAYERS;
    source.pitch = SIDE;
    const std::string path = Config_directory + "a000000.bkp";
    for (auto _ : state) {
        std::FILE *file = std::fopen(path.c_str(), "wb");
        if (!file || !Write_GIF_stream(source, *memory, {Write_to_stdio_file, file}))
            state.SkipWithError("write failed");
        if (file) std::fclose(file);
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * std::int64_t(SIDE) * SIDE * MAX_LAYERS);
    Free_pages();
}
BENCHMARK(BM_Writing_the_backup_in_the_editor)->Unit(benchmark::kMillisecond);

// The pause the editor makes now: the check that finds a backup due and hands a snapshot to the
// background writer. The wait for the writer is outside the timing.
void BM_Backup_pause_in_the_editor(benchmark::State &state) {
    if (!Build_picture()) {
        state.SkipWithError("not enough memory");
        return;
    }
    Work_folder folder;
    Safety_clock = Fixed_clock;
    if (Start_safety_backups() != 0) {
        state.SkipWithError("no lock");
        return;
    }
    for (auto _ : state) {
        Change_counter = 31;
        Note_change_for_backup();
        state.PauseTiming();
        Finish_background_backup();
        state.ResumeTiming();
    }
    Stop_safety_backups();
    Free_pages();
}
// Each iteration waits for a whole background write, so a few are enough.
BENCHMARK(BM_Backup_pause_in_the_editor)->Unit(benchmark::kMicrosecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
