/*
 * Drives the window stack, its controls and its modal loops in-process, with pushed SDL events and
 * a fake clock. A typical test opens windows, adds controls, queues input, then calls Window_event
 * or a modal function and checks the returned control number, the click globals and the screen's
 * pixels. Input has to be queued before a modal call, either at once or through the batches that
 * the fake clock releases while the loop idles. The cursor is drawn into the same surface, so it
 * is hidden before whole screens are compared.
 */
#include "engine/windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/cursor.h"
#include "engine/main_handler.h"
#include "engine/memory_window.h"
#include "engine/window_colors.h"
#include "engine/window_event.h"
#include "input/keys.h"
#include "picture/composite.h"
#include "picture/pages.h"
#include "screen/gui.h"
#include "screen/palette_area.h"
#include "shell/alloc.h"
#include "support/case_names.h"
#include "window_fixture.h"

namespace {

using harness::PrintTo;

using namespace window_fixture;

using Windows = Window_test;

// The factors scale the interface apart from the pixel ratio, so saved backgrounds are tried with
// both kinds of enlargement, also with different factors across and down.
struct Screen_case {
    const char *name;
    int ratio;
    byte factor_x, factor_y;
};

class Window_restore : public Window_test, public ::testing::WithParamInterface<Screen_case> {};

TEST_P(Window_restore, ClosingANestedWindowPutsTheScreenBackByteForByte) {
    const Screen_case &c = GetParam();
    Use_screen(c.ratio, c.factor_x, c.factor_y);
    Fill_pattern();
    ASSERT_EQ(Open_window(100, 60, "Base"), 0);
    Update_window_area();
    Hide_cursor();
    // The snapshot is of raw surface bytes, so a block of an enlarged pixel that is restored only
    // in part would show.
    std::vector<byte> before = Screen_bytes();

    ASSERT_EQ(Open_window(70, 50, "Top"), 0);
    Add_push_button(10, 20, 30, 14, "OK", 1, true, SDLK_RETURN);
    Add_slider(50, 14, 30, 10, 3, 0);
    Update_window_area();
    Display_cursor();
    EXPECT_NE(Screen_bytes(), before);
    Close_window();
    Hide_cursor();
    EXPECT_EQ(Screen_bytes(), before);
    EXPECT_EQ(Window_depth, 1);
    // Closing also has to bring back the lower window's geometry globals, not just its pixels.
    EXPECT_EQ(Window_width, 100);
}

INSTANTIATE_TEST_SUITE_P(Ratios, Window_restore,
                         ::testing::Values(Screen_case{"simple", 0, 1, 1},
                                           Screen_case{"simple_menu_x2", 0, 2, 2},
                                           Screen_case{"wide", 1, 1, 1}, Screen_case{"double", 3, 1, 1},
                                           Screen_case{"tall2_menu_x2_x1", 6, 2, 1}),
                         harness::Case_name());

TEST_F(Windows, OpenCentresTheWindowAndDrawsItsFrameAndTitleRule) {
    ASSERT_EQ(Open_window(200, 100, "Test"), 0);
    // The corner is (220, 150). Window_pixel takes interface coordinates relative to it.
    EXPECT_EQ(Window_x, (640 - 200) / 2);
    EXPECT_EQ(Window_y, (400 - 100) / 2);
    EXPECT_EQ(Window_pixel(0, 0), BLACK);
    EXPECT_EQ(Window_pixel(1, 1), WHITE);
    EXPECT_EQ(Window_pixel(50, 50), LIGHT);
    EXPECT_EQ(Window_pixel(8, 11), DARK);
    EXPECT_EQ(Window_pixel(8, 12), WHITE);
    // "Test": four characters centred at (200 - 32) / 2.
    EXPECT_EQ(Char_at(84, 3, BLACK), 'T');
    // The last letter is three cells of 8 after the first: 84 + 24 = 108. The fixture's font
    // stores the character code in the glyph's top row, so row 3 of the window is enough to read
    // it.
    EXPECT_EQ(Char_at(108, 3, BLACK), 't');
}

TEST_F(Windows, ControlsAreNumberedInCreationOrderAndAnUnclickableButtonTakesANumber) {
    ASSERT_EQ(Open_window(200, 100, "Numbers"), 0);
    Push_button *first = Add_push_button(10, 20, 40, 14, "A", 1, true, 0);
    // The label gets no object, yet uses up number 2. Owners compare returned numbers with
    // creation order, so "C" has to be 3.
    EXPECT_EQ(Add_push_button(60, 20, 40, 14, "B", 0, false, 0), nullptr);
    Push_button *third = Add_push_button(110, 20, 40, 14, "C", 0, true, 0);
    Hit_zone *zone = Add_hit_zone(10, 50, 20, 20);
    ASSERT_TRUE(first && third && zone);
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(third->number, 3);
    EXPECT_EQ(zone->number, 4);
    // The unclickable label is dark, the others black.
    EXPECT_EQ(Char_at(60 + (40 - 8 + 1) / 2, 20 + 3, DARK), 'B');
}

TEST_F(Windows, LastCloseGivesBackTheMenuStateAndLeavesNoInputToTheOwner) {
    // A menu starting at row 300 gives the window something to hide: while it is open the whole
    // height counts as free of the menu, and closing must bring 300 back.
    Menu_top = 300;
    Menu_visible = 1;
    Cursor_shape = 1;
    Paintbrush_hidden = 0;
    ASSERT_EQ(Open_window(100, 50, "One"), 0);
    EXPECT_EQ(Menu_top, Screen_height);
    EXPECT_EQ(Menu_visible, 0);
    EXPECT_EQ(Cursor_shape, 0);
    EXPECT_TRUE(Paintbrush_hidden);
    // Stands for input left over when the window ends. Closing must drop both, or the owner would
    // act on a key or press meant for the window.
    Key = 'x';
    Mouse_buttons = 1;
    Close_window();
    EXPECT_EQ(Window_depth, 0);
    EXPECT_EQ(Menu_top, 300);
    EXPECT_EQ(Menu_visible, 1);
    EXPECT_EQ(Cursor_shape, 1);
    EXPECT_FALSE(Paintbrush_hidden);
    EXPECT_EQ(Key, 0);
    EXPECT_EQ(Mouse_buttons, 0);
    // No pointer position equals -1, so the stored old position cannot match the next one.
    EXPECT_EQ(Old_mouse_x, -1);
    EXPECT_EQ(Old_mouse_y, -1);
}

TEST_F(Windows, ABackgroundThatCannotBeSavedIsReportedAndClosingRedrawsTheScreen) {
    ASSERT_EQ(Open_window(300, 200, "Base"), 0);
    std::string out = harness::Capture_stdout([] {
        // Within this scope the memory for the background is refused. Opening still succeeds with
        // 0: the window works, but has nothing to restore from.
        Allocation_failure_scope no_memory(0);
        EXPECT_EQ(Open_window(100, 50, "Top"), 0);
    });
    EXPECT_NE(out.find("Error number 0"), std::string::npos) << out;
    EXPECT_NE(out.find("Save_background"), std::string::npos) << out;
    EXPECT_EQ(Top_window().background, nullptr);
    EXPECT_EQ(Window_pixel(50, 30), LIGHT);
    // This point lies outside both windows, so it still shows the test pattern, and a change
    // proves that closing redrew the whole screen.
    byte pattern = Get_screen_pixel(5, 5);
    Picture_width = Picture_height = 0;
    Close_window();
    Hide_cursor();
    // Without a picture the whole screen is the picture's empty area: the window's pixels are gone.
    EXPECT_NE(Get_screen_pixel(5, 5), pattern);
    // The centre lay under both windows. It now matches the corner, so the redraw covered the
    // lower window's pixels too, although its level stays open.
    EXPECT_EQ(Get_screen_pixel(320, 200), Get_screen_pixel(5, 5));
    EXPECT_EQ(Window_depth, 1);
}

TEST_F(Windows, SaveBackgroundOverAFullBufferTracesAndReplacesIt) {
    std::unique_ptr<byte[]> buffer;
    // The buffer holds the rectangle from its top left corner, so its first byte is screen pixel
    // (0, 0), which the pattern sets to 16.
    Save_background(buffer, 0, 0, 4, 2);
    byte first = buffer[0];
    Fill_screen_rect(0, 0, 4, 2, 77);
    // The second save must read the screen again: getting 77 shows that the old contents were not
    // kept.
    std::string out = harness::Capture_stdout([&] { Save_background(buffer, 0, 0, 4, 2); });
    EXPECT_NE(out.find("WARNING : buffer already allocated !!!"), std::string::npos) << out;
    EXPECT_NE(first, 77);
    EXPECT_EQ(buffer[0], 77);
}

TEST_F(Windows, ThePressThatEndedAWindowReachesNothingUnderIt) {
    ASSERT_EQ(Open_window(300, 200, "Below"), 0);
    Push_button *ok = Add_push_button(100, 80, 100, 40, "OK", 1, true, 0);
    ASSERT_TRUE(ok);
    // The middle of the button, which spans columns 100 to 199 and rows 80 to 119. The pop-up is
    // placed so that this same point falls in its zone, at (10, 15).
    int px = Sx(150), py = Sy(100);
    // A pop-up over the button, closed by its owner on a press of its zone while the button is held.
    ASSERT_EQ(Open_popup(static_cast<short>(px - 10), static_cast<short>(py - 15), 20, 30), 0);
    Hit_zone *zone = Add_hit_zone(0, 12, 20, 18);
    Press(px, py);
    // The zone reports while the pointer button is down, so the owner closes the pop-up in the
    // middle of a press.
    ASSERT_EQ(Window_event(), zone->number);
    Close_popup();
    EXPECT_EQ(Held_control, 0);
    // The move is read with the button still held and must not count as a new press on the "OK"
    // button now uncovered.
    Move_to(px + 1, py);
    Release(px + 1, py);
    for (int pass = 0; pass < 4; ++pass)
        EXPECT_EQ(Window_event(), 0) << "the button under the pointer was clicked";

    // The last window: the picture under it gets no press either.
    Press(px, py);
    Read_input();
    ASSERT_EQ(Mouse_buttons, 1);
    Close_window();
    // The physical button is still down here, as its release is pushed later, yet the input pass
    // after the close must report none pressed.
    Move_to(px + 1, py);
    Read_input();
    EXPECT_EQ(Mouse_buttons, 0);
    Release(px + 1, py);
    Read_input();
}

TEST_F(Windows, ANinthWindowIsRefusedWithATraceAndItsCloseOnlyBalancesIt) {
    // The widths shrink by 10 per level so that Window_width tells which one is on top: 200 for
    // the first, 130 for the eighth.
    for (int i = 0; i < WINDOW_LEVELS; ++i)
        ASSERT_EQ(Open_window(static_cast<word>(200 - 10 * i), 100, "Level"), 0);
    word count = Top_window().control_count;
    std::string out = harness::Capture_stdout([] {
        EXPECT_EQ(Open_window(50, 50, "Ninth"), 1);
        // While the refused window is pending, its owner's controls must not land in the window
        // below, so the count taken before stays the same.
        EXPECT_EQ(Add_push_button(2, 2, 10, 10, "X", 0, true, 0), nullptr);
    });
    EXPECT_NE(out.find("too many windows"), std::string::npos) << out;
    EXPECT_EQ(Window_depth, WINDOW_LEVELS);
    EXPECT_EQ(Top_window().control_count, count);
    // The refused window reports the same value as a press outside, so an owner's loop gets an
    // answer without any input.
    EXPECT_EQ(Window_event(), -1);
    // Callers close what they opened without looking at the result. This close is matched to the
    // refused opening, and the next one removes the real top window, leaving width 140.
    Close_window();
    EXPECT_EQ(Window_depth, WINDOW_LEVELS);
    EXPECT_EQ(Window_width, 130);
    Close_window();
    EXPECT_EQ(Window_depth, WINDOW_LEVELS - 1);
    EXPECT_EQ(Window_width, 140);
}

TEST_F(Windows, AWindowScopeClosesOnEveryPathAndARefusedOneClosesNothing) {
    // The second round fills the stack, so the scope's opening is refused and its destructor must
    // leave the eight windows alone.
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "stack full" : "room left");
        const int levels = full ? WINDOW_LEVELS : 2;
        for (int i = 0; i < levels; ++i)
            ASSERT_EQ(Open_window(static_cast<word>(200 - 10 * i), 100, "Level"), 0);
        const word width = Window_width;
        Display_cursor();
        // The capture keeps the trace of the refused opening out of the test's output; its text is
        // not checked here.
        harness::Capture_stdout([&] {
            auto run = [&]() -> bool {
                Window_scope window(50, 40, "Scoped");
                EXPECT_EQ(static_cast<bool>(window), !full);
                EXPECT_EQ(Window_depth, full ? WINDOW_LEVELS : levels + 1);
                EXPECT_FALSE(Cursor_shown());
                if (!window) return false; // the early way out closes too
                EXPECT_EQ(Window_width, 50);
                return true;
            };
            EXPECT_EQ(run(), !full);
        });
        EXPECT_EQ(Window_depth, levels) << "the windows under it stay open";
        EXPECT_EQ(Window_width, width);
        EXPECT_TRUE(Cursor_shown()) << "shown again, as it was before the window";
        {
            // The window is destroyed before the outer scope, so the hiding is nested and the
            // cursor may come back only once both have ended.
            Cursor_hidden_scope hidden;
            Window_scope window(50, 40, "Scoped");
        }
        EXPECT_TRUE(Cursor_shown());
        Hide_cursor();
        // Empties the stack so that the next round starts from no windows.
        while (Window_depth > 0)
            Close_window();
    }
}

