// IMG: a 128-byte header, the raw palette block, then the pixels row by row, one byte each.
#include "files/formats/img.h"

#include <cstring>
#include <string_view>

#include "files/byteio.h"
#include "files/fileformats.h"
#include "files/loadsave.h"
#include "shell/alloc.h"
#include "shell/atomic_file.h"
#include "shell/paths.h"

namespace {

constexpr byte Signature[6] = {0x01, 0x00, 0x47, 0x12, 0x6D, 0xB0};
constexpr std::string_view Credit = "TESSEL by BrightHarbor (IMG format taken from PV (c)K.Lorendal)";
constexpr std::size_t CREDIT_OFFSET = 33;
static_assert(CREDIT_OFFSET + Credit.size() + 1 == 97, "the credit and its zero end at offset 96");

// Low byte first: 0x40 and 0x01 give 320.
int width_of(const Img_header &h) {
    return h[6] | (h[7] << 8);
}
int height_of(const Img_header &h) {
    return h[8] | (h[9] << 8);
}

// An Img_header includes the palette block, so a file shorter than 1152 bytes is refused here. On
// success the file stands at the first pixel.
bool read_header(std::FILE *file, Img_header &h) {
    return Get_block(file, h.data(), h.size()) && std::memcmp(h.data(), Signature, sizeof Signature) == 0 &&
           width_of(h) != 0 && height_of(h) != 0;
}

} // namespace

// Only the low 16 bits of each dimension are stored, so the caller has to keep both within 65535.
void Make_IMG_header(Img_header &header, int width, int height, const T_Palette &palette) {
    // The fill also supplies the zero that ends the credit, since only its characters are copied
    // below.
    header.fill(0);
    std::memcpy(header.data(), Signature, sizeof Signature);
    header[6] = static_cast<byte>(width);
    header[7] = static_cast<byte>(width >> 8);
    header[8] = static_cast<byte>(height);
    header[9] = static_cast<byte>(height >> 8);
    header[14] = 0xFF;
    header[32] = 0x40;
    std::memcpy(header.data() + CREDIT_OFFSET, Credit.data(), Credit.size());
    // The block goes right behind the 128 bytes of the header proper, so one write of the array
    // puts out both.
    Raw_palette_block block;
    Raw_block_from_palette(block, palette);
    std::memcpy(header.data() + IMG_HEADER_SIZE, block.data(), block.size());
}

bool Write_IMG_to_descriptor(int fd, int width, int height, const T_Palette &palette, const byte *pixels,
                             std::size_t pitch) {
    // Checked before the first write, so a refused picture leaves the descriptor untouched. A
    // later failure leaves the bytes already written.
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF || !pixels) return false;
    Img_header header;
    Make_IMG_header(header, width, height, palette);
    if (!Write_to_descriptor(&fd, header.data(), header.size())) return false;
    // Only width bytes of each row are written and the rest of the pitch is skipped. The offset is
    // computed as size_t, so a large picture does not overflow an int.
    for (int y = 0; y < height; ++y)
        if (!Write_to_descriptor(&fd, pixels + static_cast<std::size_t>(y) * pitch,
                                 static_cast<std::size_t>(width)))
            return false;
    return true;
}

void Test_IMG(Transfer_context *context) {
    // Failure is assumed first, so a file that cannot be opened or read needs no branch of its
    // own.
    Io_status = 1;
    File_handle file(Open_context_file(context));
    Img_header h;
    if (file && read_header(file.get(), h)) Io_status = 0;
}

// Io_status becomes 1 when the header is refused, before the target is prepared, and 2 when the
// row buffer or the pixels fail afterwards.
void Load_IMG(Transfer_context *context) {
    Io_status = 0;
    File_handle file(Open_context_file(context));
    Img_header h;
    if (!file || !read_header(file.get(), h)) {
        Io_status = 1;
        return;
    }
    Prepare_target(context, width_of(h), height_of(h), Size_of_open_file(file.get()), FORMAT_IMG,
                   RATIO_SQUARE, false);
    if (Io_status != 0) return;
    Raw_palette_block block;
    // The palette was read together with the header, so the file is not moved and the rows follow
    // directly.
    std::memcpy(block.data(), h.data() + IMG_HEADER_SIZE, block.size());
    Palette_from_raw_block(context->Palette, block);
    Apply_loaded_palette(context);

    const int width = context->Width;
    std::unique_ptr<byte[]> row = Allocate<byte>(static_cast<std::size_t>(width));
    if (!row) {
        Io_status = 2;
        return;
    }
    // In a truncated file the rows before the break have already been put into the target when the
    // load stops.
    for (int y = 0; y < context->Height; ++y) {
        if (!Get_block(file.get(), row.get(), static_cast<std::size_t>(width))) {
            Io_status = 2;
            return;
        }
        Put_loaded_row(context, 0, y, row.get(), width);
    }
}

// Each early return leaves before Commit, which is reached only with the whole picture written.
void Save_IMG(Transfer_context *context) {
    if (!Begin_save(context)) return;
    const int width = context->Width, height = context->Height;
    Atomic_file out(Context_path(context));
    std::FILE *file = Save_file(out);
    if (!file) return;
    Img_header header;
    Make_IMG_header(header, width, height, context->Palette);
    if (!Put_block(file, header.data(), header.size())) {
        Io_status = 1;
        return;
    }
    Start_buffered_write();
    // Io_status is tested once per row, so after a failed write the rest of that row is still
    // passed on before the loop ends.
    for (int y = 0; y < height && Io_status == 0; ++y)
        for (int x = 0; x < width; ++x)
            Buffered_write_byte(file, Read_target_pixel(context, x, y));
    // This comes before the last status test, so an error in finishing the buffer also prevents
    // the commit.
    Finish_buffered_write(file);
    if (Io_status == 0 && !out.Commit()) Io_status = 1;
}
