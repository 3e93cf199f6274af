/*
 * Holds the key pairs assigned to special actions and menu buttons, and tests key codes against
 * them. Lookups start from a binding, given directly or taken from a table row, and Binding_keys
 * picks the array it refers to. Pairs start at 0, so nothing matches until defaults or other keys
 * are applied.
 */
#include "input/shortcuts.h"

std::array<Shortcut_keys, SPECIAL_SHORTCUT_COUNT> Special_shortcuts{};
std::array<std::array<Shortcut_keys, 2>, SHORTCUT_BUTTON_COUNT> Button_shortcuts{};

Shortcut_keys *Binding_keys(word binding) {
    // Tested first because 0xFFFF also has the button bits set.
    if (binding == NO_BINDING) return nullptr;
    if (Binding_is_button(binding)) {
        if (Binding_button(binding) >= SHORTCUT_BUTTON_COUNT) return nullptr;
        return &Button_shortcuts[Binding_button(binding)][Binding_side(binding)];
    }
    if (binding >= SPECIAL_SHORTCUT_COUNT) return nullptr;
    return &Special_shortcuts[binding];
}

bool Is_shortcut(word key, word binding) {
    // Unassigned slots hold 0, so a pass without a key would otherwise match them.
    if (key == 0) return false;
    const Shortcut_keys *keys = Binding_keys(binding);
    return keys && (keys->key == key || keys->second == key);
}

void Apply_shortcut_keys(const Shortcut_row &row, word key, word second_key) {
    if (Shortcut_keys *keys = Binding_keys(row.binding)) *keys = {key, second_key};
}

Shortcut_keys Current_shortcut_keys(const Shortcut_row &row) {
    const Shortcut_keys *keys = Binding_keys(row.binding);
    return keys ? *keys : Shortcut_keys{};
}

void Set_default_shortcuts() {
    for (const auto &row : Shortcut_table)
        Apply_shortcut_keys(row, row.key, row.second_key);
}

const Shortcut_row *Find_shortcut_row(word number) {
    for (const auto &row : Shortcut_table)
        if (row.number == number) return &row;
    return nullptr;
}

bool Get_shortcut_keys(word number, Shortcut_keys &keys) {
    const Shortcut_row *row = Find_shortcut_row(number);
    if (!row) return false;
    keys = Current_shortcut_keys(*row);
    return true;
}

// Returns true for any number found, even when the row's binding designates no pair and nothing is
// stored.
bool Set_shortcut_keys(word number, word key, word second_key) {
    const Shortcut_row *row = Find_shortcut_row(number);
    if (!row) return false;
    Apply_shortcut_keys(*row, key, second_key);
    return true;
}
