/*
 * Brings a decoded image to one of four destinations: the picture's layers, a brush, the preview
 * or an 8-bit SDL surface, each a row of function pointers chosen by the context's Kind. A load
 * runs in order: Prepare_target, then palette and pixels through the Put_loaded functions, then
 * Reduce_loaded_rgb for true-colour input, then Finish_load. Failure travels in the global
 * Io_status, not in return values. Load_with_image_library feeds SDL_image's result through the
 * same steps but leaves reduction and finishing to its caller. For saving, the last two functions
 * switch the context to the flattened composite and back.
 */
#include "files/destinations.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "brush/brush_state.h"
#include "drawing/smear.h"
#include "engine/cursor.h"
#include "engine/gui_palette.h"
#include "engine/memory_window.h"
#include "engine/windows.h"
#include "files/colour_reduction.h"
#include "files/preview.h"
#include "picture/pages.h"
#include "screen/image_header.h"
#include "screen/sdlscreen.h"
#include "shell/alloc.h"
#include "shell/errors.h"
#include "shell/memory_limit.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "ui/boxes.h"

namespace {

bool inside(const Transfer_context *context, int x, int y) {
    return x >= 0 && y >= 0 && x < context->Width && y < context->Height;
}

// Pitch, not Width, separates the rows, because Target may be a page layer or the composite. Both
// factors are widened before the product. With Pitch 320, pixel (3, 2) is at 643.
std::size_t offset_of(const Transfer_context *context, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(context->Pitch) +
           static_cast<std::size_t>(x);
}

// The window is drawn in interface colours that read well on the palette it is shown over.
void show_not_enough_memory(const T_Palette &palette) {
    Set_palette(palette);
    Compute_gui_colors(palette);
    Not_enough_memory_window();
}

// What the destination will take for a picture of that size, its true-colour buffer included.
std::uint64_t target_bytes(const Transfer_context *context, int width, int height, bool true_colour) {
    // Widened before multiplying, so the product of two large sides is not computed in int.
    const std::uint64_t area = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    const std::uint64_t rgb = true_colour ? area * sizeof(T_Components) : 0;
    // A picture pays for all the layers it is expected to have; other kinds pay one byte per
    // pixel.
    if (context->Kind == CONTEXT_PICTURE) return Picture_bytes(width, height, context->Expected_layers) + rgb;
    return area + rgb;
}

// A picture too large for the memory limit is refused before anything is taken for it (`decoding`: what a
// decoder takes beside the destination).
bool refuse_too_large(Transfer_context *context, int width, int height, bool true_colour,
                      std::uint64_t decoding = 0) {
    // Previews are let through here; Load_with_image_library checks the library's own surface for
    // them.
    if (context->Kind == CONTEXT_PREVIEW) return false;
    const std::string refusal = Memory_refusal(target_bytes(context, width, height, true_colour) + decoding);
    if (refusal.empty()) return false;
    // Surfaces are the skin and font images, read before there is a screen to show a box on.
    if (context->Kind != CONTEXT_SURFACE) {
        const T_Palette &palette = context->Kind == CONTEXT_PICTURE ? context->Palette : Current_palette;
        Set_palette(palette);
        Compute_gui_colors(palette);
        Message_box("Not enough memory!", refusal.c_str());
    }
    // Set for surfaces too: they show no box, so the status and the return value are their only
    // signs of refusal.
    Io_status = 1;
    return true;
}

dword layers_up_to(int layer) {
    // Sets bits 0 to layer: layer 2 gives 7. From 31 up the shift would reach the width of the
    // type, which is undefined, so the full mask is returned directly.
    return layer >= 31 ? 0xFFFFFFFFu : (1u << (layer + 1)) - 1;
}

void show_applied_palette(const Transfer_context *context) {
    if (context->Palette_applied) Set_palette(context->Palette);
}

// Each destination's steps. Rows and pixels arrive clipped to the image.
struct Destination {
    // Reports failure by setting Io_status; Prepare_target looks at nothing else afterwards.
    void (*prepare)(Transfer_context *context, int width, int height, long long file_size, byte format,
                    byte ratio);
    void (*put_pixel)(Transfer_context *context, int x, int y, byte index);
    void (*put_row)(Transfer_context *context, int x, int y, const byte *pixels, int count);
    // Runs after failed loads as well, so each version has to test Io_status itself.
    void (*finish)(Transfer_context *context, byte recorded_format);
};

void prepare_picture(Transfer_context *context, int width, int height, long long, byte, byte) {
    if (!Backup_with_new_dimensions(true, 1, width, height)) {
        show_not_enough_memory(context->Palette);
        Io_status = 1;
        return;
    }
    // Lets finish_picture tell an error met after the new page was made from one met before it.
    context->Picture_prepared = true;
    context->Layer_count = 1;
    Current_layer = 0;
    Visible_layers = 1;
    // Must follow the backup: it takes Target and Pitch from the page that is current now,
    // replacing the packed pitch set by Prepare_target.
    Select_target_layer(context, 0);
}

void prepare_brush(Transfer_context *context, int width, int height, long long, byte, byte) {
    // The context owns the new pixels until finish_brush moves them, so a load that fails midway
    // leaves the brush in use untouched.
    context->Brush_buffer =
        Allocate<byte>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!context->Brush_buffer) {
        Io_status = 3;
        return;
    }
    context->Target = context->Brush_buffer.get();
}

