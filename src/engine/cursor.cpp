/*
 * Draws the pointer straight onto the screen and takes it off again, either as a sprite over saved
 * pixels or as XOR marks that vanish when drawn twice. Display_cursor records the state in Drawn
 * and draws from it; Hide_cursor runs the same routine again with that record, so a changed shape,
 * setting or mouse position cannot spoil the removal. Both do nothing when the cursor is already
 * in the wanted state. Whoever draws beneath the cursor must hide it first, or hiding a sprite
 * brings back old pixels.
 */
#include "engine/cursor.h"

#include <algorithm>

#include "engine/rotation_frame.h"
#include "engine/view.h"
#include "engine/window_corner.h"
#include "engine/xor_marks.h"
#include "input/input.h"
#include "palette/colors.h"
#include "screen/gui_colors.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/settings.h"

byte Cursor_shape = CURSOR_TARGET;
byte Cursor_hidden = 0;
byte Paintbrush_hidden = 0;
Paintbrush_preview_hooks Paintbrush_preview{};
byte Cursor_background[CURSOR_BACKGROUND_SIZE][CURSOR_BACKGROUND_SIZE]{};

namespace {

constexpr byte ASPECT_TRANSPARENT = 1, ASPECT_THIN = 2;

// What is on screen, so that hiding undoes exactly what was drawn whatever changed since.
struct Drawn_cursor {
    bool shown = false;
    byte shape = 0;
    int x = 0, y = 0; // pointer, screen pixels
    int sprite_x = 0, sprite_y = 0;
    bool sprite = false;
    byte aspect = 0; // the settings at the time it was drawn
    byte cursor_hidden = 0;
    bool paintbrush = false;
    short brush_x = 0, brush_y = 0;
    // Full cross and magnifier frame: the picture point and the geometry they were drawn with.
    short picture_x = 0, picture_y = 0;
    Rotation_frame frame{}; // kept from showing, as the brush or the centre may change before hiding
};
Drawn_cursor Drawn;

// Reads Drawn, so the record must be filled first; -1 stands for shapes without a sprite, such as
// the full cross.
int Sprite_of(byte shape) {
    switch (shape) {
    case CURSOR_TARGET:
        return Drawn.aspect == ASPECT_THIN ? 6 : 1;
    case CURSOR_PICKER_TARGET:
        return Drawn.aspect == ASPECT_THIN ? 7 : 2;
    case CURSOR_ARROW:
    case CURSOR_BUSY:
    case CURSOR_FOUR_WAY:
    case CURSOR_HORIZONTAL_RESIZE:
        return shape;
    default:
        return -1;
    }
}

void Show_sprite(int sprite) {
    // Without a skin Drawn.sprite stays false, which keeps hiding from restoring pixels that were
    // not saved.
    if (!Current_skin) return;
    const Skin &skin = *Current_skin;
    Drawn.sprite = true;
    Drawn.sprite_x = Drawn.x - skin.cursor_hot_x[sprite];
    Drawn.sprite_y = Drawn.y - skin.cursor_hot_y[sprite];
    for (int r = 0; r < CURSOR_SIZE; ++r) {
        int y = Drawn.sprite_y + r;
        if (y < 0 || y >= Screen_height) continue;
        for (int c = 0; c < CURSOR_SIZE; ++c) {
            int x = Drawn.sprite_x + c;
            if (x < 0 || x >= Screen_width) continue;
            // Saved even under transparent pixels, because the restore writes back the whole
            // square.
            Cursor_background[r][c] = Get_screen_pixel(static_cast<word>(x), static_cast<word>(y));
            byte pixel = skin.cursor_sprites[sprite][r][c];
            if (pixel != Gui_transparent) Put_screen_pixel(static_cast<word>(x), static_cast<word>(y), pixel);
        }
    }
    Update_clipped(Drawn.sprite_x, Drawn.sprite_y, CURSOR_SIZE, CURSOR_SIZE);
}

void Restore_sprite() {
    for (int r = 0; r < CURSOR_SIZE; ++r) {
        int y = Drawn.sprite_y + r;
        if (y < 0 || y >= Screen_height) continue;
        for (int c = 0; c < CURSOR_SIZE; ++c) {
            int x = Drawn.sprite_x + c;
            if (x >= 0 && x < Screen_width)
                Put_screen_pixel(static_cast<word>(x), static_cast<word>(y), Cursor_background[r][c]);
        }
    }
    Update_clipped(Drawn.sprite_x, Drawn.sprite_y, CURSOR_SIZE, CURSOR_SIZE);
    Drawn.sprite = false;
}

// The transparent target: four arms, and for the colour picker four ticks as well. XOR undoes itself.
void Xor_target(bool picker) {
    int x = Drawn.x, y = Drawn.y, w = Screen_width, h = Screen_height;
    int length = picker ? 3 : 4;
    // The arms leave a gap around the pointer: length 4 covers y - 6 to y - 3, length 3 starts at
    // y - 5 and leaves y - 6 to the picker's tick.
    Xor_clipped_column(x, y - 3 - (length - 1), length, w, h);
    Xor_clipped_row(x - 3 - (length - 1), y, length, w, h);
    Xor_clipped_row(x + 3, y, length, w, h);
    Xor_clipped_column(x, y + 3, length, w, h);
    if (picker) {
        // Each tick only when it fits on the screen.
        if (y - 6 >= 0 && x - 1 >= 0 && x + 1 < w) Xor_clipped_row(x - 1, y - 6, 3, w, h);
        if (x - 6 >= 0 && y - 1 >= 0 && y + 1 < h) Xor_clipped_column(x - 6, y - 1, 3, w, h);
        if (x + 6 < w && y - 1 >= 0 && y + 1 < h) Xor_clipped_column(x + 6, y - 1, 3, w, h);
        if (y + 6 < h && x - 1 >= 0 && x + 1 < w) Xor_clipped_row(x - 1, y + 6, 3, w, h);
    }
    Update_clipped(x - 6, y - 6, 13, 13);
}

void Xor_magnifier_frame() {
    int x = Drawn.x, y = Drawn.y, w = Screen_width, h = Menu_top;
    Xor_clipped_row(x - 3, y, 7, w, h);
    // The row already covers the centre; a column through it would flip that pixel back, so two
    // halves skip it.
    Xor_clipped_column(x, y - 3, 3, w, h);
    Xor_clipped_column(x, y + 1, 3, w, h);
    Update_clipped(x - 3, y - 3, 7, 7);

    // Magnifier size, limits and scroll are read afresh, so they must be the same at hiding as at
    // showing.
    int fw = Magnifier_width, fh = Magnifier_height;
    int left = x - fw / 2, top = y - fh / 2;
    // Keeps the frame within the visible picture: width 40 with Limit_right - Scroll_x = 319 caps
    // left at 280. The bound of 0 comes last and wins when the frame is larger.
    left = std::max(std::min(left, Limit_right - Scroll_x + 1 - fw), 0);
    top = std::max(std::min(top, Limit_bottom - Scroll_y + 1 - fh), 0);
    Xor_clipped_row(left, top, fw, w, h);
    // A frame one pixel high would be XORed twice on the same row and disappear; the sides
    // likewise leave out the corners.
    if (fh > 1) Xor_clipped_row(left, top + fh - 1, fw, w, h);
    Xor_clipped_column(left, top + 1, fh - 2, w, h);
    if (fw > 1) Xor_clipped_column(left + fw - 1, top + 1, fh - 2, w, h);
    Update_clipped(left, top, fw, fh);
}

void Draw_shape(bool showing) {
    byte shape = Drawn.shape;
    int sprite = Sprite_of(shape);
    bool target = shape == CURSOR_TARGET || shape == CURSOR_PICKER_TARGET;
    if (target) {
        // The preview lies under the cursor: drawn first, removed last.
        if (showing && !Paintbrush_hidden) {
            // Remembered because Paintbrush_hidden may change before the preview is removed.
            Drawn.paintbrush = true;
            Drawn.brush_x = Drawn.picture_x;
            Drawn.brush_y = Drawn.picture_y;
            if (Paintbrush_preview.show) Paintbrush_preview.show(Drawn.brush_x, Drawn.brush_y, Fore_color);
        }
        if (!Drawn.cursor_hidden) {
            if (Drawn.aspect == ASPECT_TRANSPARENT)
                Xor_target(shape == CURSOR_PICKER_TARGET);
            else if (showing)
                Show_sprite(sprite);
            else if (Drawn.sprite)
                Restore_sprite();
        }
        if (!showing && Drawn.paintbrush) {
            if (Paintbrush_preview.hide) Paintbrush_preview.hide(Drawn.brush_x, Drawn.brush_y);
            Drawn.paintbrush = false;
        }
        return;
    }
    switch (shape) {
    case CURSOR_ARROW:
    case CURSOR_BUSY:
    case CURSOR_FOUR_WAY:
    case CURSOR_HORIZONTAL_RESIZE:
        // Cursor_hidden also applies to these two, while the arrow and busy cursor are drawn
        // regardless.
        if ((shape == CURSOR_FOUR_WAY || shape == CURSOR_HORIZONTAL_RESIZE) && Drawn.cursor_hidden) return;
        if (showing)
            Show_sprite(sprite);
        else if (Drawn.sprite)
            Restore_sprite();
        break;
    case CURSOR_FULL_CROSS:
        Xor_full_cross(Drawn.picture_x, Drawn.picture_y);
        break;
    case CURSOR_MAGNIFIER_FRAME:
        Xor_magnifier_frame();
        break;
    case CURSOR_ROTATION_FRAME:
        if (showing) Drawn.frame = Compute_rotation_frame(Drawn.picture_x, Drawn.picture_y);
        Xor_rotation_frame(Drawn.frame);
        break;
    default:
        break;
    }
}

} // namespace