// A result of 0 means that no number is reported, and the detail is then not compared. Detail 1 is
// the left pointer button, 2 the right one.
struct Press_case {
    const char *name;
    Uint8 button;
    bool leave, come_back;
    bool merged; // the moves and the release reach the button in one input pass
    int result, detail;
};

class Push_buttons : public Window_test, public ::testing::WithParamInterface<Press_case> {};

TEST_P(Push_buttons, ReturnTheirNumberOnlyWhenReleasedOverThem) {
    const Press_case &c = GetParam();
    ASSERT_EQ(Open_window(200, 100, "Buttons"), 0);
    Push_button *b = Add_push_button(20, 30, 50, 14, "Go", 1, true, 0);
    ASSERT_TRUE(b);
    Hide_cursor();
    std::vector<byte> before = Screen_bytes();
    std::vector<std::function<void()>> steps;
    if (c.leave) steps.push_back([] { Move_to(Sx(120), Sy(80)); });
    if (c.come_back) steps.push_back([] { Move_to(Sx(40), Sy(36)); });
    // The release takes place where the last move left the pointer; without a move off the button
    // that is still over it.
    bool over = c.come_back || !c.leave;
    Uint8 button = c.button;
    steps.push_back([=] { Release(over ? Sx(40) : Sx(120), over ? Sy(36) : Sy(80), button); });
    // The press has to be queued before the loop: in the merged case the steps run at once, and
    // their moves and release must follow it in the queue. Otherwise they wait for idle passes, so
    // the button sees them separately.
    Press(Sx(30), Sy(35), c.button);
    for (auto &step : steps) {
        if (c.merged)
            step();
        else
            later.push_back(step);
    }
    // Three passes leave room for the press to end with no report; a result other than 0 returns
    // at once.
    EXPECT_EQ(Event_within(3), c.result);
    if (c.result) {
        EXPECT_EQ(Window_click_detail, c.detail);
    }
    EXPECT_EQ(Event_within(3), 0) << "reported once";
    EXPECT_EQ(Held_control, 0);
    Hide_cursor();
    EXPECT_EQ(Screen_bytes(), before) << "the button looks released again";
}

