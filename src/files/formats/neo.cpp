// NEOchrome: an Atari ST low-resolution screen after a 128-byte header holding the palette.
#include "files/fileformats.h"
#include "files/formats/atari_st.h"
#include "shell/paths.h"

namespace {

constexpr std::size_t PALETTE_AT = 4; // after the flag and resolution words
constexpr std::size_t SCREEN_AT = 128;
constexpr std::size_t FILE_SIZE = SCREEN_AT + ST_SCREEN_BYTES; // 32128

} // namespace

void Test_NEO(Transfer_context *context) {
    const bool sized = Context_file_size(context) == static_cast<long long>(FILE_SIZE);
    Io_status = sized && St_starts_with(context, 0, 0) ? 0 : 1;
}

void Load_NEO(Transfer_context *context) {
    St_load_plain(context, FORMAT_NEO, FILE_SIZE, PALETTE_AT, SCREEN_AT);
}

void Save_NEO(Transfer_context *context) {
    St_save_plain(context, FILE_SIZE, PALETTE_AT, SCREEN_AT);
}
