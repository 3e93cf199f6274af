// Feeds arbitrary bytes to one format reader through a file, as the program would meet them.
#include <unistd.h>

#include <cstdio>
#include <string>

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
#endif

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    static const std::string path = "/tmp/tessel-fuzz-" + std::to_string(getpid());
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // Brush and surface destinations keep every pixel the reader delivers, so overruns show.
    for (Context_kind kind : {CONTEXT_BRUSH, CONTEXT_SURFACE}) {
        Transfer_context context;
        Setup_surface_context(&context, path.c_str(), "");
        context.Kind = kind;
        Reader(&context);
        if (context.Surface) SDL_FreeSurface(context.Surface);
        Release_context(&context);
    }
    return 0;
}
