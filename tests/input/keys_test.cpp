/*
 * Checks the conversions around the 16-bit key code: SDL key events and modifier states into
 * codes, key events into characters, and codes into display names. A code holds a symbol, a marked
 * scan code or a mouse or joystick input in its low bits, with the modifiers in the top four. The
 * tests are tables of input and expected output, and need neither a video mode nor an event queue.
 */
#include "input/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes plain ints so that tables can combine modifiers with | and use symbols without an SDL
// name, such as 342, without casting in each row.
SDL_keysym Keysym(int sym, int mod = KMOD_NONE, Uint16 unicode = 0, Uint8 scancode = 0) {
    SDL_keysym keysym{};
    keysym.sym = static_cast<SDLKey>(sym);
    keysym.mod = static_cast<SDLMod>(mod);
    keysym.unicode = unicode;
    keysym.scancode = scancode;
    return keysym;
}

TEST(Key_name, NamesEveryKindOfCode) {
    struct Case {
        word key;
        std::string name;
    };
    // Modifiers come out as Ctrl, Alt, Shift whatever their bit order. The 0x800 bit marks a scan
    // code, so 0x813 is [19]. From 0xA0 the name is a number: 0xE9 - 0xA0 = 73 gives w73. Codes
    // without a name, such as 0x15A just after [CLICK], are written in hex.
    const Case cases[] = {
        {0x1066, "Shift+'F'"},
        {0x2111, "Ctrl+Up"},
        {0x4119, "Alt+PgDn"},
        {0x05D, "']'"},
        {0, "None"},
        {0x813, "[19]"},
        {0xE9, "w73"},
        {0x149, "[LEFT]"},
        {0x13, "Pause"},
        {0x7F, "Del"},
        {0x20, "' '"},
        {0x7143, "Ctrl+Alt+Shift+0x143"},
        {0x7100, "Ctrl+Alt+Shift+KP 0"},
        {0x8061, "\x81'A'"},
        {0x3147, "Ctrl+Shift+[UP]"},
        {0x159, "[CLICK]"},
        {0x15A, "0x15A"},
        {0x144, "Mouse3"},
        {0x146, "WheelDown"},
        {0x110, "KP ="},
        {0x128, "F15"},
        {0x9F, "0x9F"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Key_name(c.key), c.name);
    }
}

TEST(Key_name, MetaKeepsJoystickCodesOutOfTheirNames) {
    // Only Shift, Ctrl and Alt are cleared before the joystick test; Meta + 0x149 is a plain code.
    EXPECT_EQ(std::string(Key_name(0x8149)), "\x81"
                                             "0x149");
}

TEST(Keysym_to_keycode, CombinesSymbolOrScanCodeWithModifiers) {
    struct Case {
        SDL_keysym keysym;
        word code;
    };
    // With no symbol the scan code is used with 0x800 added: 200 is 0xC8, and with Ctrl 0x2000 +
    // 0x800 + 0xC8 = 0x28C8. If both are 0 the result is 0, even with Shift held. Modifier keys
    // alone give 0 too, but Super and Caps Lock keep their symbol codes.
    const Case cases[] = {
        {Keysym(SDLK_f, KMOD_LSHIFT, 'F'), 0x1066},
        {Keysym(SDLK_UP, KMOD_RCTRL), 0x2111},
        {Keysym(SDLK_a, KMOD_LALT | KMOD_RMETA), 0xC061},
        {Keysym(SDLK_a, KMOD_MODE), 0x4061},
        {Keysym(SDLK_a, KMOD_CAPS | KMOD_NUM), 0x61},
        {Keysym(0, KMOD_NONE, 0, 19), 0x813},
        {Keysym(0, KMOD_CTRL, 0, 200), 0x28C8},
        {Keysym(0, KMOD_SHIFT, 0, 0), 0},
        {Keysym(SDLK_LSHIFT, KMOD_LSHIFT), 0},
        {Keysym(SDLK_RSHIFT), 0},
        {Keysym(SDLK_RCTRL), 0},
        {Keysym(SDLK_LCTRL), 0},
        {Keysym(SDLK_RALT), 0},
        {Keysym(SDLK_LALT), 0},
        {Keysym(SDLK_RMETA), 0},
        {Keysym(SDLK_LMETA), 0},
        {Keysym(SDLK_MODE), 0},
        {Keysym(SDLK_LSUPER), 311},
        {Keysym(SDLK_CAPSLOCK), 301},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keysym.sym);
        EXPECT_EQ(Keysym_to_keycode(c.keysym), c.code);
    }
}

TEST(Keysym_to_char, TakesTheUnicodeFieldOrTheEditingKeys) {
    struct Case {
        SDL_keysym keysym;
        word character;
    };
    // A non-zero unicode value decides first. Without one, only certain editing keys return their
    // symbol: Left and Right do, Up and Insert give 0. Values above 255 are mapped to one byte, as
    // 0x1320 to 251; 0x0430 has no such match here and falls back to the key symbol.
    const Case cases[] = {
        {Keysym(SDLK_f, KMOD_SHIFT, 'F'), 'F'},
        {Keysym(SDLK_BACKSPACE), SDLK_BACKSPACE},
        {Keysym(SDLK_RETURN), SDLK_RETURN},
        {Keysym(SDLK_DELETE), SDLK_DELETE},
        {Keysym(SDLK_RIGHT), SDLK_RIGHT},
        {Keysym(SDLK_LEFT), SDLK_LEFT},
        {Keysym(SDLK_HOME), SDLK_HOME},
        {Keysym(SDLK_END), SDLK_END},
        {Keysym(342), 342},
        {Keysym(SDLK_INSERT), 0},
        {Keysym(SDLK_UP), 0},
        {Keysym(SDLK_a), 0},
        {Keysym(SDLK_SPACE, 0, ' '), ' '},
        {Keysym(SDLK_TAB, 0, 9), 9},
        {Keysym(SDLK_WORLD_9, 0, 0xE9), 0xE9},
        {Keysym(SDLK_a, 0, 0x1320), 251},
        {Keysym(SDLK_a, 0, 0x201A), 232},
        {Keysym(SDLK_a, 0, 0xA700), 186},
        {Keysym(SDLK_a, 0, 0xDC02), 255},
        {Keysym(SDLK_a, 0, 0x5301), 163},
        {Keysym(SDLK_q, 0, 0x0430), SDLK_q},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keysym.unicode);
        SCOPED_TRACE(c.keysym.sym);
        EXPECT_EQ(Keysym_to_char(c.keysym), c.character);
    }
}

// KMOD_MODE counts as Alt, so it shares a bit with the two Alt keys. The last check mixes left and
// right sides and expects the full mask.
TEST(Modifiers_to_keybits, EitherSideSetsTheBit) {
    EXPECT_EQ(Modifiers_to_keybits(KMOD_NONE), 0);
    EXPECT_EQ(Modifiers_to_keybits(KMOD_RSHIFT), KEY_SHIFT);
    EXPECT_EQ(Modifiers_to_keybits(KMOD_LCTRL), KEY_CTRL);
    EXPECT_EQ(Modifiers_to_keybits(KMOD_RALT), KEY_ALT);
    EXPECT_EQ(Modifiers_to_keybits(KMOD_MODE), KEY_ALT);
    EXPECT_EQ(Modifiers_to_keybits(KMOD_LMETA), KEY_META);
    EXPECT_EQ(Modifiers_to_keybits(static_cast<SDLMod>(KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT | KMOD_RMETA)),
              KEY_MODIFIERS);
}

} // namespace
