/*
 * Stacks the menu bars at the foot of the screen, draws them and keeps their mouse areas in step.
 * Compute_menu_layout must run before drawing after a change of screen size, scale or visible
 * bars, since it sets the tops from which bar coordinates become screen positions. Display_menu
 * describes all that affects the bars as a string of bytes: if a kept drawing matches, it is shown
 * again, otherwise the bars are drawn and kept. The pointer status and file name come afterwards,
 * on top. Bar pixels come from the current skin's images, which the paintbrush button also writes
 * to, so its picture survives a full redraw.
 */
#include "screen/menu_bars.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/window_corner.h"
#include "menus/menu_button.h"
#include "palette/drawing_colors.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/menu_image.h"
#include "screen/palette_area.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/settings.h"
#include "tools/paintbrush_state.h"

// Indexed by the MENUBAR_ constants, lowest bar first: the status bar is at the bottom and the
// tools bar on top. Compute_menu_layout fills in the tops.
std::array<Menu_bar, MENUBAR_COUNT> Menu_bars{{
    {254, STATUS_BAR_HEIGHT, 1, 0, STATUS_BAR_WIDTH, 0},
    {254, LAYER_BAR_HEIGHT, 1, 0, LAYER_BAR_WIDTH, 8},
    {254, MENU_BAR_HEIGHT, 1, 0, MENU_BAR_WIDTH, 44},
}};
// Sum of the visible bars' heights, in interface pixels; Menu_top, by contrast, is in screen
// pixels.
word Menu_height = 0;
byte Menu_visible = 1;
word Layer_button_width = 14;
// Zero until the layer bar is first laid out, which Follow_menu_layout takes as a sign to leave
// the button's area alone.
word Layer_buttons_width = 0;
Menu_services Menu_hooks;

// The result points into the skin itself, so writing through it changes what later redraws show.
// Null without a skin or for an unknown bar.
byte *Menu_bar_image(int bar) {
    if (!Current_skin) return nullptr;
    switch (bar) {
    case MENUBAR_STATUS:
        return Current_skin->status_bar_image;
    case MENUBAR_LAYERS:
        return Current_skin->layer_bar_image;
    case MENUBAR_TOOLS:
        return Current_skin->menu_bar_image;
    default:
        return nullptr;
    }
}

void Compute_menu_layout() {
    int above = 0;
    for (int bar = MENUBAR_TOOLS; bar >= MENUBAR_STATUS; --bar) {
        Menu_bars[bar].top = static_cast<word>(above);
        // A hidden bar gets a top but takes no room. Were the heights 44, 10 and 9 from the top
        // down, the tops would be 0, 44 and 54 and the total 63; with the middle bar hidden, the
        // last top would be 44.
        if (Menu_bars[bar].visible) above += Menu_bars[bar].height;
    }
    Menu_height = static_cast<word>(above);
    // A hidden menu starts at the screen's bottom edge, leaving the full height to the picture. A
    // height of 63 at factor 2 on a 480-line screen puts the top at 354.
    Menu_top = static_cast<short>(Menu_visible ? Screen_height - Menu_height * Menu_factor_y : Screen_height);
}

static bool Bar_shown(int bar) {
    return Menu_visible && Menu_bars[bar].visible;
}

// From a row within a bar to a screen line: the bar's top is added before scaling, as both are
// interface pixels.
static int Bar_screen_y(int bar, int y) {
    return Menu_top + (y + Menu_bars[bar].top) * Menu_factor_y;
}

// One row of interface pixels of a bar, from interface column x.
static void Bar_row(int bar, int x, int y, const byte *pixels, int count) {
    if (Bar_shown(bar)) Draw_interface_row(x * Menu_factor_x, Bar_screen_y(bar, y), pixels, count);
}

void Pixel_in_menu(int bar, word x, word y, byte color) {
    if (Bar_shown(bar))
        Fill_screen_rect(x * Menu_factor_x, Bar_screen_y(bar, y), Menu_factor_x, Menu_factor_y, color);
}

void Pixel_in_menu_and_image(int bar, word x, word y, byte color) {
    Pixel_in_menu(bar, x, y, color);
    byte *image = Menu_bar_image(bar);
    // The image changes even while the bar is hidden, so the pixel appears when the bar is next
    // drawn. Points right of the image, in the tail, reach the screen alone.
    if (image && x < Menu_bars[bar].image_width && y < Menu_bars[bar].height)
        image[y * Menu_bars[bar].image_width + x] = color;
}

