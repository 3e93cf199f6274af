/*
 * Encodes an indexed image as a GIF in memory, then writes it under a temporary name that is
 * renamed at the end. Bit_writer packs the 9-bit codes, and Write_gif wraps its bytes in the
 * header, palette and data blocks.
 */
#include "gif_file.h"

#include <cstdio>
#include <vector>

namespace {
struct Bit_writer {
    std::vector<unsigned char> bytes;
    unsigned buffer = 0;
    int count = 0;
    // Codes fill bytes from the low bit up. At most 7 bits wait between calls, so a 9-bit code
    // needs no more than 16 bits of buffer.
    void put(unsigned code, int bits) {
        buffer |= code << count;
        count += bits;
        while (count >= 8) {
            bytes.push_back(static_cast<unsigned char>(buffer & 0xff));
            buffer >>= 8;
            count -= 8;
        }
    }
    void flush() {
        if (count > 0) bytes.push_back(static_cast<unsigned char>(buffer & 0xff));
        buffer = 0;
        count = 0;
    }
};
} // namespace

bool Write_gif(const std::string &path, const Indexed_image &image) {
    std::vector<unsigned char> out = {'G', 'I', 'F', '8', '9', 'a'};
    // Low byte first: 300 is written as 0x2c, 0x01.
    const auto word = [&](int v) {
        out.push_back(static_cast<unsigned char>(v & 0xff));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    word(image.width);
    word(image.height);
    out.insert(out.end(), {0xF7, 0, 0}); // global table of 256 colours, 8 bits each
    for (const Rgb &c : image.palette)
        out.insert(out.end(), {c.r, c.g, c.b});
    out.push_back(',');
    word(0);
    word(0);
    word(image.width);
    word(image.height);
    out.push_back(0);
    out.push_back(8); // minimum code size
    // Every pixel is its own code; a clear code every 250 pixels keeps the decoder's table below 512.
    constexpr unsigned CLEAR = 256, END = 257;
    Bit_writer bits;
    int since_clear = 0;
    bits.put(CLEAR, 9);
    for (unsigned char p : image.pixels) {
        // The decoder adds one entry per code after the first, starting at 258, so 250 codes reach
        // 506 at most and the width stays 9 bits.
        if (since_clear == 250) {
            bits.put(CLEAR, 9);
            since_clear = 0;
        }
        bits.put(p, 9);
        ++since_clear;
    }
    bits.put(END, 9);
    bits.flush();
    // A block's length is a single byte, hence the step of 255; the zero length pushed after the
    // loop ends the data.
    for (std::size_t i = 0; i < bits.bytes.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, bits.bytes.size() - i);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), bits.bytes.begin() + static_cast<long>(i),
                   bits.bytes.begin() + static_cast<long>(i + n));
    }
    out.push_back(0);
    out.push_back(';');

    const std::string temporary = path + ".tmp";
    std::FILE *file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose stands first in the test so that the file is closed even after a short write.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
