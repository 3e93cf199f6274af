#include "screen/skin.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "screen/gui_colors.h"
#include "screen/image_surface.h"
#include "screen/skin_layout.h"
#include "shell/alloc.h"
#include "shell/directories.h"
#include "shell/settings.h"

std::unique_ptr<Skin> Current_skin;
std::string Skin_error;

const std::array<Paintbrush_preset, PAINTBRUSH_PRESETS> Paintbrush_presets{{
    {1, 1, 1},   {2, 2, 1},    {3, 3, 1},   {4, 4, 1},   {5, 5, 1},   {7, 7, 1},    {8, 8, 1},    {12, 12, 1},
    {16, 16, 1}, {16, 16, 11}, {15, 15, 9}, {5, 5, 9},   {3, 3, 0},   {4, 4, 0},    {5, 5, 0},    {6, 6, 0},
    {8, 8, 0},   {10, 10, 0},  {12, 12, 0}, {14, 14, 0}, {16, 16, 0}, {15, 15, 10}, {11, 11, 10}, {5, 5, 10},
    {2, 1, 2},   {3, 1, 2},    {4, 1, 2},   {8, 1, 2},   {1, 2, 3},   {1, 3, 3},    {1, 4, 3},    {1, 8, 3},
    {3, 3, 7},   {5, 5, 7},    {5, 5, 8},   {15, 15, 8}, {2, 2, 4},   {4, 4, 4},    {8, 8, 4},    {2, 2, 5},
    {4, 4, 5},   {8, 8, 5},    {4, 4, 6},   {8, 8, 6},   {13, 13, 6}, {3, 3, 12},   {3, 3, 12},   {7, 7, 12},
}};

namespace {

void Set_error(const char *format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Skin_error = text;
}

constexpr const char *SQUARES_MESSAGE =
    "Error in GUI skin file: should start with 5 consecutive squares for black, "
    "dark, light, white, transparent, then a neutral color\n";

using Object_kind = Skin_object_kind;

// Walks the skin image element by element; every step reports its own failure.
struct Skin_reader {
    SDL_Surface *image;
    byte color[5]; // black, dark, light, white, transparent
    byte neutral;

    byte At(int x, int y) const { return Surface_byte(image, x, y); }

    bool Skip_down(int &x, int &y, const char *label) const {
        const int start = y;
        x = 0;
        while (y < image->h && At(0, y) == neutral)
            ++y;
        if (y < image->h) return true;
        Set_error(
            "Error in skin file: Was looking down from %d,%d for a '%s', and reached the end of the image\n",
            0, start, label);
        return false;
    }

    bool Skip_right(int &x, int y, const char *label) const {
        const int start = x;
        while (x < image->w && At(x, y) == neutral)
            ++x;
        if (x < image->w) return true;
        Set_error("Error in skin file: Was looking right from %d,%d for a '%s', and reached the edege of the "
                  "image\n",
                  start, y, label);
        return false;
    }

    bool Pixel_allowed(byte c, Object_kind kind) const {
        switch (kind) {
        case KIND_INTERFACE:
            return c == color[0] || c == color[1] || c == color[2] || c == color[3];
        case KIND_SPRITE:
            return c == color[0] || c == color[1] || c == color[2] || c == color[3] || c == color[4];
        case KIND_BITMAP:
            return c == color[3] || c == color[4];
        case KIND_ANY:
            return true;
        }
        return false;
    }

    void Report_pixel(int x, int y, int w, int h, const char *label, int px, int py, byte c,
                      Object_kind kind) const {
        const char *head =
            "Error in skin file: Was looking at %d,%d for a %d*%d object (%s) but at %d,%d a pixel was "
            "found with color %d which isn't one of the ";
        std::string format = head;
        if (kind == KIND_INTERFACE) {
            format += "GUI colors (which were detected as %d,%d,%d,%d.\n";
            Set_error(format.c_str(), x, y, w, h, label, px, py, c, color[0], color[1], color[2], color[3]);
        } else if (kind == KIND_SPRITE) {
            format += "mouse colors (which were detected as %d,%d,%d,%d,%d.\n";
            Set_error(format.c_str(), x, y, w, h, label, px, py, c, color[0], color[1], color[2], color[3],
                      color[4]);
        } else {
            format += "brush colors (which were detected as %d on %d.\n";
            Set_error(format.c_str(), x, y, w, h, label, px, py, c, color[3], color[4]);
        }
    }