void prepare_surface(Transfer_context *context, int width, int height, long long, byte, byte) {
    // SDL may pad the rows of this surface, which is why the surface functions step by its own
    // pitch and not by the context's.
    context->Surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
    if (!context->Surface) Io_status = 1;
}

void put_target_pixel(Transfer_context *context, int x, int y, byte index) {
    // Without a target, as after a failed preparation, the pixel is dropped.
    if (context->Target) context->Target[offset_of(context, x, y)] = index;
}

void put_target_row(Transfer_context *context, int x, int y, const byte *pixels, int count) {
    if (context->Target) std::memcpy(context->Target + offset_of(context, x, y), pixels, count);
}

void put_preview_pixel(Transfer_context *context, int x, int y, byte index) {
    // A transparent pixel is skipped so that what lower layers drew stays visible. On layer 0 with
    // an opaque background it is a real colour and is drawn: with Transparent_colour 0, index 0
    // appears on layer 0 but not on layer 1.
    if (index == context->Transparent_colour &&
        !(context->Current_layer == 0 && context->Background_transparent == 0))
        return;
    Put_preview_pixel(context, x, y, index);
}

void put_preview_row(Transfer_context *context, int x, int y, const byte *pixels, int count) {
    // Goes pixel by pixel because each index needs the transparency test.
    for (int i = 0; i < count; ++i)
        put_preview_pixel(context, x + i, y, pixels[i]);
}

byte *surface_pixel(SDL_Surface *surface, int x, int y) {
    return static_cast<byte *>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch + x;
}

void put_surface_pixel(Transfer_context *context, int x, int y, byte index) {
    if (SDL_Surface *surface = context->Surface; surface && x < surface->w && y < surface->h)
        *surface_pixel(surface, x, y) = index;
}

void put_surface_row(Transfer_context *context, int x, int y, const byte *pixels, int count) {
    SDL_Surface *surface = context->Surface;
    if (!surface || y >= surface->h || x >= surface->w) return;
    // The row was clipped to the context's width; this clips it to the surface's as well. With a
    // surface 10 wide, x 8 and count 5, two bytes are copied.
    std::memcpy(surface_pixel(surface, x, y), pixels, std::min(count, surface->w - x));
}

