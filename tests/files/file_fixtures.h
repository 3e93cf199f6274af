// Loading and saving through the framework for the file tests, and running the independent tools.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "files/byteio.h"
#include "files/gif_stream.h"
#include "files/loadsave.h"
#include "shell/paths.h"

namespace files_test {

struct Image {
    int width = 0, height = 0;
    std::vector<byte> pixels;
    T_Palette palette{};
    std::string comment;
};

struct Loaded {
    signed char status = -1;
    byte format = 0;
    byte transparent = 0;
    byte background_transparent = 0;
    byte ratio = RATIO_SQUARE;
    Image image;
};

// Loads through Load_image into an 8-bit surface (frames of a GIF land on one another).
inline Loaded Load_as_surface(const std::string &path);
// Saves pixels through Save_image as a brush-kind context, with that pixel ratio and transparent colour
// (none when negative); returns Io_status.
inline int Save_as_brush(const std::string &path, byte format, const Image &image, byte ratio = RATIO_SQUARE,
                         int transparent = -1);

// A recognisable test picture: a diagonal gradient over `colours` colours and a grey-ramp palette.
inline Image Pattern(int width, int height, int colours = 256);

// The same picture with a palette that survives 6-bit storage: each component's low two bits repeat its top
// two.
inline Image Six_bit_pattern(int width, int height, int colours = 256);

// Bytes of a hand-made fixture, and a little-endian number of `size` bytes.
inline std::string Bytes(std::initializer_list<int> list);
inline std::string Le(dword value, int size);

// Runs the reader of one format on a file into a brush-kind context whose palette starts as `palette`:
// what palette-only readers deliver, and what a reader says before any reduction of true colour.
struct Direct_read {
    signed char status = -1;
    int width = 0, height = 0;
    T_Palette palette{};
    std::vector<byte> pixels;
    std::vector<T_Components> rgb;
};
inline Direct_read Read_directly(const std::string &path, Format_operation load,
                                 const T_Palette &palette = {});
// The format Load_image detects for a file (0 when none).
inline byte Detected_format(const std::string &path);

// Runs a shell command; returns its standard output, and its exit status through *status.
inline std::string Shell(const std::string &command, int *status = nullptr);
// Runs a Python script with Debian's python3 (the one that has PIL).
inline std::string Python(const std::string &script, int *status = nullptr);
// Reads a binary PPM/PGM (P6) as RGB triplets.
inline bool Read_ppm(const std::string &path, int &width, int &height, std::vector<byte> &rgb);
// Writes RGB triplets as a binary PPM (P6).
inline bool Write_ppm(const std::string &path, int width, int height, const std::vector<byte> &rgb);
// The colours an indexed picture shows, as RGB triplets.
inline std::vector<byte> Rgb_of(const Image &image);
// The RGB triplets of the PPM a tool's command prints (such as "ilbmtoppm file"), checked for its size.
inline std::vector<byte> Tool_rgb(const std::string &command, int width, int height);
// 256 greys: entry i is (i, i, i).
inline T_Palette Grey_palette();
// Writes `layers` (bottom first, rows `width` bytes apart) as one GIF with our own layered writer.
inline bool Write_layered_gif(const std::string &path, int width, int height,
                              const std::vector<const byte *> &layers, const T_Palette &palette,
                              byte transparent_colour = 0);

inline Loaded Load_as_surface(const std::string &path) {
    Loaded out;
    std::string name = Base_name_of(path);
    std::string directory = path.substr(0, path.size() - name.size());
    Transfer_context context;
    Setup_surface_context(&context, name.c_str(), directory.c_str());
    Load_image(&context);
    out.status = Io_status;
    out.format = context.Format;
    out.transparent = context.Transparent_colour;
    out.background_transparent = context.Background_transparent;
    out.ratio = context.Ratio;
    out.image.palette = context.Palette;
    out.image.comment = context.Comment;
    if (SDL_Surface *s = context.Surface) {
        out.image.width = s->w;
        out.image.height = s->h;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out.image.pixels.push_back(static_cast<byte *>(s->pixels)[y * s->pitch + x]);
        SDL_FreeSurface(s);
    }
    Release_context(&context);
    return out;
}

inline int Save_as_brush(const std::string &path, byte format, const Image &image, byte ratio,
                         int transparent) {
    std::string name = Base_name_of(path);
    std::string directory = path.substr(0, path.size() - name.size());
    std::vector<byte> pixels = image.pixels;
    Transfer_context context;
    context.Kind = CONTEXT_BRUSH;
    context.File_name = name.c_str();
    context.Directory = directory.c_str();
    context.Format = format;
    context.Palette = image.palette;
    context.Width = static_cast<short>(image.width);
    context.Height = static_cast<short>(image.height);
    context.Layer_count = 1;
    context.Ratio = ratio;
    context.Background_transparent = transparent >= 0;
    context.Transparent_colour = static_cast<byte>(transparent >= 0 ? transparent : 0);
    std::snprintf(context.Comment, sizeof context.Comment, "%s", image.comment.c_str());
    context.Target = pixels.data();
    context.Pitch = image.width;
    Save_image(&context);
    Release_context(&context);
    return Io_status;
}

inline Image Pattern(int width, int height, int colours) {
    Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(static_cast<byte>((x + 3 * y + (x * y) / 7) % colours));
    for (int i = 0; i < 256; ++i)
        image.palette[i] = {static_cast<byte>(i), static_cast<byte>(255 - i),
                            static_cast<byte>((i * 37) & 0xFF)};
    return image;
}

inline Image Six_bit_pattern(int width, int height, int colours) {
    Image image = Pattern(width, height, colours);
    for (int i = 0; i < 256; ++i)
        image.palette[i] = {Six_to_eight_bits(i % 64), Six_to_eight_bits((i * 3) % 64),
                            Six_to_eight_bits(63 - i % 64)};
    return image;
}

inline std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

inline std::string Le(dword value, int size) {
    std::string s;
    for (int i = 0; i < size; ++i)
        s += static_cast<char>((value >> (8 * i)) & 0xFF);
    return s;
}

inline Direct_read Read_directly(const std::string &path, Format_operation load, const T_Palette &palette) {
    Direct_read out;
    std::string name = Base_name_of(path);
    std::string directory = path.substr(0, path.size() - name.size());
    Transfer_context context;
    Setup_surface_context(&context, name.c_str(), directory.c_str());
    context.Kind = CONTEXT_BRUSH;
    context.Palette = palette;
    load(&context);
    out.status = Io_status;
    out.palette = context.Palette;
    if (context.Brush_buffer) {
        out.width = context.Width;
        out.height = context.Height;
        const std::size_t n = static_cast<std::size_t>(out.width) * out.height;
        out.pixels.assign(context.Brush_buffer.get(), context.Brush_buffer.get() + n);
        if (context.Rgb_buffer) out.rgb.assign(context.Rgb_buffer.get(), context.Rgb_buffer.get() + n);
    }
    Release_context(&context);
    return out;
}

inline byte Detected_format(const std::string &path) {
    std::string name = Base_name_of(path);
    std::string directory = path.substr(0, path.size() - name.size());
    Transfer_context context;
    Setup_surface_context(&context, name.c_str(), directory.c_str());
    context.Kind = CONTEXT_BRUSH;
    context.Format = 0;
    Load_image(&context);
    byte format = context.Format;
    bool found = Io_status == 0 || format != FORMAT_GIF;
    if (context.Surface) SDL_FreeSurface(context.Surface);
    Release_context(&context);
    return found ? format : 0;
}

inline std::string Shell(const std::string &command, int *status) {
    std::string output;
    std::FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (status) *status = -1;
        return output;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    int rc = pclose(pipe);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return output;
}

inline std::string Python(const std::string &script, int *status) {
    char name[] = "/tmp/tessel-py-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return {};
    bool written = write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
    close(fd);
    if (!written) return {};
    std::string out = Shell(std::string("/usr/bin/python3 ") + name + " 2>&1", status);
    std::remove(name);
    return out;
}

inline bool Read_ppm(const std::string &path, int &width, int &height, std::vector<byte> &rgb) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval;
    in >> magic >> width >> height >> maxval;
    in.get();
    if (!in || magic != "P6" || maxval != 255) return false;
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char *>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<bool>(in);
}

