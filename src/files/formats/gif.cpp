// GIF: GIF87a and GIF89a in, GIF89a out, with every layer of a picture as one image of the file.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/gif_stream.h"
#include "files/loadsave.h"
#include "picture/page_records.h"
#include "screen/sdlscreen.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/lanes.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

constexpr int MAX_CODES = 4096;
constexpr int MAX_CODE_SIZE = 12;

bool read_signature(Byte_reader &in) {
    char signature[6];
    return in.Get_block(signature, 6) &&
           (std::memcmp(signature, "GIF87a", 6) == 0 || std::memcmp(signature, "GIF89a", 6) == 0);
}

bool skip_sub_blocks(Byte_reader &in) {
    for (;;) {
        byte length;
        if (!in.Get(length)) return false;
        if (length == 0) return true;
        if (!in.Skip(length)) return false;
    }
}

bool read_colour_table(Byte_reader &in, T_Palette &palette, int size, bool planar) {
    byte table[768];
    if (!in.Get_block(table, static_cast<std::size_t>(size) * 3)) return false;
    for (int i = 0; i < size; ++i)
        palette[i] = planar ? T_Components{table[i], table[size + i], table[2 * size + i]}
                            : T_Components{table[3 * i], table[3 * i + 1], table[3 * i + 2]};
    return true;
}

struct Image_descriptor {
    word left, top, width, height;
    byte flags;
};

bool read_descriptor(Byte_reader &in, Image_descriptor &d) {
    return in.Get_le16(d.left) && in.Get_le16(d.top) && in.Get_le16(d.width) && in.Get_le16(d.height) &&
           in.Get(d.flags);
}

// The extent of every image in the file, so a picture larger than its logical screen is not cropped.
// Returns the number of image descriptors found whole.
int scan_image_extents(Byte_reader &in, int &width, int &height) {
    int images = 0;
    for (;;) {
        byte introducer;
        if (!in.Get(introducer) || introducer == ';') return images;
        if (introducer == '!') {
            byte label;
            if (!in.Get(label) || !skip_sub_blocks(in)) return images;
        } else if (introducer == ',') {
            Image_descriptor d;
            byte minimum;
            if (!read_descriptor(in, d)) return images;
            ++images;
            width = std::max(width, d.left + d.width);
            height = std::max(height, d.top + d.height);
            if ((d.flags & 0x80) && !in.Skip(3u << ((d.flags & 7) + 1))) return images;
            if (!in.Get(minimum) || !skip_sub_blocks(in)) return images;
        }
    }
}

// Walks an image's rows in file order, interlaced or not, and hands each row over once it is whole.
// Strings are spelt straight into the row at `column`; one that runs past the row's end is carried over.
struct Pixel_placer {
    Transfer_context *context;
    byte *line; // room for one row of the image, a longest string and a sixteen-byte spill
    int left, top, width, height;
    bool interlaced;
    int pass = 0, column = 0, row = 0;
    bool complete = false;

    byte *room() const { return line + column; }
    void advance(int count) {
        column += count;
        if (column < width) return;
        int start = 0;
        while (column - start >= width && !complete) {
            Put_loaded_row(context, left, top + row, line + start, width);
            start += width;
            next_row();
        }
        column = complete ? 0 : column - start;
        std::memmove(line, line + start, column);
    }
    void next_row() {
        if (!interlaced) {
            complete = ++row >= height;
            return;
        }
        static constexpr int start[4] = {0, 4, 2, 1};
        static constexpr int step[4] = {8, 8, 4, 2};
        row += step[pass];
        while (row >= height) {
            if (++pass > 3) {
                complete = true;
                return;
            }
            row = start[pass];
        }
    }
    // Delivers the part of the row decoded so far; a cut image keeps what it had.
    void flush() const {
        if (!complete) Put_loaded_row(context, left, top + row, line, column);
    }
};

// Codes come least significant bit first from a chain of data sub-blocks, through a 64-bit buffer
// topped up a whole word at a time wherever eight bytes of the current sub-block remain.
struct Code_reader {
    const byte *at;        // the next byte not yet in the buffer
    const byte *block_end; // the end of the current sub-block (where the terminator was, past it)
    const byte *end;       // the end of the file
    std::uint64_t bits = 0;
    int count = 0;
    bool terminated = false; // the zero-length sub-block was met
    bool cut = false;        // the file ended inside the chain

    Code_reader(const byte *first_block, const byte *file_end)
        : at(first_block), block_end(first_block), end(file_end) {}

