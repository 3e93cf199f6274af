#include "files/safety_backups.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/gui_palette.h"
#include "engine/view.h"
#include "engine/view_display.h"
#include "engine/view_state.h"
#include "files/byteio.h"
#include "files/gif_stream.h"
#include "files/load_picture.h"
#include "files/loadsave.h"
#include "picture/pages.h"
#include "screen/sdlscreen.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/directories.h"
#include "shell/errors.h"
#include "shell/settings.h"

bool Backups_enabled = false;

namespace {

dword Sdl_ticks() {
    return SDL_GetTicks();
}

} // namespace

dword (*Safety_clock)() = Sdl_ticks;

namespace {

constexpr const char *LOCK_FILE = "tess.lck";
// Regular backups count up to just below the emergency number, then start again at 0.
constexpr dword NUMBERS = EMERGENCY_NUMBER;
constexpr dword GENERATIONS = 8;

int Lock_fd = -1;
// While the files are being read back the signal handler must not write over the newest of them.
volatile std::sig_atomic_t Restoring = 0;

// What the signal handler writes with, set up while nothing is wrong.
struct Emergency_file {
    std::array<char, PATH_MAX> target{};
    std::array<char, PATH_MAX> temporary{};
};
std::array<Emergency_file, 2> Emergency_files; // letters a and b
std::unique_ptr<Gif_encoder_memory[]> Emergency_memory;

// A backup being written in the background: the page as it was, its layers held by a reference each so
// that no undo step can free them meanwhile.
struct Backup_job {
    std::thread worker;
    std::atomic<bool> done{false};
    bool written = false;
    std::array<byte *, MAX_LAYERS> layers{};
    T_Palette palette{};
    char comment[33]{};
    Gif_source source;
    std::unique_ptr<Gif_encoder_memory[]> memory;
    std::string target, superseded;
    // A fatal error's exit may come while the file is being written: it waits for the writer.
    ~Backup_job() {
        if (worker.joinable()) worker.join();
    }
};
std::unique_ptr<Backup_job> Running_job;

std::string Config_path(std::string_view name) {
    return Config_directory + std::string(name);
}

// The number in a backup's name, at most NUMBERS so a long run of digits cannot overflow.
dword Number_of(std::string_view name) {
    dword n = 0;
    for (char c : name.substr(1, name.size() - 5))
        n = std::min<dword>(n * 10 + static_cast<dword>(c - '0'), NUMBERS);
    return n;
}

struct Backup_lists {
    std::vector<std::string> a, b;
};

Backup_lists Collect_backups() {
    Backup_lists lists;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(Config_directory, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code kind_error;
        if (!Is_backup_file_name(name) || !entry.is_regular_file(kind_error)) continue;
        (name[0] == 'a' ? lists.a : lists.b).push_back(name);
    }
    std::sort(lists.a.begin(), lists.a.end());
    std::sort(lists.b.begin(), lists.b.end());
    return lists;
}

// Each restored file becomes one undo step of the main page, the newest on top. The page does not take
// the backup's name: a plain save must not write into a file the next normal exit deletes.
int Restore_list(const std::vector<std::string> &names) {
    int restored = 0;
    const byte undo_pages = Settings.Undo_pages;
    Settings.Undo_pages = 99;
    for (const std::string &name : names) {
        const signed char status = Load_picture(Config_directory, name, FORMAT_GIF);
        if (status != 0 && status != 2) continue;
        ++restored;
        Picture_page *page = Main_history.current;
        Copy_bounded(page->file_name, "NO_NAME.GIF");
        Copy_bounded(page->directory, Initial_directory);
        Picture_modified = 1;
        if (Screen_surface) {
            Apply_current_palette();
            Display_all_screen();
        }
    }
    Settings.Undo_pages = undo_pages;
    if (restored > 0) {
        Scroll_x = Scroll_y = 0;
        Compute_view_limits();
        Compute_picture_position();
    }
    return restored;
}

// The next regular number after the highest one restored for that letter.
void Continue_series(T_Backup_series &series, const Backup_lists &lists) {
    const std::vector<std::string> &names = series.Letter == 'b' ? lists.b : lists.a;
    series.Counter = 0;
    for (const std::string &name : names)
        if (const dword n = Number_of(name); n < NUMBERS) series.Counter = std::max(series.Counter, n + 1);
    series.Counter %= NUMBERS;
}

void Prepare_emergency_files() {
    for (std::size_t i = 0; i < Emergency_files.size(); ++i) {
        Emergency_file &file = Emergency_files[i];
        const std::string name = Backup_file_name(static_cast<char>('a' + i), EMERGENCY_NUMBER);
        const std::string target = Config_path(name);
        // Named like every atomic writer's temporary, so one left by a kill is cleared away later.
        const std::string temporary = Config_path("." + name + "." + std::to_string(getpid()) + "-0.tmp");
        file = {};
        if (temporary.size() >= file.temporary.size()) continue;
        std::copy(target.begin(), target.end(), file.target.begin());
        std::copy(temporary.begin(), temporary.end(), file.temporary.begin());
    }
    Emergency_memory = Allocate<Gif_encoder_memory>(1);
}

// The layers of a page, or false when any of them is missing or smaller than the page says.
bool Whole_layers(const Picture_page *page) {
    if (!page || page->layer_count < 1 || page->layer_count > MAX_LAYERS || page->width < 1 ||
        page->height < 1 || !page->layers)
        return false;
    for (int i = 0; i < page->layer_count; ++i)
        if (!page->layers[i] || Layer_buffer_size(page->layers[i]) < Page_area(page)) return false;
    return true;
}

Gif_source Source_of(const Picture_page *page, const byte *const *layers, const T_Palette &palette,
                     const char *comment) {
    Gif_source source;
    source.width = page->width;
    source.height = page->height;
    source.palette = &palette;
    source.layers = layers;
    source.layer_count = page->layer_count;
    source.pitch = static_cast<std::size_t>(page->width);
    source.transparent_colour = page->transparent_color;
    source.background_transparent = page->background_transparent != 0;
    source.comment = comment;
    source.comment_length = strnlen(comment, 32);
    return source;
}

// Signal-safe: nothing but the reserved memory and system calls.
void Write_emergency_file(const Picture_page *page, const T_Palette &palette, const char *comment,
                          char letter) {
    if (!Whole_layers(page) || (letter != 'a' && letter != 'b')) return;
    const Emergency_file &file = Emergency_files[letter == 'b' ? 1 : 0];
    if (file.target[0] == '\0') return;
    int fd = open(file.temporary.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const Gif_source source = Source_of(page, page->layers, palette, comment);
    bool written =
        Write_GIF_stream(source, Emergency_memory[0], {Write_to_descriptor, &fd}) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(file.temporary.data(), file.target.data()) != 0) unlink(file.temporary.data());
}

void Write_job(Backup_job *job) {
    {
        Atomic_file out(job->target);
        if (out.file())
            job->written = Write_GIF_stream(job->source, job->memory[0], {Write_to_stdio_file, out.file()}) &&
                           out.Commit();
    }
    // Only a backup safely in place lets the oldest one go.
    if (job->written && !job->superseded.empty()) std::remove(job->superseded.c_str());
    job->done.store(true, std::memory_order_release);
}

void End_job() {
    Running_job->worker.join();
    for (byte *layer : Running_job->layers)
        Release_layer_buffer(layer);
    const bool written = Running_job->written;
    Running_job.reset();
    if (!written) REPORT_ERROR(E_FLASH);
}

bool Start_job(const std::string &name, const std::string &superseded) {
    const Picture_page *page = Main_history.current;
    if (!Whole_layers(page)) return false;
    auto job = std::make_unique<Backup_job>();
    job->memory = Allocate<Gif_encoder_memory>(1);
    if (!job->memory) return false;
    for (int i = 0; i < page->layer_count; ++i)
        job->layers[i] = Retain_layer_buffer(page->layers[i]);
    job->palette = Current_palette;
    Copy_bounded(job->comment, Bounded_text(Current_comment));
    job->source = Source_of(page, job->layers.data(), job->palette, job->comment);
    job->target = Config_path(name);
    job->superseded = superseded.empty() ? std::string() : Config_path(superseded);
    Running_job = std::move(job);
    Running_job->worker = std::thread(Write_job, Running_job.get());
    return true;
}

} // namespace

