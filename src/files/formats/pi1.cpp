// Degas PI1: an Atari ST low-resolution screen as it is in memory, after its resolution word and palette.
#include "files/fileformats.h"
#include "files/formats/atari_st.h"
#include "shell/paths.h"

namespace {

constexpr std::size_t PALETTE_AT = 2, SCREEN_AT = PALETTE_AT + ST_PALETTE_BYTES;
constexpr std::size_t READ_SIZE = SCREEN_AT + ST_SCREEN_BYTES; // 32034
constexpr std::size_t WRITTEN_SIZE = READ_SIZE + 32;           // with the colour-cycling block

} // namespace

void Test_PI1(Transfer_context *context) {
    const long long size = Context_file_size(context);
    const bool sized =
        size == static_cast<long long>(READ_SIZE) || size == static_cast<long long>(WRITTEN_SIZE);
    Io_status = sized && St_starts_with(context, 0, 0) ? 0 : 1;
}

void Load_PI1(Transfer_context *context) {
    St_load_plain(context, FORMAT_PI1, READ_SIZE, PALETTE_AT, SCREEN_AT);
}

void Save_PI1(Transfer_context *context) {
    St_save_plain(context, WRITTEN_SIZE, PALETTE_AT, SCREEN_AT);
}
