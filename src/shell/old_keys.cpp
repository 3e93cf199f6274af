/*
 * Translates key codes of old configuration files into SDL key codes with the modifier bits moved
 * up. A readable list of scan codes is expanded at compile time into a table of 256 rows, one
 * column per modifier state. Convert_old_key takes the row from the low byte and the column from
 * the modifier bits, then joins the key found there with those bits. A zero in the table means
 * that the combination has no new key.
 */
#include "shell/old_keys.h"

#include <SDL.h>

#include <array>

namespace {

// New key for an old scan code: without modifier, with Shift, with Ctrl, with Alt.
using Old_key_row = std::array<word, 4>;

// One line of the list; the scan code becomes the row index in Old_key_table, so the order of the
// list is free as long as each code appears once.
struct Old_key_entry {
    byte scan;
    Old_key_row keys;
};

// The key keeps its scan code under each modifier, so the four columns agree.
constexpr Old_key_row all(word k) {
    return {k, k, k, k};
}
// For keys whose combinations with Shift, Ctrl and Alt have scan codes of their own; this code
// together with a modifier bit converts to 0.
constexpr Old_key_row plain(word k) {
    return {k, 0, 0, 0};
}
// The scan code itself already implies Shift, yet the old key must also carry the Shift bit, or
// column 0 is read and gives 0. The same holds for ctrl and alt below with their bits.
constexpr Old_key_row shift(word k) {
    return {0, k, 0, 0};
}
constexpr Old_key_row ctrl(word k) {
    return {0, 0, k, 0};
}
constexpr Old_key_row alt(word k) {
    return {0, 0, 0, k};
}
// Keys whose Ctrl combination the keyboard reported under a scan code of its own.
constexpr Old_key_row no_ctrl(word k) {
    // Tab, for example, has 0x0F here with a zero for Ctrl, while Ctrl with Tab is listed under
    // 0x94.
    return {k, k, 0, k};
}

// Counts from 1 and relies on SDL numbering the function keys in sequence: F(1) is 0x11A and F(10)
// is 0x123.
constexpr word F(int n) {
    return static_cast<word>(SDLK_F1 + n - 1);
}

// Scan codes absent from this list (modifier keys alone, unused codes) have no new key.
constexpr Old_key_entry Old_key_entries[] = {
    {0x01, all(SDLK_ESCAPE)},
    {0x02, all('1')},
    {0x03, all('2')},
    {0x04, all('3')},
    {0x05, all('4')},
    {0x06, all('5')},
    {0x07, all('6')},
    {0x08, all('7')},
    {0x09, all('8')},
    {0x0A, all('9')},
    {0x0B, all('0')},
    {0x0C, all('-')},
    {0x0D, all('=')},
    {0x0E, all(SDLK_BACKSPACE)},
    {0x0F, no_ctrl(SDLK_TAB)},
    {0x10, all('q')},
    {0x11, all('w')},
    {0x12, all('e')},
    {0x13, all('r')},
    {0x14, all('t')},
    {0x15, all('y')},
    {0x16, all('u')},
    {0x17, all('i')},
    {0x18, all('o')},
    {0x19, all('p')},
    {0x1A, all('[')},
    {0x1B, all(']')},
    {0x1C, all(SDLK_RETURN)},
    {0x1E, all('a')},
    {0x1F, all('s')},
    {0x20, all('d')},
    {0x21, all('f')},
    {0x22, all('g')},
    {0x23, all('h')},
    {0x24, all('j')},
    {0x25, all('k')},
    {0x26, all('l')},
    {0x27, all(';')},
    {0x28, all('\'')},
    {0x29, all('`')},
    {0x2B, all('\\')},
    {0x2C, all('z')},
    {0x2D, all('x')},
    {0x2E, all('c')},
    {0x2F, all('v')},
    {0x30, all('b')},
    {0x31, all('n')},
    {0x32, all('m')},
    {0x33, all(',')},
    {0x34, all('.')},
    {0x35, all('/')},
    {0x37, no_ctrl(SDLK_KP_MULTIPLY)},
    {0x39, all(SDLK_SPACE)},
    {0x3A, all(SDLK_CAPSLOCK)},
    // F1 to F10 alone; with a modifier they came under 0x54 to 0x71.
    {0x3B, plain(F(1))},
    {0x3C, plain(F(2))},
    {0x3D, plain(F(3))},
    {0x3E, plain(F(4))},
    {0x3F, plain(F(5))},
    {0x40, plain(F(6))},
    {0x41, plain(F(7))},
    {0x42, plain(F(8))},
    {0x43, plain(F(9))},
    {0x44, plain(F(10))},
    {0x45, all(SDLK_NUMLOCK)},
    {0x46, all(SDLK_SCROLLOCK)},
    {0x47, no_ctrl(SDLK_HOME)},
    {0x48, no_ctrl(SDLK_UP)},
    {0x49, no_ctrl(SDLK_PAGEUP)},
    {0x4A, no_ctrl(SDLK_KP_MINUS)},
    {0x4B, all(SDLK_LEFT)},
    {0x4C, no_ctrl(SDLK_KP5)},
    {0x4D, all(SDLK_RIGHT)},
    {0x4E, no_ctrl(SDLK_KP_PLUS)},
    {0x4F, no_ctrl(SDLK_END)},
    {0x50, all(SDLK_DOWN)},
    {0x51, no_ctrl(SDLK_PAGEDOWN)},
    {0x52, no_ctrl(SDLK_INSERT)},
    {0x53, no_ctrl(SDLK_DELETE)},
    {0x54, shift(F(1))},
    {0x55, shift(F(2))},
    {0x56, shift(F(3))},
    {0x57, shift(F(4))},
    {0x58, shift(F(5))},
    {0x59, shift(F(6))},
    {0x5A, shift(F(7))},
    {0x5B, shift(F(8))},
    {0x5C, shift(F(9))},
    {0x5D, shift(F(10))},
    {0x5E, ctrl(F(1))},
    {0x5F, ctrl(F(2))},
    {0x60, ctrl(F(3))},
    {0x61, ctrl(F(4))},
    {0x62, ctrl(F(5))},
    {0x63, ctrl(F(6))},
    {0x64, ctrl(F(7))},
    {0x65, ctrl(F(8))},
    {0x66, ctrl(F(9))},
    {0x67, ctrl(F(10))},
    {0x68, alt(F(1))},
    {0x69, alt(F(2))},
    {0x6A, alt(F(3))},
    {0x6B, alt(F(4))},
    {0x6C, alt(F(5))},
    {0x6D, alt(F(6))},
    {0x6E, alt(F(7))},
    {0x6F, alt(F(8))},
    {0x70, alt(F(9))},
    {0x71, alt(F(10))},
    {0x72, ctrl(SDLK_PRINT)},
    {0x73, ctrl(SDLK_LEFT)},
    {0x74, ctrl(SDLK_RIGHT)},
    {0x75, ctrl(SDLK_END)},
    {0x76, ctrl(SDLK_PAGEDOWN)},
    {0x77, ctrl(SDLK_HOME)},
    {0x78, alt('1')},
    {0x79, alt('2')},
    {0x7A, alt('3')},
    {0x7B, alt('4')},
    {0x7C, alt('5')},
    {0x7D, alt('6')},
    {0x7E, alt('7')},
    {0x7F, alt('8')},
    {0x80, alt('9')},
    {0x81, alt('0')},
    {0x82, alt('-')},
    {0x83, alt('=')},
    {0x84, ctrl(SDLK_PAGEUP)},
    {0x85, plain(F(11))},
    {0x86, plain(F(12))},
    {0x87, shift(F(11))},
    {0x88, shift(F(12))},
    {0x89, ctrl(F(11))},
    {0x8A, ctrl(F(12))},
    {0x8B, alt(F(11))},
    {0x8C, alt(F(12))},
    {0x8D, ctrl(SDLK_UP)},
    {0x8E, ctrl(SDLK_KP_MINUS)},
    {0x8F, ctrl(SDLK_KP5)},
    {0x90, ctrl(SDLK_KP_PLUS)},
    {0x91, ctrl(SDLK_DOWN)},
    {0x92, ctrl(SDLK_INSERT)},
    {0x93, ctrl(SDLK_DELETE)},
    {0x94, ctrl(SDLK_TAB)},
    {0x95, ctrl(SDLK_KP_DIVIDE)},
    {0x96, ctrl(SDLK_KP_MULTIPLY)},
    {0x97, alt(SDLK_HOME)},
    {0x98, alt(SDLK_UP)},
    {0x99, alt(SDLK_PAGEUP)},
    {0x9B, alt(SDLK_LEFT)},
    {0x9D, alt(SDLK_RIGHT)},
    {0x9F, alt(SDLK_END)},
    {0xA0, alt(SDLK_DOWN)},
    {0xA1, alt(SDLK_PAGEDOWN)},
    {0xA2, alt(SDLK_INSERT)},
    {0xA3, alt(SDLK_DELETE)},
    {0xA4, alt(SDLK_KP_DIVIDE)},
    {0xA5, alt(SDLK_TAB)},
    {0xA6, alt(SDLK_RETURN)},
};

constexpr std::array<Old_key_row, 256> Old_key_table = [] {
    // Starts with zeros, so a scan code missing from the list converts to 0. With 256 rows, a
    // masked byte cannot index past the end.
    std::array<Old_key_row, 256> table{};
    for (const auto &entry : Old_key_entries)
        table[entry.scan] = entry.keys;
    return table;
}();

// These checks spell out numbers instead of SDLK names, so a build against an SDL that numbers its
// keys differently stops here. They also pin the column layout, as in the zero for Ctrl in the row
// of 0x48.
static_assert(Old_key_table[0x01] == all(27));
static_assert(Old_key_table[0x1C] == all(13));
static_assert(Old_key_table[0x1E] == all(0x61));
static_assert(Old_key_table[0x3B] == plain(0x11A));
static_assert(Old_key_table[0x48] == Old_key_row{0x111, 0x111, 0, 0x111});
static_assert(Old_key_table[0x4B] == all(0x114) && Old_key_table[0x4D] == all(0x113));
static_assert(Old_key_table[0x50] == all(0x112));

} // namespace

word Convert_old_key(word old_key) {
    // Bits from 0x800 upward take no part in the conversion.
    const Old_key_row &row = Old_key_table[old_key & 0xFF];
    // With several modifiers the column follows Alt first, then Ctrl, then Shift: 0x31E holds
    // Shift and Ctrl and reads the Ctrl column.
    const int column = (old_key & 0x400) ? 3 : (old_key & 0x200) ? 2 : (old_key & 0x100) ? 1 : 0;
    const word key = row[static_cast<std::size_t>(column)];
    // Has to come before the modifiers are joined, or a missing key would return as bare modifier
    // bits. 0x13B, Shift with scan code 0x3B, ends here.
    if (key == 0) return 0;
    // All three modifier bits are kept, not just the one that chose the column, and they land at
    // 0x1000 to 0x4000, above the key numbers. 0x154 gives 0x11A | 0x1000 = 0x111A, and 0x31E
    // gives 0x61 | 0x3000 = 0x3061.
    return static_cast<word>(key | ((old_key & 0x700) << 4));
}