std::string Backup_file_name(char letter, dword number) {
    char name[32];
    std::snprintf(name, sizeof name, "%c%6.6u.bkp", letter, static_cast<unsigned>(number));
    return name;
}

bool Is_backup_file_name(std::string_view name) {
    if (name.size() < 6 || (name[0] != 'a' && name[0] != 'b') || !name.ends_with(".bkp")) return false;
    return std::all_of(name.begin() + 1, name.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
}

int Take_instance_lock(const std::string &directory) {
    if (Lock_fd >= 0) return 0;
    const int fd = open((directory + LOCK_FILE).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return 255;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return 255;
    }
    Lock_fd = fd;
    return 0;
}

void Drop_instance_lock(const std::string &directory) {
    if (Lock_fd < 0) return;
    // Deleted while still held, so it can never be another instance's lock file that goes.
    std::remove((directory + LOCK_FILE).c_str());
    close(Lock_fd);
    Lock_fd = -1;
}

int Start_safety_backups() {
    if (Take_instance_lock(Config_directory) != 0) return -1;
    Backups_enabled = true;
    Prepare_emergency_files();
    const Backup_lists lists = Collect_backups();
    // Each list goes into the page whose letter it has, so every picture keeps its own series; the page
    // of the "a" list is shown when it has one.
    Restoring = 1;
    int restored = 0;
    if (!lists.b.empty()) {
        Exchange_pages();
        restored += Restore_list(lists.b);
        if (!lists.a.empty()) Exchange_pages();
    }
    restored += Restore_list(lists.a);
    Restoring = 0;
    Continue_series(Backup_series, lists);
    Continue_series(Spare_backup_series, lists);
    Change_counter = Spare_change_counter = 0;
    return restored;
}

void Note_change_for_backup() {
    if (!Backups_enabled || Restoring) return;
    if (Running_job && Running_job->done.load(std::memory_order_acquire)) End_job();
    const dword now = Safety_clock();
    const dword since = now - Backup_series.Last_time;
    const dword changes = Change_counter;
    const bool due = changes > 30 || (changes > 10 && since > 30000) || (changes > 1 && since > 60000);
    // While the last one is still being written the changes wait for the next check.
    if (!due || Running_job) return;
    T_Backup_series &series = Backup_series;
    const dword old = (series.Counter + NUMBERS - GENERATIONS) % NUMBERS;
    const std::string name = Backup_file_name(series.Letter, series.Counter);
    Change_counter = 0;
    series.Last_time = now;
    series.Counter = (series.Counter + 1) % NUMBERS;
    if (!Start_job(name, Backup_file_name(series.Letter, old))) REPORT_ERROR(E_FLASH);
}

void Finish_background_backup() {
    if (Running_job) End_job();
}

void Stop_safety_backups() {
    Finish_background_backup();
    if (!Backups_enabled) return;
    Backups_enabled = false;
    const Backup_lists lists = Collect_backups();
    for (const auto *list : {&lists.a, &lists.b})
        for (const std::string &name : *list)
            if (std::remove(Config_path(name).c_str()) != 0)
                std::printf("Failed to delete %s\n", name.c_str());
    Drop_instance_lock(Config_directory);
    Emergency_memory.reset();
}

void Write_emergency_backups() {
    if (!Backups_enabled || Restoring || !Emergency_memory) return;
    Write_emergency_file(Main_history.current, Current_palette, Current_comment, Backup_series.Letter);
    const Picture_page *spare = Spare_history.current;
    if (spare) Write_emergency_file(spare, Spare_palette, spare->comment, Spare_backup_series.Letter);
}
