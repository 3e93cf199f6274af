// The "Paintbrush menu" window with the preset paintbrushes and the brush container, and the
// "Brushes" window that offers the container alone.
#include <SDL.h>

#include <algorithm>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/menu_windows.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/skin.h"
#include "tools/brush_container.h"
#include "tools/paintbrush.h"

namespace {

// Both windows add Cancel first, which makes it control 1. Window_event gives 0 when no control
// was clicked.
constexpr int CANCEL = 1;

// Describes a block of square slot buttons. Columns are always 24 pixels apart, while rows are
// side + 5 apart.
struct Slot_layout {
    word left, top, side, columns;
};

// One slot shows its thumbnail centred on a push button; an empty slot is a plain button.
void Show_slot(const Slot_layout &layout, int index) {
    const Brush_slot &slot = Brush_container[static_cast<std::size_t>(index)];
    // In the "Brushes" layout, index 5 is column 1 of row 1: x = 8 + 24 = 32 and y = 18 + 23 = 41.
    // Add_slots uses the same formula, and the two must stay equal or thumbnails miss their
    // buttons.
    const word x = static_cast<word>(layout.left + 24 * (index % layout.columns));
    const word y = static_cast<word>(layout.top + (layout.side + 5) * (index / layout.columns));
    // Half of the spare room goes on each side, so a layout's side must not be smaller than
    // SLOT_THUMBNAIL_SIDE.
    const word inner_x = static_cast<word>(x + (layout.side - SLOT_THUMBNAIL_SIDE) / 2);
    const word inner_y = static_cast<word>(y + (layout.side - SLOT_THUMBNAIL_SIDE) / 2);
    // For these two shapes the thumbnail cells hold colours, and the transparent one shows the
    // window background. For other shapes a cell is only set or unset and is drawn in black or
    // background.
    const bool brush = slot.Shape == SHAPE_COLOR_BRUSH || slot.Shape == SHAPE_MONO_BRUSH;
    for (word j = 0; j < SLOT_THUMBNAIL_SIDE; ++j)
        for (word i = 0; i < SLOT_THUMBNAIL_SIDE; ++i) {
            byte cell = slot.Thumbnail[static_cast<std::size_t>(j) * SLOT_THUMBNAIL_SIDE + i];
            // Empty slots keep this colour and are still painted, which wipes out whatever was
            // drawn there.
            byte colour = Gui_light;
            if (slot.Shape != EMPTY_SLOT_SHAPE) {
                if (brush)
                    colour = cell == slot.Transparent_colour ? Gui_light : cell;
                else
                    colour = cell ? Gui_black : Gui_light;
            }
            Pixel_in_window(static_cast<word>(inner_x + i), static_cast<word>(inner_y + j), colour);
        }
    Update_window_rect(inner_x, inner_y, SLOT_THUMBNAIL_SIDE, SLOT_THUMBNAIL_SIDE);
}

// The slots' buttons take the next control numbers.
void Add_slots(const Slot_layout &layout) {
    // The buttons are added in slot order without gaps, because callers find the slot by
    // subtracting the first slot's control number.
    for (int i = 0; i < BRUSH_CONTAINER_SLOTS; ++i)
        Add_push_button(static_cast<word>(layout.left + 24 * (i % layout.columns)),
                        static_cast<word>(layout.top + (layout.side + 5) * (i / layout.columns)), layout.side,
                        layout.side, "", 0, true, 0);
    // Thumbnails are drawn in a second pass, on top of buttons that already exist.
    for (int i = 0; i < BRUSH_CONTAINER_SLOTS; ++i)
        Show_slot(layout, i);
}

// A left click restores the slot (true: the window closes), a right click keeps the current paintbrush
// or brush there.
bool Use_slot(const Slot_layout &layout, int index) {
    Cursor_hidden_scope hidden;
    if (Window_click_detail & 2) {
        // The thumbnail is redrawn only when storing succeeded, and the window stays open for
        // further clicks either way.
        if (Store_brush(index) == 0) Show_slot(layout, index);
        return false;
    }
    // A slot that cannot be restored gives false, so the window stays open.
    return Restore_brush(index) == 0;
}

// The preset's kind, size, sprite and hot spot, all from the skin.
void Use_preset(int n) {
    const Skin &skin = *Current_skin;
    // The limits keep the copy below inside the icon and make sure the paintbrush is at least one
    // pixel wide and high.
    const int width = std::clamp<int>(skin.preset_width[n], 1, PAINTBRUSH_ICON_SIZE);
    const int height = std::clamp<int>(skin.preset_height[n], 1, PAINTBRUSH_ICON_SIZE);
    Paintbrush_width = static_cast<short>(width);
    Paintbrush_height = static_cast<short>(height);
    // The hot spot is held inside the paintbrush: with a width of 5, an offset of 9 becomes 4.
    Paintbrush_offset_x = std::min<word>(skin.preset_offset_x[n], static_cast<word>(width - 1));
    Paintbrush_offset_y = std::min<word>(skin.preset_offset_y[n], static_cast<word>(height - 1));
    // Rows of the mask are PAINTBRUSH_MAX apart whatever the paintbrush's width, and nonzero icon
    // pixels are stored as 1.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            Paintbrush_mask[static_cast<std::size_t>(j) * PAINTBRUSH_MAX + i] =
                skin.paintbrush_icons[n][j][i] ? 1 : 0;
    // The shape is set last, when size, hot spot and mask are already in place.
    Set_paintbrush_shape(skin.preset_shape[n]);
}

constexpr word PRESET_LEFT = 13, PRESET_TOP = 27, PRESET_SIDE = 20, PRESET_COLUMNS = 12;
constexpr Slot_layout Menu_slots{PRESET_LEFT, 128, PRESET_SIDE, PRESET_COLUMNS};
// Control 1 is Cancel, so preset 0 is control 2 and the slots follow directly after the last
// preset. The order of the buttons in the window must match.
constexpr int FIRST_PRESET = 2, FIRST_MENU_SLOT = FIRST_PRESET + PAINTBRUSH_PRESETS;

constexpr Slot_layout Brushes_slots{8, 18, 18, 4};
constexpr int FIRST_BRUSHES_SLOT = 2;

} // namespace