INSTANTIATE_TEST_SUITE_P(Presses, Push_buttons,
                         ::testing::Values(Press_case{"left", SDL_BUTTON_LEFT, false, false, false, 1, 1},
                                           Press_case{"right", SDL_BUTTON_RIGHT, false, false, false, 1, 2},
                                           Press_case{"off", SDL_BUTTON_LEFT, true, false, false, 0, 0},
                                           Press_case{"back", SDL_BUTTON_LEFT, true, true, false, 1, 1},
                                           Press_case{"off_in_one_pass", SDL_BUTTON_LEFT, true, false, true,
                                                      0, 0}),
                         harness::Case_name());

TEST_F(Windows, ARepeatButtonRepeatsAfterTheGaugeDelayOfTheHeldButton) {
    // The delay is ten milliseconds per unit and depends on the button held: 10 gives 100 ms for
    // the left, 3 gives 30 ms for the right.
    Settings.Gauges_scrolling_speed_Left = 10;
    Settings.Gauges_scrolling_speed_Right = 3;
    ASSERT_EQ(Open_window(200, 100, "Repeat"), 0);
    Push_button *b = Add_repeat_button(20, 30, 20, 14, "+", 0, true, 0);
    Press(Sx(25), Sy(35));
    for (int round = 0; round < 3; ++round) {
        Uint32 start = fake_now;
        // The press stays held, so the number comes back at every call without a release, unlike
        // that of a plain push button.
        EXPECT_EQ(Window_event(), b->number);
        EXPECT_EQ(fake_now - start, round == 0 ? 100u : 120u) << round; // later rounds idle 20 ms first
    }
    Release(Sx(25), Sy(35));
    EXPECT_EQ(Window_event(), 0);

    Press(Sx(25), Sy(35), SDL_BUTTON_RIGHT);
    Uint32 start = fake_now;
    EXPECT_EQ(Window_event(), b->number);
    EXPECT_EQ(Window_click_detail, 2);
    EXPECT_EQ(fake_now - start, 30u);
}

