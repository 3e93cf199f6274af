/*
 * Carries out the layer bar's commands on the main picture. Adding and deleting a layer follow a
 * fixed order: backup, change, new composite, end of the modification, redraw. Merging, moving and
 * setting the transparent colour leave the change to the picture model and redraw only when it
 * reports one. Selecting and toggling alter just Current_layer and Visible_layers, so they take no
 * backup and refresh the composite and its copy instead. Every handler first creates the object
 * that releases its button, so early returns release it too.
 */
#include <algorithm>
#include <cstring>

#include "engine/button_press.h"
#include "engine/view.h"
#include "input/input.h"
#include "menus/buttons.h"
#include "menus/command_support.h"
#include "menus/commands.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "screen/menu_bars.h"
#include "screen/palette_area.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"

namespace {

// Without a current page the count is 0, so selecting and toggling find no layer and deleting
// stops at its minimum of two.
int Layer_count() {
    return Main_history.current ? Main_history.current->layer_count : 0;
}

void Redisplay_layers() {
    Display_all_screen();
    Display_layer_bar();
}

// A layer-bar action of the picture model: one undo step when it changed something.
void Layer_action(bool (*action)(), int button) {
    // Locals are destroyed in reverse order, so the cursor scope ends before the button is
    // released.
    Release_button_at_end release(button);
    Cursor_hidden_scope hidden;
    if (action()) Redisplay_layers();
}

// The composite changed without a modification: previews must restore from what is shown now.
void Composite_shown_changed() {
    // The composite has to be rebuilt before it is copied, or the backup would keep the old
    // picture.
    Redraw_composite();
    // The smaller of the two areas keeps the copy inside both buffers when their sizes differ.
    std::size_t area = std::min(Composite_image_size.area(), Composite_backup_size.area());
    if (Composite_image && Composite_backup) std::memcpy(Composite_backup, Composite_image, area);
}

} // namespace

void Button_Get_transparent_color() {
    Release_button_at_end release(BUTTON_TRANSPARENT_COLOR);
    Cursor_hidden_scope hidden;
    byte back = Back_color;
    if (!Get_transparent_color()) return;
    // The indicator still shows the old colour: let the setter redraw both.
    byte transparent = Back_color;
    // With a back colour of 5 and a transparent colour of 0, Back_color is already 0 here. Putting
    // 5 back lets Set_back_color see a change from 5 to 0.
    Back_color = back;
    Set_back_color(transparent);
}

void Button_Set_transparent_color() {
    Layer_action(Set_transparent_color, BUTTON_TRANSPARENT_COLOR);
}

void Button_Merge_layer() {
    Layer_action(Merge_layer_down, BUTTON_MERGE_LAYER);
}

void Button_Add_layer() {
    Release_button_at_end release(BUTTON_ADD_LAYER);
    // Checked before the backup, so a refused layer leaves no undo step behind.
    if (Layer_count() >= MAX_LAYERS) return;
    Cursor_hidden_scope hidden;
    if (!Backup_layers(0)) return;
    // The new layer goes directly after the current one. A result other than 0 means it was not
    // added.
    if (Add_layer(&Main_history, Current_layer + 1) != 0) return;
    Redraw_composite();
    End_of_modification();
    Redisplay_layers();
}

void Button_Delete_layer() {
    Release_button_at_end release(BUTTON_DELETE_LAYER);
    // A page keeps at least one layer, so the last one cannot be deleted.
    if (Layer_count() < 2) return;
    Cursor_hidden_scope hidden;
    if (!Backup_layers(0)) return;
    if (Delete_layer(&Main_history, Current_layer) != 0) return;
    Redraw_composite();
    End_of_modification();
    Redisplay_layers();
}

void Button_Layer_up() {
    Layer_action(Raise_layer, BUTTON_LAYER_UP);
}

void Button_Layer_down() {
    Layer_action(Lower_layer, BUTTON_LAYER_DOWN);
}

// Turns the pointer position into a layer index. With buttons 10 wide, 25 interface pixels past
// LAYER_BAR_WIDTH gives 25 / 10 = 2. There is no upper bound here, so callers compare the result
// with the layer count.
int Layer_under_pointer() {
    // Mouse_x is divided down to interface pixels, and a factor of 0 counts as 1 to avoid dividing
    // by zero.
    int x = Mouse_x / std::max<int>(Menu_factor_x, 1);
    if (x < LAYER_BAR_WIDTH || Layer_button_width == 0) return 0;
    return (x - LAYER_BAR_WIDTH) / Layer_button_width;
}

void Button_Layer_select() {
    Release_button_at_end release(BUTTON_LAYER_SELECT);
    int layer = Layer_under_pointer();
    if (layer >= Layer_count()) return;
    Cursor_hidden_scope hidden;
    // Selecting a hidden layer also shows it: mask 0001 with layer 2 selected becomes 0101.
    dword visible = Visible_layers | (1u << layer);
    bool shown_changed = visible != Visible_layers;
    Current_layer = static_cast<byte>(layer);
    Visible_layers = visible;
    Composite_shown_changed();
    // The picture is redrawn only when a layer became visible, while the layer bar must follow the
    // new selection each time.
    if (shown_changed) Display_all_screen();
    Display_layer_bar();
}

void Button_Layer_toggle() {
    Release_button_at_end release(BUTTON_LAYER_SELECT);
    int layer = Layer_under_pointer();
    int count = Layer_count();
    if (layer >= count) return;
    Cursor_hidden_scope hidden;
    dword bit = 1u << layer;
    // One bit for each layer: a count of 4 gives 16 - 1 = 15. Shifting a 32-bit value by 32 is
    // undefined, hence the separate case.
    dword all = count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
    // Another layer is simply flipped. The current layer switches between standing alone and
    // showing everything: with three layers and layer 1 current, mask 7 becomes 2, and the next
    // click makes it 7 again.
    if (layer != Current_layer)
        Visible_layers ^= bit;
    else if ((Visible_layers & all) == bit)
        Visible_layers = all;
    else
        Visible_layers = bit;
    Composite_shown_changed();
    Display_all_screen();
    Display_layer_bar();
}
