#include "menus/window_fields.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/cursor.h"
#include "engine/window_controls.h"
#include "ui/readline.h"

void Show_number_field(const Hit_zone &field, int characters, int value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%*d", characters, value);
    Cursor_hidden_scope hidden;
    Show_text_field(field, text.data());
}

int Edit_number_field(const Hit_zone &field, int characters, int value, int low, int high) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%d", value);
    bool accepted;
    {
        Cursor_hidden_scope hidden;
        accepted = Edit_line(static_cast<word>(field.x + 2), static_cast<word>(field.y + 2), text.data(),
                             static_cast<word>(characters), INPUT_NUMBER);
    }
    // An emptied field keeps the old value rather than becoming 0.
    if (accepted && text[0] != 0) value = std::clamp(std::atoi(text.data()), low, high);
    Show_number_field(field, characters, value);
    return value;
}
