// A menu sprite as the face of a tools-bar button.
#pragma once

// Sprite n (0..19) of the skin into the tools bar at the button's place, one pixel in unless the
// button is a lower-right triangle; refreshed when the tools bar is shown.
void Display_sprite_in_menu(int button, int sprite);