    // 1 a code, 0 the data ended at its terminator, -1 the file ended.
    int get(int size, int &code) {
        if (count < size) {
            if (block_end - at >= 8) {
                std::uint64_t word;
                std::memcpy(&word, at, 8);
                if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
                bits |= word << count;
                const int taken = (63 - count) >> 3;
                at += taken;
                count += 8 * taken;
            } else {
                refill_across_blocks();
                if (count < size) return terminated ? 0 : -1;
            }
        }
        code = static_cast<int>(bits & ((1u << size) - 1));
        bits >>= size;
        count -= size;
        return 1;
    }
    // A byte at a time, stepping over the length bytes between sub-blocks.
    void refill_across_blocks() {
        while (count <= 56) {
            if (at == block_end) {
                if (terminated || cut) return;
                if (at == end) {
                    cut = true;
                    return;
                }
                const byte length = *at++;
                if (length == 0) {
                    terminated = true;
                    block_end = at; // nothing past the terminator is data
                    return;
                }
                block_end = at + std::min<std::ptrdiff_t>(length, end - at);
                continue;
            }
            bits |= std::uint64_t{*at++} << count;
            count += 8;
        }
    }
};

// The dictionary keeps each string's last bytes whole: the string cut into sixteen-byte pieces from its
// start, `tail` holds the last (partial) piece and `head` names the string of the pieces before it, so
// spelling a string takes one store per sixteen bytes.
struct Lzw_tables {
    std::array<Lanes, MAX_CODES> tail;
    std::array<word, MAX_CODES> head;
    std::array<word, MAX_CODES> length;
    std::array<byte, MAX_CODES> first;
    std::array<byte, 65536 + MAX_CODES + LANES> line; // an image's row, as wide as a descriptor can say
};

// The new string `code` is the string `previous` and one more byte.
inline void add_string(Lzw_tables &t, int code, int previous, byte last) {
    const int length = t.length[previous];
    t.length[code] = static_cast<word>(length + 1);
    t.first[code] = t.first[previous];
    if (length % LANES == 0) {
        t.tail[code] = Lanes_of(last);
        t.head[code] = static_cast<word>(previous);
        return;
    }
    static constexpr Lanes lane_numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Lanes here = (Lanes)(lane_numbers == Lanes_of(static_cast<byte>(length % LANES)));
    t.tail[code] = Select_lanes(here, Lanes_of(last), t.tail[previous]);
    t.head[code] = t.head[previous];
}

// Writes the string at out, from its end backwards; the last piece's spare lanes spill past the end.
inline void spell(const Lzw_tables &t, int code, byte *out) {
    const int length = t.length[code];
    byte *piece = out + length - ((length - 1) % LANES + 1);
    Store_lanes(piece, t.tail[code]);
    while (piece > out) {
        code = t.head[code];
        piece -= LANES;
        Store_lanes(piece, t.tail[code]);
    }
}

// Decodes one image's data from in, which reads the file's bytes in memory, and leaves in after them;
// Io_status 2 on a bad code, missing data or an incomplete image.
void decode_image(std::span<const byte> file, Byte_reader &in, Lzw_tables &t, Pixel_placer &placer,
                  int minimum) {
    if (minimum < 1 || minimum > 11) {
        Io_status = 2;
        return;
    }
    const int clear = 1 << minimum, end = clear + 1;
    for (int root = 0; root < clear; ++root) {
        t.tail[root] = Lanes_of(static_cast<byte>(root));
        t.head[root] = 0;
        t.length[root] = 1;
        t.first[root] = static_cast<byte>(root);
    }
    int next = clear + 2, size = minimum + 1;
    int previous = -1; // no previous string: right after a clear, or at a stream that lacks one
    Code_reader codes(file.data() + in.Tell(), file.data() + file.size());
    for (;;) {
        int code;
        const int got = codes.get(size, code);
        if (got < 0) {
            Io_status = 2;
            return;
        }
        if (got == 0 || code == end) break;
        if (code == clear) {
            next = clear + 2;
            size = minimum + 1;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            if (code > clear) {
                Io_status = 2; // nothing is defined yet but the roots
                return;
            }
        } else {
            if (code > next || (code == next && next == MAX_CODES)) {
                Io_status = 2;
                return;
            }
            // A code equal to the next free one is the previous string and that string's first byte.
            if (next < MAX_CODES) {
                add_string(t, next, previous, t.first[code == next ? previous : code]);
                ++next;
                if (next > (1 << size) - 1 && size < MAX_CODE_SIZE) ++size;
            }
        }
        if (!placer.complete) {
            spell(t, code, placer.room());
            placer.advance(t.length[code]);
        }
        previous = code;
    }
    if (!placer.complete) {
        Io_status = 2;
        return;
    }
    // Whatever follows the end code up to the terminator is skipped.
    if (!in.Seek(codes.block_end - file.data()) || (!codes.terminated && !skip_sub_blocks(in))) Io_status = 2;
}

} // namespace

void Test_GIF(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    if (!file) return;
    Byte_reader in(file.get());
    if (read_signature(in)) Io_status = 0;
}

