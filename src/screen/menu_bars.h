// The menu at the bottom of the screen: the tools bar, the layers bar and the status bar, their layout
// and drawing.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "shell/types.h"

enum Menu_bar_index { MENUBAR_STATUS, MENUBAR_LAYERS, MENUBAR_TOOLS, MENUBAR_COUNT };

// Sizes in interface pixels. The image is the current skin's (Menu_bar_image), never kept here, so a
// skin change cannot leave a bar pointing at freed graphics.
struct Menu_bar {
    word width;
    word height;
    byte visible;
    word top; // row offset from the top of the menu, computed
    word image_width;
    byte last_button; // highest menu button number of the bar
};

extern std::array<Menu_bar, MENUBAR_COUNT> Menu_bars;
extern word Menu_height; // visible bar heights added, interface pixels
extern byte Menu_visible;

// Layer buttons as last laid out: one button's width and all of them (the layers button's width).
extern word Layer_button_width;
extern word Layer_buttons_width;

struct Layer_bar_geometry {
    int shown;   // layer buttons shown
    int width;   // of one button, interface pixels
    int stretch; // times columns 1 and 11 of a layer sprite are drawn
};
// Buttons for `layers` layers in `room` interface columns right of the bar image.
Layer_bar_geometry Layer_bar_layout(int room, int layers);

// The main picture's layers as the layers bar shows them.
struct Layer_bar_state {
    int count = 1;
    int current = 0;
    dword visible = 1;
};

// What the menu shows of the floors above it; the engine fills the entries at start-up. An empty entry
// shows nothing of it: one layer, no file name, no coordinates.
struct Menu_services {
    Layer_bar_state (*layers)() = nullptr;
    std::optional<std::string_view> (*file_name)() = nullptr; // the main picture's; none without a page
    void (*pointer_status)() = nullptr; // the status line for where the pointer is, outside windows
};
extern Menu_services Menu_hooks;

// The current skin's image of a bar (image_width × height), or nullptr without a skin.
byte *Menu_bar_image(int bar);

void Compute_menu_layout();
// The hit areas of the layer buttons and the palette, which change with the layout and the layer count.
void Follow_menu_layout();
void Pixel_in_menu(int bar, word x, word y, byte color);
void Pixel_in_menu_and_image(int bar, word x, word y, byte color);
void Fill_bar_tail(int bar, word from_x);
void Display_layer_bar();
void Display_menu();
void Display_file_name();
// The paintbrush preview on the paintbrush button, written into the tools-bar image too.
void Display_paintbrush_in_menu();