    // Copies a width x height object at (x, y) into `out`, row by row, after checking every pixel.
    bool Read_skin_object(int x, int y, int w, int h, const char *label, Object_kind kind, byte *out) const {
        if (!(x + w < image->w && y + h < image->h)) {
            Set_error(
                "Error in skin file: Was looking at %d,%d for a %d*%d object (%s) but it doesn't fit the "
                "image.\n",
                x, y, w, h, label);
            return false;
        }
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const byte c = At(x + i, y + j);
                if (!Pixel_allowed(c, kind)) {
                    Report_pixel(x, y, w, h, label, x + i, y + j, c, kind);
                    return false;
                }
                *out++ = kind == KIND_BITMAP ? (c == color[3] ? 1 : 0) : c;
            }
        return true;
    }

    // Reads `count` objects side by side: the first found looking down from y, the others looking right.
    // `store` receives the index and the bytes of each object; y moves below the row.
    template <typename Store>
    bool Read_row(int &y, int count, int w, int h, const char *label, Object_kind kind, Store store) const {
        int x = 0;
        if (!Skip_down(x, y, label)) return false;
        std::vector<byte> buffer(static_cast<std::size_t>(w * h));
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !Skip_right(x, y, label)) return false;
            if (!Read_skin_object(x, y, w, h, label, kind, buffer.data())) return false;
            store(i, buffer.data());
            x += w;
        }
        y += h;
        return true;
    }
};

template <typename T> void Copy_bytes(T &target, const byte *source) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(&target, source, sizeof target);
}

} // namespace

void Crop_cursor(const byte (&cell)[CURSOR_CELL][CURSOR_CELL], byte transparent, Skin &skin, int cursor) {
    int left = 14, top = 14;
    for (int x = 0; x < 14 && left == 14; ++x)
        for (int y = 0; y < CURSOR_CELL; ++y)
            if (cell[y][x] != transparent) {
                left = x;
                break;
            }
    for (int y = 0; y < 14 && top == 14; ++y)
        for (int x = 0; x < CURSOR_CELL; ++x)
            if (cell[y][x] != transparent) {
                top = y;
                break;
            }
    for (int y = 0; y < CURSOR_SIZE; ++y)
        for (int x = 0; x < CURSOR_SIZE; ++x)
            skin.cursor_sprites[cursor][y][x] = cell[top + y][left + x];
    skin.cursor_hot_x[cursor] = static_cast<short>(14 - left);
    skin.cursor_hot_y[cursor] = static_cast<short>(14 - top);
}

namespace {

// Puts object n of element e where the record keeps it.
void Store_element(Skin &skin, int e, int n, const byte *bytes, byte transparent, int (&title_filled)[4]) {
    switch (e) {
    case SKIN_LAYER_BAR:
        Copy_bytes(skin.layer_bar_image, bytes);
        break;
    case SKIN_STATUS_BAR:
        Copy_bytes(skin.status_bar_image, bytes);
        break;
    case SKIN_EFFECT_SPRITES:
        Copy_bytes(skin.effect_sprites[n], bytes);
        break;
    case SKIN_LAYER_SPRITES:
        Copy_bytes(skin.layer_sprites[n / LAYER_SPRITE_COUNT][n % LAYER_SPRITE_COUNT], bytes);
        break;
    case SKIN_MOUSE_CURSORS: {
        byte cell[CURSOR_CELL][CURSOR_CELL];
        std::memcpy(cell, bytes, sizeof cell);
        Crop_cursor(cell, transparent, skin, n);
        break;
    }
    case SKIN_MENU_SPRITES:
        Copy_bytes(skin.menu_sprites[n], bytes);
        break;
    case SKIN_BRUSH_ICONS:
        Copy_bytes(skin.paintbrush_icons[n], bytes);
        break;
    case SKIN_DRIVE_SPRITES:
        Copy_bytes(skin.drive_sprites[n], bytes);
        break;
    case SKIN_LOGO_MENU:
        Copy_bytes(skin.logo_menu, bytes);
        break;
    case SKIN_SIEVE_PATTERNS:
        for (int r = 0; r < 16; ++r) {
            word bits = 0;
            for (int c = 0; c < 16; ++c)
                if (bytes[r * 16 + c]) bits |= static_cast<word>(1u << c);
            skin.sieve_presets[n][r] = bits;
        }
        break;
    case SKIN_HELP_FONT_NORMAL:
        Copy_bytes(skin.help_font_normal[n], bytes);
        break;
    case SKIN_HELP_FONT_BOLD:
        Copy_bytes(skin.help_font_bold[n], bytes);
        break;
    case SKIN_HELP_FONT_TITLE: {
        // A large title character is 2 x 2 glyphs: odd cells are right halves, cells with bit 6 bottom
        // halves.
        const int table = (n & 1) + ((n & 64) ? 2 : 0);
        Copy_bytes(skin.help_font_title[table][title_filled[table]++], bytes);
        break;
    }
    default:
        break;
    }
}

} // namespace