void finish_picture(Transfer_context *context, byte recorded_format) {
    Picture_page *page = Main_history.current;
    // Status 2 before a page was prepared means there is nothing to keep, so it becomes a full
    // failure. After preparation only status 1 takes the failure path below; any other status
    // keeps the page with what was read.
    if (!context->Picture_prepared && Io_status == 2) Io_status = 1;
    context->Picture_prepared = false;
    if (Io_status == 1) {
        // Nothing of the failed attempt may stay visible, the interface colours included.
        Upload_page_info(page);
        // Current_palette is assigned only further down, so at this point the load's palette has
        // not replaced it.
        Set_palette(Current_palette);
        Compute_gui_colors(Current_palette);
        return;
    }
    show_applied_palette(context);
    const bool palette_only = Find_format(context->Format).Palette_only;
    // Other formats had their backup in prepare_picture. A palette file makes it here, before the
    // palette changes, and the page is then fetched again so that the palette goes to the one now
    // current.
    if (palette_only) Backup_layers(0);
    page = Main_history.current;
    Current_palette = context->Palette;
    page->palette = context->Palette;
    // The picture itself did not come from this file, so its name, comment, format and layers
    // stay.
    if (palette_only) return;
    Copy_bounded(page->file_name, context->File_name ? context->File_name : "");
    Copy_bounded(page->directory, context->Directory ? context->Directory : "");
    Copy_bounded(Current_comment, Bounded_text(context->Comment));
    Picture_modified = 0;
    Current_format = recorded_format;
    page->format = recorded_format;
    // The context may name a layer the page does not have: with 3 layers, 5 becomes 2 and -1
    // becomes 0.
    Current_layer = static_cast<byte>(std::clamp<int>(context->Current_layer, 0, page->layer_count - 1));
    Visible_layers = layers_up_to(page->layer_count - 1);
    page->transparent_color = context->Transparent_colour;
    page->background_transparent = context->Background_transparent;
    Download_page_info(page);
    // The readers wrote straight into the layers.
    Redraw_composite();
}

void finish_brush(Transfer_context *context, byte recorded_format) {
    // The brush is replaced only after a load without any error; ownership of the pixels then
    // passes from the context to Brush_state.
    if (Io_status != 0 || !context->Brush_buffer) return;
    Brush_state.Pixels = std::move(context->Brush_buffer);
    Brush_state.Width = static_cast<word>(context->Width);
    Brush_state.Height = static_cast<word>(context->Height);
    Brush_state.Handle_x = static_cast<word>(context->Width / 2);
    Brush_state.Handle_y = static_cast<word>(context->Height / 2);
    Brush_state.Format = recorded_format;
    // The Smear effect works over a buffer at least the brush's size.
    if (!Realloc_smear_buffer(context->Width, context->Height)) Io_status = 3;
}

// Comments may come at any point of the file, so the preview shows it once the file was read.
void finish_preview(Transfer_context *context, byte) {
    if (Io_status == 0 && Find_format(context->Format).Comment) Show_preview_comment(context->Comment);
}

// The palette is attached last because pixels are stored as indices, and for true-colour images
// Reduce_loaded_rgb fills the palette only after the last pixel.
void finish_surface(Transfer_context *context, byte) {
    if (Io_status != 0 || !context->Surface) return;
    SDL_Color colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = {context->Palette[i].R, context->Palette[i].G, context->Palette[i].B, 0};
    SDL_SetColors(context->Surface, colors, 0, 256);
}

// Indexed by Context_kind.
constexpr std::array<Destination, 4> Destinations{{
    {prepare_picture, put_target_pixel, put_target_row, finish_picture},
    {prepare_brush, put_target_pixel, put_target_row, finish_brush},
    {Start_preview, put_preview_pixel, put_preview_row, finish_preview},
    {prepare_surface, put_surface_pixel, put_surface_row, finish_surface},
}};
// The table is indexed by these values; renumbering a kind without moving its row would run
// another destination's functions.
static_assert(CONTEXT_PICTURE == 0 && CONTEXT_BRUSH == 1 && CONTEXT_PREVIEW == 2 && CONTEXT_SURFACE == 3);

const Destination &destination_of(const Transfer_context *context) {
    // A kind beyond the table is handled as a preview instead of indexing past the end.
    return Destinations[context->Kind < Destinations.size() ? context->Kind : CONTEXT_PREVIEW];
}

} // namespace

