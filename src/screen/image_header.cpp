/*
 * Finds the width and height an image file declares by reading its header alone, without decoding
 * a pixel. The path version opens the file and passes it on with a note of its extension; the
 * stream version runs SDL_image's own signature tests in turn and lets the reader paired with the
 * first match decide. A .tga name goes straight to the Targa reader. The readers work through
 * Header, whose positioned reads fail past the end, and that failure is what stops their walks
 * over blocks, chunks or entries in a short file. Sizes gather in one Declared_size, cleared
 * before a reader runs because some readers can just enlarge it.
 */
#include "screen/image_header.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

struct Rw_closer {
    void operator()(SDL_RWops *rw) const { SDL_RWclose(rw); }
};

// Headers are read at known places; a read past the end fails.
class Header {
  public:
    // Borrows the stream: whoever opened it closes it, and must keep it open while the Header is
    // in use.
    explicit Header(SDL_RWops *rw) : rw_(rw) {}
    bool At(long offset, void *buffer, std::size_t n) const {
        // Items of one byte make the read's result a byte count, so a partial read counts as
        // failure too.
        return offset >= 0 && SDL_RWseek(rw_, offset, RW_SEEK_SET) == offset &&
               SDL_RWread(rw_, buffer, 1, static_cast<int>(n)) == static_cast<int>(n);
    }
    // The first bytes of the file, up to `n`.
    std::string Start(std::size_t n) const {
        std::string text(n, '\0');
        if (SDL_RWseek(rw_, 0, RW_SEEK_SET) != 0) return {};
        // A file shorter than `n` gives a shorter string, and a read error (a negative result) an
        // empty one.
        text.resize(
            static_cast<std::size_t>(std::max(0, SDL_RWread(rw_, text.data(), 1, static_cast<int>(n)))));
        return text;
    }
    // Unsigned numbers of 1 to 4 bytes, little- or big-endian; false past the end.
    bool Le(long offset, int n, std::uint64_t &value) const { return number(offset, n, false, value); }
    bool Be(long offset, int n, std::uint64_t &value) const { return number(offset, n, true, value); }

  private:
    bool number(long offset, int n, bool big, std::uint64_t &value) const {
        std::array<unsigned char, 4> b{};
        if (!At(offset, b.data(), static_cast<std::size_t>(n))) return false;
        // Assigned after the read has succeeded, so a failed read leaves the caller's value alone.
        // Bytes 01 02 give 0x0201 = 513 little-endian and 0x0102 = 258 big-endian.
        value = 0;
        for (int i = 0; i < n; ++i)
            value |= std::uint64_t{b[static_cast<std::size_t>(i)]} << 8 * (big ? n - 1 - i : i);
        return true;
    }
    SDL_RWops *rw_;
};

// Absolute value of a two's complement number of `bits` bits held unsigned; `bits` must be below
// 64. With 32 bits, 0xFFFFFFF0 (-16) gives 16.
std::uint64_t magnitude(std::uint64_t value, int bits) {
    const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
    return value & sign ? (std::uint64_t{1} << bits) - value : value;
}

// The declared size, kept when larger than what was found before.
void grow(Declared_size &size, std::uint64_t width, std::uint64_t height) {
    // Each side grows on its own: 16 × 64 followed by 32 × 32 gives 32 × 64, a size no single
    // picture need have.
    size.width = std::max(size.width, width);
    size.height = std::max(size.height, height);
}

bool tga_size(const Header &h, Declared_size &size) {
    return h.Le(12, 2, size.width) && h.Le(14, 2, size.height);
}

// Icons and cursors: every entry's bitmap header, whose height counts the mask below the picture. The
// library reads no other kind of entry (such as a PNG one).
bool icon_size(const Header &h, Declared_size &size) {
    constexpr std::uint64_t BITMAP_HEADER = 40;
    std::uint64_t count = 0;
    if (!h.Le(4, 2, count)) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t offset = 0, header = 0, width = 0, height = 0;
        // The directory has a 6-byte head, then 16 bytes an entry; the last four bytes of an entry
        // give the file offset of its bitmap header.
        const long entry = 6 + 16 * static_cast<long>(i);
        if (!h.Le(entry + 12, 4, offset) || !h.Le(static_cast<long>(offset), 4, header)) return false;
        if (header != BITMAP_HEADER) continue;
        if (!h.Le(static_cast<long>(offset) + 4, 4, width) || !h.Le(static_cast<long>(offset) + 8, 4, height))
            return false;
        // A 32 × 32 icon declares a height of 64, picture and mask together, so the height is
        // halved.
        grow(size, magnitude(width, 32), magnitude(height, 32) / 2);
    }
    return true;
}

bool bmp_size(const Header &h, Declared_size &size) {
    std::uint64_t header = 0;
    if (!h.Le(14, 4, header)) return false;
    // The 12-byte form of the header stores its sides in 16 bits; the longer forms use 32 bits,
    // where a negative height marks rows stored top to bottom.
    if (header == 12) return h.Le(18, 2, size.width) && h.Le(20, 2, size.height);
    if (!h.Le(18, 4, size.width) || !h.Le(22, 4, size.height)) return false;
    size = {magnitude(size.width, 32), magnitude(size.height, 32)};
    return true;
}

