// PNG at 2048 x 2048: a photo-like RGB picture reduced to 256 colours beside ImageMagick's
// `convert in.png -colors 256 out.png`, and a 256-colour palette picture loaded and saved beside libpng's
// own read and write loops (in this process) and netpbm's pngtopnm and pnmtopng.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_bench_support.h"
#include "files/colour_reduction.h"
#include "files/loadsave.h"

namespace {

using file_bench::SIDE;
// The first two files are inputs written once by make_files; the other two are outputs,
// overwritten by each run that saves.
const std::string photo_path = "/tmp/tessel-bench-photo.png";
const std::string palette_path = "/tmp/tessel-bench-palette.png";
const std::string ours_path = "/tmp/tessel-bench-ours.png";
const std::string scratch_path = "/tmp/tessel-bench-scratch.png";

// Smooth shading in every hue with grain on top: several hundred thousand distinct colours.
const std::vector<T_Components> &photo() {
    // Built on the first call and then shared, so the test file and the reduction benchmark work
    // from the same pixels.
    static const std::vector<T_Components> pixels = [] {
        std::vector<T_Components> p(static_cast<std::size_t>(SIDE) * SIDE);
        // A fixed seed gives the same picture in every run, which keeps timings comparable.
        dword seed = 7;
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                seed = seed * 1103515245u + 12345u;
                // The top byte of the seed becomes a grain of -4 to 4: 200 % 9 is 2, which gives
                // -2. One value serves all three channels of a pixel.
                const int grain = static_cast<int>((seed >> 24) % 9) - 4;
                auto wave = [&](double fx, double fy, double phase) {
                    // The wave and grain together stay between 13.5 and 241.5, inside a byte.
                    const double v = 127.5 + 110 * std::sin(x * fx + y * fy + phase) + grain;
                    return static_cast<byte>(v < 0 ? 0 : v > 255 ? 255 : v);
                };
                // Each channel has its own frequencies and phase, so the hues drift apart across
                // the picture; the red wave repeats about every 2027 columns.
                p[static_cast<std::size_t>(y) * SIDE + x] = {wave(0.0031, 0.0017, 0), wave(0.0023, 0.0041, 2),
                                                             wave(0.0013, 0.0029, 4)};
            }
        return p;
    }();
    return pixels;
}

// libpng's plain write loop: the reference for our writer, and the maker of the RGB test file.
bool libpng_write(const std::string &path, const byte *rows, int channels) {
    // `rows` holds SIDE rows without padding, and `channels` must be 3 (RGB) or 1 (palette
    // indices), since it sets both the colour type and the row stride.
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a non-zero value, so this stands before
    // the calls that write and frees both structures and the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, SIDE, SIDE, 8, channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color entries[256];
    for (int i = 0; i < 256; ++i) {
        const T_Components c = file_bench::Palette_entry(i);
        entries[i] = {c.R, c.G, c.B};
    }
    // The palette has to be set before png_write_info, which puts it in the file ahead of the
    // pixels. An RGB picture goes without one.
    if (channels == 1) png_set_PLTE(png, info, entries, 256);
    png_write_info(png, info);
    for (int y = 0; y < SIDE; ++y)
        png_write_row(png, rows + static_cast<std::size_t>(y) * SIDE * channels);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at fclose, so a full disk can show here first.
    return std::fclose(file) == 0;
}

bool libpng_read(const std::string &path, std::vector<byte> &pixels) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Any libpng error in the steps below lands here, and the caller gets false; `pixels` may then
    // be partly filled.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // No conversion is asked of libpng, so an 8-bit palette picture stays one index a pixel: 2048
    // x 2048 takes 4,194,304 bytes.
    pixels.resize(png_get_rowbytes(png, info) * png_get_image_height(png, info));
    for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y)
        png_read_row(png, pixels.data() + y * png_get_rowbytes(png, info), nullptr);
    // Reads on to the end chunk, so that the whole file is consumed as part of the load.
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

void make_files() {
    // The result is kept, failure included: later calls neither write the files again nor retry.
    // Benchmarks call this ahead of their timed loop, so that making the files is not measured.
    static const bool made = [] {
        // The cast needs T_Components to be exactly three bytes in R, G, B order, as libpng takes
        // the rows as plain RGB. The last step makes the PPM that pnmtopng reads.
        return libpng_write(photo_path, reinterpret_cast<const byte *>(photo().data()), 3) &&
               libpng_write(palette_path, file_bench::Mixed_picture().data(), 1) &&
               std::system(("pngtopnm " + palette_path + " > /tmp/tessel-bench-palette.ppm").c_str()) == 0;
    }();
    if (!made) std::fprintf(stderr, "could not write the test files\n");
}