// Call once the size is known and before any pixel. Size and memory checks come first, then the
// true-colour buffer, then the destination's own preparation; a failure at any step leaves
// Io_status set and skips the rest.
void Prepare_target(Transfer_context *context, int width, int height, long long file_size, byte format,
                    byte ratio, bool true_colour) {
    // The sides are tested as int, before they are narrowed to short below.
    if (width < 1 || height < 1 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
        Io_status = 1;
        return;
    }
    context->Width = static_cast<short>(width);
    context->Height = static_cast<short>(height);
    context->Pitch = width;
    context->Ratio = ratio;
    // Defaults for a single opaque layer. A reader that finds layers or transparency has to set
    // these after this call, or they are overwritten.
    context->Layer_count = 1;
    context->Background_transparent = 0;
    context->Transparent_colour = 0;
    if (refuse_too_large(context, width, height, true_colour)) return;

    // Taken before the destination changes, so running short leaves the old picture in place.
    if (true_colour && context->Kind != CONTEXT_PREVIEW) {
        // Holds every pixel until Reduce_loaded_rgb, since the palette is chosen from all the
        // colours together. Previews draw at once and need none.
        context->Rgb_buffer =
            Allocate<T_Components>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (!context->Rgb_buffer) {
            // Surfaces are the skin and font images, read before there is a screen to show a window on.
            if (context->Kind == CONTEXT_PICTURE) show_not_enough_memory(context->Palette);
            if (context->Kind == CONTEXT_BRUSH) show_not_enough_memory(Current_palette);
            Io_status = 1;
            return;
        }
    }

    destination_of(context).prepare(context, width, height, file_size, format, ratio);
    if (Io_status != 0) return;

    if (true_colour && context->Kind == CONTEXT_PREVIEW) {
        // Three bits of red, three of green, two of blue. Index 181 gives 160, 160, 64, and
        // Put_loaded_rgb maps that colour back to 181; index 255 gives 224, 224, 192.
        for (int i = 0; i < 256; ++i)
            context->Palette[i] = {static_cast<byte>(i & 0xE0), static_cast<byte>((i & 0x1C) * 8),
                                   static_cast<byte>((i * 64) & 0xFF)};
        Apply_loaded_palette(context);
    }
}

void Put_loaded_pixel(Transfer_context *context, int x, int y, byte index) {
    // Clipping here is what lets the destination functions write without checking coordinates
    // against the image.
    if (!inside(context, x, y)) return;
    destination_of(context).put_pixel(context, x, y, index);
}

void Put_loaded_row(Transfer_context *context, int x, int y, const byte *pixels, int count) {
    if (y < 0 || y >= context->Height || count <= 0) return;
    if (x < 0) {
        // Widened before the sum, so a row far to the left cannot overflow into view.
        if (static_cast<long long>(x) + count <= 0) return;
        // x is negative, so this moves the pointer forward past the hidden pixels. With x -3,
        // count 10 and width 5, the source advances by 3, count becomes 7 and is then cut to 5.
        pixels -= x;
        count += x;
        x = 0;
    }
    // Keeps the width left below positive, so count stays at least 1.
    if (x >= context->Width) return;
    count = std::min(count, context->Width - x);
    destination_of(context).put_row(context, x, y, pixels, count);
}

void Put_loaded_rgb(Transfer_context *context, int x, int y, byte r, byte g, byte b) {
    if (!inside(context, x, y)) return;
    // Goes past put_preview_pixel, since a cube index must not be compared with the transparent
    // colour.
    if (context->Kind == CONTEXT_PREVIEW) {
        // The 3-3-2 colour cube the preview's palette was set to.
        Put_preview_pixel(context, x, y, static_cast<byte>((r & 0xE0) | ((g >> 5) << 2) | (b >> 6)));
        return;
    }
    // Rows are Width apart here, not Pitch: the buffer is packed, while Pitch may belong to a
    // page. Without a buffer the pixel is dropped.
    if (context->Rgb_buffer)
        context->Rgb_buffer[static_cast<std::size_t>(y) * static_cast<std::size_t>(context->Width) + x] = {
            r, g, b};
}

void Apply_loaded_palette(Transfer_context *context) {
    // Only noted for now; finish_picture sets the screen palette, and not when the load has
    // failed. Brushes and surfaces do nothing here.
    if (context->Kind == CONTEXT_PICTURE) context->Palette_applied = true;
    // The preview's pixels go straight to the screen: their palette must be there before them.
    if (context->Kind == CONTEXT_PREVIEW) Show_preview_palette(context);
}

