// GIF: GIF87a and GIF89a in, GIF89a out, with every layer of a picture as one image of the file.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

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
struct Pixel_placer {
    Transfer_context *context;
    byte *line; // room for one row of the image
    int left, top, width, height;
    bool interlaced;
    int pass = 0, column = 0, row = 0;
    bool complete = false;

    // A decoded string, copied a row's part at a time. Most strings are short and fit in the row:
    // one sixteen-byte copy, its spare bytes landing in the slack the buffers keep for it.
    void put(const byte *values, int count) {
        if (count <= LANES && count <= width - column && !complete) {
            Store_lanes(line + column, Load_lanes(values));
            column += count;
            if (column == width) next_row();
            return;
        }
        while (count > 0 && !complete) {
            int taken = std::min(count, width - column);
            std::memcpy(line + column, values, taken);
            values += taken;
            count -= taken;
            column += taken;
            if (column == width) next_row();
        }
    }
    void next_row() {
        flush();
        column = 0;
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

// Codes come least significant bit first from a chain of data sub-blocks.
struct Code_reader {
    Byte_reader &in;
    dword bits = 0;
    int bit_count = 0;
    int block_left = 0;
    bool terminated = false; // the zero-length sub-block was met

    // 1 a code, 0 the data ended at its terminator, -1 the file ended.
    int get(int size, int &code) {
        while (bit_count < size) {
            if (block_left == 0) {
                byte length;
                if (!in.Get(length)) return -1;
                if (length == 0) {
                    terminated = true;
                    return 0;
                }
                block_left = length;
            }
            byte b;
            if (!in.Get(b)) return -1;
            --block_left;
            bits |= dword{b} << bit_count;
            bit_count += 8;
        }
        code = static_cast<int>(bits & ((1u << size) - 1));
        bits >>= size;
        bit_count -= size;
        return 1;
    }
};

struct Lzw_tables {
    std::array<word, MAX_CODES> prefix;
    std::array<byte, MAX_CODES> suffix;
    // Both with room for a sixteen-byte copy past their last byte.
    std::array<byte, MAX_CODES + 1 + LANES> stack;
    std::array<byte, 65536 + LANES> line; // an image's row, as wide as a descriptor can say
};

// Decodes one image's data; Io_status 2 on a bad code, missing data or an incomplete image.
void decode_image(Byte_reader &in, Lzw_tables &t, Pixel_placer &placer, int minimum) {
    if (minimum < 1 || minimum > 11) {
        Io_status = 2;
        return;
    }
    const int clear = 1 << minimum, end = clear + 1;
    int next = clear + 2, size = minimum + 1;
    int previous = -1; // no previous string: right after a clear, or at a stream that lacks one
    byte first = 0;
    Code_reader codes{in};
    for (;;) {
        int code;
        int got = codes.get(size, code);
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
            first = static_cast<byte>(code);
            previous = code;
            t.stack[0] = first; // with the stack's room behind it for the copy
            placer.put(t.stack.data(), 1);
            continue;
        }
        if (code > next || (code == next && next == MAX_CODES)) {
            Io_status = 2;
            return;
        }
        const int incoming = code;
        // The string is spelt backwards from the end of the stack, so that it lies there in order.
        byte *const string_end = t.stack.data() + t.stack.size() - LANES;
        byte *string = string_end;
        if (code == next) {
            *--string = first;
            code = previous;
        }
        // Every entry's prefix is an older code, so the walk always ends at a root.
        while (code > clear) {
            *--string = t.suffix[code];
            code = t.prefix[code];
        }
        first = static_cast<byte>(code);
        *--string = first;
        placer.put(string, static_cast<int>(string_end - string));
        if (next < MAX_CODES) {
            t.prefix[next] = static_cast<word>(previous);
            t.suffix[next] = first;
            ++next;
            if (next > (1 << size) - 1 && size < MAX_CODE_SIZE) ++size;
        }
        previous = incoming;
    }
    if (!placer.complete) {
        Io_status = 2;
        return;
    }
    if (!codes.terminated && !skip_sub_blocks(in)) Io_status = 2;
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
    File_handle file(Open_context_file(context));
    if (!file) {
        Io_status = 1;
        return;
    }
    long long file_size = Size_of_open_file(file.get());
    Byte_reader in(file.get());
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
    Prepare_target(context, width, height, file_size, FORMAT_GIF, RATIO_SQUARE, false);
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
            decode_image(in, tables[0], placer, minimum);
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