// Loaded, reduced and saved again: what `convert in.png -colors 256 out.png` does.
void Tessel_photo_to_256_colours(benchmark::State &state) {
    make_files();
    for (auto _ : state) {
        // A new context for each iteration, so that no state of one load carries over to the next.
        Transfer_context context;
        Setup_surface_context(&context, photo_path.c_str(), "");
        Load_image(&context);
        if (Io_status != 0) state.SkipWithError("load failed");
        SDL_Surface *surface = context.Surface;
        std::vector<byte> pixels(static_cast<std::size_t>(SIDE) * SIDE);
        // The surface's pitch may be larger than its width, so rows are copied one at a time into
        // a block without gaps.
        for (int y = 0; y < SIDE; ++y)
            std::copy_n(static_cast<byte *>(surface->pixels) + y * surface->pitch, SIDE, &pixels[y * SIDE]);
        Transfer_context out = file_bench::Save_context(ours_path, FORMAT_PNG, pixels);
        // The copied pixels are indices into the palette that came with the load, so that palette
        // must go with them into the saved file.
        out.Palette = context.Palette;
        Save_image(&out);
        if (Io_status != 0) state.SkipWithError("save failed");
        SDL_FreeSurface(surface);
        Release_context(&context);
    }
}

// Works on the pixels in memory, leaving PNG reading and writing out of the figure. The output
// buffer is allocated once, outside the timing.
void Tessel_reduction_alone(benchmark::State &state) {
    std::vector<byte> pixels(static_cast<std::size_t>(SIDE) * SIDE);
    T_Palette palette{};
    for (auto _ : state)
        if (Reduce_to_palette(pixels.data(), SIDE, photo().data(), SIDE, SIDE, palette) != 0)
            state.SkipWithError("no memory");
}

void run_tool(benchmark::State &state, const std::string &command) {
    // The command reads files that must exist before its first timed run.
    make_files();
    file_bench::Run_tool(state, command);
}

void ImageMagick_colors_256(benchmark::State &state) {
    run_tool(state, "/usr/bin/convert " + photo_path + " -colors 256 " + scratch_path);
}

void Tessel_palette_load(benchmark::State &state) {
    make_files();
    file_bench::Load_each_iteration(state, palette_path);
}

void Libpng_palette_load(benchmark::State &state) {
    make_files();
    // Kept outside the loop: the first read sizes it and later reads reuse its memory.
    std::vector<byte> pixels;
    for (auto _ : state)
        if (!libpng_read(palette_path, pixels)) state.SkipWithError("libpng failed");
}

void Pngtopnm_palette_load(benchmark::State &state) {
    run_tool(state, "pngtopnm " + palette_path + " > /dev/null");
}

void Tessel_palette_save(benchmark::State &state) {
    // Starts from pixels in memory, so it needs none of the files of make_files.
    std::vector<byte> pixels = file_bench::Mixed_picture();
    for (auto _ : state)
        if (!file_bench::Save(ours_path, FORMAT_PNG, pixels)) state.SkipWithError("save failed");
}

void Libpng_palette_save(benchmark::State &state) {
    for (auto _ : state)
        if (!libpng_write(scratch_path, file_bench::Mixed_picture().data(), 1))
            state.SkipWithError("libpng failed");
}

void Pnmtopng_palette_save(benchmark::State &state) {
    run_tool(state, "pnmtopng /tmp/tessel-bench-palette.ppm > " + scratch_path);
}

} // namespace

// Real time is used where a tool runs as a child process, since its work does not count as CPU
// time of this one; this benchmark uses it too, to compare with ImageMagick on the same clock.
BENCHMARK(Tessel_photo_to_256_colours)->Unit(benchmark::kMillisecond)->UseRealTime();
// Three iterations are fixed here instead of letting the library choose a count.
BENCHMARK(ImageMagick_colors_256)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Tessel_reduction_alone)->Unit(benchmark::kMillisecond);
BENCHMARK(Tessel_palette_load)->Unit(benchmark::kMillisecond);
BENCHMARK(Libpng_palette_load)->Unit(benchmark::kMillisecond);
BENCHMARK(Pngtopnm_palette_load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Tessel_palette_save)->Unit(benchmark::kMillisecond);
BENCHMARK(Libpng_palette_save)->Unit(benchmark::kMillisecond);
BENCHMARK(Pnmtopng_palette_save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
