// KiSS palettes: the old form of ten groups of sixteen 12-bit colours, or the "KiSS" header followed by
// groups of 12-bit or 24-bit colours.
#include <algorithm>
#include <cstring>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

constexpr byte PALETTE_MARK = 0x10;
// Ten groups of sixteen colours at two bytes each.
constexpr long long OLD_FORM_SIZE = 320;
// The 12-bit colours fill the palette from here; the entries below copy the first group.
constexpr int FIRST_GROUP_ENTRY = 16;

// The defaults describe the old form, which has no header to read them from.
struct Kcf_header {
    bool new_form = false;
    int bits = 12;
    word colours_per_group = 16, groups = 10;
};

// Without a signature, the old form is known by its exact size and by the empty high half of every
// second byte. A 320-byte file starting with "KiSS" fails at once, because its second byte, 'i',
// is 105.
bool old_form(std::FILE *file) {
    if (Size_of_open_file(file) != OLD_FORM_SIZE) return false;
    byte colours[OLD_FORM_SIZE];
    if (!Get_block(file, colours, sizeof colours)) return false;
    for (int i = 1; i < OLD_FORM_SIZE; i += 2)
        if (colours[i] > 15) return false;
    return true;
}

// For the new form the file is left just behind the 32-byte header, at the first colour. For the
// old form it is left at the end, so the caller must rewind. The bits value is passed on
// unchecked.
bool read_header(std::FILE *file, Kcf_header &h) {
    if (old_form(file)) return true;
    // old_form may already have read up to 320 bytes.
    std::rewind(file);
    char signature[4];
    byte mark, bits, reserved[16];
    word unused;
    if (!(Get_block(file, signature, 4) && Get_byte(file, mark) && Get_byte(file, bits) &&
          Get_le16(file, unused) && Get_le16(file, h.colours_per_group) && Get_le16(file, h.groups) &&
          Get_le16(file, unused) && Get_le16(file, unused) && Get_block(file, reserved, 16)))
        return false;
    if (std::memcmp(signature, "KiSS", 4) != 0 || mark != PALETTE_MARK) return false;
    h.new_form = true;
    h.bits = bits;
    return true;
}

// The first byte holds red above blue, the second green in its low half. Each value lands in the
// high four bits: 0x5A, 0x03 gives red 0x50, green 0x30, blue 0xA0.
T_Components from_12_bits(byte first, byte second) {
    return {static_cast<byte>(first & 0xF0), static_cast<byte>((second * 16) & 0xFF),
            static_cast<byte>((first * 16) & 0xFF)};
}

} // namespace

void Test_KCF(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    Kcf_header h;
    if (file && read_header(file.get(), h)) Io_status = 0;
}

void Load_KCF(Transfer_context *context) {
    Io_status = 0;
    File_handle file(Open_context_file(context));
    Kcf_header h;
    if (!file || !read_header(file.get(), h) || (h.bits != 12 && h.bits != 24)) {
        Io_status = 1;
        return;
    }
    // Only the old form clears the palette, and only if the setting asks for it. Otherwise the
    // entries the file does not reach keep their colours.
    if (!h.new_form) {
        std::rewind(file.get());
        if (Settings.Clear_palette) context->Palette.fill({0, 0, 0});
    }
    T_Palette &palette = context->Palette;
    // Widened before multiplying, since two 16-bit counts can give a product beyond an int.
    const long long colours = static_cast<long long>(h.colours_per_group) * h.groups;
    // From entry 16 there is room for 240 colours of 12 bits; the old form's 160 end at entry 175.
    int entry = h.bits == 12 ? FIRST_GROUP_ENTRY : 0;
    // Colours beyond the last entry are not read: the palette has no room for them.
    for (long long i = 0; i < colours && entry < 256 && Io_status == 0; ++i, ++entry) {
        byte c[3];
        if (!Get_block(file.get(), c, h.bits == 12 ? 2 : 3))
            Io_status = 2;
        else
            palette[entry] = h.bits == 12 ? from_12_bits(c[0], c[1]) : T_Components{c[0], c[1], c[2]};
    }
    if (h.bits == 12) std::copy_n(palette.begin() + FIRST_GROUP_ENTRY, 16, palette.begin());
    // Also reached after a short read, so the colours that did arrive are applied.
    Apply_loaded_palette(context);
}

void Save_KCF(Transfer_context *context) {
    Io_status = 0;
    const std::array<long long, 256> usage = Colour_usage(context);
    // The old form is chosen when no pixel uses an entry above 15.
    const bool old = std::all_of(usage.begin() + 16, usage.end(), [](long long n) { return n == 0; });
    Atomic_file out(Context_path(context));
    std::FILE *file = Save_file(out);
    if (!file) return;
    const T_Palette &palette = context->Palette;
    bool ok = true;
    if (old) {
        // Each component is cut to its high four bits, in the layout from_12_bits reads: red 0x57,
        // green 0x3C, blue 0xA1 become 0x5A, 0x03.
        for (int i = FIRST_GROUP_ENTRY; i < FIRST_GROUP_ENTRY + 160 && ok; ++i)
            ok = Put_byte(file, static_cast<byte>((palette[i].R & 0xF0) | (palette[i].B / 16))) &&
                 Put_byte(file, static_cast<byte>(palette[i].G / 16));
    } else {
        static constexpr byte reserved[16] = {};
        // One group of 256 colours at 24 bits. With its header the file takes 800 bytes, so its
        // size cannot be mistaken for the old form's.
        ok = Put_block(file, "KiSS", 4) && Put_byte(file, PALETTE_MARK) && Put_byte(file, 24) &&
             Put_le16(file, 0) && Put_le16(file, 256) && Put_le16(file, 1) && Put_le16(file, 0) &&
             Put_le16(file, 0) && Put_block(file, reserved, sizeof reserved);
        for (int i = 0; i < 256 && ok; ++i)
            ok = Put_byte(file, palette[i].R) && Put_byte(file, palette[i].G) && Put_byte(file, palette[i].B);
    }
    // A failed write skips Commit, because the test stops at !ok.
    if (!ok || !out.Commit()) Io_status = 1;
}
