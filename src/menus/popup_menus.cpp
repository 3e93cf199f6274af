// The two pop-up menus of the menu bar: the bars shown, and the zoom factor.
#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/operations.h"
#include "engine/view.h"
#include "engine/window_event.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/commands.h"
#include "menus/menu_windows.h"
#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"

namespace {

constexpr char CHECK_MARK = 22;

// The entry chosen in a pop-up whose corner is at the pointer, below it or, where it would not fit
// (the menu is at the bottom), above it; -1 when none.
int Popup_at_pointer(int list_width, int n, const Popup_label &label, int row_height = POPUP_ROW_HEIGHT) {
    int width = (list_width + 3) * Menu_factor_x, height = (row_height * n + 8) * Menu_factor_y;
    auto left = static_cast<short>(std::clamp<int>(Mouse_x, 0, std::max(0, Screen_width - width)));
    int top = Mouse_y + height <= Screen_height ? Mouse_y : Mouse_y - height;
    top = std::clamp(top, 0, std::max(0, Screen_height - height));
    Cursor_hidden_scope hidden;
    return Run_popup_list(left, static_cast<short>(top), list_width, n, label, row_height);
}

// The button's look and state go back without its unselect action, which would undo what the click
// kept (the magnifier, the tool).
void Release_look(int button) {
    Cursor_hidden_scope hidden;
    Draw_menu_button(button, false);
    Menu_buttons[button].pressed = 0;
}

} // namespace

void Button_Menubars_menu() {
    constexpr std::array<int, 2> bars{MENUBAR_TOOLS, MENUBAR_LAYERS};
    constexpr std::array<const char *, 2> names{" Tools", "Layers"};
    std::array<std::array<char, 8>, 2> labels{};
    for (std::size_t i = 0; i < bars.size(); ++i)
        std::snprintf(labels[i].data(), labels[i].size(), "%c%s",
                      Menu_bars[bars[i]].visible ? CHECK_MARK : ' ', names[i]);
    int chosen = Popup_at_pointer(8 * 7 + 5, 2, [&](int k) { return labels[k].data(); });
    Release_look(BUTTON_MENUBARS);
    if (chosen >= 0) Set_bar_visible(bars[chosen], !Menu_bars[bars[chosen]].visible);
}

void Button_Zoom_menu() {
    // The current factor checked; rows spaced apart so that the labels do not touch.
    constexpr int ZOOM_ROW_HEIGHT = 10;
    std::array<std::array<char, 12>, ZOOM_FACTORS.size()> labels{};
    for (std::size_t i = 0; i < ZOOM_FACTORS.size(); ++i)
        std::snprintf(labels[i].data(), labels[i].size(), "%cx%d",
                      ZOOM_FACTORS[i] == Magnifier_factor ? CHECK_MARK : ' ', ZOOM_FACTORS[i]);
    bool was_off = !Magnifier_on && Current_operation != OP_MAGNIFIER_CHOICE;
    int chosen = Popup_at_pointer(
        8 * 4 + 5, static_cast<int>(labels.size()), [&](int k) { return labels[k].data(); }, ZOOM_ROW_HEIGHT);
    if (was_off) Release_look(BUTTON_MAGNIFIER);
    if (chosen < 0) return;
    if (was_off) {
        // The factor is set and the region placed by hand, whatever the fast-zoom setting says.
        Magnifier_pressed_by_zoom_menu = true;
        Zoom_to_index(chosen);
        return;
    }
    Cursor_hidden_scope hidden;
    Set_magnifier_factor(chosen, false);
    if (Magnifier_on) Display_all_screen();
}
