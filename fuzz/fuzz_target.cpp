#include "fuzz_target.h"

#include <zlib.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "files/destinations.h"
#include "files/fileformats.h"
#include "shell/memory_limit.h"

namespace {

constexpr std::array<std::pair<std::string_view, Format_operation>, 15> Readers{{
    {"gif", Load_GIF},
    {"png", Load_PNG},
    {"pkm", Load_PKM},
    {"pcx", Load_PCX},
    {"lbm", Load_LBM},
    {"pi1", Load_PI1},
    {"pc1", Load_PC1},
    {"neo", Load_NEO},
    {"c64", Load_C64},
    {"bmp", Load_BMP},
    {"img", Load_IMG},
    {"scx", Load_SCx},
    {"pal", Load_PAL},
    {"cel", Load_CEL},
    {"kcf", Load_KCF},
}};

// A few million pixels: larger pictures are refused by the memory check, as a bomb would be.
constexpr std::uint64_t FUZZ_MEMORY_CAP = 4u << 20;

// libpng refuses a chunk whose checksum is wrong, which would stop nearly every mutation at the first
// chunk: the checksums are mended so that the mutations reach the code behind them.
void mend_png(std::string &bytes) {
    std::size_t at = 8;
    auto be32 = [&](std::size_t i) {
        return dword(byte(bytes[i])) << 24 | dword(byte(bytes[i + 1])) << 16 |
               dword(byte(bytes[i + 2])) << 8 | byte(bytes[i + 3]);
    };
    while (at + 12 <= bytes.size()) {
        const dword length = be32(at);
        if (length > bytes.size() - at - 12) break;
        const dword crc = static_cast<dword>(
            crc32(0, reinterpret_cast<const Bytef *>(bytes.data() + at + 4), static_cast<uInt>(length + 4)));
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

} // namespace

Format_operation Fuzzed_reader(std::string_view name) {
    for (const auto &[short_name, reader] : Readers)
        if (short_name == name) return reader;
    return nullptr;
}

void Fuzz_one_input(Format_operation reader, const unsigned char *data, std::size_t size) {
    Picture_memory_cap = FUZZ_MEMORY_CAP;
    std::string bytes(reinterpret_cast<const char *>(data), size);
    if (reader == Load_PNG) mend_png(bytes);
    // Brush and surface destinations keep every pixel the reader delivers, so overruns show.
    for (Context_kind kind : {CONTEXT_BRUSH, CONTEXT_SURFACE}) {
        Transfer_context context;
        Setup_surface_context(&context, "fuzz-input", "");
        context.Kind = kind;
        context.File_bytes = reinterpret_cast<const byte *>(bytes.data());
        context.File_bytes_size = bytes.size();
        reader(&context);
        if (Io_status == 0 && context.Rgb_buffer) Reduce_loaded_rgb(&context);
        if (context.Surface) SDL_FreeSurface(context.Surface);
        Release_context(&context);
    }
}
