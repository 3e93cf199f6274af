/*
 * Turns an 8-bit skin image into the 256-character glyph table. Load_system_font allocates the
 * table, loads the image and hands both to Parse_font; a failure leaves its reason in Skin_error
 * and frees both.
 */
#include "screen/font.h"

#include "screen/image_surface.h"
#include "screen/skin.h"
#include "shell/alloc.h"
#include "shell/directories.h"

std::unique_ptr<byte[]> System_font;

int Parse_font(SDL_Surface *image, byte *font) {
    // Any other depth would be read as unrelated bytes.
    if (image->format->BitsPerPixel != 8) {
        Skin_error = "Not a 8-bit image";
        return 1;
    }
    if (image->w % 8 != 0) {
        Skin_error = "Error in font file: Image width is not a multiple of 8.\n";
        return 1;
    }
    const int columns = image->w / 8;
    // Width 0 passes the multiple-of-8 test but gives 0 columns and stops here, before c %
    // columns. An image 128 wide has 16 columns and needs a height of 128.
    if (columns * (image->h / 8) < 256) {
        Skin_error = "Error in font file: Image is too small to be a 256-character 8x8 font.\n";
        return 1;
    }
    for (int c = 0; c < 256; ++c) {
        // With 16 columns, character 65 is read from left 8, top 32.
        const int left = (c % columns) * 8, top = (c / columns) * 8;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const byte value = Surface_byte(image, left + x, top + y);
                // Earlier pixels are already written by now, so the table is not usable after a
                // return of 1.
                if (value > 1) {
                    Skin_error = "Error in font file: Only colors 0 and 1 can be used for the font.\n";
                    return 1;
                }
                font[c * 64 + y * 8 + x] = value;
            }
    }
    return 0;
}

std::unique_ptr<byte[]> Load_system_font(const std::string &name) {
    auto font = Allocate<byte>(SYSTEM_FONT_SIZE);
    if (!font) {
        Skin_error = "Not enough memory to read font file\n";
        return nullptr;
    }
    Surface_ptr image = Load_image_surface(Data_directory + "skins" + "/" + name);
    if (!image) {
        Skin_error = "Unable to load the skin image (missing? not an image file?)\n";
        return nullptr;
    }
    if (Parse_font(image.get(), font.get()) != 0) return nullptr;
    return font;
}
