// The "Brush effects" window: the one-shot reshapes of the brush, the operations that reshape it by
// hand, its colours against the spare page and the place of its handle.
#include <SDL.h>

#include <array>

#include "brush/brush.h"
#include "brush/brush_colors.h"
#include "brush/brush_state.h"
#include "engine/button_press.h"
#include "engine/cursor.h"
#include "engine/help.h"
#include "engine/operations.h"
#include "engine/window_controls.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/commands.h"
#include "menus/file_commands.h"
#include "menus/menu_windows.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/gui_colors.h"
#include "screen/sdlscreen.h"
#include "tools/paintbrush.h"
#include "ui/boxes.h"

namespace {

constexpr int CANCEL = 1;

// A reshape leaves the reshaped brush as the paintbrush.
template <void (*Transform)()> void Reshape() {
    Cursor_hidden_scope hidden;
    Transform();
    Set_paintbrush_shape(SHAPE_COLOR_BRUSH);
}
void Half_turn() {
    Rotate_180_deg();
    Set_brush_handle(HANDLE_CENTRE);
}
template <word Operation> void Start_by_hand() {
    Cursor_hidden_scope hidden;
    Start_operation(Operation);
}
template <Brush_handle_position Position> void Move_handle() {
    Set_brush_handle(Position);
}
void Take_brush_colors() {
    if (!Confirmation_box("Modify current palette ?")) return;
    Cursor_hidden_scope hidden;
    Get_colors_from_brush();
    Redisplay_picture();
}

struct Effect {
    word x, y, width, height;
    const char *label;
    void (*apply)();
};

// Numbered from 2 in this order, after "Cancel".
constexpr std::array<Effect, 18> Effects{{
    {14, 40, 24, 14, "X", Reshape<Flip_brush_horizontally>},
    {42, 40, 24, 14, "Y", Reshape<Flip_brush_vertically>},
    {76, 40, 34, 14, "90", Reshape<Rotate_90_deg>},
    {114, 40, 34, 14, "180", Reshape<Half_turn>},
    {76, 58, 76, 14, "any angle", Start_by_hand<OP_ROTATE_BRUSH>},
    {160, 40, 66, 14, "Stretch", Start_by_hand<OP_STRETCH_BRUSH>},
    {160, 58, 66, 14, "Distort", Start_by_hand<OP_DISTORT_BRUSH>},
    {234, 40, 66, 14, "Outline", Reshape<Outline_brush>},
    {234, 58, 66, 14, "Nibble", Reshape<Nibble_brush>},
    {14, 98, 158, 14, "Recolorize", Reshape<Recolorize_brush>},
    {14, 116, 158, 14, "Get brush colors", Take_brush_colors},
    {220, 98, 11, 11, "", Move_handle<HANDLE_TOP_LEFT>},
    {266, 98, 11, 11, "", Move_handle<HANDLE_TOP_RIGHT>},
    {243, 110, 11, 11, "", Move_handle<HANDLE_CENTRE>},
    {220, 122, 11, 11, "", Move_handle<HANDLE_BOTTOM_LEFT>},
    {266, 122, 11, 11, "", Move_handle<HANDLE_BOTTOM_RIGHT>},
    {8, 146, 70, 14, "Load", Button_Load_brush},
    {84, 146, 70, 14, "Save", Button_Save_brush},
}};

// The chosen effect, or nullptr when the window was cancelled or could not open.
void (*Choose_effect())() {
    void (*chosen)() = nullptr;
    {
        // As wide as the smallest screen allows: the shape group takes the whole width, and the bottom
        // row keeps its left for the brush's "Load" and "Save" buttons.
        Window_scope window(310, 168, "Brush effects");
        if (!window) return nullptr;
        Draw_frame_sunken(8, 20, 294, 58);
        Print_in_window(12, 16, "Shape modifications", Gui_dark, Gui_light);
        Print_in_window(14, 30, "Mirror", Gui_dark, Gui_light);
        Print_in_window(76, 30, "Rotate", Gui_dark, Gui_light);
        Print_in_window(160, 30, "Deform", Gui_dark, Gui_light);
        Print_in_window(234, 30, "Borders", Gui_dark, Gui_light);
        Draw_frame_sunken(8, 90, 170, 46);
        Print_in_window(12, 86, "Colors modifications", Gui_dark, Gui_light);
        Draw_frame_sunken(184, 90, 118, 46);
        Print_in_window(188, 86, "Brush handle", Gui_dark, Gui_light);

        Add_push_button(232, 146, 70, 14, "Cancel", 1, true, 0);
        for (const Effect &e : Effects)
            Add_push_button(e.x, e.y, e.width, e.height, e.label, 0, true, 0);
        Update_window_area();
        Display_cursor();
        for (;;) {
            int clicked = Window_event();
            if (clicked == 0 && Open_help_key(BUTTON_BRUSH_EFFECTS, "BRUSH EFFECTS")) continue;
            if (clicked == CANCEL || Is_cancel_key(Key)) break;
            if (clicked > CANCEL && clicked <= CANCEL + static_cast<int>(Effects.size())) {
                chosen = Effects[static_cast<std::size_t>(clicked - CANCEL - 1)].apply;
                break;
            }
        }
    }
    Key = 0;
    return chosen;
}

} // namespace

void Button_Brush_effects_menu() {
    void (*effect)() = Choose_effect();
    Unselect_button(BUTTON_BRUSH_EFFECTS);
    if (effect) effect();
}
