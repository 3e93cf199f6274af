// Key codes: an SDL key symbol (or scan code + 0x800) in the low 12 bits with modifier bits above,
// their conversion from SDL key events, the characters they type and the names shown for them.
#pragma once
#include <SDL.h>

#include "shell/types.h"

constexpr word KEY_SHIFT = 0x1000;
constexpr word KEY_CTRL = 0x2000;
constexpr word KEY_ALT = 0x4000; // also the mode-switch key
constexpr word KEY_META = 0x8000;
constexpr word KEY_MODIFIERS = KEY_SHIFT | KEY_CTRL | KEY_ALT | KEY_META;
constexpr word KEY_CODE_MASK = 0x0FFF;
constexpr word KEY_SCANCODE = 0x800; // set on keys that have no symbol

// Pointer buttons that act as keys, and the joystick buttons that are named but never produced.
constexpr word KEY_MOUSE_MIDDLE = 0x144;
constexpr word KEY_WHEEL_UP = 0x145;
constexpr word KEY_WHEEL_DOWN = 0x146;
constexpr word KEY_JOYSTICK_FIRST = 0x147;
constexpr word KEY_JOYSTICK_LAST = 0x159;

word Modifiers_to_keybits(SDLMod modifiers);
// 0 for the events of the modifier keys themselves.
word Keysym_to_keycode(const SDL_keysym &keysym);
// The character the key types in the interface font's code, 0 when none.
word Keysym_to_char(const SDL_keysym &keysym);
// A static buffer, overwritten by the next call.
const char *Key_name(word key);
