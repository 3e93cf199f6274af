// Every window the program has, opened: its controls keep apart and its texts stay off them (the test
// build already fails anything drawn past a window's edge).
#include "engine/memory_window.h"
#include "files/formats/c64.h"
#include "menu_windows_fixture.h"
#include "menus/effect_windows.h"
#include "menus/menu_windows.h"
#include "support/case_names.h"
#include "support/window_layout.h"

namespace menus_tests {
namespace {

constexpr int LEFT = 1, RIGHT = 2;

struct Window_case {
    const char *name;
    int button; // the menu button that opens it, -1 when `open` does
    int click;
    void (*open)();
};

using harness::PrintTo;

// The Picture transform window is laid out compactly by design (its buttons a pixel apart, its "X:"
// touching its field) and has its own tests.
const Window_case Window_cases[] = {
    {"Brush_effects", BUTTON_BRUSH_EFFECTS, LEFT, nullptr},
    {"Paintbrush_menu", BUTTON_PAINTBRUSHES, LEFT, nullptr},
    {"Brushes", -1, 0, [] { Brush_container_window(); }},
    {"Gradation_menu", BUTTON_GRADIENT_RECTANGLE, RIGHT, nullptr},
    {"Spray", BUTTON_SPRAY, RIGHT, nullptr},
    {"Quit", BUTTON_QUIT, LEFT, nullptr},
    {"C64_settings", -1, 0, [] { C64_settings_window(); }},
    {"Not_enough_memory", -1, 0, [] { Not_enough_memory_window(); }},
    {"Opening_message", -1, 0, [] { Opening_message_window(); }},
    {"Drawing_modes", -1, 0, [] { Effects_window(); }},
    {"Shade", -1, 0, [] { Shade_menu(); }},
    {"Quick_shade", -1, 0, [] { Quick_shade_menu(); }},
    {"Stencil", -1, 0, [] { Stencil_window(); }},
    {"Grid", -1, 0, [] { Grid_window(); }},
    {"Smooth", -1, 0, [] { Smooth_window(); }},
    {"Transparency", -1, 0, [] { Transparency_window(); }},
    {"Tiling", -1, 0, [] { Tiling_window(); }},
    {"Sieve", -1, 0, [] { Sieve_window(); }},
    {"Layers", -1, 0, [] { Layers_window(); }},
};

class Window_layouts : public Menu_windows_test, public testing::WithParamInterface<Window_case> {};

TEST_P(Window_layouts, ControlsAndTextsKeepApart) {
    const Window_case &c = GetParam();
    Picture_modified = 1; // so that quitting asks
    harness::Window_layout_recorder recorder;
    bool opened = false;
    Then([&] {
        opened = Window_depth > 0;
        EXPECT_TRUE(harness::Window_layout_is_clear());
    });
    Then_key(SDLK_ESCAPE);
    if (c.button >= 0)
        ASSERT_TRUE(Run_button(c.button, c.click));
    else
        c.open();
    EXPECT_TRUE(opened);
    EXPECT_EQ(Window_depth, 0);
    Picture_modified = 0;
}

INSTANTIATE_TEST_SUITE_P(Windows, Window_layouts, testing::ValuesIn(Window_cases), harness::Case_name());

} // namespace
} // namespace menus_tests