void Fill_bar_tail(int bar, word from_x) {
    const byte *image = Menu_bar_image(bar);
    // First interface column past the screen; a remainder too narrow for a whole interface pixel
    // is left out. The maximum avoids dividing by a zero factor.
    int end = Screen_width / std::max<int>(Menu_factor_x, 1);
    if (!image || !Bar_shown(bar) || from_x >= end) return;
    const Menu_bar &b = Menu_bars[bar];
    std::vector<byte> row(end - from_x);
    for (int y = 0; y < b.height; ++y) {
        // The last two image columns repeat as a two-pixel pattern, even columns taking the first.
        const byte *last_two = image + y * b.image_width + b.image_width - 2;
        // The parity is that of the bar column, not of the distance from `from_x`, so the pattern
        // keeps its phase wherever the tail begins.
        for (int x = from_x; x < end; ++x)
            row[x - from_x] = last_two[x & 1];
        Bar_row(bar, from_x, y, row.data(), end - from_x);
    }
}

// Chooses how many layer buttons fit in `room` interface pixels and how wide they are. With room
// 100 and four buttons shown, the width grows from 14 to 24 and the stretch from 1 to 6, since 26
// × 4 would pass 100.
Layer_bar_geometry Layer_bar_layout(int room, int layers) {
    Layer_bar_geometry g{std::min({layers, std::max(room, 0) / LAYER_SPRITE_WIDTH, LAYER_SPRITE_COUNT}), 14,
                         1};
    g.shown = std::max(g.shown, 0);
    // Each step adds two pixels, one for each stretched column. The limit of 20 also ends the loop
    // when no button is shown, as the product then stays zero.
    while ((g.width + 2) * g.shown < room && g.stretch < 20) {
        g.width += 2;
        ++g.stretch;
    }
    return g;
}

// The layer buttons for the layer count; their hit area follows them.
static Layer_bar_geometry Lay_out_layer_bar(const Layer_bar_state &layers) {
    Layer_bar_geometry g =
        Layer_bar_layout(Screen_width / std::max<int>(Menu_factor_x, 1) - LAYER_BAR_WIDTH, layers.count);
    // Both widths must be set before Follow_menu_layout, which derives the hit area from them.
    Layer_button_width = static_cast<word>(g.width);
    Layer_buttons_width = static_cast<word>(g.width * g.shown);
    Follow_menu_layout();
    return g;
}

static Layer_bar_state Layers_shown() {
    return Menu_hooks.layers ? Menu_hooks.layers() : Layer_bar_state{};
}

void Display_layer_bar() {
    const byte *image = Menu_bar_image(MENUBAR_LAYERS);
    // A bar whose own flag is on is laid out even while the whole menu is hidden: Bar_row then
    // draws nothing, but the button widths stay current.
    if (!Menu_bars[MENUBAR_LAYERS].visible || !image) return;
    Layer_bar_state layers = Layers_shown();
    Layer_bar_geometry g = Lay_out_layer_bar(layers);
    std::vector<byte> row(g.width);
    for (int i = 0; i < g.shown; ++i) {
        // The current layer's sprite wins over visibility: a current layer that is hidden still
        // shows as current. The others take 0 when visible and 2 when hidden.
        int kind = i == layers.current ? 1 : ((layers.visible >> i) & 1) ? 0 : 2;
        const auto &sprite = Current_skin->layer_sprites[kind][i];
        for (int y = 0; y < LAYER_SPRITE_HEIGHT; ++y) {
            // Columns 1 and 11 stretch the button; the rest of the sprite keeps its shape.
            int n = 0;
            for (int x = 0; x < LAYER_SPRITE_WIDTH; ++x) {
                int copies = (x == 1 || x == 11) ? g.stretch : 1;
                for (int k = 0; k < copies; ++k)
                    row[n++] = sprite[y][x];
            }
            Bar_row(MENUBAR_LAYERS, LAYER_BAR_WIDTH + i * g.width, y, row.data(), n);
        }
    }
    // Starts right after the last button, so buttons left from a larger count or width are painted
    // over.
    Fill_bar_tail(MENUBAR_LAYERS, static_cast<word>(LAYER_BAR_WIDTH + g.width * g.shown));
    if (Bar_shown(MENUBAR_LAYERS) && Screen_width > LAYER_BAR_WIDTH * Menu_factor_x)
        Update_rect(LAYER_BAR_WIDTH * Menu_factor_x, Bar_screen_y(MENUBAR_LAYERS, 0),
                    Screen_width - LAYER_BAR_WIDTH * Menu_factor_x, LAYER_BAR_HEIGHT * Menu_factor_y);
}