byte Cursor_shape_in_use() {
    // The busy shape and open windows keep the chosen shape everywhere; otherwise only the picture
    // area does, and the menu and separator get the arrow.
    if (Cursor_shape == CURSOR_BUSY || Window_depth > 0) return Cursor_shape;
    if (Mouse_y < Menu_top && !Pointer_on_separator()) return Cursor_shape;
    return CURSOR_ARROW;
}

bool Cursor_shown() {
    return Drawn.shown;
}

void Display_cursor() {
    if (Drawn.shown || !Screen_surface || !Pointer_in_window) return;
    // Starts from a blank record, so no flag of the last drawing survives.
    Drawn = Drawn_cursor{};
    Drawn.shown = true;
    Drawn.shape = Cursor_shape_in_use();
    Drawn.x = Mouse_x;
    Drawn.y = Mouse_y;
    Drawn.picture_x = Picture_x;
    Drawn.picture_y = Picture_y;
    Drawn.aspect = Settings.Cursor_aspect;
    Drawn.cursor_hidden = Cursor_hidden;
    Draw_shape(true);
}

void Hide_cursor() {
    if (!Drawn.shown) return;
    Draw_shape(false);
    Drawn.shown = false;
}

// Visibility is read before Hide_cursor clears it, so the destructor can leave a hidden cursor
// hidden.
Busy_cursor_scope::Busy_cursor_scope() : saved_shape_(Cursor_shape), was_shown_(Cursor_shown()) {
    Hide_cursor();
    Cursor_shape = CURSOR_BUSY;
    Display_cursor();
}

Busy_cursor_scope::~Busy_cursor_scope() {
    // Removes the busy cursor, which the constructor may have shown where none was before.
    Hide_cursor();
    Cursor_shape = saved_shape_;
    if (was_shown_) Display_cursor();
}
