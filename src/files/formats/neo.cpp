// NEOchrome: an Atari ST low-resolution screen after a 128-byte header holding the palette.
#include <cstring>

#include "files/fileformats.h"
#include "files/formats/atari_st.h"
#include "files/paths.h"

namespace {

constexpr std::size_t HEADER_SIZE = 128;
constexpr std::size_t PALETTE_AT = 4;                            // after the flag and resolution words
constexpr std::size_t FILE_SIZE = HEADER_SIZE + ST_SCREEN_BYTES; // 32128

} // namespace

void Test_NEO(Transfer_context *context) {
    Io_status = 1;
    if (Size_of_file(Context_path(context)) != static_cast<long long>(FILE_SIZE)) return;
    std::vector<byte> data;
    if (St_read_file(context, data, 2) && data.size() == 2 && data[0] == 0 && data[1] == 0) Io_status = 0;
}

void Load_NEO(Transfer_context *context) {
    Io_status = 0;
    std::vector<byte> data;
    if (!St_read_file(context, data, FILE_SIZE) || data.size() < FILE_SIZE) {
        Io_status = 1;
        return;
    }
    St_deliver_screen(context, static_cast<long long>(data.size()), FORMAT_NEO, data.data() + PALETTE_AT,
                      data.data() + HEADER_SIZE, ST_INTERLEAVED);
}

void Save_NEO(Transfer_context *context) {
    std::vector<byte> data(FILE_SIZE, 0);
    const auto palette = St_palette_words(context);
    std::memcpy(data.data() + PALETTE_AT, palette.data(), palette.size());
    const std::vector<byte> screen = St_screen_of(context, ST_INTERLEAVED);
    std::memcpy(data.data() + HEADER_SIZE, screen.data(), screen.size());
    St_write_file(context, data);
}
