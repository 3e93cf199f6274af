// The "c64 settings" window the C64 writer opens: what to write and where the file loads.
#include <SDL.h>

#include <array>

#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "files/formats/c64.h"
#include "input/input.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"

namespace {

// Runs a small window that edits a copy of C64_settings and stores it back only on "Save". The two
// choice buttons hand back an item number, which is either the C64_data value itself or is turned
// into the high byte of an address. The control numbers here follow the order in which the buttons
// are added, so the two must change together.
enum C64_control : int { C64_DATA = 1, C64_ADDRESS, C64_SAVE, C64_CANCEL };

// Indexed by C64_data, so the order must follow that enum.
constexpr std::array<const char *, 4> Data_labels{"All", "Bitmap", "Screen", "Color"};
constexpr std::array<const char *, 8> Address_labels{"None",  "$2000", "$4000", "$6000",
                                                     "$8000", "$A000", "$C000", "$E000"};

// Address item i loads at $i000 x 2: the high byte is 0x20 x i.
int address_item(byte high) {
    // 0xA0 / 0x20 = 5 selects "$A000"; a byte between two items shows the lower one.
    return high / 0x20 < static_cast<int>(Address_labels.size()) ? high / 0x20 : 0;
}

} // namespace

bool C64_settings_window() {
    C64_save_settings chosen = C64_settings;
    int clicked = 0;
    {
        Window_scope window(200, 120, "c64 settings");
        // A window that cannot be opened counts as "Cancel".
        if (!window) return false;
        const int data_item = chosen.Data < Data_labels.size() ? chosen.Data : 0;
        Print_in_window(13, 18, "Data:", Gui_black, Gui_light);
        Choice_button *data = Add_choice_button(10, 28, 90, 15, 0, Data_labels[data_item], 1, 1, 1, 0);
        Print_in_window(113, 18, "Address:", Gui_black, Gui_light);
        Choice_button *address =
            Add_choice_button(110, 28, 70, 15, 0, Address_labels[address_item(chosen.Address)], 1, 1, 1, 0);
        for (std::size_t i = 0; data && i < Data_labels.size(); ++i)
            Add_choice_item(*data, static_cast<word>(i), Data_labels[i]);
        for (std::size_t i = 0; address && i < Address_labels.size(); ++i)
            Add_choice_item(*address, static_cast<word>(i), Address_labels[i]);
        Add_push_button(110, 100, 80, 15, "Save", 1, true, SDLK_RETURN);
        Add_push_button(10, 100, 80, 15, "Cancel", 1, true, SDLK_ESCAPE);
        Update_window_area();
        Display_cursor();

        while (clicked != C64_SAVE && clicked != C64_CANCEL) {
            clicked = Window_event();
            if (clicked == 0 && Open_help_key(BUTTON_SAVE, "C64 SETTINGS")) continue;
            if (clicked == C64_DATA && Window_click_value >= 0)
                chosen.Data = static_cast<byte>(Window_click_value);
            // Item 7 gives 0xE0, the largest value, which still fits a byte; item 0 gives 0, no
            // address.
            if (clicked == C64_ADDRESS && Window_click_value >= 0)
                chosen.Address = static_cast<byte>(0x20 * Window_click_value);
        }
    }
    // Clears the shared Key, so the Return or Escape that closed the window is not left for the
    // caller.
    Key = 0;
    if (clicked == C64_SAVE) C64_settings = chosen;
    return clicked == C64_SAVE;
}
