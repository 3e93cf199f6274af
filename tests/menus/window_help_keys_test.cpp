// The help key inside a window opens the help on that window's own page, and the window goes on.
#include "engine/help.h"
#include "engine/help_texts.h"
#include "files/formats/c64.h"
#include "menu_windows_fixture.h"
#include "menus/file_selector.h"
#include "menus/menu_windows.h"
#include "picture/pages.h"
#include "support/case_names.h"

namespace menus_tests {
namespace {

constexpr int LEFT = 1, RIGHT = 2;

// One window and the help page expected for it. A window is opened either by a click on a menu
// button or, when button is -1, by calling open, which is null in the other cases.
struct Help_key_case {
    const char *name;
    int button; // the menu button that opens the window, -1 when `open` does
    int click;
    void (*open)();
    // Differs from button where no menu button opens the window: the C64 settings, for instance,
    // are explained in the section of the Save button.
    int section_button; // whose help section the page is in
    const char *title;
};

using harness::PrintTo;

const Help_key_case Help_key_cases[] = {
    {"Quit", BUTTON_QUIT, LEFT, nullptr, BUTTON_QUIT, "UNSAVED CHANGES"},
    {"Opening_message", -1, 0, [] { Opening_message_window(); }, BUTTON_HELP, "OPENING MESSAGE"},
    {"C64_settings", -1, 0, [] { C64_settings_window(); }, BUTTON_SAVE, "C64 SETTINGS"},
    {"Load_selector", BUTTON_LOAD, LEFT, nullptr, BUTTON_LOAD, "FILE SELECTOR"},
    {"Save_selector", BUTTON_SAVE, LEFT, nullptr, BUTTON_SAVE, "SAVING A PICTURE"},
    {"Settings", BUTTON_SETTINGS, LEFT, nullptr, BUTTON_SETTINGS, "SETTINGS WINDOW"},
    {"Skins", BUTTON_SETTINGS, RIGHT, nullptr, BUTTON_SETTINGS, "SKINS"},
    {"Sizes", BUTTON_RESOLUTION, LEFT, nullptr, BUTTON_RESOLUTION, "PICTURE & SCREEN SIZES"},
    {"Copy_to_spare", BUTTON_SPARE_PAGE, RIGHT, nullptr, BUTTON_SPARE_PAGE, "COPY TO SPARE PAGE"},
};

// Init_file_selector changes the selectors, which are global, so both are copied at construction,
// before SetUp runs, and restored in TearDown.
class Window_help_keys : public Menu_windows_test, public testing::WithParamInterface<Help_key_case> {
  protected:
    harness::Temp_dir dir;
    Selector_state saved_main = Main_selector, saved_spare = Spare_selector;

    void SetUp() override {
        Menu_windows_test::SetUp();
        Init_file_selector(dir.path.string());
    }
    void TearDown() override {
        Main_selector = saved_main;
        Spare_selector = saved_spare;
        Menu_windows_test::TearDown();
    }
};

TEST_P(Window_help_keys, OpenTheWindowsOwnPageAndLeaveTheWindowOpen) {
    const Help_key_case &c = GetParam();
    Picture_modified = 1; // so that quitting asks
    // -1 is no valid depth, section or line, so a step that never ran shows up as a failed
    // expectation.
    int depth_in_window = -1, depth_in_help = -1, section = -1, line = -1, depth_after = -1;
    // Each step records what it sees and then pushes the key that leads to the next: F1 opens the
    // help, the first Escape leaves it and the second leaves the window. The depth should
    // therefore go 1, 2, 1 and end at 0.
    Then([&] {
        depth_in_window = Window_depth;
        harness::Push_key_press(SDLK_F1);
    });
    Then([&] {
        depth_in_help = Window_depth;
        section = Help_section;
        line = Help_first_line;
        harness::Push_key_press(SDLK_ESCAPE); // leaves the help
    });
    Then([&] {
        depth_after = Window_depth;
        harness::Push_key_press(SDLK_ESCAPE); // leaves the window
    });
    if (c.button >= 0)
        ASSERT_TRUE(Run_button(c.button, c.click));
    else
        c.open();
    Picture_modified = 0;
    EXPECT_EQ(depth_in_window, 1);
    EXPECT_EQ(depth_in_help, 2) << "the help opens over the window";
    EXPECT_EQ(depth_after, 1) << "the window stays once the help is left";
    EXPECT_EQ(Window_depth, 0);
    // A fatal check, because section is used as an index just below; the line is checked against
    // the section's length for the same reason.
    ASSERT_EQ(section, HELP_FIRST_BUTTON + c.section_button);
    const auto lines = Help_sections[static_cast<std::size_t>(section)];
    ASSERT_GE(line, 0);
    ASSERT_LT(line, static_cast<int>(lines.size()));
    // The help must open with the window's own title as its first visible line, not merely in the
    // right section.
    EXPECT_STREQ(lines[static_cast<std::size_t>(line)].text, c.title);
}

INSTANTIATE_TEST_SUITE_P(Windows, Window_help_keys, testing::ValuesIn(Help_key_cases), harness::Case_name());

} // namespace
} // namespace menus_tests