TEST_F(Windows, ShortcutsFlashTheButtonAndShiftFindsTheUnshiftedOneWithoutAFlash) {
    Settings.Gauges_scrolling_speed_Right = 4;
    ASSERT_EQ(Open_window(200, 100, "Keys"), 0);
    Add_push_button(20, 30, 40, 14, "A", 1, true, SDLK_a);
    Push_button *b = Add_push_button(80, 30, 40, 14, "B", 1, true, SDLK_b | KEY_SHIFT);

    // An exact match shows the button pressed for the right gauge delay, 4 × 10 ms, and counts as
    // a left click. The key is used up.
    Type(SDLK_a, 'a');
    Uint32 start = fake_now;
    EXPECT_EQ(Window_event(), 1);
    EXPECT_EQ(Window_click_detail, 1);
    EXPECT_EQ(Key, 0);
    EXPECT_EQ(fake_now - start, 40u);

    // No control has Shift+A, so the search falls back to plain A. It reports detail 2, as the
    // right pointer button does, and takes no time.
    Type(SDLK_a, 'A', KMOD_LSHIFT);
    start = fake_now;
    EXPECT_EQ(Window_event(), 1);
    EXPECT_EQ(Window_click_detail, 2);
    EXPECT_EQ(fake_now - start, 0u);

    // Here Shift is part of the shortcut, so the exact match is found. The reverse does not hold:
    // plain B below finds nothing.
    Type(SDLK_b, 'B', KMOD_LSHIFT);
    EXPECT_EQ(Window_event(), b->number);
    Type(SDLK_b, 'b');
    EXPECT_EQ(Window_event(), 0);
    EXPECT_EQ(Key, SDLK_b) << "an unused key stays for the owner";
}

// Keys typed while a shortcut's button flashes wait for the next pass instead of being read away.
TEST_F(Windows, AKeyTypedDuringAShortcutFlashReachesTheNextPass) {
    Settings.Gauges_scrolling_speed_Right = 4;
    ASSERT_EQ(Open_window(200, 100, "Keys"), 0);
    Add_push_button(20, 30, 40, 14, "A", 1, true, SDLK_a);
    Push_button *b = Add_push_button(80, 30, 40, 14, "B", 1, true, SDLK_b);
    Type(SDLK_a, 'a');
    Type(SDLK_b, 'b');
    // Both keys are queued before the first pass, so the second is already waiting while the first
    // button flashes. It must neither be lost nor cut the 40 ms short.
    const Uint32 start = fake_now;
    EXPECT_EQ(Window_event(), 1);
    EXPECT_EQ(fake_now - start, 40u) << "the flash still lasts its time";
    EXPECT_EQ(Window_event(), b->number);
}

TEST_F(Windows, APressOutsideTheWindowReturnsMinusOneAndReachesNoControl) {
    ASSERT_EQ(Open_window(200, 100, "Out"), 0);
    Hit_zone *zone = Add_hit_zone(20, 20, 100, 60);
    Press(5, 5);
    EXPECT_EQ(Window_event(), -1);
    // The value -1 marks a press that began outside. It holds until the release, so moving onto
    // the zone meanwhile reports nothing.
    EXPECT_EQ(Held_control, -1);
    Move_to(Sx(30), Sy(30));
    EXPECT_EQ(Window_event(), 0) << "the press began outside";
    Release(Sx(30), Sy(30));
    EXPECT_EQ(Window_event(), 0);
    Press(Sx(30), Sy(30));
    EXPECT_EQ(Window_event(), zone->number);
    EXPECT_EQ(Window_event(), zone->number) << "at every pass while held";
    // The zone covers columns 20 to 119 and rows 20 to 79. Leaving it ends the reports even though
    // the button stays down.
    Move_to(Sx(150), Sy(90));
    EXPECT_EQ(Window_event(), 0);
}

TEST_F(Windows, SliderThumbArrowsAndTrack) {
    ASSERT_EQ(Open_window(200, 150, "Slider"), 0);
    // 100 elements with 10 visible make 90 the last position. The two arrows take 12 rows each of
    // the 104, leaving a track of 80, and the thumb is 80 × 10 / 100 = 8 rows high.
    Slider *s = Add_slider(20, 20, 104, 100, 10, 90);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->thumb_height, 8);

    // The lower arrow covers rows 112 to 123. At the last position it changes nothing, so no
    // number is reported.
    Click(Sx(25), Sy(118)); // down arrow at the last position
    EXPECT_EQ(Event_within(3), 0);
    EXPECT_EQ(s->position, 90);

    s->position = 5;
    Click(Sx(25), Sy(25));
    EXPECT_EQ(Window_event(), s->number);
    EXPECT_EQ(Window_click_detail, 1);
    EXPECT_EQ(Window_click_value, 4);
    EXPECT_EQ(s->position, 4);
    // Lets the release be read before the next press.
    Event_within(2);

    // The thumb's middle follows the pointer: (71 - 23 - 12) × 90 / 72.
    Press(Sx(25), Sy(71));
    EXPECT_EQ(Window_event(), s->number);
    EXPECT_EQ(Window_click_detail, 3);
    EXPECT_EQ(Window_click_value, 45);
    // The thumb starts at row 20 + 12 + 36 = 68, three rows above the pointer at 71. The same 3 is
    // part of the 23 in the formula above.
    EXPECT_EQ(Window_pixel(25, 20 + 12 + 45 * 72 / 90), DARK);
    EXPECT_EQ(Window_event(), 0) << "unchanged position";
    Move_to(Sx(150), Sy(140)); // held: anywhere in the window
    // Row 140 is far below the track, so the computed position is cut to the last one, 90.
    EXPECT_EQ(Window_event(), s->number);
    EXPECT_EQ(Window_click_value, 90);
    Release(Sx(150), Sy(140));
    Window_event();
}

