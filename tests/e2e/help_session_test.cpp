// The help in a real window: the help button opens it, the wheel pages down to the undo line of the
// general help, a click there opens the shortcut editor, a new second key for Undo is pressed and kept
// with OK. The key then undoes a stroke, and still does after quitting and starting again (tess.cfg
// keeps it).
// Skipped without Xvfb.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/help_texts.h"
#include "input/shortcuts.h"
#include "support/harness.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;

constexpr int HELP_W = 310, HELP_H = 175, EDITOR_W = 302, EDITOR_H = 131;
constexpr int PAGE_LINES = 16;
// Interface pixels are screen pixels with the smallest menus; the help button from the tools bar's top.
constexpr int MENU_HEIGHT = 54, HELP_BUTTON_X = 203, HELP_BUTTON_Y = 26;

// Where the "Undo" line of the general help is once the wheel turned down `notches` times (3 lines
// each). The wheel, not Page Down: a loaded machine can make SDL repeat a key, never a wheel notch.
struct Undo_line {
    int notches = 0, row = 0;
};
Undo_line Find_undo_line() {
    const auto lines = Help_sections[HELP_GENERAL];
    int index = 0;
    while (!(lines[static_cast<std::size_t>(index)].kind == 'K' &&
             lines[static_cast<std::size_t>(index)].binding == Bind_left(BUTTON_UNDO)))
        ++index;
    Undo_line found;
    found.notches = std::max(0, (index - (PAGE_LINES - 1) + 2) / 3);
    found.row = index - 3 * found.notches;
    return found;
}

class Help_session {
  public:
    Help_session(const harness::Xvfb_display &display, const harness::Runnable_tree &tree)
        : display_(display), run_(tree.binary, {}, display) {
        window_ = harness::Wait_for_window(display, "Tessel");
    }
    bool ok() const { return !window_.empty(); }
    std::string Seen() const { return harness::What_was_seen(display_, window_, run_); }

    void Xdo(std::vector<std::string> args) {
        int status = 0;
        const std::string said = harness::Xdotool(display_, args, &status);
        if (status != 0) failures += args[0] + ": " + said + "\n";
        harness::Sleep_ms(80);
    }
    // Down and up apart: a press and release in one event pump leave SDL repeating the key.
    void Key(const std::string &key) {
        Xdo({"keydown", key});
        harness::Sleep_ms(50);
        Xdo({"keyup", key});
    }
    void Move(int x, int y) { Xdo({"mousemove", "--window", window_, std::to_string(x), std::to_string(y)}); }
    void Click(int x, int y) {
        Move(x, y);
        Xdo({"click", "1"});
    }
    bool Wait_for(const std::function<bool()> &seen) {
        return harness::Wait_for_program_image(display_, window_, shot, seen);
    }
    // Waits for the screen to change after an action.
    bool Changed_by(const std::function<void()> &action) {
        Wait_for([] { return true; });
        const std::string before = shot.rgb;
        action();
        return Wait_for([&] { return shot.rgb != before; });
    }
    // Row 10 of the picture at a few points along the stroke.
    std::string Row() const {
        std::string pixels;
        for (int x : {20, 30, 40, 50})
            pixels += shot.At(x, 10);
        return pixels;
    }
    // Something drawn near (x, y) of the black picture: the pointer, once the program has read its move.
    bool Pointer_near(int x, int y) const {
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                if (const std::string p = shot.At(x + dx, y + dy); !p.empty() && p != std::string(3, '\0'))
                    return true;
        return false;
    }
    // A stroke along row 10; true once it shows and has ended: the pointer drawn where it went after the
    // release, which the program reads first. A key pressed during the stroke would be no shortcut.
    bool Stroke(const std::string &before) {
        Move(10, 10);
        Xdo({"mousedown", "1"});
        for (int x : {20, 30, 40, 50})
            Move(x, 10);
        Xdo({"mouseup", "1"});
        Move(300, 200);
        return Wait_for([&] { return Row() != before && Pointer_near(300, 200); });
    }
    // Quits, discarding the changes when the program asks about them.
    int Quit() {
        Key("q");
        if (int status = run_.Wait(3000); status != -1) return status;
        Key("d");
        return run_.Wait(10000);
    }

