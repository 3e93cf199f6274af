/*
 * Checks the shortcut table and the lookups built on it. A row of Shortcut_table links a stored
 * number, a label and two default keys to a binding, which is either a special action or one side
 * of a button. Set_default_shortcuts copies the defaults into Special_shortcuts and
 * Button_shortcuts, Set_shortcut_keys changes them by stored number, and Is_shortcut compares a
 * key code with the current pair.
 */
#include "input/shortcuts.h"

#include <gtest/gtest.h>

namespace {

// The key arrays are global, so defaults are restored before and after each test; a remapped key
// would otherwise carry over into other suites.
struct Shortcuts : ::testing::Test {
    void SetUp() override { Set_default_shortcuts(); }
    void TearDown() override { Set_default_shortcuts(); }
};

TEST_F(Shortcuts, DefaultsReachEveryBindingWithoutOverlap) {
    for (const auto &row : Shortcut_table) {
        SCOPED_TRACE(row.label);
        // If two rows shared a binding with different keys, the later one would overwrite the
        // earlier, and this comparison would fail for the first of them.
        EXPECT_EQ(Current_shortcut_keys(row), (Shortcut_keys{row.key, row.second_key}));
        // Empty keys are skipped because Is_shortcut refuses code 0 even where the stored key is
        // 0.
        if (row.key) {
            EXPECT_TRUE(Is_shortcut(row.key, row.binding));
        }
        if (row.second_key) {
            EXPECT_TRUE(Is_shortcut(row.second_key, row.binding));
        }
    }
}

TEST_F(Shortcuts, SampleRowsHoldTheirDefaults) {
    struct Case {
        int row;
        word number;
        std::string_view label;
        word key, second;
        word binding;
    };
    // The row index and the stored number are different things: row 31 has number 124 and row 76
    // has number 72. Lookups by number must search and can't index the table directly.
    const Case cases[] = {
        {0, 0, "Scroll up", 0x111, 0, SPECIAL_SCROLL_UP},
        {12, 12, "Move mouse cursor 1 pixel up", 0x2111, 0, SPECIAL_MOUSE_UP},
        {16, 16, "Simulate left mouse click", 0x30, 0, SPECIAL_CLICK_LEFT},
        {17, 17, "Simulate right mouse click", 0x1030, 0, SPECIAL_CLICK_RIGHT},
        {18, 18, "Show/hide menu toolbars", 0x123, 0, Bind_left(BUTTON_MENUBARS)},
        {31, 124, "Replace color", 0x1066, 0, Bind_right(BUTTON_FLOODFILL)},
        {41, 40, "Empty \"polyform\"", 0x206E, 0, Bind_right(BUTTON_POLYGONS)},
        {76, 72, "90\xB0 brush rotation", 0x7A, 0, SPECIAL_ROTATE_90},
        {87, 83, "Magnifier mode", 0x6D, 0x144, Bind_left(BUTTON_MAGNIFIER)},
        {90, 86, "Zoom out", 0x10D, 0x146, SPECIAL_ZOOM_OUT},
        {153, 153, "Zoom 12:1", 0, 0, SPECIAL_ZOOM_12},
        {180, 180, "Layers menu", 0x4116, 0, Bind_left(BUTTON_LAYERS_MENU)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        const Shortcut_row &row = Shortcut_table[c.row];
        EXPECT_EQ(row.number, c.number);
        EXPECT_EQ(row.label, c.label);
        EXPECT_EQ(row.key, c.key);
        EXPECT_EQ(row.second_key, c.second);
        EXPECT_EQ(row.binding, c.binding);
        EXPECT_FALSE(row.help[0].empty());
    }
}

TEST_F(Shortcuts, IsShortcutRefusesNoKeyAndNoBinding) {
    EXPECT_TRUE(Is_shortcut(0x30, SPECIAL_CLICK_LEFT));
    EXPECT_FALSE(Is_shortcut(0, SPECIAL_CLICK_LEFT));
    // Zoom 12:1 has no default key: an empty second key must not match a key code of 0 either.
    EXPECT_FALSE(Is_shortcut(0, SPECIAL_ZOOM_12));
    EXPECT_FALSE(Is_shortcut(0x30, NO_BINDING));
    // One past the last left button, as the next line is one past the last special action. Both
    // must be refused before they are used as an array index.
    EXPECT_FALSE(Is_shortcut(0x30, static_cast<word>(BINDING_LEFT + SHORTCUT_BUTTON_COUNT)));
    EXPECT_FALSE(Is_shortcut(0x30, SPECIAL_SHORTCUT_COUNT));
    // The modifiers are part of the code: plain '0' is not the right-click key.
    EXPECT_FALSE(Is_shortcut(0x30, SPECIAL_CLICK_RIGHT));
}

// Plain 'f' (0x66) and Shift+'f' (0x1066) belong to the two sides of the same button, so a match
// must compare both the side and the modifier bits.
TEST_F(Shortcuts, ButtonSidesKeepSeparateKeys) {
    EXPECT_TRUE(Is_shortcut(0x66, Bind_left(BUTTON_FLOODFILL)));
    EXPECT_FALSE(Is_shortcut(0x66, Bind_right(BUTTON_FLOODFILL)));
    EXPECT_TRUE(Is_shortcut(0x1066, Bind_right(BUTTON_FLOODFILL)));
    EXPECT_EQ(Button_shortcuts[15][SIDE_RIGHT], (Shortcut_keys{0x1066, 0}));
}

TEST_F(Shortcuts, KeysAreSetAndReadByStoredNumber) {
    // Number 124 is row 31, the right action of button 15.
    const Shortcut_row *row = Find_shortcut_row(124);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row - Shortcut_table.data(), 31);
    // Setting replaces the whole pair: 0x145 starts to match and the old 0x1066 stops, while the
    // other side of the button is untouched.
    ASSERT_TRUE(Set_shortcut_keys(124, 0x2072, 0x145));
    EXPECT_TRUE(Is_shortcut(0x145, Bind_right(BUTTON_FLOODFILL)));
    EXPECT_FALSE(Is_shortcut(0x1066, Bind_right(BUTTON_FLOODFILL)));
    EXPECT_TRUE(Is_shortcut(0x66, Bind_left(BUTTON_FLOODFILL))) << "the left action must keep its keys";
    Shortcut_keys keys;
    ASSERT_TRUE(Get_shortcut_keys(124, keys));
    EXPECT_EQ(keys, (Shortcut_keys{0x2072, 0x145}));

    // A special row: number 17 drives the right-click emulation.
    ASSERT_TRUE(Set_shortcut_keys(17, 0x20, 0));
    EXPECT_EQ(Special_shortcuts[SPECIAL_CLICK_RIGHT], (Shortcut_keys{0x20, 0}));
}

TEST_F(Shortcuts, UnknownNumberChangesNothing) {
    // Copies of both arrays, so that a write to a wrong entry would show up in the comparisons at
    // the end.
    auto specials = Special_shortcuts;
    auto buttons = Button_shortcuts;
    // Filled with values that differ from an empty pair, to show that a failed lookup leaves the
    // caller's variable as it was.
    Shortcut_keys keys{1, 2};
    EXPECT_EQ(Find_shortcut_row(181), nullptr);
    EXPECT_FALSE(Set_shortcut_keys(181, 0x30, 0));
    EXPECT_FALSE(Get_shortcut_keys(0xFFFF, keys));
    EXPECT_EQ(keys, (Shortcut_keys{1, 2}));
    EXPECT_EQ(Special_shortcuts, specials);
    EXPECT_EQ(Button_shortcuts, buttons);
}

} // namespace