TEST_F(Windows, PaletteGridReportsTheColourUnderThePointerAndMarksARange) {
    ASSERT_EQ(Open_window(200, 120, "Grid"), 0);
    Palette_grid *g = Add_palette_grid(10, 20);
    ASSERT_TRUE(g);
    EXPECT_EQ(Window_pixel(38, 50), 37);
    Press(Sx(38), Sy(50));
    EXPECT_EQ(Window_event(), g->number);
    EXPECT_EQ(Window_click_value, 37);
    EXPECT_EQ(Window_click_detail, 1);
    Release(Sx(38), Sy(50));
    Window_event();

    // A colour takes five rows: 3 covers rows 38 to 42, 4 covers 43 to 47 and 5 starts at 48. The
    // ends of the range have a foot at column 15, the colours between them just the bar at column
    // 14.
    Mark_palette_range(3, 5);
    EXPECT_EQ(Window_pixel(14, 39), BLACK);
    EXPECT_EQ(Window_pixel(14, 42), BLACK);
    EXPECT_EQ(Window_pixel(15, 40), BLACK);
    EXPECT_EQ(Window_pixel(14, 45), BLACK); // the bar of colour 4
    EXPECT_EQ(Window_pixel(15, 45), LIGHT);
    EXPECT_EQ(Window_pixel(14, 48), BLACK); // colour 5 from its first row
    // Row 23 belongs to colour 0, outside the range, so its place beside the grid stays blank.
    EXPECT_EQ(Window_pixel(14, 23), LIGHT);
    Clear_palette_marks();
    EXPECT_EQ(Window_pixel(14, 39), LIGHT);
}

// Expected is the colour number or -1 for a cancelled pick; -2 is a marker of this test alone,
// replaced by the pixel under (x, y).
struct Pick_case {
    const char *name;
    int x, y; // window point, or screen pixel when outside
    Uint8 button;
    bool outside, escape;
    int expected; // -2: the screen pixel
};

class Grid_pick : public Window_test, public ::testing::WithParamInterface<Pick_case> {};

TEST_P(Grid_pick, PicksOnTheGridOrOutsideAndCancels) {
    const Pick_case &c = GetParam();
    ASSERT_EQ(Open_window(200, 120, "Pick"), 0);
    Palette_grid *g = Add_palette_grid(10, 20);
    if (c.escape) {
        Type(SDLK_ESCAPE, 27);
    } else {
        Move_to(Sx(190), Sy(110)); // inside the window, off the grid: ignored
        // A full click off the grid comes first. The loop must go on past it, or the result would
        // not be that of the second press.
        harness::Push_mouse_button(SDL_BUTTON_LEFT, true, Sx(190), Sy(110));
        harness::Push_mouse_button(SDL_BUTTON_LEFT, false, Sx(190), Sy(110));
        Press(c.outside ? c.x : Sx(c.x), c.outside ? c.y : Sy(c.y), c.button);
    }
    // Read before the pick, with the window already open. For the outside case, pixel (7, 9) of
    // the pattern holds 16 + (49 + 117) = 182.
    int expected = c.expected == -2 ? Get_screen_pixel(c.x, c.y) : c.expected;
    EXPECT_EQ(Pick_grid_color(*g), expected);
    EXPECT_EQ(Cursor_shape, 0);
}

INSTANTIATE_TEST_SUITE_P(Picks, Grid_pick,
                         ::testing::Values(Pick_case{"grid", 38, 50, SDL_BUTTON_LEFT, false, false, 37},
                                           Pick_case{"outside", 7, 9, SDL_BUTTON_LEFT, true, false, -2},
                                           Pick_case{"right", 38, 50, SDL_BUTTON_RIGHT, false, false, -1},
                                           Pick_case{"escape", 0, 0, 0, false, true, -1}),
                         harness::Case_name());

class Choices : public Window_test {
  protected:
    Choice_button *choice = nullptr;
    void SetUp() override {
        Window_test::SetUp();
        ASSERT_EQ(Open_window(200, 120, "Choice"), 0);
        // The button ends at row 44, where its list begins. Items carry the values 10, 20 and 30,
        // so a reported value cannot be mistaken for an index.
        choice = Add_choice_button(20, 30, 80, 14, 0, "Pick", 1, 1, 1, 0);
        ASSERT_TRUE(choice);
        Add_choice_item(*choice, 10, "One");
        Add_choice_item(*choice, 20, "Two");
        Add_choice_item(*choice, 30, "Three");
        Update_window_area();
    }
    // Screen point of item k of the list below the button.
    static int Item_x() { return Window_x + (20 + 10) * Menu_factor_x; }
    // Items are 8 rows high from row 44; the 5 lands inside the row. The point is built from the
    // Choice window's corner, so it has to be computed before the event pass that opens the list.
    static int Item_y(int k) { return Window_y + (44 + 8 * k + 5) * Menu_factor_y; }
};

TEST_F(Choices, ReleasingOverAnItemChoosesItAndShowsItsLabel) {
    // The whole gesture is queued first, because the list runs its own loop until the release and
    // Window_event returns only then.
    Press(Sx(30), Sy(35));
    Move_to(Item_x(), Item_y(0));
    Move_to(Item_x(), Item_y(1));
    Release(Item_x(), Item_y(1));
    EXPECT_EQ(Window_event(), choice->number);
    EXPECT_EQ(Window_click_value, 20);
    EXPECT_EQ(Window_click_detail, 1);
    // The chosen label replaces "Pick" on the button. A depth of 1 shows that the list is gone.
    EXPECT_EQ(Char_at(22, 33, BLACK), 'T');
    EXPECT_EQ(Window_depth, 1);
}

