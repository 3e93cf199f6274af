/*
 * Saves and restores the user's configuration as a 7-byte header followed by chunks, each a type
 * byte, a 16-bit size and its content, with numbers stored low byte first. Loading checks the
 * header, then hands chunk after chunk to read_chunk until the file ends exactly between two of
 * them. A partial load applies just the video mode ratings and steps over the rest. Ratings are
 * matched against the mode table, so that table must be built first. Chunks applied before a
 * failure stay in effect. Saving writes the same layout into a temporary file that replaces the
 * old one on success.
 */
#include "shell/config_file.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "drawing/effect_tables.h"
#include "drawing/gradient_presets.h"
#include "input/shortcuts.h"
#include "palette/colors.h"
#include "palette/shade_lists.h"
#include "palette/shade_tables.h"
#include "screen/sdlscreen.h"
#include "shell/atomic_file.h"
#include "shell/directories.h"
#include "shell/old_keys.h"

namespace {

// These values are the type bytes in the file and also index Fixed_chunks, so reordering them
// would break existing files. read_chunk takes CHUNK_GRID as the highest type.
enum Chunk_type : byte {
    CHUNK_SHORTCUTS,
    CHUNK_VIDEO_MODES,
    CHUNK_SHADES,
    CHUNK_MASK,
    CHUNK_STENCIL,
    CHUNK_GRADIENTS,
    CHUNK_SMOOTH,
    CHUNK_EXCLUDED_COLORS,
    CHUNK_QUICK_SHADE,
    CHUNK_GRID,
};

// Records of the shortcut and mode chunks are declared as 8 bytes but stored as 6 and 5.
constexpr int DECLARED_RECORD = 8;
// Three words: shortcut number, first key and second key.
constexpr int SHORTCUT_RECORD = 6;
// A state byte, then width and height as words.
constexpr int MODE_RECORD = 5;
// 512 cells of two bytes, then the step and mode bytes: 1026 in all.
constexpr int SHADE_LIST_BYTES = 512 * 2 + 2;
constexpr int SHADES_CONTENT = 1 + 8 * SHADE_LIST_BYTES;
// The declared size counts two more bytes per list than are stored: 8225 against a real content of
// 8209. Reading goes by the content size; the declared one serves as a check.
constexpr int SHADES_DECLARED = 1 + 8 * (SHADE_LIST_BYTES + 2);
constexpr int GRADIENT_RECORD = 2 + 3 * 4;
constexpr int GRADIENTS_CONTENT = 1 + 16 * GRADIENT_RECORD;
// As with the shades, two extra bytes per record are declared: 257 against 225 stored.
constexpr int GRADIENTS_DECLARED = 1 + 16 * (GRADIENT_RECORD + 2);
constexpr int MAX_GRID = 80;

enum class Version { v2_0_96, v2_0_97, current };

struct File_closer {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// Builds numbers byte by byte, so the result does not depend on the host's byte order. Each method
// returns false once the file runs short, and the caller then abandons the load.
class Reader {
  public:
    explicit Reader(std::FILE *file) : file_(file) {}
    bool byte_(byte &value) {
        // Kept as an int until after the test, because a data byte of 0xFF would otherwise look
        // like EOF.
        const int c = std::fgetc(file_);
        if (c == EOF) return false;
        value = static_cast<byte>(c);
        return true;
    }
    bool word_(word &value) {
        byte lo, hi;
        if (!byte_(lo) || !byte_(hi)) return false;
        value = static_cast<word>(lo | hi << 8);
        return true;
    }
    bool dword_(dword &value) {
        word lo, hi;
        if (!word_(lo) || !word_(hi)) return false;
        // Widened before the shift: as an int, a high word of 0x8000 or more would run into the
        // sign bit.
        value = lo | static_cast<dword>(hi) << 16;
        return true;
    }
    template <std::size_t N> bool block(std::array<byte, N> &out) {
        return std::fread(out.data(), 1, N, file_) == N;
    }
    bool skip(long bytes) {
        // Reads instead of seeking, because a seek past the end of the file succeeds and would
        // hide a truncated chunk.
        for (long i = 0; i < bytes; ++i)
            if (std::fgetc(file_) == EOF) return false;
        return true;
    }