inline bool Write_ppm(const std::string &path, int width, int height, const std::vector<byte> &rgb) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char *>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<bool>(out);
}

inline std::vector<byte> Rgb_of(const Image &image) {
    std::vector<byte> rgb;
    for (byte p : image.pixels) {
        const T_Components &c = image.palette[p];
        rgb.insert(rgb.end(), {c.R, c.G, c.B});
    }
    return rgb;
}

inline std::vector<byte> Tool_rgb(const std::string &command, int width, int height) {
    char name[] = "/tmp/tessel-tool-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    int status = -1;
    Shell(command + " > " + name + " 2>/dev/null", &status);
    int w = 0, h = 0;
    std::vector<byte> rgb;
    EXPECT_EQ(status, 0) << command;
    EXPECT_TRUE(Read_ppm(name, w, h, rgb)) << command;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    std::remove(name);
    return rgb;
}

inline T_Palette Grey_palette() {
    T_Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<byte>(i), static_cast<byte>(i), static_cast<byte>(i)};
    return palette;
}

inline bool Write_layered_gif(const std::string &path, int width, int height,
                              const std::vector<const byte *> &layers, const T_Palette &palette,
                              byte transparent_colour) {
    Gif_source source;
    source.width = width;
    source.height = height;
    source.palette = &palette;
    source.layers = layers.data();
    source.layer_count = static_cast<int>(layers.size());
    source.pitch = static_cast<std::size_t>(width);
    source.transparent_colour = transparent_colour;
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    auto memory = std::make_unique<Gif_encoder_memory>();
    return Write_GIF_stream(source, *memory, {Write_to_stdio_file, file.get()}) &&
           std::fflush(file.get()) == 0;
}

} // namespace files_test
