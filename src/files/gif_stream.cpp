/*
 * Encodes each layer of a picture as one LZW-compressed GIF frame, using only fixed memory.
 * Write_GIF_stream checks the source, emits the header, palette and comment, then calls
 * encode_layer for each layer. Its codes go to Code_packer, which cuts them into bytes and
 * sub-blocks, and on through Stream to the sink. A refused write sets a lasting flag that ends the
 * loops and becomes the result.
 */
#include "files/gif_stream.h"

namespace {

constexpr int MAX_CODES = 4096;
constexpr int MAX_CODE_SIZE = 12;
constexpr int CLEAR_CODE = 256, END_CODE = 257, FIRST_FREE = 258;

// Bytes go to the reserved output buffer, which is handed to the sink whenever it fills.
struct Stream {
    Gif_encoder_memory &m;
    const Gif_sink &sink;
    bool failed = false;

    void flush() {
        // After a refusal the sink is not called again, but `used` still returns to 0, so put
        // never runs past the buffer.
        if (!failed && m.used > 0 && !sink.write(sink.target, m.output.data(), m.used)) failed = true;
        m.used = 0;
    }
    void put(int value) {
        m.output[m.used++] = static_cast<byte>(value);
        if (m.used == m.output.size()) flush();
    }
    void put16(int value) {
        put(value & 0xFF);
        put((value >> 8) & 0xFF);
    }
};

// Codes least significant bit first, in sub-blocks of up to 255 bytes.
struct Code_packer {
    Stream &out;
    dword bits = 0;
    int bit_count = 0;
    byte block[255] = {};
    int used = 0;

    void put_byte(byte b) {
        block[used++] = b;
        if (used == 255) flush_block();
    }
    void flush_block() {
        if (used == 0) return;
        out.put(used);
        for (int i = 0; i < used; ++i)
            out.put(block[i]);
        used = 0;
    }
    void put(int code, int size) {
        // At most 7 bits wait from the previous call, so a 12-bit code makes 19 and fits.
        bits |= static_cast<dword>(code) << bit_count;
        bit_count += size;
        while (bit_count >= 8) {
            put_byte(static_cast<byte>(bits));
            bits >>= 8;
            bit_count -= 8;
        }
    }
    // Pads the last byte with zero bits and leaves the packer empty, so the next layer can use the
    // same one.
    void finish() {
        if (bit_count > 0) put_byte(static_cast<byte>(bits));
        bits = 0;
        bit_count = 0;
        flush_block();
    }
};

dword make_key(int prefix, byte d) {
    // The added 1 keeps 0 free to mark an empty slot: prefix 0 with byte 0 gives key 1.
    return ((static_cast<dword>(prefix) << 8) | d) + 1;
}
std::size_t hash(dword key) {
    return (key * 2654435761u) >> (32 - 13);
}
static_assert(Gif_encoder_memory::SLOTS == 1u << 13);

// The code of (prefix, d), or -1 with `slot` where it goes.
int find(const Gif_encoder_memory &m, int prefix, byte d, std::size_t &slot) {
    const dword key = make_key(prefix, d);
    slot = hash(key);
    // The probe must end: encode_layer empties the table at 4096, after at most 3838 of the 8192
    // slots are taken.
    while (m.keys[slot] != 0) {
        if (m.keys[slot] == key) return m.codes[slot];
        slot = (slot + 1) & (Gif_encoder_memory::SLOTS - 1);
    }
    return -1;
}

void encode_layer(const Gif_source &s, const byte *pixels, Gif_encoder_memory &m, Code_packer &out) {
    int size = 9, next = FIRST_FREE;
    m.keys.fill(0);
    out.put(CLEAR_CODE, size);
    int prefix = pixels[0];
    for (int y = 0; y < s.height && !out.out.failed; ++y) {
        const byte *row = pixels + static_cast<std::size_t>(y) * s.pitch;
        for (int x = (y == 0 ? 1 : 0); x < s.width; ++x) {
            const byte d = row[x];
            std::size_t slot;
            const int code = find(m, prefix, d, slot);
            if (code >= 0) {
                prefix = code;
                continue;
            }
            m.keys[slot] = make_key(prefix, d);
            m.codes[slot] = static_cast<word>(next++);
            out.put(prefix, size);
            // Code 4095 has just been assigned, so the dictionary restarts; the clear code itself
            // still goes out in 12 bits.
            if (next == MAX_CODES) {
                out.put(CLEAR_CODE, size);
                size = 9;
                next = FIRST_FREE;
                m.keys.fill(0);
            } else if (next > (1 << size)) {
                // When next reaches 513, code 512 has just been assigned and may be the very next
                // one sent, so 10 bits are needed from here.
                ++size;
            }
            prefix = d;
        }
    }
    out.put(prefix, size);
    // The decoder adds one more entry on reading that last code; the end code must follow its growth.
    if (next < MAX_CODES && next + 1 > (1 << size) && size < MAX_CODE_SIZE) ++size;
    out.put(END_CODE, size);
    out.finish();
}

} // namespace

bool Write_GIF_stream(const Gif_source &s, Gif_encoder_memory &memory, const Gif_sink &sink) {
    // Sizes are written as 16-bit fields, and encode_layer reads pixels[0] before any loop test,
    // so both limits matter.
    if (s.width < 1 || s.height < 1 || s.width > 0xFFFF || s.height > 0xFFFF || s.layer_count < 1 ||
        !s.layers || !s.palette || s.pitch < static_cast<std::size_t>(s.width))
        return false;
    for (int layer = 0; layer < s.layer_count; ++layer)
        if (!s.layers[layer]) return false;
    memory.used = 0;
    Stream out{memory, sink};
    for (char c : {'G', 'I', 'F', '8', '9', 'a'})
        out.put(c);
    out.put16(s.screen_width > 0 ? s.screen_width : s.width);
    out.put16(s.screen_height > 0 ? s.screen_height : s.height);
    out.put(0x97);
    out.put(s.transparent_colour);
    out.put(0);
    for (const T_Components &c : *s.palette)
        out.put(c.R), out.put(c.G), out.put(c.B);

    const std::size_t comment_length = s.comment ? (s.comment_length < 255 ? s.comment_length : 255) : 0;
    if (comment_length) {
        out.put(0x21), out.put(0xFE), out.put(static_cast<int>(comment_length));
        for (std::size_t i = 0; i < comment_length; ++i)
            out.put(s.comment[i]);
        out.put(0);
    }

    Code_packer codes{out};
    for (int layer = 0; layer < s.layer_count && !out.failed; ++layer) {
        const bool last = layer == s.layer_count - 1;
        out.put(0x21), out.put(0xF9), out.put(4);
        // 0x05 is 0x04 plus the transparency bit: upper layers let those below show, the bottom
        // one only with a transparent background.
        out.put(layer > 0 || s.background_transparent ? 0x05 : 0x04);
        // In hundredths of a second: 0.05 s between layers, then about 655 s with the whole stack
        // in view.
        out.put16(last ? 0xFFFF : 5);
        out.put(s.transparent_colour);
        out.put(0);
        out.put(0x2C), out.put16(0), out.put16(0), out.put16(s.width), out.put16(s.height), out.put(0x07);
        out.put(8);
        encode_layer(s, s.layers[layer], memory, codes);
        // An empty sub-block ends the frame's data; flush_block skips empty blocks, so the packer
        // never writes one early.
        out.put(0);
    }
    out.put(';');
    // The rest of the buffer goes out here, so `failed` is final only afterwards.
    out.flush();
    return !out.failed;
}