  private:
    std::FILE *file_;
};

// Mirrors Reader. The first failure is remembered and turns later writes into no-ops, so
// write_chunks needs no checks and the caller asks ok() once at the end.
class Writer {
  public:
    explicit Writer(std::FILE *file) : file_(file) {}
    void byte_(byte value) { ok_ = ok_ && std::fputc(value, file_) != EOF; }
    void word_(word value) {
        byte_(static_cast<byte>(value));
        byte_(static_cast<byte>(value >> 8));
    }
    void dword_(dword value) {
        word_(static_cast<word>(value));
        word_(static_cast<word>(value >> 16));
    }
    template <std::size_t N> void block(const std::array<byte, N> &data) {
        ok_ = ok_ && std::fwrite(data.data(), 1, N, file_) == N;
    }
    void chunk(Chunk_type type, word declared_size) {
        byte_(type);
        word_(declared_size);
    }
    bool ok() const { return ok_; }

  private:
    std::FILE *file_;
    bool ok_ = true;
};

// The left and right tables are derived from the current list, so this must follow a change to
// Shade_lists or Current_shade made here.
void compute_current_shade_tables() {
    const T_Shade_list &list = Shade_lists[Current_shade];
    Compute_shade_tables(list.entries, list.step, list.mode, Left_shade_table.data(),
                         Right_shade_table.data());
}

word convert_key(word key, Version version, bool first) {
    if (version == Version::v2_0_96) return first ? Convert_old_key(key) : key;
    if (version == Version::v2_0_97 && key == 255) return 0;
    return key;
}

// The declared size gives the record count, not the byte count: 80 means 10 records, which occupy
// 60 bytes. Records are applied one at a time, so those before a failure remain set.
bool read_shortcuts(Reader &in, word declared, Version version) {
    for (int i = 0; i < declared / DECLARED_RECORD; ++i) {
        word number, key, second;
        if (!in.word_(number) || !in.word_(key) || !in.word_(second)) return false;
        if (!Set_shortcut_keys(number, convert_key(key, version, true), convert_key(second, version, false)))
            return false;
    }
    return true;
}

bool read_video_modes(Reader &in, word declared) {
    for (int i = 0; i < declared / DECLARED_RECORD; ++i) {
        byte state;
        word width, height;
        if (!in.byte_(state) || !in.word_(width) || !in.word_(height)) return false;
        // A record for a size missing from the table is read and ignored, so a file saved with
        // another display still loads.
        for (int m = 0; m < Video_mode_count; ++m) {
            // Window entries carry no rating; the window is 640 x 480 like a full-screen mode.
            Video_mode &mode = Video_modes[m];
            if (mode.state & 0x80) continue;
            if (mode.width != static_cast<short>(width) || mode.height != static_cast<short>(height))
                continue;
            // Masking keeps the rating within 0 to 3, so a file cannot set the window bit: 0x83 is
            // taken as 3.
            mode.state = static_cast<byte>(state & 3);
            break;
        }
    }
    return true;
}

// A chunk is applied whole: a short or out-of-range one leaves the tables it holds at their values.
bool read_shades(Reader &in) {
    byte current;
    if (!in.byte_(current) || current > 7) return false;
    auto lists = std::make_unique<std::array<T_Shade_list, 8>>();
    for (auto &list : *lists) {
        for (auto &cell : list.entries)
            if (!in.word_(cell)) return false;
        if (!in.byte_(list.step) || !in.byte_(list.mode)) return false;
    }
    // The index must be set along with the lists before the tables are computed, since the
    // computation reads both.
    Shade_lists = *lists;
    Current_shade = current;
    compute_current_shade_tables();
    return true;
}

bool read_gradients(Reader &in) {
    byte current;
    // Sixteen presets, so 15 is the last valid index.
    if (!in.byte_(current) || current > 15) return false;
    std::array<T_Gradient_preset, 16> presets;
    for (auto &preset : presets)
        if (!in.byte_(preset.first) || !in.byte_(preset.last) || !in.dword_(preset.inverted) ||
            !in.dword_(preset.mix) || !in.dword_(preset.method))
            return false;
    Gradient_preset = presets;
    Current_gradient = current;
    Load_gradient(Current_gradient);
    return true;
}

// N comes from the table's own type and must equal the content size in Fixed_chunks; otherwise
// full and partial loads would land at different offsets.
template <std::size_t N> bool read_table(Reader &in, std::array<byte, N> &table) {
    std::array<byte, N> read;
    if (!in.block(read)) return false;
    table = read;
    return true;
}

bool read_quick_shade(Reader &in) {
    byte step, loop;
    if (!in.byte_(step) || !in.byte_(loop)) return false;
    Quick_shade_step = step;
    Quick_shade_loop = loop;
    return true;
}

bool read_grid(Reader &in) {
    word width, height, offset_x, offset_y;
    if (!in.word_(width) || !in.word_(height) || !in.word_(offset_x) || !in.word_(offset_y)) return false;
    // Each side must be 1 to 80. The check precedes the assignments, so a refused grid leaves the
    // present one in place.
    if (width == 0 || width > MAX_GRID || height == 0 || height > MAX_GRID) return false;
    Grid_width = width;
    Grid_height = height;
    Grid_offset_x = offset_x;
    Grid_offset_y = offset_y;
    return true;
}

// Content size of the chunks of fixed layout, and the size they must declare.
struct Fixed_chunk {
    int content, declared;
};
// Indexed by chunk type. The first two rows are placeholders, because shortcuts and video modes
// vary in length and are handled before the lookup.
constexpr std::array<Fixed_chunk, 10> Fixed_chunks{{
    {0, 0},
    {0, 0},
    {SHADES_CONTENT, SHADES_DECLARED},
    {256, 256},
    {256, 256},
    {GRADIENTS_CONTENT, GRADIENTS_DECLARED},
    {9, 9},
    {256, 256},
    {2, 2},
    {8, 8},
}};

bool read_chunk(Reader &in, byte type, word declared, Version version, bool full) {
    // An unknown type ends the load instead of being stepped over: the declared size can differ
    // from the stored one, so the next chunk could not be found. The test also bounds the index
    // into Fixed_chunks.
    if (type > CHUNK_GRID) return false;
    if (type == CHUNK_VIDEO_MODES) return read_video_modes(in, declared);
    if (type == CHUNK_SHORTCUTS)
        return full ? read_shortcuts(in, declared, version)
                    : in.skip(long{declared / DECLARED_RECORD} * SHORTCUT_RECORD);
    // A chunk of fixed layout declaring another size is not one this program wrote.
    if (declared != Fixed_chunks[type].declared) return false;
    // Even in a partial load the content must be consumed, or the next type byte would be read
    // from the middle of this chunk.
    if (!full) return in.skip(Fixed_chunks[type].content);
    switch (type) {
    case CHUNK_SHADES:
        return read_shades(in);
    case CHUNK_MASK:
        return read_table(in, Mask_table);
    case CHUNK_STENCIL:
        return read_table(in, Stencil_table);
    case CHUNK_GRADIENTS:
        return read_gradients(in);
    case CHUNK_SMOOTH:
        return read_table(in, Smooth_matrix);
    case CHUNK_EXCLUDED_COLORS:
        return read_table(in, Excluded_colors);
    case CHUNK_QUICK_SHADE:
        return read_quick_shade(in);
    default:
        return read_grid(in);
    }
}

// Field order and widths must match the read functions above, since nothing in the file names the
// fields.
void write_chunks(Writer &out) {
    out.chunk(CHUNK_SHORTCUTS, SHORTCUT_COUNT * DECLARED_RECORD);
    for (const auto &row : Shortcut_table) {
        const Shortcut_keys keys = Current_shortcut_keys(row);
        out.word_(row.number);
        out.word_(keys.key);
        out.word_(keys.second);
    }

    int rated = 0;
    // Rating 1 is what Set_video_mode assigns, so it is not stored, and the window entry's 0x80
    // falls outside the range. The loop below must skip the same entries, or the declared count
    // would be wrong. Two rated modes declare 16 bytes and store 10.
    for (int m = 0; m < Video_mode_count; ++m)
        if (Video_modes[m].state != 1 && Video_modes[m].state <= 3) ++rated;
    out.chunk(CHUNK_VIDEO_MODES, static_cast<word>(rated * DECLARED_RECORD));
    for (int m = 0; m < Video_mode_count; ++m) {
        const Video_mode &mode = Video_modes[m];
        if (mode.state == 1 || mode.state > 3) continue;
        out.byte_(mode.state);
        out.word_(static_cast<word>(mode.width));
        out.word_(static_cast<word>(mode.height));
    }

    out.chunk(CHUNK_SHADES, SHADES_DECLARED);
    out.byte_(Current_shade);
    for (const auto &list : Shade_lists) {
        for (word cell : list.entries)
            out.word_(cell);
        out.byte_(list.step);
        out.byte_(list.mode);
    }
    out.chunk(CHUNK_MASK, 256);
    out.block(Mask_table);
    out.chunk(CHUNK_STENCIL, 256);
    out.block(Stencil_table);
    out.chunk(CHUNK_GRADIENTS, GRADIENTS_DECLARED);
    out.byte_(Current_gradient);
    for (const auto &preset : Gradient_preset) {
        out.byte_(preset.first);
        out.byte_(preset.last);
        out.dword_(preset.inverted);
        out.dword_(preset.mix);
        out.dword_(preset.method);
    }
    out.chunk(CHUNK_SMOOTH, 9);
    out.block(Smooth_matrix);
    out.chunk(CHUNK_EXCLUDED_COLORS, 256);
    out.block(Excluded_colors);
    out.chunk(CHUNK_QUICK_SHADE, 2);
    out.byte_(Quick_shade_step);
    out.byte_(Quick_shade_loop);
    out.chunk(CHUNK_GRID, 8);
    for (word value : {Grid_width, Grid_height, Grid_offset_x, Grid_offset_y})
        out.word_(value);
}

} // namespace

// Loading changes just what the file's chunks cover, so calling this first gives the remaining
// values a known state.
void Set_default_configuration() {
    Set_default_shortcuts();

    Current_shade = 0;
    for (auto &list : Shade_lists) {
        // 256 lies outside the colours 0 to 255 and marks an empty cell. The runs below take 17
        // cells each, so cells 16 and 33 stay empty as separators.
        list.entries.fill(256);
        list.step = 1;
        list.mode = 0;
    }
    // Seven runs of sixteen colours, 16 to 127, each followed by an empty cell.
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 16; ++j)
            Shade_lists[0].entries[i * 17 + j] = static_cast<word>(16 + i * 16 + j);
    compute_current_shade_tables();