    harness::Rgb_image shot;
    std::string failures;

  private:
    const harness::Xvfb_display &display_;
    harness::Background_run run_;
    std::string window_;
};

TEST(Help_session, AKeyBoundInTheShortcutEditorWorksAndIsKeptAfterARestart) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    harness::Xvfb_display display;
    ASSERT_TRUE(display.ok()) << display.error;
    harness::Runnable_tree tree;
    ASSERT_TRUE(tree.Write_settings({"Merge_movement = 0", "Menu_ratio = 0", "Opening_message = no"}));
    const Undo_line undo = Find_undo_line();
    std::string before;
    {
        Help_session s(display, tree);
        ASSERT_TRUE(s.ok()) << s.Seen();
        s.Move(300, 200);
        // The new page is black; a key repeated under load can undo only the one stroke it holds.
        const std::string black(3, '\0');
        ASSERT_TRUE(s.Wait_for([&] { return s.shot.At(30, 10) == black; })) << s.Seen();
        before = s.Row();
        const int width = s.shot.width, height = s.shot.height;

        ASSERT_TRUE(s.Changed_by([&] { s.Click(HELP_BUTTON_X, height - MENU_HEIGHT + HELP_BUTTON_Y); }))
            << "the help opens\n"
            << s.Seen();
        const int hx = (width - HELP_W) / 2, hy = (height - HELP_H) / 2;
        ASSERT_TRUE(s.Changed_by([&] { s.Click(hx + 149, hy + 161); })) << "the general help\n" << s.Seen();
        for (int n = 0; n < undo.notches; ++n) {
            s.Move(hx + 140, hy + 80);
            s.Xdo({"click", "5"});
        }
        ASSERT_TRUE(s.Changed_by([&] { s.Click(hx + 40, hy + 18 + 8 * undo.row + 4); }))
            << "the shortcut editor opens\n"
            << s.Seen();
        const int ex = (width - EDITOR_W) / 2, ey = (height - EDITOR_H) / 2;
        ASSERT_TRUE(s.Changed_by([&] { s.Click(ex + 100, ey + 56); })) << "the second key waits\n"
                                                                       << s.Seen();
        ASSERT_TRUE(s.Changed_by([&] { s.Key("j"); })) << "the key is shown\n" << s.Seen();
        s.Click(ex + 268, ey + 118); // OK
        s.Click(hx + 283, hy + 160); // Exit
        s.Move(300, 200);
        ASSERT_TRUE(s.Wait_for([&] { return s.Row() == before; })) << "the help closed\n" << s.Seen();

        ASSERT_TRUE(s.Stroke(before)) << s.Seen();
        s.Key("j");
        EXPECT_TRUE(s.Wait_for([&] { return s.Row() == before; })) << "the new key undoes\n" << s.Seen();
        EXPECT_EQ(s.Quit(), 0) << s.Seen();
        EXPECT_EQ(s.failures, "");
    }
    ASSERT_TRUE(fs::exists(tree.root / "tess.cfg"));
    {
        Help_session s(display, tree);
        ASSERT_TRUE(s.ok()) << s.Seen();
        s.Move(300, 200);
        ASSERT_TRUE(s.Wait_for([&] { return s.Row() == before; })) << s.Seen();
        ASSERT_TRUE(s.Stroke(before)) << s.Seen();
        s.Key("j");
        EXPECT_TRUE(s.Wait_for([&] { return s.Row() == before; })) << "the key is kept\n" << s.Seen();
        EXPECT_EQ(s.Quit(), 0) << s.Seen();
        EXPECT_EQ(s.failures, "");
    }
}

} // namespace