void Select_target_layer(Transfer_context *context, int layer) {
    // Recorded for all kinds, because the preview's transparency test depends on the layer.
    context->Current_layer = static_cast<short>(layer);
    // During a flattened save Target must stay on the composite, even when the writer selects a
    // layer.
    if (context->Kind != CONTEXT_PICTURE || context->Saving_flattened) return;
    Picture_page *page = Main_history.current;
    if (layer < 0) layer = 0;
    // Adds layers until the wanted index exists: from a single layer, asking for index 3 takes
    // three rounds.
    while (layer > page->layer_count - 1) {
        // At 16 layers, or short of memory, the extra images go into the last layer there is.
        if (Add_layer(&Main_history, layer) != 0) {
            layer = page->layer_count - 1;
            break;
        }
        // Adding a layer may change which page is current, so the page is fetched again before its
        // count and layers are used.
        page = Main_history.current;
        context->Layer_count = page->layer_count;
        Current_layer = static_cast<byte>(layer);
        Visible_layers = layers_up_to(layer);
    }
    // Replaces the requested number with the layer really used, after clamping or a failed
    // addition.
    context->Current_layer = static_cast<short>(layer);
    context->Target = page->layers[layer];
    context->Pitch = page->width;
}

byte Read_target_pixel(const Transfer_context *context, int x, int y) {
    // Unlike the Put functions this checks nothing: Target must be set and the coordinates must
    // lie inside the image.
    return context->Target[offset_of(context, x, y)];
}

void Load_with_image_library(Transfer_context *context) {
    std::string path = Context_path(context);
    // The library makes its surface before it reads a pixel, however little data follows: a picture the
    // file declares too large is refused before that. Kinds whose header is not read here are checked by
    // their surface's size, as any other picture.
    if (Declared_size declared; Declared_image_size(path, declared)) {
        // Compared before the casts to int below.
        if (declared.width > MAX_IMAGE_SIDE || declared.height > MAX_IMAGE_SIDE) {
            Io_status = 1;
            return;
        }
        // A preview takes nothing of its own, but the library's surface all the same.
        const bool refused =
            context->Kind == CONTEXT_PREVIEW
                ? !Memory_refusal(Decoding_bytes(declared)).empty()
                : refuse_too_large(context, static_cast<int>(declared.width),
                                   static_cast<int>(declared.height), true, Decoding_bytes(declared));
        if (refused) {
            // refuse_too_large has already set this; the preview's check has not.
            Io_status = 1;
            return;
        }
    }
    SDL_Surface *image = IMG_Load(path.c_str());
    if (!image) {
        Io_status = 1;
        return;
    }
    // Frees the library's surface on every return from here on; format and the pixel pointer are
    // valid only while it lives.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface *)> owned(image, SDL_FreeSurface);
    SDL_PixelFormat *format = image->format;
    bool paletted = format->BytesPerPixel == 1;
    // Cleared so that the test after Prepare_target reflects that call alone.
    Io_status = 0;
    Prepare_target(context, image->w, image->h, Size_of_file(path), paletted ? FORMAT_MISC : 0, RATIO_SQUARE,
                   !paletted);
    if (Io_status != 0) return;
    // The pixel pointer is read after locking, because for surfaces that need a lock it holds only
    // until the unlock.
    if (SDL_MUSTLOCK(image)) SDL_LockSurface(image);
    if (paletted) {
        // Entries beyond the file's colour count, or all of them when there is no palette, keep
        // what the context held.
        if (format->palette)
            for (int i = 0; i < std::min(256, format->palette->ncolors); ++i) {
                const SDL_Color &c = format->palette->colors[i];
                context->Palette[i] = {c.r, c.g, c.b};
            }
        Apply_loaded_palette(context);
    }
    const byte *pixels = static_cast<const byte *>(image->pixels);
    for (int y = 0; y < image->h; ++y) {
        const byte *row = pixels + static_cast<std::size_t>(y) * image->pitch;
        if (paletted) {
            Put_loaded_row(context, 0, y, row, image->w);
            continue;
        }
        for (int x = 0; x < image->w; ++x) {
            const byte *p = row + static_cast<std::size_t>(x) * format->BytesPerPixel;
            // Starts at zero because formats of 2 or 3 bytes fill only part of it.
            Uint32 value = 0;
            std::memcpy(&value, p, format->BytesPerPixel); // surfaces hold pixels in host order
            // On such hosts the copied bytes land at the high end; with 3 bytes per pixel a shift
            // by 8 brings them down to where the masks expect them.
            if (SDL_BYTEORDER == SDL_BIG_ENDIAN) value >>= 8 * (4 - format->BytesPerPixel);
            // Scales a component up to 8 bits. A 5-bit red with mask 0xF800, shift 11 and loss 3
            // turns 0xF800 into 31 and then 248; the lost low bits stay zero.
            auto component = [&](Uint32 mask, Uint8 shift, Uint8 loss) {
                return static_cast<byte>(((value & mask) >> shift) << loss);
            };
            Put_loaded_rgb(context, x, y, component(format->Rmask, format->Rshift, format->Rloss),
                           component(format->Gmask, format->Gshift, format->Gloss),
                           component(format->Bmask, format->Bshift, format->Bloss));
        }
    }
    if (SDL_MUSTLOCK(image)) SDL_UnlockSurface(image);
}