TEST_F(Choices, ReleasingOffTheListChoosesNothingAndRestoresTheScreen) {
    Hide_cursor();
    std::vector<byte> before = Screen_bytes();
    Press(Sx(30), Sy(35));
    Move_to(Item_x(), Item_y(2));
    // The pointer passes over an item first, so this also checks that an item once highlighted is
    // not chosen by a release elsewhere.
    Release(Sx(150), Sy(110));
    EXPECT_EQ(Window_event(), 0);
    EXPECT_EQ(Window_click_value, -1);
    Hide_cursor();
    EXPECT_EQ(Screen_bytes(), before);
    EXPECT_EQ(Char_at(22, 33, BLACK), 'P');
}

TEST_F(Choices, AnInactivePointerButtonMakesItAPushButton) {
    // The right pointer button does not open the list: the click is reported as from a push
    // button, with no item value.
    Click(Sx(30), Sy(35), SDL_BUTTON_RIGHT);
    EXPECT_EQ(Window_event(), choice->number);
    EXPECT_EQ(Window_click_value, -1);
    EXPECT_EQ(Window_click_detail, 2);
    EXPECT_EQ(Window_depth, 1);
}

struct Row_call {
    int y, index;
    bool highlighted;
};
std::vector<Row_call> row_calls;
// Stands in for the list's drawing callback and notes the calls in order, so the tests can tell
// which rows were redrawn and which one was highlighted.
void Record_row(word x, word y, word index, bool highlighted) {
    row_calls.push_back({y, index, highlighted});
}

class Lists : public Window_test {
  protected:
    Slider *slider = nullptr;
    List_view *list = nullptr;
    void Make(word elements, word position) {
        ASSERT_EQ(Open_window(200, 120, "List"), 0);
        // 80 rows hold ten elements of 8, the same ten that the slider is told are visible. Both
        // must agree, as the list scrolls through the slider.
        Hit_zone *zone = Add_hit_zone(20, 20, 100, 80);
        slider = Add_slider(122, 20, 80, elements, 10, position);
        list = Add_list_view(*zone, *slider, Record_row);
        // The list's first element and the slider's position describe the same scroll, so they
        // start equal. Clearing the calls leaves just those of the test's own actions.
        list->first_shown = static_cast<short>(position);
        row_calls.clear();
    }
};

TEST_F(Lists, ClicksAndKeysMoveTheCursorWithinTheElements) {
    Make(3, 0);
    // With three elements rows 3 to 9 are empty, and a click there must not move the cursor.
    Click(Sx(30), Sy(20 + 5 * 8 + 2));
    EXPECT_EQ(Event_within(2), 0) << "no element on row 5";

    Click(Sx(30), Sy(20 + 1 * 8 + 2));
    EXPECT_EQ(Window_event(), list->number);
    EXPECT_EQ(Window_click_value, 1);
    EXPECT_EQ(list->cursor_row, 1);
    // Two calls are enough for a move within the visible rows: the old row without highlight, then
    // the new one with it.
    ASSERT_EQ(row_calls.size(), 2u);
    EXPECT_FALSE(row_calls[0].highlighted);
    EXPECT_EQ(row_calls[1].index, 1);
    EXPECT_TRUE(row_calls[1].highlighted);
    Event_within(2);

    Type(SDLK_END);
    EXPECT_EQ(Window_event(), list->number);
    EXPECT_EQ(list->cursor_row, 2);
    EXPECT_EQ(Window_click_value, 2);
    EXPECT_EQ(Window_click_detail, 1);
    EXPECT_EQ(Key, 0);
    // The cursor is already on the last element, so nothing changes and nothing is reported.
    Type(SDLK_PAGEDOWN);
    EXPECT_EQ(Window_event(), 0);
    EXPECT_EQ(list->cursor_row, 2);
    Type(SDLK_HOME, 0, KMOD_LSHIFT);
    EXPECT_EQ(Window_event(), list->number);
    EXPECT_EQ(Window_click_detail, 2);
    EXPECT_EQ(list->cursor_row, 0);
}

TEST_F(Lists, DownPastTheLastRowScrollsAndTheSliderFollows) {
    Make(40, 0);
    // Row 9 is the last one visible, so Down scrolls by one instead of moving the cursor: first 1,
    // row 9, element 10.
    list->cursor_row = 9;
    Type(SDLK_DOWN);
    EXPECT_EQ(Window_event(), list->number);
    EXPECT_EQ(list->first_shown, 1);
    EXPECT_EQ(list->cursor_row, 9);
    EXPECT_EQ(slider->position, 1);
    EXPECT_EQ(Window_click_value, 10);
    Type(SDLK_PAGEDOWN);
    EXPECT_EQ(Window_event(), list->number);
    // From the last row a page down scrolls a full page, 1 + 10 = 11.
    EXPECT_EQ(list->first_shown, 11);
    Type(SDLK_PAGEUP);
    EXPECT_EQ(Window_event(), list->number);
    // Page up first takes the cursor to the top visible row; the scroll stays at 11.
    EXPECT_EQ(list->cursor_row, 0);
    EXPECT_EQ(list->first_shown, 11);
}

TEST_F(Lists, TheWheelScrollsKeepingTheSelectionAndLeavesTheKey) {
    Make(40, 20);
    list->cursor_row = 5;
    harness::Push_mouse_button(SDL_BUTTON_WHEELUP, true, Sx(30), Sy(30));
    // The list scrolls, yet the pass returns 0 because the selected element is the same, and the
    // key is left for the owner.
    EXPECT_EQ(Window_event(), 0);
    EXPECT_EQ(Key, KEY_WHEEL_UP);
    // A wheel step is three elements: 20 - 3 = 17. Element 25 stays selected, so its row goes from
    // 5 to 8.
    EXPECT_EQ(list->first_shown, 17);
    EXPECT_EQ(list->cursor_row, 8);
    EXPECT_EQ(slider->position, 17);
    // A scroll redraws the ten rows from the bottom up: element 26 first, 17 last.
    ASSERT_EQ(row_calls.size(), 10u);
    EXPECT_EQ(row_calls.back().index, 17);
    EXPECT_EQ(row_calls[1].index, 25); // row 8, drawn second from the bottom up
    EXPECT_TRUE(row_calls[1].highlighted);
}