// The library makes a surface of the first image's size.
bool gif_size(const Header &h, Declared_size &size) {
    std::uint64_t flags = 0;
    if (!h.Le(6, 2, size.width) || !h.Le(8, 2, size.height) || !h.Le(10, 1, flags)) return false;
    // Bit 7 of the flags announces a global colour table of three bytes a colour. Flags 0xF7 give
    // 3 << 8 = 768 bytes, so the blocks begin at 781.
    long at = 13 + (flags & 0x80 ? 3L << ((flags & 7) + 1) : 0);
    // Extensions may precede the image: two bytes of introducer and label, then sub-blocks, each
    // led by its length, up to one of length zero. `at` grows on every pass, so a damaged file
    // ends the walk by a failed read.
    for (std::uint64_t kind = 0; h.Le(at, 1, kind) && kind == '!';) {
        at += 2;
        for (std::uint64_t length = 0; h.Le(at, 1, length) && length > 0;)
            at += 1 + static_cast<long>(length);
        ++at;
    }
    // An image may be larger than the logical screen read above, so the larger of each side
    // counts. With no image descriptor here the screen size stands.
    std::uint64_t kind = 0, width = 0, height = 0;
    if (h.Le(at, 1, kind) && kind == ',' && h.Le(at + 5, 2, width) && h.Le(at + 7, 2, height))
        grow(size, width, height);
    return true;
}

// The frame header (SOF0 ... SOF15, less the markers that share the range) among the segments.
bool jpg_size(const Header &h, Declared_size &size) {
    // Starts after the two-byte start-of-image marker.
    long at = 2;
    for (;;) {
        std::uint64_t mark = 0, marker = 0, length = 0;
        if (!h.Le(at, 1, mark) || mark != 0xFF || !h.Le(at + 1, 1, marker)) return false;
        // Any number of 0xFF fill bytes may precede a marker code; stepping one byte lets the last
        // of them serve as the marker's prefix.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Marker, segment length and sample precision take five bytes; the height comes before the
        // width.
        if (frame) return h.Be(at + 5, 2, size.height) && h.Be(at + 7, 2, size.width);
        // These markers stand alone, with no length field to read.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // Scan data or the end of the image before any frame header means there is no size to
        // find.
        if (marker == 0xDA || marker == 0xD9 || !h.Be(at + 2, 2, length)) return false;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + static_cast<long>(length);
    }
}

bool lbm_size(const Header &h, Declared_size &size) {
    // The chunks follow the 12-byte FORM head: its id, its length and the form type.
    for (long at = 12;;) {
        char id[4];
        std::uint64_t length = 0;
        if (!h.At(at, id, 4) || !h.Be(at + 4, 4, length)) return false;
        if (std::memcmp(id, "BMHD", 4) == 0) {
            if (!h.Be(at + 8, 2, size.width) || !h.Be(at + 10, 2, size.height)) return false;
            // A width of 321 becomes 336, while 320 stays as it is.
            size.width = (size.width + 15) / 16 * 16; // the library's surface holds whole plane words
            return true;
        }
        // Chunk data is padded to an even length, which the stored length leaves out: 5 bytes of
        // data move on by 8 + 6.
        at += 8 + static_cast<long>(length + (length & 1));
    }
}

bool pcx_size(const Header &h, Declared_size &size) {
    std::array<std::uint64_t, 4> bounds{};
    for (int i = 0; i < 4; ++i)
        if (!h.Le(4 + 2 * i, 2, bounds[static_cast<std::size_t>(i)])) return false;
    auto side = [](std::uint64_t low, std::uint64_t high) {
        // Bounds are inclusive and signed, so 0 and 319 make 320; a high bound below the low one
        // gives zero instead of wrapping to a huge unsigned side.
        const long difference = static_cast<std::int16_t>(high) - static_cast<std::int16_t>(low) + 1L;
        return static_cast<std::uint64_t>(std::max(0L, difference));
    };
    size = {side(bounds[0], bounds[2]), side(bounds[1], bounds[3])};
    return true;
}

bool png_size(const Header &h, Declared_size &size) {
    // The signature takes 8 bytes and the first chunk's length and type another 8, so its data
    // begins at 16.
    return h.Be(16, 4, size.width) && h.Be(20, 4, size.height);
}

// Two decimal numbers from `at` in a text header, past blanks and # comments.
bool text_numbers(std::string_view text, std::size_t at, Declared_size &size) {
    std::array<std::uint64_t, 2> numbers{};
    for (std::uint64_t &n : numbers) {
        for (;;) {
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
            if (at < text.size() && text[at] == '#') {
                // Stops on the line break itself, which the blank skipping then passes; a comment
                // without one leaves no number to read.
                at = text.find('\n', at);
                if (at == std::string_view::npos) return false;
                continue;
            }
            break;
        }
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return false;
        // Taking digits stops once the value reaches 2^31, so a long run of digits cannot overflow
        // 64 bits.
        for (n = 0; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && n < (1u << 31);
             ++at)
            n = n * 10 + static_cast<std::uint64_t>(text[at] - '0');
    }
    size = {numbers[0], numbers[1]};
    return true;
}

