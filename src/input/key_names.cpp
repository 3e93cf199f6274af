/*
 * Turns a key code into the text shown for it: a prefix for each modifier bit, then a name for the
 * low bits. Key_name takes that name from the joystick array, a bracketed scan code, the character
 * itself or the symbol table, and falls back to hexadecimal. Names other than "None" are built in
 * one shared buffer, so a caller that needs two at once must copy the first.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "input/keys.h"

namespace {

struct Key_name_entry {
    word sym;
    std::string_view name;
};
constexpr std::array<Key_name_entry, 74> Key_names{{
    {8, "Backspace"},  {9, "Tab"},      {12, "Clear"},     {13, "Return"},     {19, "Pause"},
    {27, "Esc"},       {127, "Del"},    {256, "KP 0"},     {257, "KP 1"},      {258, "KP 2"},
    {259, "KP 3"},     {260, "KP 4"},   {261, "KP 5"},     {262, "KP 6"},      {263, "KP 7"},
    {264, "KP 8"},     {265, "KP 9"},   {266, "KP ."},     {267, "KP /"},      {268, "KP *"},
    {269, "KP -"},     {270, "KP +"},   {271, "KP Enter"}, {272, "KP ="},      {273, "Up"},
    {274, "Down"},     {275, "Right"},  {276, "Left"},     {277, "Ins"},       {278, "Home"},
    {279, "End"},      {280, "PgUp"},   {281, "PgDn"},     {282, "F1"},        {283, "F2"},
    {284, "F3"},       {285, "F4"},     {286, "F5"},       {287, "F6"},        {288, "F7"},
    {289, "F8"},       {290, "F9"},     {291, "F10"},      {292, "F11"},       {293, "F12"},
    {294, "F13"},      {295, "F14"},    {296, "F15"},      {300, "NumLock"},   {301, "CapsLck"},
    {302, "ScrlLock"}, {303, "RShift"}, {304, "LShift"},   {305, "RCtrl"},     {306, "LCtrl"},
    {307, "RAlt"},     {308, "LAlt"},   {309, "RMeta"},    {310, "LMeta"},     {311, "LWin"},
    {312, "RWin"},     {313, "AltGr"},  {314, "Comp"},     {315, "Help"},      {316, "Print"},
    {317, "SysReq"},   {318, "Break"},  {319, "Menu"},     {320, "Power"},     {321, "Euro"},
    {322, "Undo"},     {324, "Mouse3"}, {325, "WheelUp"},  {326, "WheelDown"},
}};

// Indexed by code minus KEY_JOYSTICK_FIRST, so the order must follow the codes: 0x14F is entry 8,
// "[START]".
constexpr std::array<std::string_view, KEY_JOYSTICK_LAST - KEY_JOYSTICK_FIRST + 1> Joystick_names{
    "[UP]",       "[UP-LEFT]", "[LEFT]",   "[DOWN-LEFT]", "[DOWN]",  "[DOWN-RIGHT]", "[RIGHT]",
    "[UP-RIGHT]", "[START]",   "[SELECT]", "[L]",         "[R]",     "[A]",          "[B]",
    "[Y]",        "[X]",       "[VOL UP]", "[VOL DOWN]",  "[CLICK]",
};

// An empty view means the symbol has no name; Key_name then prints the number.
std::string_view Symbol_name(word sym) {
    for (const auto &entry : Key_names)
        if (entry.sym == sym) return entry.name;
    return {};
}

// Shown instead of "Meta+": a glyph of the interface font.
constexpr char META_GLYPH = static_cast<char>(129);

} // namespace

const char *Key_name(word key) {
    static char buffer[64];
    if (key == 0) return "None";
    std::size_t used = 0;
    // Cuts text that would not fit and keeps one byte for the terminator, so used never passes 63.
    auto append = [&](std::string_view text) {
        std::size_t n = std::min(text.size(), sizeof buffer - 1 - used);
        std::memcpy(buffer + used, text.data(), n);
        used += n;
    };
    if (key & KEY_CTRL) append("Ctrl+");
    if (key & KEY_ALT) append("Alt+");
    if (key & KEY_SHIFT) append("Shift+");
    // The glyph is a single char with no terminator, hence the explicit length of 1.
    if (key & KEY_META) append(std::string_view(&META_GLYPH, 1));

    char text[16];
    word code = key & ~(KEY_SHIFT | KEY_CTRL | KEY_ALT);
    if (code >= KEY_JOYSTICK_FIRST && code <= KEY_JOYSTICK_LAST) {
        append(Joystick_names[code - KEY_JOYSTICK_FIRST]);
    } else if (key & KEY_SCANCODE) {
        // The mask drops the KEY_SCANCODE bit along with the modifiers: 0x81E shows as "[30]".
        std::snprintf(text, sizeof text, "[%d]", key & 0x7FF);
        append(text);
    } else {
        // Character ranges are tested before the table: 0x3061 ends up as "Ctrl+Shift+'A'", 160 as
        // "w0", while 127 reaches the table and gives "Del". A code found in neither, such as 323,
        // shows as "0x143".
        code = key & 0x7FF;
        if (code >= 32 && code <= 126)
            std::snprintf(text, sizeof text, "'%c'", std::toupper(code));
        else if (code >= 160 && code <= 255)
            std::snprintf(text, sizeof text, "w%d", code - 160);
        else if (std::string_view name = Symbol_name(code); !name.empty())
            std::snprintf(text, sizeof text, "%.*s", static_cast<int>(name.size()), name.data());
        else
            std::snprintf(text, sizeof text, "0x%X", code);
        append(text);
    }
    buffer[used] = '\0';
    return buffer;
}