TEST_F(Lists, DraggingTheSliderScrollsTheListKeepingTheElement) {
    Make(40, 0);
    list->cursor_row = 2;
    // Row 87 is the last one of the track, just above the lower arrow's 12 rows, so the press
    // moves the thumb.
    Press(Sx(127), Sy(20 + 79 - 12));
    EXPECT_EQ(Window_event(), slider->number);
    EXPECT_EQ(list->first_shown, slider->position);
    EXPECT_GT(slider->position, 0);
    // Element 2 stays selected when it scrolls out of view; the cursor row then goes negative, so
    // code using it must not take it for a visible row.
    EXPECT_EQ(list->first_shown + list->cursor_row, 2);
    Release(Sx(127), Sy(20 + 79 - 12));
    Event_within(2);
    EXPECT_EQ(Mouse_buttons, 0);
}

TEST_F(Windows, ATitleBarPressWithoutMovingLeavesTheScreenAsItWas) {
    ASSERT_EQ(Open_window(200, 100, "Drag"), 0);
    Update_window_area();
    Hide_cursor();
    std::vector<byte> before = Screen_bytes();
    // Press and release at one point of the title bar. The drag must end with no trace of its own
    // drawing left.
    Click(Sx(50), Sy(5));
    EXPECT_EQ(Window_event(), 0);
    Hide_cursor();
    EXPECT_EQ(Screen_bytes(), before);
    EXPECT_EQ(Window_x, 220);
    EXPECT_EQ(Cursor_shape, 0);
}

TEST_F(Windows, DraggingPastTheLeftEdgeStopsAtZeroAndTheGrabPointSlides) {
    ASSERT_EQ(Open_window(100, 60, "Base"), 0);
    Update_window_area();
    Hide_cursor();
    std::vector<byte> base_screen = Screen_bytes();
    ASSERT_EQ(Open_window(200, 100, "Drag"), 0);
    // The window's corner is at (220, 150), so the grab point is 50 columns from it.
    Press(Sx(50), Sy(5));
    // The moves come one per idle wait; in one batch the drag could not be stopped at the edge
    // between them.
    later.push_back([] { Move_to(10, Sy(5)); }); // the corner would be at -40
    later.push_back([] { Move_to(40, Sy(5)); }); // the grab point is now 10 pixels from the corner
    later.push_back([] { Release(40, Sy(5)); });
    EXPECT_EQ(Window_event(), 0);
    // At column 10 the corner is held at 0, so the grab distance shrinks from 50 to 10, and column
    // 40 gives 40 - 10 = 30.
    EXPECT_EQ(Window_x, 30);
    EXPECT_EQ(Window_y, 150);
    EXPECT_EQ(Window_pixel(2, 2), LIGHT);
    // Inside the old place but beside the Base window, so the pattern must be back there.
    EXPECT_EQ(Get_screen_pixel(400, 240), base_screen[240 * video.surface->pitch + 400]) << "old place";
    Close_window();
    Hide_cursor();
    // The background saved under the window has to follow it to the new place, or closing would
    // put the old place's pixels here.
    EXPECT_EQ(Screen_bytes(), base_screen);
}

TEST_F(Windows, NotEnoughMemoryWindowClosesOnItsButtonAndKeys) {
    ASSERT_EQ(Open_window(300, 200, "Base"), 0);
    Hide_cursor();
    std::vector<byte> before = Screen_bytes();
    // The key is queued before the call, since the window waits in its own loop and returns only
    // once it is closed.
    for (SDLKey key : {SDLK_RETURN, SDLK_o, SDLK_ESCAPE}) {
        SCOPED_TRACE(key);
        Type(key, static_cast<Uint16>(key));
        Not_enough_memory_window();
        EXPECT_EQ(Window_depth, 1);
        Hide_cursor();
        EXPECT_EQ(Screen_bytes(), before);
    }
    // The OK button: 60, 53 in a 216 × 76 window centred on the screen.
    int x = (640 - 216) / 2 + 70, y = (400 - 76) / 2 + 60;
    Click(x, y);
    Not_enough_memory_window();
    EXPECT_EQ(Window_depth, 1);
}

TEST_F(Windows, PickScreenColorShowsTheScreenWithoutWindowsAndPutsTheWindowBack) {
    std::vector<byte> picture(640 * 400);
    // Values from 100 to 149 differ from the interface colours, so a pixel of a window cannot pass
    // for one of the picture.
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<byte>(100 + i % 50);
    byte *saved_composite = Composite_image;
    // The engine now points into a local vector, so the old pointer has to be put back before the
    // test ends.
    Composite_image = picture.data();
    Picture_width = 640;
    Picture_height = 400;
    ASSERT_EQ(Open_window(200, 100, "Pick"), 0);
    Update_window_area();
    byte color = 0, button = 9;
    Press(Sx(50), Sy(50), SDL_BUTTON_RIGHT); // over the window: the picture is shown there now
    Pick_screen_color(color, button);
    EXPECT_EQ(button, 2);
    // The point is (270, 200), index 200 × 640 + 270 = 128270, which holds 100 + 20 = 120.
    EXPECT_EQ(color, picture[Sy(50) * 640 + Sx(50)]);
    EXPECT_EQ(Window_pixel(50, 50), LIGHT);
    Release(Sx(50), Sy(50), SDL_BUTTON_RIGHT);
    Window_event();

    Type(SDLK_ESCAPE, 27);
    Pick_screen_color(color, button);
    // A cancelled pick reports button 0, and the window is put back all the same.
    EXPECT_EQ(button, 0);
    EXPECT_EQ(Window_pixel(50, 50), LIGHT);
    Composite_image = saved_composite;
    Picture_width = Picture_height = 0;
}

