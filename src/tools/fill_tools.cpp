// One-click area tools: the flood fill and the replacement of a colour in the whole layer.
#include <array>

#include "drawing/fill.h"
#include "drawing/view_refresh.h"
#include "engine/cursor.h"
#include "engine/operations.h"
#include "engine/view.h"
#include "engine/view_state.h"
#include "input/input.h"
#include "picture/pages.h"
#include "tools/tool_conventions.h"
#include "tools/tool_operations.h"

namespace {

// The fill takes its own undo backup and ends its modification, and does nothing at all outside the
// drawing limits, so a click there leaves no empty undo step.
void Fill_click() {
    const byte button = Held_button();
    {
        Cursor_hidden_scope hidden;
        Select_shade_direction(button);
        {
            Busy_cursor_scope busy;
            Fill_region(Button_colour(button));
        }
        // The fill painted under the busy cursor, whose saved pixels were stale when it went.
        Display_all_screen();
    }
    Wait_buttons_released();
}

// A click that would change nothing (outside the picture, or on the colour itself) takes no backup.
bool Replacement_changes_something(byte colour) {
    if (Picture_x < 0 || Picture_y < 0 || Picture_x >= Picture_width || Picture_y >= Picture_height)
        return false;
    const byte *layer = Main_history.current->layers[Current_layer];
    return layer[static_cast<std::size_t>(Picture_y) * Picture_width + Picture_x] != colour;
}

void Replace_click() {
    const byte colour = Button_colour(Held_button());
    if (Replacement_changes_something(colour)) {
        Cursor_hidden_scope hidden;
        if (Backup_current_layer()) {
            Replace_color(colour);
            End_of_modification();
        }
    }
    Wait_buttons_released();
}

constexpr std::array<Tool_state, 4> Fill_states{{
    {OP_FLOODFILL, 1, 0, Fill_click, 0, 1},
    {OP_FLOODFILL, 2, 0, Fill_click, 0, 1},
    {OP_REPLACE_COLOR, 1, 0, Replace_click, 0, 1},
    {OP_REPLACE_COLOR, 2, 0, Replace_click, 0, 1},
}};

} // namespace

void Register_fill_operations() {
    Register_tool_states(Fill_states);
}
