// Palette files: the JASC-PAL text form, or a bare raw palette block of 6-bit components.
#include <cctype>
#include <cstring>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"

namespace {

constexpr long long RAW_SIZE = 1024;
// The array includes a closing zero, hence the sizeof - 1 wherever the file's eight characters are
// meant.
constexpr char Jasc_signature[] = "JASC-PAL";

// The next decimal number of the text, skipping what lies between; false at the end or past 65535.
bool next_number(Byte_reader &in, int &value) {
    byte c = 0;
    do {
        if (!in.Get(c)) return false;
    } while (!std::isdigit(c));
    value = 0;
    // The limit is tested after each digit, so value cannot overflow. The character after the
    // number is consumed, and the end of the file right after a digit still yields the number.
    while (std::isdigit(c)) {
        value = value * 10 + (c - '0');
        if (value > 65535) return false;
        if (!in.Get(c)) break;
    }
    return true;
}

// The block is read whole before the palette is touched, so a short read changes no entry.
void load_raw(Transfer_context *context, std::FILE *file) {
    Raw_palette_block block;
    if (!Get_block(file, block.data(), block.size())) {
        Io_status = 2;
        return;
    }
    Palette_from_raw_block(context->Palette, block);
    for (T_Components &c : context->Palette)
        c = {Six_to_eight_bits(c.R), Six_to_eight_bits(c.G), Six_to_eight_bits(c.B)};
}

void load_text(Transfer_context *context, std::FILE *file) {
    Byte_reader in(file);
    int version = 0, count = 0;
    // The signature is skipped without a comparison; Test_PAL is where it is compared. The version
    // text 0100 reads as 100.
    if (!in.Skip(sizeof Jasc_signature - 1) || !next_number(in, version) || version != 100 ||
        !next_number(in, count)) {
        Io_status = 2;
        return;
    }
    // Colours past 256 are ignored, and a smaller count leaves the remaining entries as they were.
    for (int i = 0; i < count && i < 256; ++i) {
        int rgb[3];
        // An entry is stored only once its three components have passed, but the entries before a
        // bad one stay changed.
        for (int &c : rgb)
            if (!next_number(in, c) || c > 255) {
                Io_status = 2;
                return;
            }
        context->Palette[i] = {static_cast<byte>(rgb[0]), static_cast<byte>(rgb[1]),
                               static_cast<byte>(rgb[2])};
    }
}

} // namespace

void Test_PAL(Transfer_context *context) {
    Io_status = 1;
    File_handle file(Open_context_file(context));
    if (!file) return;
    char signature[sizeof Jasc_signature - 1];
    // The size decides first, here and in Load_PAL, so a file of exactly 1024 bytes counts as raw
    // whatever it contains.
    if (Size_of_open_file(file.get()) == RAW_SIZE ||
        (Get_block(file.get(), signature, sizeof signature) &&
         std::memcmp(signature, Jasc_signature, sizeof signature) == 0))
        Io_status = 0;
}

void Load_PAL(Transfer_context *context) {
    Io_status = 0;
    File_handle file(Open_context_file(context));
    if (!file) {
        Io_status = 1;
        return;
    }
    if (Size_of_open_file(file.get()) == RAW_SIZE)
        load_raw(context, file.get());
    else
        load_text(context, file.get());
    // Runs after a failed load as well, with whatever entries were set by then.
    Apply_loaded_palette(context);
}

void Save_PAL(Transfer_context *context) {
    Io_status = 0;
    Atomic_file out(Context_path(context));
    std::FILE *file = Save_file(out);
    if (!file) return;
    bool ok = std::fputs("JASC-PAL\n0100\n256\n", file) >= 0;
    // After the first failure ok stays false and the remaining lines are not printed.
    for (const T_Components &c : context->Palette)
        ok = ok && std::fprintf(file, "%d %d %d\n", c.R, c.G, c.B) > 0;
    if (!ok || !out.Commit()) Io_status = 1;
}
