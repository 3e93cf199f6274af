// The "Copy to spare page" window: the main picture's pixels, palette or both go to the spare page as
// one of its undo steps.
#include <SDL.h>

#include <array>
#include <cstring>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/memory_window.h"
#include "engine/view_state.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/effect_windows.h"
#include "menus/menu_windows.h"
#include "palette/colors.h"
#include "picture/page_resize.h"
#include "picture/pages.h"

namespace {

// Given to Backup_the_spare when the pixels of every layer are about to be rewritten; the choices
// that touch only the palette pass 0.
constexpr dword ALL_LAYERS = 0xFFFFFFFFu;

// The values are the control numbers that Window_event returns, counted from 1 in the order the
// buttons are added. The order must therefore match the choices array in Ask_copy_choice.
enum Copy_choice : int {
    COPY_PIXELS_AND_PALETTE = 1,
    COPY_PIXELS,
    COPY_PALETTE,
    COPY_SOME_COLORS,
    COPY_PALETTE_AND_REMAP,
    COPY_CANCEL,
};

int Ask_copy_choice() {
    Window_scope window(168, 137, "Copy to spare page");
    // Without a window the answer is the same as Cancel, so the caller changes nothing on the
    // spare page.
    if (!window) return COPY_CANCEL;
    struct Choice {
        const char *label;
        byte underline;
        word key;
    };
    // The underline position counts from 1: 13 in "Palette and remap" is the r, which is also its
    // key.
    constexpr std::array<Choice, 6> choices{{{"Pixels + palette", 1, SDLK_x},
                                             {"Pixels only", 1, SDLK_p},
                                             {"Palette only", 3, SDLK_l},
                                             {"Some colors only", 1, SDLK_s},
                                             {"Palette and remap", 13, SDLK_r},
                                             {"Cancel", 0, KEY_CANCEL}}};
    // The five copy choices stand at y 18, 36, 54, 72 and 90; Cancel is set apart at 113 instead
    // of following at 108.
    for (std::size_t i = 0; i < choices.size(); ++i)
        Add_push_button(10, static_cast<word>(i < 5 ? 18 + 18 * i : 113), 148, 14, choices[i].label,
                        choices[i].underline, true, choices[i].key);
    Update_window_area();
    Display_cursor();
    for (;;) {
        const int clicked = Window_event();
        if (clicked >= COPY_PIXELS_AND_PALETTE && clicked <= COPY_CANCEL) return clicked;
        // Keys are looked at only when no control was hit, which is what 0 means.
        if (clicked == 0 && Open_help_key(BUTTON_SPARE_PAGE, "COPY TO SPARE PAGE")) continue;
        if (clicked == 0 && Is_cancel_key(Key)) {
            // The key is used up here so that it is not acted on again after the window closes.
            Key = 0;
            return COPY_CANCEL;
        }
    }
}

// The spare page is shown the way the main one is now.
void Spare_takes_main_view() {
    Spare_view.Scroll_x = Scroll_x;
    Spare_view.Scroll_y = Scroll_y;
    Spare_view.Scroll_x_before_zoom = Scroll_x_before_zoom;
    Spare_view.Scroll_y_before_zoom = Scroll_y_before_zoom;
    Spare_view.Magnifier_on = Magnifier_on;
    Spare_view.Magnifier_factor = Magnifier_factor;
    Spare_view.Magnifier_width = Magnifier_width;
    Spare_view.Magnifier_height = Magnifier_height;
    Spare_view.Magnifier_x = Magnifier_x;
    Spare_view.Magnifier_y = Magnifier_y;
    Spare_view.Separator_x = Separator_x;
    Spare_view.Zoom_x = Zoom_x;
    Spare_view.Separator_ratio = Separator_ratio;
}

// Copies one layer only, the current one of the main page into the current one of the spare page.
// The resize comes first and gives both pages the same area, so a single memcpy sized by the spare
// page fits. False tells the caller to leave the palette and the modified flag alone.
bool Copy_pixels() {
    if (!Resize_the_spare(Picture_width, Picture_height)) {
        Not_enough_memory_window();
        return false;
    }
    const Picture_page *main = Main_history.current;
    // Fetched after the resize, so that it is the page the resize left current.
    Picture_page *spare = Spare_history.current;
    // Each page has its own current layer number, checked against its own layer count before it is
    // used as an index.
    if (Current_layer < main->layer_count && Spare_current_layer < spare->layer_count)
        std::memcpy(spare->layers[Spare_current_layer], main->layers[Current_layer], Page_area(spare));
    Spare_takes_main_view();
    return true;
}

// Every spare pixel becomes the main palette's colour nearest to the one it shows now. The layers are
// private copies: the older spare page keeps its pixels for the undo.
bool Remap_spare_to_main_palette() {
    // The undo step comes before the first pixel is written; if it fails, the page is still
    // untouched.
    if (!Backup_the_spare(ALL_LAYERS)) return false;
    // One search for each palette entry, then a plain lookup for each pixel. If nearest[5] is 12,
    // every 5 on every layer becomes 12, and so does a transparent colour of 5. Spare_palette must
    // still hold the old colours here; Copy_to_spare_window replaces it only after this returns.
    std::array<byte, 256> nearest{};
    for (int c = 0; c < 256; ++c)
        nearest[static_cast<std::size_t>(c)] =
            Best_color(Spare_palette[c].R, Spare_palette[c].G, Spare_palette[c].B);
    Picture_page *spare = Spare_history.current;
    const std::size_t area = Page_area(spare);
    for (int i = 0; i < spare->layer_count; ++i)
        for (std::size_t p = 0; p < area; ++p)
            spare->layers[i][p] = nearest[spare->layers[i][p]];
    // The transparent colour must keep marking the same pixels.
    spare->transparent_color = nearest[spare->transparent_color];
    return true;
}

// Only the entries the user tags (all of them at first) go to the spare palette.
bool Copy_tagged_colors() {
    std::array<byte, 256> tagged{};
    tagged.fill(1);
    // Asked before the backup, so cancelling leaves no empty undo step behind.
    if (!Tag_colors_window("Tag colors to copy", tagged, nullptr, false, nullptr)) return false;
    if (!Backup_the_spare(0)) return false;
    for (std::size_t c = 0; c < tagged.size(); ++c)
        if (tagged[c]) Spare_palette[c] = Current_palette[c];
    return true;
}

// True means the spare page has its undo step and the caller may finish the job; false means
// nothing more is to be done.
bool Copy_choice(int choice) {
    switch (choice) {
    case COPY_PIXELS_AND_PALETTE:
    case COPY_PIXELS:
        return Copy_pixels();
    case COPY_PALETTE:
        // Only the undo step is made here. The palette itself is assigned in Copy_to_spare_window,
        // as it is for the other whole-palette choices.
        return Backup_the_spare(0);
    case COPY_SOME_COLORS:
        return Copy_tagged_colors();
    case COPY_PALETTE_AND_REMAP:
        return Remap_spare_to_main_palette();
    default:
        return false;
    }
}

} // namespace

void Copy_to_spare_window() {
    const int choice = Ask_copy_choice();
    Cursor_hidden_scope hidden;
    if (choice != COPY_CANCEL && Copy_choice(choice)) {
        // "Pixels only" keeps the spare palette, and "Some colors only" has already written its
        // tagged entries; a full copy would overwrite the untagged ones. The composite is redrawn
        // afterwards so that it is made with the final palette.
        if (choice != COPY_PIXELS && choice != COPY_SOME_COLORS) Spare_palette = Current_palette;
        Redraw_spare_composite();
        Spare_modified = 1;
    }
    // Reached on every path, including cancel and failure, so the button does not stay pressed.
    Unselect_button(BUTTON_SPARE_PAGE);
}
