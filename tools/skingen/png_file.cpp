/*
 * Writes an indexed image as a paletted PNG with libpng. Write_png looks after the file and its
 * temporary name, Write_stream does the encoding, and the target is replaced by a rename only
 * after encoding and closing have both succeeded.
 */
#include "png_file.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {
struct File_closer {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

bool Write_stream(std::FILE *file, const Indexed_image &image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this setjmp, which then returns nonzero; the branch
    // frees the structs in that case and when the info struct could not be made.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = {image.palette[i].r, image.palette[i].g, image.palette[i].b};
    png_set_PLTE(png, info, palette, 256);
    std::array<png_byte, 256> alpha;
    alpha.fill(255);
    if (image.transparent >= 0 && image.transparent < 256) {
        alpha[static_cast<std::size_t>(image.transparent)] = 0;
        // Only entries up to the transparent one are stored: index 3 writes 255, 255, 255, 0, and
        // later colours count as opaque.
        png_set_tRNS(png, info, alpha.data(), image.transparent + 1, nullptr);
    }
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y * image.width));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

bool Write_png(const std::string &path, const Indexed_image &image) {
    const std::string temporary = path + ".tmp";
    bool written;
    {
        std::unique_ptr<std::FILE, File_closer> file(std::fopen(temporary.c_str(), "wb"));
        if (!file) return false;
        written = Write_stream(file.get(), image) && std::fflush(file.get()) == 0;
        // release() keeps the deleter from closing the file again, and fclose stands first so that
        // it runs even after a failed write.
        written = (std::fclose(file.release()) == 0) && written;
    }
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
