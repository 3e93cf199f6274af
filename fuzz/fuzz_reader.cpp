// Feeds arbitrary bytes to one format reader through a file, as the program would meet them.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "files/destinations.h"
#include "files/fileformats.h"
#include "files/loadsave.h"

#if defined(FUZZ_READER_gif)
static constexpr Format_operation Reader = Load_GIF;
#elif defined(FUZZ_READER_pkm)
static constexpr Format_operation Reader = Load_PKM;
#elif defined(FUZZ_READER_pcx)
static constexpr Format_operation Reader = Load_PCX;
#elif defined(FUZZ_READER_lbm)
static constexpr Format_operation Reader = Load_LBM;
#elif defined(FUZZ_READER_pi1)
static constexpr Format_operation Reader = Load_PI1;
#elif defined(FUZZ_READER_pc1)
static constexpr Format_operation Reader = Load_PC1;
#elif defined(FUZZ_READER_neo)
static constexpr Format_operation Reader = Load_NEO;
#elif defined(FUZZ_READER_c64)
static constexpr Format_operation Reader = Load_C64;
#elif defined(FUZZ_READER_bmp)
static constexpr Format_operation Reader = Load_BMP;
#elif defined(FUZZ_READER_img)
static constexpr Format_operation Reader = Load_IMG;
#elif defined(FUZZ_READER_scx)
static constexpr Format_operation Reader = Load_SCx;
#elif defined(FUZZ_READER_pal)
static constexpr Format_operation Reader = Load_PAL;
#elif defined(FUZZ_READER_cel)
static constexpr Format_operation Reader = Load_CEL;
#elif defined(FUZZ_READER_kcf)
static constexpr Format_operation Reader = Load_KCF;
#elif defined(FUZZ_READER_png)
#include <zlib.h>

#include <string_view>
static constexpr Format_operation Reader = Load_PNG;

namespace {

// libpng refuses a chunk whose checksum is wrong, which would stop nearly every mutation at the first
// chunk: the checksums are mended so that the mutations reach the code behind them. Pictures larger than
// 4 M pixels are skipped, as their buffers alone pass the fuzzer's memory limit.
bool mend_png(std::string &bytes) {
    std::size_t at = 8;
    auto be32 = [&](std::size_t i) {
        return dword(byte(bytes[i])) << 24 | dword(byte(bytes[i + 1])) << 16 |
               dword(byte(bytes[i + 2])) << 8 | byte(bytes[i + 3]);
    };
    if (bytes.size() >= 24 && std::string_view(bytes).substr(12, 4) == "IHDR" &&
        qword{be32(16)} * be32(20) > (qword{1} << 22))
        return false;
    while (at + 12 <= bytes.size()) {
        const dword length = be32(at);
        if (length > bytes.size() - at - 12) break;
        const dword crc = static_cast<dword>(
            crc32(0, reinterpret_cast<const Bytef *>(bytes.data() + at + 4), static_cast<uInt>(length + 4)));
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return true;
}

} // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    static const std::string path = "/tmp/tessel-fuzz-" + std::to_string(getpid());
    std::string bytes(reinterpret_cast<const char *>(data), size);
#if defined(FUZZ_READER_png)
    if (!mend_png(bytes)) return 0;
#endif
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);

    // Brush and surface destinations keep every pixel the reader delivers, so overruns show.
    for (Context_kind kind : {CONTEXT_BRUSH, CONTEXT_SURFACE}) {
        Transfer_context context;
        Setup_surface_context(&context, path.c_str(), "");
        context.Kind = kind;
        Reader(&context);
        if (Io_status == 0 && context.Rgb_buffer) Reduce_loaded_rgb(&context);
        if (context.Surface) SDL_FreeSurface(context.Surface);
        Release_context(&context);
    }
    return 0;
}
