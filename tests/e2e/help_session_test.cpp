// The help in a real window: the help button opens it, the wheel pages down to the undo line of the
// general help, a click there opens the shortcut editor, a new second key for Undo is pressed and kept
// with OK. The key then undoes a stroke, and still does after quitting and starting again (tess.cfg
// keeps it).
// Skipped without Xvfb.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/help_texts.h"
#include "input/shortcuts.h"
#include "support/e2e_session.h"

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

// Drives the program of a harness::Session; every step waits for what it should show.
struct Help_session {
    harness::Session s;

    // Press and release in one command: the program repeats a key held past a quarter of a second,
    // which a loaded machine can make of a press and a release sent apart, and an undo repeated steps
    // round the ring of pages back to the stroke.
    void Key(const std::string &key) { s.Xdo({"key", key}); }
    void Click(int x, int y) {
        s.Move(x, y);
        s.Xdo({"click", "1"});
    }
    bool Wait_for(const std::function<bool()> &seen) { return s.Wait_for(seen); }
    // Waits for the screen to change after an action.
    bool Changed_by(const std::function<void()> &action) {
        Wait_for([] { return true; });
        const std::string before = s.shot.rgb;
        action();
        return Wait_for([&] { return s.shot.rgb != before; });
    }
    // Row 10 of the picture at a few points along the stroke.
    std::string Row() const {
        std::string pixels;
        for (int x : {20, 30, 40, 50})
            pixels += s.shot.At(x, 10);
        return pixels;
    }
    // A stroke along row 10; true once it shows.
    bool Stroke(const std::string &before) {
        s.Move(10, 10);
        s.Xdo({"mousedown", "1"});
        for (int x : {20, 30, 40, 50})
            s.Move(x, 10);
        s.Xdo({"mouseup", "1"});
        s.Move(300, 200);
        return Wait_for([&] { return Row() != before; });
    }
    // Quits, discarding the changes when the program asks about them.
    int Quit() {
        Key("q");
        if (int status = s.run->Wait(3000); status != -1) return status;
        Key("d");
        return s.run->Wait(10000);
    }
    // The program started again in the same tree, once the window of the one that quit has gone (a
    // new window can take the same id).
    bool Restart() {
        const std::string old = s.window;
        const bool gone = harness::Wait_until(10000, [&] {
            int status = 0;
            harness::Xdotool(s.display, {"getwindowname", old}, &status);
            return status != 0;
        });
        if (!gone) return false;
        s.run =
            std::make_unique<harness::Background_run>(s.tree.binary, std::vector<std::string>{}, s.display);
        s.window = harness::Wait_for_window(s.display, "Tessel");
        return !s.window.empty();
    }
};

TEST(Help_session, AKeyBoundInTheShortcutEditorWorksAndIsKeptAfterARestart) {
    if (!harness::Xvfb_tools_available()) GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
    Help_session h;
    harness::Session &s = h.s;
    ASSERT_TRUE(s.Start({"Merge_movement = 0", "Menu_ratio = 0", "Opening_message = no"})) << s.Seen();
    const Undo_line undo = Find_undo_line();

    s.Move(300, 200);
    const std::string black(3, '\0');
    ASSERT_TRUE(h.Wait_for([&] { return s.shot.At(30, 10) == black; })) << s.Seen();
    const std::string before = h.Row();
    const int width = s.shot.width, height = s.shot.height;

    ASSERT_TRUE(h.Changed_by([&] { h.Click(HELP_BUTTON_X, height - MENU_HEIGHT + HELP_BUTTON_Y); }))
        << "the help opens\n"
        << s.Seen();
    const int hx = (width - HELP_W) / 2, hy = (height - HELP_H) / 2;
    ASSERT_TRUE(h.Changed_by([&] { h.Click(hx + 149, hy + 161); })) << "the general help\n" << s.Seen();
    s.Move(hx + 140, hy + 80);
    for (int n = 0; n < undo.notches; ++n)
        s.Xdo({"click", "5"});
    ASSERT_TRUE(h.Changed_by([&] { h.Click(hx + 40, hy + 18 + 8 * undo.row + 4); }))
        << "the shortcut editor opens\n"
        << s.Seen();
    const int ex = (width - EDITOR_W) / 2, ey = (height - EDITOR_H) / 2;
    ASSERT_TRUE(h.Changed_by([&] { h.Click(ex + 100, ey + 56); })) << "the second key waits\n" << s.Seen();
    ASSERT_TRUE(h.Changed_by([&] { h.Key("j"); })) << "the key is shown\n" << s.Seen();
    ASSERT_TRUE(h.Changed_by([&] { h.Click(ex + 268, ey + 118); })) << "OK closes the editor\n" << s.Seen();
    ASSERT_TRUE(h.Changed_by([&] { h.Click(hx + 283, hy + 160); })) << "Exit closes the help\n" << s.Seen();
    s.Move(300, 200);

    ASSERT_TRUE(h.Stroke(before)) << s.Seen();
    h.Key("j");
    EXPECT_TRUE(h.Wait_for([&] { return h.Row() == before; })) << "the new key undoes\n" << s.Seen();
    ASSERT_EQ(h.Quit(), 0) << s.Seen();
    ASSERT_TRUE(fs::exists(s.tree.root / "tess.cfg"));

    ASSERT_TRUE(h.Restart()) << s.Seen();
    s.Move(300, 200);
    ASSERT_TRUE(h.Wait_for([&] { return s.shot.At(30, 10) == black; })) << s.Seen();
    ASSERT_TRUE(h.Stroke(before)) << s.Seen();
    h.Key("j");
    EXPECT_TRUE(h.Wait_for([&] { return h.Row() == before; })) << "the key is kept\n" << s.Seen();
    EXPECT_EQ(h.Quit(), 0) << s.Seen();
    EXPECT_EQ(s.failures, "") << "xdotool could not drive the window";
}

} // namespace
