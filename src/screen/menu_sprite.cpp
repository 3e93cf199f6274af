/*
 * Copies a skin sprite pixel by pixel to a button's place in the tools bar, through the call that
 * also writes the bar's image. Bad button or sprite numbers, or no skin, draw nothing.
 */
#include "screen/menu_sprite.h"

#include "menus/menu_button.h"
#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"

void Display_sprite_in_menu(int button, int sprite) {
    if (!Current_skin || button < 0 || button >= MENU_BUTTON_COUNT || sprite < 0 ||
        sprite >= MENU_SPRITE_COUNT)
        return;
    const Menu_button &b = Menu_buttons[button];
    int inset = b.shape == BUTTON_TRIANGLE_BOTTOM_RIGHT ? 0 : 1;
    int x0 = b.x + inset, y0 = b.y + inset;
    for (int y = 0; y < MENU_SPRITE_SIZE; ++y)
        for (int x = 0; x < MENU_SPRITE_SIZE; ++x)
            Pixel_in_menu_and_image(MENUBAR_TOOLS, static_cast<word>(x0 + x), static_cast<word>(y0 + y),
                                    Current_skin->menu_sprites[sprite][y][x]);
    // Sprite positions are in interface pixels within the bar, so the bar's row offset is added
    // before scaling to screen pixels.
    if (Menu_visible && Menu_bars[MENUBAR_TOOLS].visible)
        Update_rect(static_cast<short>(x0 * Menu_factor_x),
                    static_cast<short>(Menu_top + (y0 + Menu_bars[MENUBAR_TOOLS].top) * Menu_factor_y),
                    static_cast<word>(MENU_SPRITE_SIZE * Menu_factor_x),
                    static_cast<word>(MENU_SPRITE_SIZE * Menu_factor_y));
}