int Parse_skin(SDL_Surface *image, Skin &skin) {
    if (image->format->BitsPerPixel != 8) {
        Skin_error = "Not a 8-bit image";
        return 1;
    }
    const SDL_Palette *palette = image->format->palette;
    if (!palette || palette->ncolors != 256) {
        Skin_error = "Not a 256-color palette";
        return 1;
    }
    for (int i = 0; i < 256; ++i)
        skin.default_palette[i] = {palette->colors[i].r, palette->colors[i].g, palette->colors[i].b};

    Skin_reader reader{image, {}, 0};
    byte found[6];
    int count = 1;
    found[0] = reader.At(0, 0);
    for (int x = 1; x < image->w && count < 6; ++x) {
        const byte c = reader.At(x, 0);
        if (c != found[count - 1]) found[count++] = c;
    }
    if (count < 6) {
        Skin_error = SQUARES_MESSAGE;
        return 1;
    }
    std::memcpy(reader.color, found, 5);
    reader.neutral = found[5];
    std::memcpy(skin.gui_color, found, 5);

    int y = 1;
    while (y < image->h && reader.At(0, y) == reader.color[0])
        ++y;
    if (y >= image->h) {
        Skin_error = SQUARES_MESSAGE;
        return 1;
    }

    // The menu and the logo share a line: the logo is found looking right from the menu's end.
    int x = 0;
    const Skin_element &menu = Skin_elements[SKIN_MENU], &logo = Skin_elements[SKIN_LOGO];
    if (!reader.Skip_down(x, y, menu.label)) return 1;
    if (!reader.Read_skin_object(x, y, menu.width, menu.height, menu.label, menu.kind, skin.menu_bar_image))
        return 1;
    x += menu.width;
    if (!reader.Skip_right(x, y, "preview")) return 1;
    if (!reader.Read_skin_object(x, y, logo.width, logo.height, logo.label, logo.kind, skin.logo)) return 1;
    y += menu.height;

    int title_filled[4] = {};
    for (int e = SKIN_LAYER_BAR; e < static_cast<int>(Skin_elements.size()); ++e) {
        const Skin_element &element = Skin_elements[e];
        for (int row = 0; row < element.rows; ++row)
            if (!reader.Read_row(y, element.per_row, element.width, element.height, element.label,
                                 element.kind, [&](int i, const byte *bytes) {
                                     Store_element(skin, e, row * element.per_row + i, bytes, reader.color[4],
                                                   title_filled);
                                 }))
                return 1;
    }

    for (int i = 0; i < PAINTBRUSH_PRESETS; ++i) {
        const auto &preset = Paintbrush_presets[i];
        skin.preset_width[i] = preset.width;
        skin.preset_height[i] = preset.height;
        skin.preset_shape[i] = preset.shape;
        skin.preset_offset_x[i] = preset.width / 2;
        skin.preset_offset_y[i] = preset.height / 2;
    }
    return 0;
}

std::unique_ptr<Skin> Load_skin(const std::string &name) {
    std::unique_ptr<Skin> skin(Allocation_allowed() ? new (std::nothrow) Skin() : nullptr);
    if (!skin) {
        Skin_error = "Not enough memory to read skin file\n";
        return nullptr;
    }
    Surface_ptr image = Load_image_surface(Data_directory + "skins/" + name);
    if (!image) {
        Skin_error = "Unable to load the skin image (missing? not an image file?)\n";
        return nullptr;
    }
    if (Parse_skin(image.get(), *skin) != 0) return nullptr;
    return skin;
}

void Set_current_skin(const std::string &name, std::unique_ptr<Skin> skin) {
    if (!skin) return;
    Current_skin = std::move(skin);
    if (&name != &Settings.Skin_file) Settings.Skin_file = name;
    const Skin &s = *Current_skin;
    for (int i = 0; i < 4; ++i)
        Settings.Menu_colors[i] = s.default_palette[s.gui_color[i]];
    Gui_black = s.gui_color[GUI_BLACK];
    Gui_dark = s.gui_color[GUI_DARK];
    Gui_light = s.gui_color[GUI_LIGHT];
    Gui_white = s.gui_color[GUI_WHITE];
    Gui_transparent = s.gui_color[GUI_TRANSPARENT];
}