// The bars, the palette and the colours: all of the menu but the status line and the file name.
static void Draw_menu_bars() {
    for (int bar = MENUBAR_TOOLS; bar >= MENUBAR_STATUS; --bar) {
        const Menu_bar &b = Menu_bars[bar];
        const byte *image = Menu_bar_image(bar);
        if (!b.visible || !image) continue;
        for (int y = 0; y < b.height; ++y)
            Bar_row(bar, 0, y, image + y * b.image_width, b.image_width);
        // The layer bar fills its own tail, which starts after the buttons and not after the
        // image.
        if (bar == MENUBAR_LAYERS)
            Display_layer_bar();
        else
            Fill_bar_tail(bar, b.image_width);
    }
    // Comes after the bars because the tools bar's tail has just been drawn over the area the
    // palette occupies.
    Display_palette_area();
    Display_fore_back_colours();
}

template <typename T> static void Add_to_state(std::vector<byte> &state, const T &value) {
    // Copies the object's raw bytes. A pointer adds its address, not the data behind it, so a
    // change in that data alone would go unnoticed.
    const auto *bytes = reinterpret_cast<const byte *>(&value);
    state.insert(state.end(), bytes, bytes + sizeof value);
}

// Everything Draw_menu_bars reads; empty when it would not draw whole rows, which are then not kept.
static std::vector<byte> Menu_bars_state() {
    std::vector<byte> state;
    if (!Screen_surface || !Current_skin || !Zoom_line_buffer || Menu_factor_x == 0 || Menu_factor_y == 0 ||
        Menu_top < 0)
        return state;
    // Anything new that Draw_menu_bars comes to depend on must be added to this state, or an
    // outdated drawing would be shown again.
    for (int v : {Screen_surface->w, Screen_surface->h, int(Screen_surface->pitch), Pixel_width, Pixel_height,
                  int(Screen_width), int(Screen_height), int(Menu_factor_x), int(Menu_factor_y),
                  int(Menu_top), int(Menu_height)})
        Add_to_state(state, v);
    // A new surface or another scaling routine changes the pixels written even when every size
    // stays the same, so their addresses count as well.
    Add_to_state(state, Screen_surface);
    Add_to_state(state, Draw_screen_row_scaled);
    Add_to_state(state, Fill_screen_rect);
    for (const Menu_bar &b : Menu_bars)
        for (int v : {int(b.visible), int(b.top), int(b.height), int(b.width), int(b.image_width)})
            Add_to_state(state, v);
    const Skin &skin = *Current_skin;
    Add_to_state(state, skin.menu_bar_image);
    Add_to_state(state, skin.layer_bar_image);
    Add_to_state(state, skin.status_bar_image);
    Add_to_state(state, skin.layer_sprites);
    Layer_bar_state layers = Layers_shown();
    for (int v : {layers.count, layers.current, int(layers.visible)})
        Add_to_state(state, v);
    for (int v : {int(Cells_x), int(Cells_y), int(Cell_width), int(First_colour), int(Fore_color),
                  int(Back_color), int(Settings.Separate_colors), int(Settings.Palette_vertical),
                  int(Gui_black), int(Gui_dark), int(Gui_light), int(Gui_white)})
        Add_to_state(state, v);
    return state;
}

// Screen columns a bar's drawing covers: its image, then its tail to the last whole interface pixel;
// the palette takes the tools bar to the screen's edge.
static std::vector<Menu_span> Menu_bars_spans() {
    std::vector<Menu_span> spans;
    // Not zero here: Display_menu asks for spans after Menu_bars_state has refused a zero factor.
    const int fx = Menu_factor_x;
    for (int bar = MENUBAR_TOOLS; bar >= MENUBAR_STATUS; --bar) {
        if (!Bar_shown(bar)) continue;
        int top = Bar_screen_y(bar, 0);
        // Rows below the screen's bottom edge are cut off; a bar wholly below it gives no span.
        int rows = std::min(Menu_bars[bar].height * Menu_factor_y, Screen_height - top);
        // For the other bars a 641-pixel screen at factor 2 gives 640, unless the image reaches
        // further; the screen's width is the limit either way.
        int width = bar == MENUBAR_TOOLS
                        ? Screen_width
                        : std::min<int>(Screen_width,
                                        std::max(Menu_bars[bar].image_width * fx, Screen_width / fx * fx));
        if (rows > 0 && width > 0) spans.push_back({top, rows, width});
    }
    return spans;
}