void Load_GIF(Transfer_context *context) {
    Io_status = 0;
    // Read whole, as the images' extents are found before any of them is decoded.
    Whole_file file;
    if (!Read_context_file(context, file)) {
        Io_status = 1;
        return;
    }
    const std::span<const byte> bytes(file.Bytes, file.Size);
    Byte_reader in(file.Bytes, file.Size);
    word screen_width, screen_height;
    byte flags, background, aspect;
    if (!read_signature(in) || !in.Get_le16(screen_width) || !in.Get_le16(screen_height) || !in.Get(flags) ||
        !in.Get(background) || !in.Get(aspect)) {
        Io_status = 1;
        return;
    }
    const bool planar = aspect & 0x80;
    const bool global_table = flags & 0x80;
    const int global_size = 1 << ((flags & 7) + 1);
    // Everything up to the first image is checked before the destination is touched.
    T_Palette global{};
    if (global_table && !read_colour_table(in, global, global_size, planar)) {
        Io_status = 1;
        return;
    }
    const long long after_table = in.Tell();
    int width = screen_width, height = screen_height;
    const int declared = scan_image_extents(in, width, height);
    if (declared == 0 || !in.Seek(after_table)) {
        Io_status = 1;
        return;
    }
    // Every frame becomes a full-size layer, however small it is.
    context->Expected_layers = static_cast<byte>(std::min(declared, MAX_LAYERS));
    std::unique_ptr<Lzw_tables[]> tables = Allocate<Lzw_tables>(1);
    if (!tables) {
        Io_status = 1;
        return;
    }
    Prepare_target(context, width, height, static_cast<long long>(file.Size), FORMAT_GIF, RATIO_SQUARE,
                   false);
    if (Io_status != 0) return;
    Loaded_screen_width = static_cast<short>(std::min<int>(screen_width, MAX_IMAGE_SIDE));
    Loaded_screen_height = static_cast<short>(std::min<int>(screen_height, MAX_IMAGE_SIDE));

    if (global_table) {
        if (Settings.Clear_palette) context->Palette.fill({0, 0, 0});
        std::copy_n(global.begin(), global_size, context->Palette.begin());
    }
    Apply_loaded_palette(context);

    int images = 0;
    while (Io_status == 0) {
        byte introducer;
        if (!in.Get(introducer)) {
            // A file cut after its last image lacks only the trailer.
            if (images == 0) Io_status = 2;
            break;
        }
        if (introducer == ';') break;
        if (introducer == '!') {
            byte label, length;
            if (!in.Get(label) || !in.Get(length)) {
                Io_status = 2;
                break;
            }
            while (length != 0 && Io_status == 0) {
                byte block[255];
                if (!in.Get_block(block, length)) {
                    Io_status = 2;
                    break;
                }
                if (label == 0xF9 && length >= 4) {
                    bool transparent = block[0] & 1;
                    if (images == 0) context->Background_transparent = transparent;
                    context->Transparent_colour = transparent ? block[3] : 0;
                } else if (label == 0xFE && context->Comment[0] == '\0') {
                    std::size_t kept = std::min<std::size_t>(length, COMMENT_LENGTH);
                    std::memcpy(context->Comment, block, kept);
                    context->Comment[kept] = '\0';
                }
                if (!in.Get(length)) Io_status = 2;
            }
        } else if (introducer == ',') {
            if (images > 0) Select_target_layer(context, images);
            Image_descriptor d;
            byte minimum;
            if (!read_descriptor(in, d) || d.width == 0 || d.height == 0) {
                Io_status = 2;
                break;
            }
            if (d.flags & 0x80) {
                if (!read_colour_table(in, context->Palette, 1 << ((d.flags & 7) + 1), planar)) {
                    Io_status = 2;
                    break;
                }
            }
            if (!in.Get(minimum)) {
                Io_status = 2;
                break;
            }
            Pixel_placer placer{context,  tables[0].line.data(), d.left, d.top, d.width,
                                d.height, (d.flags & 0x40) != 0};
            decode_image(bytes, in, tables[0], placer, minimum);
            placer.flush();
            ++images;
        }
    }
}

void Save_GIF(Transfer_context *context) {
    if (!Begin_save(context)) return;
    std::unique_ptr<Gif_encoder_memory[]> memory = Allocate<Gif_encoder_memory>(1);
    if (!memory) {
        Io_status = 1;
        return;
    }
    Atomic_file output(Context_path(context));
    if (!output.file()) {
        Io_status = 1;
        return;
    }
    Gif_source source;
    source.width = context->Width;
    source.height = context->Height;
    if (Settings.Save_screen_size_in_GIF && Screen_width > 0 && Screen_height > 0) {
        source.screen_width = Screen_width;
        source.screen_height = Screen_height;
    }
    source.palette = &context->Palette;
    std::array<const byte *, MAX_LAYERS> layers{};
    source.layer_count = std::clamp<int>(context->Layer_count, 1, MAX_LAYERS);
    for (int layer = 0; layer < source.layer_count; ++layer) {
        Select_target_layer(context, layer);
        layers[layer] = context->Target;
        source.pitch = static_cast<std::size_t>(context->Pitch);
    }
    Select_target_layer(context, 0);
    source.layers = layers.data();
    source.transparent_colour = context->Transparent_colour;
    source.background_transparent = context->Background_transparent != 0;
    source.comment = context->Comment;
    source.comment_length = strnlen(context->Comment, COMMENT_LENGTH);
    const Gif_sink sink{Write_to_stdio_file, output.file()};
    if (!Write_GIF_stream(source, memory[0], sink) || !output.Commit()) Io_status = 1;
}
