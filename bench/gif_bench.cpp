// GIF load and save of 2048 x 2048 pictures, beside giflib's own decoder and encoder on the same file.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/loadsave.h"

namespace {

// Times saving and loading a GIF through Save_image and Load_image against giflib doing the same
// job. picture() supplies the pixels and context_for() wraps them with size and palette for
// Tessel's calls. The two savers encode equal pixels and colours into separate files, while each
// loader first writes ours_path outside its timed loop and then decodes it, so no benchmark needs
// another to have run before it.
constexpr int SIDE = 2048;
const std::string ours_path = "/tmp/tessel-bench-ours.gif";
const std::string giflib_path = "/tmp/tessel-bench-giflib.gif";

// The values index pictures[3] in picture() and are also the arguments 0 to 2 of the load
// benchmarks, so a new kind has to extend both.
enum Picture_kind { MIXED, FLAT, DITHERED };

// Flat areas, gradients and a noisy band; flat pixel art alone; a dithered photo (smooth shading with
// error-diffusion-like noise in the low bits).
const std::vector<byte> &picture(int kind = MIXED) {
    static std::vector<byte> pictures[3];
    std::vector<byte> &p = pictures[kind];
    if (!p.empty()) return p;
    p.resize(static_cast<std::size_t>(SIDE) * SIDE);
    dword seed = 1;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            // The seed starts at 1 and advances for every pixel whatever the kind, so each run
            // gets identical pictures.
            seed = seed * 1103515245u + 12345u;
            // Rows 0 to 681 hold 64-pixel tiles in 16 colours, rows 682 to 1364 a diagonal ramp
            // from 42 up to 213, and the rest the seed's top byte, which compresses badly.
            byte mixed = y < SIDE / 3       ? byte((x / 64 + y / 64) % 16)
                         : y < 2 * SIDE / 3 ? byte((x + y) / 16)
                                            : byte(seed >> 24);
            byte flat = byte(((x / 48) * 7 + (y / 40) * 3) % 24);
            byte dithered = byte(((x + 2 * y) / 24 + ((x * x + y) / 300) + (seed >> 30)) & 0xFF);
            p[static_cast<std::size_t>(y) * SIDE + x] = kind == FLAT       ? flat
                                                        : kind == DITHERED ? dithered
                                                                           : mixed;
        }
    return p;
}

Transfer_context context_for(const std::string &path, std::vector<byte> &pixels, Context_kind kind) {
    Transfer_context context;
    context.Kind = kind;
    context.File_name = path.c_str();
    context.Directory = "";
    context.Format = FORMAT_GIF;
    // Giflib_save repeats this palette, so a change here belongs there too. Blue wraps at 256:
    // entry 40 is {40, 215, 24}.
    for (int i = 0; i < 256; ++i)
        context.Palette[i] = {byte(i), byte(255 - i), byte(i * 7)};
    context.Width = context.Height = SIDE;
    context.Layer_count = 1;
    // The context works on the caller's buffer, so pixels must outlive it.
    context.Target = pixels.data();
    context.Pitch = SIDE;
    return context;
}

void Tessel_save(benchmark::State &state) {
    std::vector<byte> pixels = picture();
    for (auto _ : state) {
        Transfer_context context = context_for(ours_path, pixels, CONTEXT_BRUSH);
        Save_image(&context);
        if (Io_status != 0) state.SkipWithError("save failed");
    }
}

void Tessel_load(benchmark::State &state) {
    std::vector<byte> pixels = picture(static_cast<int>(state.range(0)));
    Transfer_context saved = context_for(ours_path, pixels, CONTEXT_BRUSH);
    Save_image(&saved);
    // A fast decoder that is wrong has no figure: one load, outside the timing, is checked.
    for (bool checked = false; auto _ : state) {
        Transfer_context context;
        Setup_surface_context(&context, ours_path.c_str(), "");
        Load_image(&context);
        if (Io_status != 0) state.SkipWithError("load failed");
        // Rows are compared one by one because the surface's pitch may exceed SIDE. On a
        // difference the break leaves only the row loop, so the timer still restarts and the
        // surface is still freed.
        if (!checked && context.Surface) {
            state.PauseTiming();
            checked = true;
            const auto *loaded = static_cast<const byte *>(context.Surface->pixels);
            for (int y = 0; y < SIDE; ++y)
                if (std::memcmp(loaded + static_cast<std::size_t>(y) * context.Surface->pitch,
                                pixels.data() + static_cast<std::size_t>(y) * SIDE, SIDE) != 0) {
                    state.SkipWithError("the loaded pixels differ");
                    break;
                }
            state.ResumeTiming();
        }
        SDL_FreeSurface(context.Surface);
        Release_context(&context);
    }
}

void Giflib_save(benchmark::State &state) {
    std::vector<byte> pixels = picture();
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = {byte(i), byte(255 - i), byte(i * 7)};
    for (auto _ : state) {
        int error = 0;
        // False lets giflib overwrite the file left by the previous iteration.
        GifFileType *gif = EGifOpenFileName(giflib_path.c_str(), false, &error);
        ColorMapObject *map = GifMakeMapObject(256, colours.data());
        // The version has to be set before the screen descriptor, since that call writes the file
        // header.
        EGifSetGifVersion(gif, true);
        EGifPutScreenDesc(gif, SIDE, SIDE, 8, 0, map);
        // The null colour map makes the image use the global one just written.
        EGifPutImageDesc(gif, 0, 0, SIDE, SIDE, false, nullptr);
        for (int y = 0; y < SIDE; ++y)
            EGifPutLine(gif, pixels.data() + static_cast<std::size_t>(y) * SIDE, SIDE);
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
    }
}

void Giflib_load(benchmark::State &state) {
    // giflib reads the file we wrote, so both decoders see the same stream.
    std::vector<byte> pixels = picture(static_cast<int>(state.range(0)));
    Transfer_context saved = context_for(ours_path, pixels, CONTEXT_BRUSH);
    Save_image(&saved);
    for (auto _ : state) {
        int error = 0;
        GifFileType *gif = DGifOpenFileName(ours_path.c_str(), &error);
        if (!gif || DGifSlurp(gif) != GIF_OK) state.SkipWithError("giflib failed");
        DGifCloseFile(gif, &error);
    }
}

} // namespace

// Both savers take no argument and so use the mixed picture.
BENCHMARK(Tessel_save)->Unit(benchmark::kMillisecond);
BENCHMARK(Giflib_save)->Unit(benchmark::kMillisecond);
// 0 mixed, 1 flat pixel art, 2 dithered photo.
BENCHMARK(Tessel_load)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Giflib_load)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
