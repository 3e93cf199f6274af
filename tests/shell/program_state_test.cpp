// Start-up and shutdown run in-process over a private runnable tree, to see the state they leave.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "brush/brush_state.h"
#include "drawing/smear.h"
#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/operations.h"
#include "input/input.h"
#include "menus/commands.h"
#include "picture/pages.h"
#include "screen/menu_bars.h"
#include "screen/sdlscreen.h"
#include "screen/skin.h"
#include "shell/main.h"
#include "shell/settings.h"
#include "support/harness.h"
#include "support/screen_check.h"

namespace {

// The handlers start-up installs would outlive the test; the ones before it come back.
struct Saved_signal_handlers {
    static constexpr int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGABRT, SIGSEGV, SIGFPE, SIGUSR1};
    std::vector<void (*)(int)> handlers;
    Saved_signal_handlers() {
        for (int s : signals) {
            void (*h)(int) = std::signal(s, SIG_DFL);
            std::signal(s, h);
            handlers.push_back(h);
        }
    }
    ~Saved_signal_handlers() {
        for (std::size_t i = 0; i < handlers.size(); ++i)
            std::signal(signals[i], handlers[i]);
    }
};

TEST(Program_state, StartUpLeavesAnUnmodifiedIdleEditorAndShutdownFreesItsBuffers) {
    if (std::filesystem::exists("/usr/gp2x/gp2xmenu")) GTEST_SKIP() << "shutdown would start the launcher";
    harness::Runnable_tree tree;
    // The opening message would wait for a key.
    std::string settings = harness::Read_file(tree.data() / "tessdef.ini");
    const auto opening = settings.find("Opening_message = yes");
    ASSERT_NE(opening, std::string::npos);
    settings.replace(opening, 21, "Opening_message = no");
    // Rows rather than the skin's columns, so the palette buttons' face must come from the setting.
    const auto vertical = settings.find("Palette_vertical = no");
    ASSERT_NE(vertical, std::string::npos);
    settings.replace(vertical, 21, "Palette_vertical = yes");
    harness::Write_file(tree.root / "tess.ini", settings);
    Saved_signal_handlers saved;
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::string program = tree.binary.string();
    std::vector<char *> argv{program.data(), nullptr};
    setenv("SDL_VIDEODRIVER", "dummy", 1);

    // Leftovers of an earlier run in the same process must not show through.
    Quit_program = true;
    Quit_requested = true;
    Menu_visible = 0;
    Operation_stack_size = 3;
    Mouse_buttons = Pending_buttons = 1; // a pass that ended with a button held
    Smear_buffer.reset();

    bool started = false;
    std::string out = harness::Capture_stdout([&] { started = Init_program(1, argv.data()); });
    ASSERT_TRUE(started) << out;
    EXPECT_FALSE(Quit_program);
    EXPECT_FALSE(Quit_requested);
    EXPECT_EQ(Menu_visible, 1);
    EXPECT_EQ(Operation_stack_size, 0);
    EXPECT_EQ(Current_operation, OP_FREEHAND_CONTINUOUS);
    EXPECT_EQ(Picture_modified, 0);
    EXPECT_EQ(Spare_modified, 0);
    ASSERT_NE(Brush_state.Pixels, nullptr);
    EXPECT_EQ(Brush_state.Width, 1);
    EXPECT_NE(Smear_buffer, nullptr);
    EXPECT_EQ(Smear_width, 127);
    EXPECT_EQ(Smear_height, 127);
    // The faces drawn at start-up are the ones the settings give: drawing them again changes nothing.
    const auto screen = [] {
        const auto *p = static_cast<const unsigned char *>(Screen_surface->pixels);
        return std::vector<unsigned char>(p, p + Screen_surface->pitch * Screen_surface->h);
    };
    const std::vector<unsigned char> shown = screen();
    Hide_cursor();
    Display_paintbrush_in_menu();
    Display_cursor();
    EXPECT_EQ(screen(), shown) << "the paintbrush button shows the 1 x 1 paintbrush";
    Hide_cursor();
    Display_palette_layout_in_menu();
    Display_cursor();
    EXPECT_EQ(screen(), shown) << "the palette buttons show the rows layout";
    EXPECT_TRUE(harness::Screen_matches_redraw());

    Settings.Auto_save = 0;
    Settings.Window_position = {5, 5};
    out = harness::Capture_stdout([] { Program_shutdown(); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(Brush_state.Pixels, nullptr);
    EXPECT_EQ(Smear_buffer, nullptr);
    EXPECT_EQ(Zoom_line_buffer, nullptr);
    EXPECT_EQ(Main_history.current, nullptr);
    EXPECT_EQ(Current_skin, nullptr);
    EXPECT_EQ(Settings.Window_position, (decltype(Settings.Window_position){9999, 9999}));
    EXPECT_EQ(std::filesystem::current_path(), cwd);
    EXPECT_FALSE(std::filesystem::exists(tree.root / "tess.cfg")) << "Auto_save off writes nothing";

    // The rest of the tests expect a brush.
    Brush_state.Pixels = std::make_unique<byte[]>(1);
    Screen_surface = nullptr;
    Settings = T_Config{};
}

} // namespace