    Mask_table.fill(0);
    Stencil_table.fill(1);
    Current_gradient = 0;
    Gradient_preset.fill(T_Gradient_preset{});
    // The presets must be reset first, as in read_gradients, so that the gradient loaded is the
    // new one.
    Load_gradient(0);
    Smooth_matrix = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    Excluded_colors.fill(0);
    Quick_shade_step = 1;
    Quick_shade_loop = 0;
    Grid_width = Grid_height = 8;
    Grid_offset_x = Grid_offset_y = 0;
}

int Load_configuration_file(bool full) {
    const std::string path = Config_directory + "tess.cfg";
    std::unique_ptr<std::FILE, File_closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) return CFG_MISSING;
    // Eight bytes are the header plus at least one type byte. A failed ftell gives -1 and is
    // caught by the same test.
    if (std::fseek(file.get(), 0, SEEK_END) != 0 || std::ftell(file.get()) < 8 ||
        std::fseek(file.get(), 0, SEEK_SET) != 0)
        return CFG_CORRUPT;

    Reader in(file.get());
    std::array<byte, 7> header;
    if (!in.block(header) || header[0] != 'C' || header[1] != 'F' || header[2] != 'G') return CFG_CORRUPT;
    Version version;
    if (header[3] != 2) return CFG_VERSION;
    // The seventh byte is checked for the current version alone; the two older ones accept any
    // value there.
    if (header[4] == 0 && header[5] == 0x60)
        version = Version::v2_0_96;
    else if (header[4] == 0 && header[5] == 0x61)
        version = Version::v2_0_97;
    else if (header[4] == 0 && header[5] == 0x62 && header[6] == 0)
        version = Version::current;
    else
        return CFG_VERSION;

    for (;;) {
        byte type;
        // The end of the file is valid only here, where a type byte is due. Releasing the pointer
        // prevents a second close while letting the result of this one be reported.
        if (!in.byte_(type)) return std::fclose(file.release()) == 0 ? CFG_OK : CFG_CORRUPT;
        word declared;
        if (!in.word_(declared) || !read_chunk(in, type, declared, version, full)) return CFG_CORRUPT;
    }
}

int Save_configuration_file() {
    const std::string path = Config_directory + "tess.cfg";
    Atomic_file file(path, path + ".tmp");
    if (!file.file()) return CFG_WRITE_ERROR;
    Writer out(file.file());
    // The signature and the version bytes that Load_configuration_file recognises as current.
    for (byte b : {byte{'C'}, byte{'F'}, byte{'G'}, byte{2}, byte{0}, byte{0x62}, byte{0}})
        out.byte_(b);
    write_chunks(out);
    // After a failed write Commit is not reached; the destructor then removes the temporary and
    // the previous configuration stays.
    if (!out.ok() || !file.Commit()) return CFG_WRITE_ERROR;
    return CFG_OK;
}