TEST_P(Window_restore, PickScreenColorGivesBackTheWindowsUnderTheTopOne) {
    const Screen_case &c = GetParam();
    Use_screen(c.ratio, c.factor_x, c.factor_y);
    Fill_pattern();
    std::vector<byte> picture(static_cast<std::size_t>(Screen_width) * Screen_height, 77);
    byte *saved_composite = Composite_image;
    Composite_image = picture.data();
    Picture_width = static_cast<word>(Screen_width);
    Picture_height = static_cast<word>(Screen_height);
    ASSERT_EQ(Open_window(120, 80, "Below"), 0);
    Update_window_area();
    ASSERT_EQ(Open_window(60, 40, "Top"), 0);
    Update_window_area();
    Hide_cursor();
    std::vector<byte> before = Screen_bytes();
    // The 9 is no possible result, so finding 0 afterwards shows that the call wrote it.
    byte color = 0, button = 9;
    Type(SDLK_ESCAPE, 27);
    Pick_screen_color(color, button);
    EXPECT_EQ(button, 0);
    Hide_cursor();
    EXPECT_EQ(Screen_bytes(), before) << "the lower window is still on the screen";
    Composite_image = saved_composite;
    Picture_width = Picture_height = 0;
}

TEST_F(Windows, RemapConvertsTheTopWindowTheMenuAndTheMenuRowsOfSavedBackgrounds) {
    Menu_top = 300;
    Menu_visible = 1;
    Menu_bars[MENUBAR_TOOLS].visible = 0; // no palette cells to paint again
    // Done before the windows open, so the pop-up saves menu pixels of the old dark colour in its
    // background.
    Fill_screen_rect(0, 300, 640, 100, DARK);
    ASSERT_EQ(Open_window(200, 100, "Base"), 0);
    // The pop-up covers rows 280 to 319 and so crosses the menu's edge at 300. Its saved
    // background holds picture rows above and menu rows below.
    ASSERT_EQ(Open_popup(10, 280, 50, 40), 0);
    Rect_in_window(0, 0, 50, 40, LIGHT);

    // The remap turns pixels of the former interface colours into the new ones, so the globals are
    // changed first and the call follows.
    Gui_dark = 40;
    Gui_light = 41;
    Remap_interface_colors();
    EXPECT_EQ(Get_screen_pixel(20, 290), 41) << "the top window above the menu";
    EXPECT_EQ(Get_screen_pixel(400, 350), 40) << "the menu";
    EXPECT_EQ(Get_screen_pixel(320, 200), LIGHT) << "the lower window keeps its colours";

    // Old dark pixels are put back, and a second call must leave them: the new colours count as
    // known after the first, so there is no difference left to convert.
    Fill_screen_rect(0, 300, 640, 100, DARK);
    Remap_interface_colors();
    EXPECT_EQ(Get_screen_pixel(400, 350), DARK) << "converted once";
    Close_popup();
    EXPECT_EQ(Get_screen_pixel(20, 310), 40) << "menu rows saved under the pop-up";
    // A picture may use the same colour numbers as the interface, so its saved rows must not be
    // converted.
    EXPECT_NE(Get_screen_pixel(20, 285), 41) << "picture rows saved under it are left alone";
    Menu_bars[MENUBAR_TOOLS].visible = 1;
}

TEST_F(Windows, RemapPaintsThePaletteCellsOfInterfaceColoursAgainOnScreenAndUnderTheTopWindow) {
    Menu_visible = 1;
    Compute_menu_layout();
    Compute_palette_layout();
    Display_menu();
    // The positions are read while the menu is laid out and no window is open; the 1 steps inside
    // the cell.
    int x2 = Cell_x(DARK) + 1, y2 = Cell_y(DARK) + 1;
    int x3 = Cell_x(LIGHT) + 1, y3 = Cell_y(LIGHT) + 1;
    ASSERT_EQ(Get_screen_pixel(x2, y2), DARK);
    ASSERT_EQ(Get_screen_pixel(x3, y3), LIGHT);
    ASSERT_EQ(Open_window(200, 100, "Base"), 0);
    // A 4 x 4 pop-up right over the light cell, so that the cell's pixels exist just in the saved
    // background.
    ASSERT_EQ(Open_popup(static_cast<short>(x3 - 1), static_cast<short>(y3 - 1), 4, 4), 0);
    Gui_dark = 40;
    Gui_light = 41;
    Remap_interface_colors();
    // In a palette cell the number is the colour being shown. Conversion would turn it to 40, so
    // the cell has to be painted again after it.
    EXPECT_EQ(Get_screen_pixel(x2, y2), DARK) << "a cell shows its own colour";
    Close_popup();
    EXPECT_EQ(Get_screen_pixel(x3, y3), LIGHT) << "the cell under the pop-up";
}

TEST_F(Windows, RemapPaintsACellUnderALowerWindowIntoThatWindowsBackground) {
    Menu_visible = 1;
    Compute_menu_layout();
    Compute_palette_layout();
    Display_menu();
    int x2 = Cell_x(DARK) + 1, y2 = Cell_y(DARK) + 1;
    ASSERT_EQ(Get_screen_pixel(x2, y2), DARK);
    ASSERT_EQ(Open_window(100, 60, "Base"), 0);
    // A pop-up over the cell, and another one elsewhere on top of it.
    ASSERT_EQ(Open_popup(static_cast<short>(x2 - 1), static_cast<short>(y2 - 1), 4, 4), 0);
    // White is not remapped here, so a cell painted onto the screen through the pop-up would show
    // at once.
    Rect_in_window(0, 0, 4, 4, WHITE);
    // With this one on top, the cell is saved in the background of a window that is no longer the
    // top one.
    ASSERT_EQ(Open_popup(0, 0, 10, 10), 0);
    Gui_dark = 40;
    Remap_interface_colors();
    EXPECT_EQ(Get_screen_pixel(x2, y2), WHITE) << "the pop-up over the cell stays as it is";
    Close_popup();
    // The first close removes the pop-up in the corner, this one the pop-up over the cell, which
    // brings the saved cell to the screen.
    Close_popup();
    EXPECT_EQ(Get_screen_pixel(x2, y2), DARK) << "the cell under the pop-up shows its own colour";
}

} // namespace
