#include "fuzz_target.h"

#include <array>
#include <utility>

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
constexpr std::uint64_t FUZZ_MEMORY_CAP = 16u << 20;

} // namespace

Format_operation Fuzzed_reader(std::string_view name) {
    for (const auto &[short_name, reader] : Readers)
        if (short_name == name) return reader;
    return nullptr;
}

void Fuzz_one_input(Format_operation reader, const unsigned char *data, std::size_t size) {
    Picture_memory_cap = FUZZ_MEMORY_CAP;
    // Brush and surface destinations keep every pixel the reader delivers, so overruns show.
    for (Context_kind kind : {CONTEXT_BRUSH, CONTEXT_SURFACE}) {
        Transfer_context context;
        Setup_surface_context(&context, "fuzz-input", "");
        context.Kind = kind;
        context.File_bytes = data;
        context.File_bytes_size = size;
        reader(&context);
        if (context.Surface) SDL_FreeSurface(context.Surface);
        Release_context(&context);
    }
}
