// ColoRIX screens: a 10-byte header, a palette of 6-bit components, then one byte per pixel or bit-planes.
#include <cctype>
#include <cstring>
#include <string>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace {

struct Rix_header {
    char signature[4];
    word width, height;
    byte palette_type, storage_type;
};

// Reads the ten bytes field by field in file order, so neither struct padding nor the host's byte
// order matters. Only the first three signature bytes are compared; the fourth may hold anything.
// A zero width or height is refused here, so the loader never sees an empty picture.
bool read_header(std::FILE *file, Rix_header &h) {
    return Get_block(file, h.signature, 4) && Get_le16(file, h.width) && Get_le16(file, h.height) &&
           Get_byte(file, h.palette_type) && Get_byte(file, h.storage_type) &&
           std::memcmp(h.signature, "RIX", 3) == 0 && h.width != 0 && h.height != 0;
}

// The letter the extension's "?" becomes, by the screen mode the width suggests, in the case of the
// letter before it.
char extension_letter(int width, char before) {
    // Each limit belongs to the smaller mode: 320 gives I, 321 to 360 Q, 361 to 640 F, 641 to 800
    // N, and anything wider O.
    char letter = width <= 320 ? 'I' : width <= 360 ? 'Q' : width <= 640 ? 'F' : width <= 800 ? 'N' : 'O';
    // The cast keeps a negative char out of std::islower, whose behaviour is undefined for it.
    return std::islower(static_cast<unsigned char>(before)) ? static_cast<char>(std::tolower(letter))
                                                            : letter;
}

// Kept for the caller, who reads the context's name after the save.
std::string renamed_file;

// Each row holds its planes one after another, so a whole row of all planes is read before any
// pixel can be put together. Returns false when memory or data run out; the rows already delivered
// stay.
bool read_planar_rows(Transfer_context *context, std::FILE *file, int planes) {
    const int width = context->Width;
    // Rounded up to whole bytes: a width of 321 takes 41 bytes in each plane.
    const std::size_t plane_bytes = (static_cast<std::size_t>(width) + 7) / 8;
    std::unique_ptr<byte[]> rows = Allocate<byte>(plane_bytes * planes);
    std::unique_ptr<byte[]> line = Allocate<byte>(static_cast<std::size_t>(width));
    if (!rows || !line) return false;
    for (int y = 0; y < context->Height; ++y) {
        if (!Get_block(file, rows.get(), plane_bytes * planes)) return false;
        for (int x = 0; x < width; ++x) {
            byte index = 0;
            // Plane k supplies bit k of the index, and the leftmost pixel is the highest bit of
            // its byte. Pixel 10 is bit 0x20 of byte 1 in each plane.
            for (int k = 0; k < planes; ++k)
                if (rows[k * plane_bytes + x / 8] & (0x80 >> (x % 8))) index |= static_cast<byte>(1 << k);
            line[x] = index;
        }
        Put_loaded_row(context, 0, y, line.get(), width);
    }
    return true;
}

bool read_byte_rows(Transfer_context *context, std::FILE *file) {
    const int width = context->Width;
    std::unique_ptr<byte[]> line = Allocate<byte>(static_cast<std::size_t>(width));
    if (!line) return false;
    for (int y = 0; y < context->Height; ++y) {
        if (!Get_block(file, line.get(), static_cast<std::size_t>(width))) return false;
        Put_loaded_row(context, 0, y, line.get(), width);
    }
    return true;
}

} // namespace

void Test_SCx(Transfer_context *context) {
    // Failure is assumed first, so an unopened file and a bad header both leave 1 without a branch
    // of their own.
    Io_status = 1;
    File_handle file(Open_context_file(context));
    Rix_header h;
    if (file && read_header(file.get(), h)) Io_status = 0;
}

void Load_SCx(Transfer_context *context) {
    Io_status = 0;
    File_handle file(Open_context_file(context));
    Rix_header h;
    // More than eight planes would ask for a palette larger than any picture can use.
    if (!file || !read_header(file.get(), h) || h.storage_type > 8) {
        Io_status = 1;
        return;
    }
    // Zero means one byte per pixel and a full palette; otherwise the value is the number of
    // planes, so 4 gives 16 colours and a 48-byte palette. The limit of eight planes also keeps
    // the read below within triplets.
    const int colours = h.storage_type == 0 ? 256 : 1 << h.storage_type;
    byte triplets[3 * 256];
    if (!Get_block(file.get(), triplets, 3 * static_cast<std::size_t>(colours))) {
        Io_status = 1;
        return;
    }
    // Header and palette are already read, so a file that fails earlier gives status 1 with the
    // destination untouched.
    Prepare_target(context, h.width, h.height, Size_of_open_file(file.get()), FORMAT_SCX, RATIO_SQUARE,
                   false);
    if (Io_status != 0) return;
    if (Settings.Clear_palette) context->Palette.fill({0, 0, 0});
    // Only the file's own colours are replaced; with Clear_palette off, the entries after them
    // keep what they held.
    for (int i = 0; i < colours; ++i)
        context->Palette[i] = {Six_to_eight_bits(triplets[3 * i]), Six_to_eight_bits(triplets[3 * i + 1]),
                               Six_to_eight_bits(triplets[3 * i + 2])};
    Apply_loaded_palette(context);
    bool complete = h.storage_type == 0 ? read_byte_rows(context, file.get())
                                        : read_planar_rows(context, file.get(), h.storage_type);
    // Status 2 rather than 1, as the target is prepared and may already hold the rows read before
    // the data ended.
    if (!complete) Io_status = 2;
}

void Save_SCx(Transfer_context *context) {
    if (!Begin_save(context)) return;
    const int width = context->Width, height = context->Height;
    std::string name = context->File_name ? context->File_name : "";
    // "PIC.SC?" at 320 pixels wide becomes "PIC.SCI", and "pic.sc?" becomes "pic.sci". A name of
    // "?" alone has no letter before it, and the 'S' makes the result upper case. The renaming
    // must come before Context_path is asked for the output path.
    if (!name.empty() && name.back() == '?') {
        name.back() = extension_letter(width, name.size() > 1 ? name[name.size() - 2] : 'S');
        // The local string ends with this function, so the context points into renamed_file
        // instead. That pointer holds until the next save that renames.
        renamed_file = name;
        context->File_name = renamed_file.c_str();
    }
    Atomic_file out(Context_path(context));
    std::FILE *file = Save_file(out);
    if (!file) return;
    // The header goes straight to the file, so it has to be finished before buffered writing
    // starts. The last byte, 0, is the storage type the loader reads as one byte per pixel with
    // 256 colours.
    if (!(Put_block(file, "RIX3", 4) && Put_le16(file, static_cast<word>(width)) &&
          Put_le16(file, static_cast<word>(height)) && Put_byte(file, 175) && Put_byte(file, 0))) {
        Io_status = 1;
        return;
    }
    Start_buffered_write();
    // Dividing by 4 brings 0 to 255 down to the 0 to 63 of the file's palette.
    for (const T_Components &c : context->Palette) {
        Buffered_write_byte(file, c.R / 4);
        Buffered_write_byte(file, c.G / 4);
        Buffered_write_byte(file, c.B / 4);
    }
    for (int y = 0; y < height && Io_status == 0; ++y)
        for (int x = 0; x < width; ++x)
            Buffered_write_byte(file, Read_target_pixel(context, x, y));
    Finish_buffered_write(file);
    // Commit is reached only when every buffered write succeeded.
    if (Io_status == 0 && !out.Commit()) Io_status = 1;
}
