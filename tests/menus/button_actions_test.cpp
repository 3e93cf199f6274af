#include <gtest/gtest.h>

#include "menus/buttons.h"

namespace {

// The table cannot check its function pointers at compile time under the sanitizers.
TEST(Menu_button_table, EveryButtonHasBothActions) {
    Init_menu_buttons();
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(Menu_buttons[i].left_action, nullptr);
        EXPECT_NE(Menu_buttons[i].right_action, nullptr);
    }
}

} // namespace
