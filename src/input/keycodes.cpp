/*
 * Translates one SDL key event in two independent ways: Keysym_to_keycode gives the key code with
 * its modifier bits, Keysym_to_char the character typed. Both work from the event alone and keep
 * no state. Zero means that the event has no code or no character.
 */
#include <algorithm>
#include <array>

#include "input/keys.h"

namespace {

struct Unicode_char {
    word unicode;
    byte code;
};
// Unicode field values of characters above 127, and their glyph in the interface font.
constexpr std::array<Unicode_char, 28> Unicode_to_char{{
    {0x1320, 251}, {0x1E20, 228}, {0x2620, 224}, {0x8D00, 236}, {0x1420, 249}, {0x2020, 229}, {0x3020, 235},
    {0x9201, 226}, {0x1A20, 233}, {0x201A, 232}, {0x3920, 239}, {0xA000, 225}, {0x1C20, 244}, {0x2120, 231},
    {0x5201, 238}, {0xA100, 237}, {0x1D20, 246}, {0x2220, 242}, {0x5301, 163}, {0xA200, 243}, {0x6001, 232},
    {0x8100, 252}, {0xA300, 250}, {0xA400, 241}, {0xA700, 186}, {0xC600, 227}, {0xC602, 234}, {0xDC02, 255},
}};

// Only the unicode side must be unique: the lookup stops at the first match, so a repeated value
// would hide its later entry. Glyph codes may repeat, as 0x201A and 0x6001 both give 232.
constexpr bool Unicode_values_unique() {
    for (std::size_t i = 0; i < Unicode_to_char.size(); ++i)
        for (std::size_t j = i + 1; j < Unicode_to_char.size(); ++j)
            if (Unicode_to_char[i].unicode == Unicode_to_char[j].unicode) return false;
    return true;
}
static_assert(Unicode_values_unique());

// Editing keys that the line editor needs even though they type nothing.
constexpr std::array<word, 8> Editing_symbols{SDLK_BACKSPACE, SDLK_RETURN, SDLK_DELETE, SDLK_RIGHT,
                                              SDLK_LEFT,      SDLK_HOME,   SDLK_END,    342};

bool Is_modifier_symbol(int sym) {
    return (sym >= SDLK_RSHIFT && sym <= SDLK_LMETA) || sym == SDLK_MODE;
}

} // namespace

word Modifiers_to_keybits(SDLMod modifiers) {
    word bits = 0;
    if (modifiers & KMOD_SHIFT) bits |= KEY_SHIFT;
    if (modifiers & KMOD_CTRL) bits |= KEY_CTRL;
    // The mode-switch key counts as Alt. Lock modifiers set no bit, so Caps Lock adds nothing to a
    // key code.
    if (modifiers & (KMOD_ALT | KMOD_MODE)) bits |= KEY_ALT;
    if (modifiers & KMOD_META) bits |= KEY_META;
    return bits;
}

word Keysym_to_keycode(const SDL_keysym &keysym) {
    int sym = keysym.sym;
    if (Is_modifier_symbol(sym)) return 0;
    word key;
    // A key without a symbol is known by its scan code, offset to keep it apart from symbols: scan
    // code 30 gives 0x81E.
    if (sym != 0)
        key = static_cast<word>(sym & KEY_CODE_MASK);
    else if (keysym.scancode != 0)
        key = static_cast<word>(keysym.scancode + KEY_SCANCODE);
    else
        return 0;
    // The event's own modifiers, not the state at polling time: the queue may already hold their release.
    return static_cast<word>(key | Modifiers_to_keybits(keysym.mod));
}

word Keysym_to_char(const SDL_keysym &keysym) {
    word unicode = keysym.unicode;
    int sym = keysym.sym;
    if (unicode == 0) {
        bool editing =
            std::find(Editing_symbols.begin(), Editing_symbols.end(), sym) != Editing_symbols.end();
        return editing ? static_cast<word>(sym) : 0;
    }
    if (unicode >= 33 && unicode <= 126) return unicode;
    for (const auto &entry : Unicode_to_char)
        if (entry.unicode == unicode) return entry.code;
    // Space and control characters pass unchanged here; a value above 255 that the table lacks
    // falls back to the key symbol.
    return unicode <= 255 ? unicode : static_cast<word>(sym);
}
