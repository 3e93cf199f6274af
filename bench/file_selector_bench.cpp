// Opening the file selector on a folder of 20,000 files: the list read through the filter, put in order
// and drawn, against a plain readdir + stat + std::sort of the same folder, measured in the same run.
// Run: build/bench/file_selector_bench
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/gui_palette.h"
#include "engine/view_state.h"
#include "engine/window_event.h"
#include "files/file_list.h"
#include "menus/file_selector.h"
#include "picture/pages.h"
#include "screen/font.h"
#include "screen/gui_colors.h"
#include "screen/menu_bars.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "screen_bench_support.h"

namespace {

namespace fs = std::filesystem;
constexpr int FILES = 20000;

// 20,000 empty files in a random order of creation, a fifth of them pictures of the GIF filter, and a few
// folders.
struct Folder {
    fs::path path;
    Folder() {
        path = fs::temp_directory_path() / ("tessel_selector_bench_" + std::to_string(getpid()));
        fs::create_directories(path);
        std::vector<int> order(FILES);
        for (int i = 0; i < FILES; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (int i : order) {
            const std::string name = "picture_" + std::to_string(i) + (i % 5 == 0 ? ".gif" : ".png");
            if (std::FILE *f = std::fopen((path / name).c_str(), "w")) std::fclose(f);
        }
        for (int i = 0; i < 20; ++i)
            fs::create_directory(path / ("folder_" + std::to_string(i)));
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

Folder &Test_folder() {
    static Folder folder;
    return folder;
}

// The reference: what any lister must do at least.
void BM_Readdir_stat_sort(benchmark::State &state) {
    const std::string path = Test_folder().path.string();
    std::size_t count = 0;
    for (auto _ : state) {
        std::vector<std::string> names;
        DIR *dir = opendir(path.c_str());
        while (const dirent *e = readdir(dir)) {
            struct stat st {};
            if (fstatat(dirfd(dir), e->d_name, &st, 0) == 0) names.emplace_back(e->d_name);
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        count = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["entries"] = static_cast<double>(count);
}

void BM_Collect_and_order(benchmark::State &state) {
    const std::string path = Test_folder().path.string();
    File_list list;
    for (auto _ : state) {
        Collect_directory_entries(list, FORMAT_ANY, path);
        Order_file_list(list);
        benchmark::DoNotOptimize(list.Items.data());
    }
    state.counters["entries"] = static_cast<double>(list.Count);
}

// The whole window: opened on the folder, list read, ordered and drawn, then closed by Escape.
void BM_Open_selector_window(benchmark::State &state) {
    Test_folder();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_EnableUNICODE(1);
    Screen_surface = SDL_SetVideoMode(640, 400, 8, SDL_SWSURFACE);
    Pixel_width = Pixel_height = 1;
    Screen_width = 640;
    Screen_height = 400;
    Menu_factor_x = Menu_factor_y = 1;
    Menu_top = Screen_height;
    Install_scalers(0);
    Zoom_line_buffer = std::make_unique<byte[]>(Screen_width * 4);
    Current_skin = std::make_unique<Skin>();
    System_font = std::make_unique<byte[]>(SYSTEM_FONT_SIZE);
    Init_pages(64, 64);
    Compute_gui_colors(Current_palette);
    const std::string cwd = fs::current_path().string();
    Init_file_selector(Test_folder().path.string());
    for (auto _ : state) {
        Main_selector.Format = FORMAT_ANY;
        SDL_Event escape{};
        escape.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&escape);
        File_selection selection;
        selection.Directory = Test_folder().path.string();
        if (Button_Load_or_Save(true, selection)) state.SkipWithError("a file was chosen");
    }
    fs::current_path(cwd);
    screen_bench::Close_screen();
}

BENCHMARK(BM_Readdir_stat_sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collect_and_order)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open_selector_window)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