void Display_menu() {
    if (!Menu_visible) return;
    // Taken before any drawing, so that it describes the input of the drawing it is stored with.
    std::vector<byte> state = Menu_bars_state();
    if (state.empty()) {
        Draw_menu_bars();
    } else if (Show_kept_menu(state)) {
        // The drawing is skipped, not the hit areas it lays out.
        if (Menu_bars[MENUBAR_LAYERS].visible && Menu_bar_image(MENUBAR_LAYERS))
            Lay_out_layer_bar(Layers_shown());
    } else {
        Draw_and_keep_menu(std::move(state), Menu_bars_spans(), Draw_menu_bars);
    }
    // Neither this nor the file name is part of the kept drawing, so both are drawn again over the
    // bars, whichever branch was taken.
    if (Menu_hooks.pointer_status) Menu_hooks.pointer_status();
    // The name belongs to the picture, wherever the pointer is.
    if (Window_depth == 0) Display_file_name();
    Update_rect(0, Menu_top, Screen_width, Menu_height * Menu_factor_y);
}

void Display_file_name() {
    std::optional<std::string_view> file = Menu_hooks.file_name ? Menu_hooks.file_name() : std::nullopt;
    // No name leaves the field untouched, while an empty name still clears it.
    if (!file || Menu_factor_x == 0) return;
    // Twelve characters at 320 interface pixels, one more for each further 8: 640 gives 52.
    // Narrower screens lose characters until none are left.
    int n = (Screen_width / Menu_factor_x - 320) / 8 + 12;
    if (n <= 0) return;
    std::string name(*file);
    if (static_cast<int>(name.size()) > n) {
        // The ellipsis takes the last place, so the result still has n characters: with n = 12, a
        // longer name keeps its first 11.
        name.resize(n);
        name.back() = static_cast<char>(CHAR_ELLIPSIS);
    }
    int field_x = (Screen_width / Menu_factor_x - 8 * n) * Menu_factor_x;
    if (field_x < 0) return;
    Fill_screen_rect(field_x, Status_line_y, 8 * n * Menu_factor_x, 8 * Menu_factor_y, Gui_light);
    // The name is set against the right edge: 8 characters in a field of 12 start four glyphs, or
    // 32 interface pixels, into it.
    int text_x = field_x + 8 * (n - static_cast<int>(name.size())) * Menu_factor_x;
    Print_in_screen(static_cast<short>(text_x), Status_line_y, name.c_str(), Gui_black, Gui_light);
    Update_rect(field_x, Status_line_y, 8 * n * Menu_factor_x, 8 * Menu_factor_y);
}

void Display_paintbrush_in_menu() {
    if (!Current_skin) return;
    // The button face: interface columns 1..14, rows 2..15 of the tools bar; the hot spot sits at (8, 9).
    constexpr int left = 1, top = 2, size = MENU_SPRITE_SIZE;
    bool brush = Paintbrush_shape == SHAPE_COLOR_BRUSH || Paintbrush_shape == SHAPE_MONO_BRUSH;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            byte color = Gui_light;
            if (brush) {
                // A grabbed brush is shown by a fixed picture from the skin; the other shapes are
                // drawn from their mask.
                color = Current_skin->menu_sprites[4][y][x];
            } else {
                // Maps the button pixel to the mask so that the paintbrush's offset point falls on
                // the hot spot. A 1 × 1 paintbrush with zero offsets blackens just x = 7, y = 7.
                // Parts beyond the button face are cut off.
                int column = left + x - 8 + Paintbrush_offset_x, row = top + y - 9 + Paintbrush_offset_y;
                if (column >= 0 && row >= 0 && column < Paintbrush_width && row < Paintbrush_height &&
                    Paintbrush_mask[row * PAINTBRUSH_MAX + column])
                    color = Gui_black;
            }
            Pixel_in_menu_and_image(MENUBAR_TOOLS, left + x, top + y, color);
        }
    if (Bar_shown(MENUBAR_TOOLS)) Update_rect(0, Menu_top, 14 * Menu_factor_x + 3, 14 * Menu_factor_y + 3);
}

// The paintbrush module redraws its button through this hook whenever the paintbrush changes.
[[maybe_unused]] static const bool paintbrush_hook_installed =
    (Paintbrush_menu_display = Display_paintbrush_in_menu, true);

void Follow_menu_layout() {
    // The layer buttons begin right of the bar image; the record's corner stays where the table puts it.
    Menu_button &layers = Menu_buttons[BUTTON_LAYER_SELECT];
    // The width is the distance to the last column, hence the -1. If the record's x were 10, the
    // bar image 20 wide and the buttons 96, the width would be 105 and the area would end at
    // column 115, the buttons' last.
    if (Layer_buttons_width > 0)
        layers.width = static_cast<short>(LAYER_BAR_WIDTH - layers.x + Layer_buttons_width - 1);
    Menu_button &palette = Menu_buttons[BUTTON_CHOOSE_COLOR];
    // Until the palette has a size, the record keeps the one it already has.
    if (Palette_button_width > 0 && Palette_button_height > 0) {
        palette.width = static_cast<short>(Palette_button_width);
        palette.height = static_cast<short>(Palette_button_height);
    }
}