void Button_Paintbrush_menu() {
    // Until the button is released below: the window's close shows no cursor over the menu drawing.
    Cursor_hidden_scope hidden;
    if (Window_scope window(310, 180, "Paintbrush menu"); window) {
        Add_push_button(125, 156, 60, 14, "Cancel", 0, true, KEY_CANCEL); // 1
        for (int n = 0; n < PAINTBRUSH_PRESETS; ++n) {
            // Preset 13 is column 1 of row 1: x = 13 + 24 = 37 and y = 27 + 25 = 52.
            const word x = static_cast<word>(PRESET_LEFT + 24 * (n % PRESET_COLUMNS));
            const word y = static_cast<word>(PRESET_TOP + 25 * (n / PRESET_COLUMNS));
            Add_push_button(x, y, PRESET_SIDE, PRESET_SIDE, "", 0, true, 0);
            Show_paintbrush_icon(static_cast<word>(x + 2), static_cast<word>(y + 2), n);
        }
        Add_slots(Menu_slots);
        Update_window_area();
        Display_cursor();
        for (;;) {
            const int clicked = Window_event();
            // Keys count only when no control was clicked, and the help key is tried before the
            // cancel keys.
            if (clicked == 0 && Open_help_key(BUTTON_PAINTBRUSHES, "PAINTBRUSHES")) continue;
            if (clicked == CANCEL || (clicked == 0 && Is_cancel_key(Key))) break;
            if (clicked >= FIRST_PRESET && clicked < FIRST_MENU_SLOT) {
                Cursor_hidden_scope drawing;
                Use_preset(clicked - FIRST_PRESET);
                break;
            }
            // Use_slot runs only for a number in the slots' range. After a right click it returns
            // false, so the loop goes on.
            if (clicked >= FIRST_MENU_SLOT && clicked < FIRST_MENU_SLOT + BRUSH_CONTAINER_SLOTS &&
                Use_slot(Menu_slots, clicked - FIRST_MENU_SLOT))
                break;
        }
    }
    // This comes after the window's scope has ended, and also runs when the window could not be
    // opened, so the button does not stay pressed.
    Unselect_button(BUTTON_PAINTBRUSHES);
}

// Offers the same slots through the same helpers, with its own layout and first number. It leaves
// the menu button's state alone, unlike the full menu.
void Brush_container_window() {
    if (Window_scope window(104, 112, "Brushes"); window) {
        Add_push_button(22, 92, 60, 14, "Cancel", 0, true, KEY_CANCEL); // 1
        Add_slots(Brushes_slots);
        Update_window_area();
        Display_cursor();
        for (;;) {
            const int clicked = Window_event();
            if (clicked == 0 && Open_help_key(BUTTON_PAINTBRUSHES, "PAINTBRUSHES")) continue;
            if (clicked == CANCEL || (clicked == 0 && Is_cancel_key(Key))) break;
            // Only a slot that was restored closes the window here; storing a brush keeps it open.
            if (clicked >= FIRST_BRUSHES_SLOT && clicked < FIRST_BRUSHES_SLOT + BRUSH_CONTAINER_SLOTS &&
                Use_slot(Brushes_slots, clicked - FIRST_BRUSHES_SLOT))
                break;
        }
    }
}
