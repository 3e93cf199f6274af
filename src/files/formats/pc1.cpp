// Degas Elite PC1: an Atari ST low-resolution screen in line planes, run-length packed.
#include <cstring>

#include "files/fileformats.h"
#include "files/formats/atari_st.h"
#include "shell/paths.h"

namespace {

constexpr std::size_t DATA_AT = 2 + ST_PALETTE_BYTES; // 34
constexpr std::size_t PLANE_BYTES = ST_ROW_BYTES / 4;
constexpr std::size_t CYCLING_BYTES = 16;
// A screen that does not pack grows by one byte per plane row: the largest file the packing makes.
constexpr std::size_t MAX_SIZE =
    DATA_AT + (ST_SCREEN_BYTES / PLANE_BYTES) * (PLANE_BYTES + 1) + CYCLING_BYTES;
static_assert(MAX_SIZE == 32850);

// Unpacks the packets from `at` into a whole screen; false when the data ends first or a packet runs past
// the screen's end (the screen then holds what could be placed).
bool unpack(const std::vector<byte> &data, std::size_t at, std::vector<byte> &screen) {
    std::size_t out = 0;
    while (out < screen.size()) {
        if (at >= data.size()) return false;
        const byte control = data[at++];
        const bool repeat = control >= 128;
        const std::size_t count = repeat ? 257 - control : control + 1u;
        if (repeat && at >= data.size()) return false;
        const byte value = repeat ? data[at++] : 0;
        for (std::size_t k = 0; k < count; ++k) {
            if (out >= screen.size()) return false;
            if (!repeat && at >= data.size()) return false;
            screen[out++] = repeat ? value : data[at++];
        }
    }
    return true;
}

// Packs one plane of one row on its own: other readers refuse packets that run across rows.
void pack_plane(const byte *plane, std::vector<byte> &out) {
    std::size_t i = 0;
    while (i < PLANE_BYTES) {
        std::size_t run = 1;
        while (i + run < PLANE_BYTES && plane[i + run] == plane[i])
            ++run;
        if (run >= 3) {
            out.push_back(static_cast<byte>(257 - run));
            out.push_back(plane[i]);
            i += run;
            continue;
        }
        // Literals up to the next run of three.
        std::size_t end = i;
        while (end < PLANE_BYTES &&
               !(end + 2 < PLANE_BYTES && plane[end] == plane[end + 1] && plane[end] == plane[end + 2]))
            ++end;
        out.push_back(static_cast<byte>(end - i - 1));
        out.insert(out.end(), plane + i, plane + end);
        i = end;
    }
}

} // namespace

void Test_PC1(Transfer_context *context) {
    const bool sized = Context_file_size(context) <= static_cast<long long>(MAX_SIZE);
    Io_status = sized && St_starts_with(context, 128, 0) ? 0 : 1;
}

void Load_PC1(Transfer_context *context) {
    Io_status = 0;
    std::vector<byte> data;
    if (!St_read_file(context, data, MAX_SIZE) || data.size() < DATA_AT) {
        Io_status = 1;
        return;
    }
    std::vector<byte> screen(ST_SCREEN_BYTES, 0);
    const bool whole = unpack(data, DATA_AT, screen);
    St_deliver_screen(context, static_cast<long long>(data.size()), FORMAT_PC1, data.data() + 2,
                      screen.data(), ST_LINE_PLANES);
    if (Io_status == 0 && !whole) Io_status = 2;
}

void Save_PC1(Transfer_context *context) {
    std::vector<byte> data{128, 0};
    const auto palette = St_palette_words(context);
    data.insert(data.end(), palette.begin(), palette.end());
    const std::vector<byte> screen = St_screen_of(context, ST_LINE_PLANES);
    for (std::size_t plane = 0; plane < screen.size(); plane += PLANE_BYTES)
        pack_plane(screen.data() + plane, data);
    data.insert(data.end(), CYCLING_BYTES, 0);
    St_write_file(context, data);
}