// Text headers are searched within this many bytes; numbers lying beyond them are not found.
constexpr std::size_t TEXT_HEADER = 64 * 1024;

bool pnm_size(const Header &h, Declared_size &size) {
    return text_numbers(h.Start(TEXT_HEADER), 2, size);
}

bool tif_size(const Header &h, Declared_size &size) {
    char order[2];
    if (!h.At(0, order, 2)) return false;
    // "MM" marks big-endian files; anything else is read as little-endian.
    const bool big = order[0] == 'M';
    auto get = [&](long offset, int n, std::uint64_t &value) {
        return big ? h.Be(offset, n, value) : h.Le(offset, n, value);
    };
    std::uint64_t directory = 0, count = 0;
    if (!get(4, 4, directory) || !get(static_cast<long>(directory), 2, count)) return false;
    bool width = false, height = false;
    for (std::uint64_t i = 0; i < count; ++i) {
        const long entry = static_cast<long>(directory) + 2 + 12 * static_cast<long>(i);
        std::uint64_t tag = 0, type = 0, value = 0;
        // A 16-bit value (type 3) fills the first two bytes of the four-byte field, so reading
        // four would give a wrong number in big-endian files.
        if (!get(entry, 2, tag) || !get(entry + 2, 2, type) || !get(entry + 8, type == 3 ? 2 : 4, value))
            return false;
        if (tag == 256) size.width = value, width = true;
        if (tag == 257) size.height = value, height = true;
    }
    return width && height;
}

bool xcf_size(const Header &h, Declared_size &size) {
    return h.Be(14, 4, size.width) && h.Be(18, 4, size.height);
}

// The first string holds "width height colours characters-per-pixel".
bool xpm_size(const Header &h, Declared_size &size) {
    const std::string text = h.Start(TEXT_HEADER);
    const std::size_t quote = text.find('"');
    return quote != std::string::npos && text_numbers(text, quote + 1, size);
}

// "P7 332", comment lines up to #END_OF_COMMENTS, then "width height 255".
bool xv_size(const Header &h, Declared_size &size) {
    const std::string text = h.Start(TEXT_HEADER);
    const std::size_t end = text.find("#END_OF_COMMENTS");
    if (end == std::string::npos) return false;
    const std::size_t line = text.find('\n', end);
    return line != std::string::npos && text_numbers(text, line + 1, size);
}

// The library reads only the simple lossy form: the size is in its bitstream's first bytes.
bool webp_size(const Header &h, Declared_size &size) {
    if (!h.Le(26, 2, size.width) || !h.Le(28, 2, size.height)) return false;
    // The low 14 bits hold the side and the top two a scaling hint: 0x4280 means 640.
    size = {size.width & 0x3FFF, size.height & 0x3FFF};
    return true;
}

// Pairs a signature test with the reader for that kind.
struct Kind {
    int (*is)(SDL_RWops *);
    bool (*size_of)(const Header &, Declared_size &);
};

// In the order the library tries them.
constexpr std::array<Kind, 14> Kinds{{
    {IMG_isCUR, icon_size},
    {IMG_isICO, icon_size},
    {IMG_isBMP, bmp_size},
    {IMG_isGIF, gif_size},
    {IMG_isJPG, jpg_size},
    {IMG_isLBM, lbm_size},
    {IMG_isPCX, pcx_size},
    {IMG_isPNG, png_size},
    {IMG_isPNM, pnm_size},
    {IMG_isTIF, tif_size},
    {IMG_isXCF, xcf_size},
    {IMG_isXPM, xpm_size},
    {IMG_isXV, xv_size},
    {IMG_isWEBP, webp_size},
}};

bool has_extension(const std::string &path, std::string_view extension) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.size() - dot - 1 != extension.size()) return false;
    // Just the path's side is lowered, so `extension` must be given in lower case: "tga" matches
    // "Photo.TGA".
    return std::equal(extension.begin(), extension.end(), path.begin() + static_cast<long>(dot) + 1,
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

bool Declared_image_size(SDL_RWops *rw, bool named_targa, Declared_size &size) {
    const Header header(rw);
    size = {};
    // Targa has no signature: the library takes a file of that name for one before any other kind.
    if (named_targa) return tga_size(header, size);
    for (const Kind &kind : Kinds) {
        // Each test needs the stream at its start. The first match is final: if its reader fails,
        // later kinds are not tried. The stream is left wherever the last read ended.
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        if (kind.is(rw)) return kind.size_of(header, size);
    }
    return false;
}

bool Declared_image_size(const std::string &path, Declared_size &size) {
    std::unique_ptr<SDL_RWops, Rw_closer> rw(SDL_RWFromFile(path.c_str(), "rb"));
    return rw && Declared_image_size(rw.get(), has_extension(path, "tga"), size);
}
