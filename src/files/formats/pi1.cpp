// Degas PI1: an Atari ST low-resolution screen as it is in memory, after its resolution word and palette.
#include <cstring>

#include "files/fileformats.h"
#include "files/formats/atari_st.h"
#include "files/paths.h"

namespace {

constexpr std::size_t READ_SIZE = 2 + ST_PALETTE_BYTES + ST_SCREEN_BYTES; // 32034
constexpr std::size_t WRITTEN_SIZE = READ_SIZE + 32;                      // with the colour-cycling block

} // namespace

void Test_PI1(Transfer_context *context) {
    Io_status = 1;
    const long long size = Size_of_file(Context_path(context));
    if (size != static_cast<long long>(READ_SIZE) && size != static_cast<long long>(WRITTEN_SIZE)) return;
    std::vector<byte> data;
    if (St_read_file(context, data, 2) && data.size() == 2 && data[0] == 0 && data[1] == 0) Io_status = 0;
}

void Load_PI1(Transfer_context *context) {
    Io_status = 0;
    std::vector<byte> data;
    if (!St_read_file(context, data, READ_SIZE) || data.size() < READ_SIZE) {
        Io_status = 1;
        return;
    }
    St_deliver_screen(context, Size_of_file(Context_path(context)), FORMAT_PI1, data.data() + 2,
                      data.data() + 2 + ST_PALETTE_BYTES, ST_INTERLEAVED);
}

void Save_PI1(Transfer_context *context) {
    std::vector<byte> data(WRITTEN_SIZE, 0);
    const auto palette = St_palette_words(context);
    std::memcpy(data.data() + 2, palette.data(), palette.size());
    const std::vector<byte> screen = St_screen_of(context, ST_INTERLEAVED);
    std::memcpy(data.data() + 2 + ST_PALETTE_BYTES, screen.data(), screen.size());
    St_write_file(context, data);
}