// Call after the last pixel of a load prepared as true colour. It writes indices where a paletted
// load would have put them and fills the context's palette.
void Reduce_loaded_rgb(Transfer_context *context) {
    byte *destination = nullptr;
    std::ptrdiff_t pitch = context->Width;
    switch (context->Kind) {
    case CONTEXT_PICTURE:
        destination = Main_history.current->layers[0];
        pitch = Main_history.current->width;
        break;
    case CONTEXT_BRUSH:
        destination = context->Brush_buffer.get();
        break;
    case CONTEXT_SURFACE:
        if (context->Surface) {
            destination = static_cast<byte *>(context->Surface->pixels);
            pitch = context->Surface->pitch;
        }
        break;
    case CONTEXT_PREVIEW:
        return; // previews draw their true-colour pixels as they come
    }
    // Optional so that the busy cursor lasts to the end of the function for pictures and brushes,
    // while surfaces go without it.
    std::optional<Busy_cursor_scope> busy;
    if (context->Kind == CONTEXT_PICTURE || context->Kind == CONTEXT_BRUSH) busy.emplace();
    if (!destination || Reduce_to_palette(destination, pitch, context->Rgb_buffer.get(), context->Width,
                                          context->Height, context->Palette) != 0) {
        // With 2, finish_picture keeps a page that was already prepared; 1 would make it treat the
        // load as failed.
        Io_status = context->Kind == CONTEXT_SURFACE ? 1 : 2;
        return;
    }
    if (context->Kind == CONTEXT_PICTURE) Apply_loaded_palette(context);
}

void Finish_load(Transfer_context *context, byte recorded_format) {
    // Call this after failures too: a failed picture load relies on it to restore the palette and
    // interface colours.
    destination_of(context).finish(context, recorded_format);
}

bool Prepare_save_source(Transfer_context *context, const Image_format &format) {
    // Only a picture with several layers going to a format without them needs flattening;
    // otherwise the context is left as it is.
    if (context->Kind != CONTEXT_PICTURE || format.Layers || context->Layer_count <= 1) return true;
    // False means the user declined; the context is still unchanged then.
    if (!Confirmation_box(
            "This format doesn't support layers\nand will save a flattened copy of\nyour image. "
            "Proceed?"))
        return false;
    // The writer gets the picture as it is displayed.
    Redraw_composite();
    // Keeps Select_target_layer from pointing Target back at a page layer while the writer runs.
    context->Saving_flattened = true;
    context->Target = Composite_image;
    context->Pitch = Picture_width;
    context->Layer_count = 1;
    return true;
}

void Finish_save_source(Transfer_context *context) {
    // Target, Pitch and Layer_count keep their composite values; clearing the flag lets the next
    // Select_target_layer take Target and Pitch from the page again.
    context->Saving_flattened = false;
}
