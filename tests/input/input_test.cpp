/*
 * Drives Read_input through SDL's event queue and checks what one pass leaves in the global
 * pointer, button, key and request variables. The fixture resets those globals, installs a fake
 * clock and counting hooks, and empties the queue, so a test starts from a known state. A test
 * pushes events through the harness, calls Read_input once per expected pass, and then compares
 * the globals and hook counters. Time stands still unless a test adds to fake_now or Fake_wait
 * runs, which makes the repeat delays of keyboard pointer moves exact to the millisecond.
 */
#include "input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/shortcuts.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"
#include "support/harness.h"

namespace {

Uint32 fake_now = 0;
Uint32 Fake_now() {
    return fake_now;
}
std::vector<Uint32> waits;
// Runs inside Fake_wait, which lets a test push events while Wait_buttons_released is in its loop.
void (*on_wait)() = nullptr;
// The wait is recorded and the clock advanced before on_wait runs, so a callback that checks
// waits.size() already counts the current wait.
void Fake_wait(Uint32 ms) {
    waits.push_back(ms);
    fake_now += ms;
    if (on_wait) on_wait();
}

// What the layers above would have reported.
int stack_size = 0;
// These stand at namespace scope because the hook lambdas capture nothing and can only reach
// variables with static storage.
bool needs_every_motion = false;
Pointer_view view;
int hide_calls = 0, display_calls = 0, position_calls = 0, forget_calls = 0, unlock_calls = 0;

struct Input : ::testing::Test {
    harness::Dummy_video video{640, 480};
    // Copied when the fixture is constructed, before SetUp overwrites Settings, so TearDown can
    // put the earlier values back.
    T_Config saved_settings = Settings;

    void SetUp() override {
        Screen_surface = video.surface;
        Screen_width = 640;
        Screen_height = 480;
        Pixel_width = 1;
        Pixel_height = 1;
        // Rows 440 to 479 are the menu, so a pointer kept out of it stops at y = 439.
        Menu_top = 440;
        Settings = T_Config{};
        Set_default_shortcuts();

        Mouse_x = Mouse_y = Pending_x = Pending_y = 0;
        Mouse_buttons = Pending_buttons = Emulated_buttons = 0;
        Key = Key_ANSI = 0;
        Quit_requested = false;
        Held_up = Held_down = Held_left = Held_right = false;
        Click_keys_enabled = false;
        Move_delay = -1;
        // Counted in sixteenths of a pixel: 16 is one pixel per move, 64 is four.
        Move_step = 16;
        Relative_pointer = false;
        Resize_request_width = Resize_request_height = 0;

        fake_now = 1000;
        waits.clear();
        on_wait = nullptr;
        Input_clock = {Fake_now, Fake_wait};
        // Must follow the assignment of fake_now, so that the time elapsed since the last move
        // starts at 0 and not at a value left by the previous test.
        Move_time = fake_now;

        stack_size = 0;
        needs_every_motion = false;
        view = Pointer_view{};
        hide_calls = display_calls = position_calls = forget_calls = unlock_calls = 0;
        // The lambdas are matched to the hooks by position. The first five have the same shape, so
        // swapping two of them could compile and count the wrong call.
        Input_hooks = Input_services{
            [] { ++hide_calls; },
            [] { ++display_calls; },
            [] { ++position_calls; },
            [] { ++forget_calls; },
            [] { ++unlock_calls; },
            [] { return stack_size; },
            [] { return needs_every_motion; },
            [] { return view; },
        };
        // Comes last so that events queued during the setup are not taken by the test's first
        // Read_input.
        Drain();
    }
    void TearDown() override {
        // The relative mode would turn the next suite's pushed positions into motions.
        Relative_pointer = false;
        Settings = saved_settings;
        Input_hooks = Input_services{};
        // The clock is global too. Leaving the fakes installed would freeze time for later suites
        // that read input.
        Input_clock = {SDL_GetTicks, SDL_Delay};
        Set_default_shortcuts();
        // SDL keeps the modifier state between tests, and mouse button keys are built from it.
        SDL_SetModState(KMOD_NONE);
        Screen_surface = nullptr;
    }
    // Events the video mode queued for itself, and pointer warps.
    static void Drain() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }
    // Sets the current and the pending position together, so the next pass sees no difference to
    // report. No event is queued.
    static void Place_pointer(int x, int y) {
        Mouse_x = Pending_x = static_cast<word>(x);
        Mouse_y = Pending_y = static_cast<word>(y);
    }
};

// The key code is the unshifted symbol plus modifier bits, 0x1000 for Shift + 0x66 for 'f' =
// 0x1066, while the character comes from the event's own text, 'F'. The second press stays queued
// until the next pass.
TEST_F(Input, KeyPressGivesCodeAndCharacterAndEndsThePass) {
    harness::Push_key(SDLK_f, true, KMOD_LSHIFT, 'F');
    harness::Push_key(SDLK_g, true, KMOD_NONE, 'g');
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Key, 0x1066);
    EXPECT_EQ(Key_ANSI, 'F');
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Key, 0x67);
    EXPECT_EQ(Key_ANSI, 'g');
    EXPECT_FALSE(Read_input());
    EXPECT_EQ(Key, 0) << "the next pass starts without a key";
}

// The press ends the pass and returns true although it yields no key, so callers can't take a true
// result to mean that Key is set.
TEST_F(Input, ShiftAloneProducesNoKey) {
    harness::Push_key(SDLK_LSHIFT, true, KMOD_LSHIFT);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Key, 0);
    EXPECT_EQ(Key_ANSI, 0);
}

// Both releases are taken in the same pass as the press behind them. If a release ended the pass,
// the first call would return with Key still 0.
TEST_F(Input, KeyReleasesDoNotEndThePass) {
    harness::Push_key(SDLK_a, false);
    harness::Push_key(SDLK_b, false);
    harness::Push_key(SDLK_c, true, KMOD_NONE, 'c');
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Key, 0x63);
    EXPECT_FALSE(Read_input());
}

TEST_F(Input, MotionsAreMergedIntoOnePass) {
    harness::Push_mouse_motion(10, 20);
    harness::Push_mouse_motion(11, 21);
    harness::Push_mouse_motion(12, 22);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Mouse_x, 12);
    EXPECT_EQ(Mouse_y, 22);
    EXPECT_EQ(Motion_count, 1);
    EXPECT_EQ(hide_calls, 1) << "the cursor is hidden once per pass";
    EXPECT_EQ(position_calls, 1);
    EXPECT_EQ(display_calls, 1);
    // With no new position the pass returns false and leaves the cursor alone.
    EXPECT_FALSE(Read_input());
    EXPECT_EQ(position_calls, 1);
}

TEST_F(Input, EveryMotionCountsWhenMergingIsOffAndTheOperationNeedsIt) {
    struct Case {
        byte merge_movement;
        bool needs_every_motion;
        int passes;
    };
    // Three separate passes need both conditions: merging set to 0 and an operation that asks for
    // each motion. If either is missing, the three motions collapse into one pass.
    const Case cases[] = {{0, true, 3}, {0, false, 1}, {100, true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.merge_movement);
        SCOPED_TRACE(c.needs_every_motion);
        Settings.Merge_movement = c.merge_movement;
        needs_every_motion = c.needs_every_motion;
        // The previous case ended at (3, 3). Going back to the origin makes the first motion a
        // real change again.
        Place_pointer(0, 0);
        for (int i = 1; i <= 3; ++i)
            harness::Push_mouse_motion(i, i);
        int passes = 0;
        while (Read_input()) {
            ++passes;
            // Unmerged passes show x = 1, 2, 3 in turn; a merged pass shows only the last
            // position, 3.
            EXPECT_EQ(Mouse_x, c.passes == 3 ? passes : 3);
        }
        EXPECT_EQ(passes, c.passes);
    }
}

// A motion event alone is not a change: the new position is compared with the old one before the
// cursor is hidden or the motion counted.
TEST_F(Input, MotionToTheSamePlaceChangesNothing) {
    Place_pointer(50, 60);
    harness::Push_mouse_motion(50, 60);
    EXPECT_FALSE(Read_input());
    EXPECT_EQ(hide_calls, 0);
    EXPECT_EQ(Motion_count, 0);
}

// Division comes first and drops the remainder: 101 / 2 = 50 and 203 / 4 = 50. Then the result is
// limited to the last column and row: 5000 / 2 = 2500 becomes 319, and 5000 / 4 = 1250 becomes
// 119.
TEST_F(Input, MotionIsDividedByThePixelSizeAndKeptOnScreen) {
    Pixel_width = 2;
    Pixel_height = 4;
    Screen_width = 320;
    Screen_height = 120;
    harness::Push_mouse_motion(101, 203);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Mouse_x, 50);
    EXPECT_EQ(Mouse_y, 50);
    harness::Push_mouse_motion(5000, 5000);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Mouse_x, 319);
    EXPECT_EQ(Mouse_y, 119);
}

// Left is bit 1 and right is bit 2, so the value runs 1, 3, 2, 0. The forget hook fires when the
// last button goes up, not when the left one is released with the right still held.
TEST_F(Input, ButtonsSetTheirBitsAndEachChangeEndsThePass) {
    harness::Push_mouse_button(SDL_BUTTON_LEFT, true, 0, 0);
    harness::Push_mouse_button(SDL_BUTTON_RIGHT, true, 0, 0);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Mouse_buttons, 1);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Mouse_buttons, 3);
    harness::Push_mouse_button(SDL_BUTTON_LEFT, false, 0, 0);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Mouse_buttons, 2);
    EXPECT_EQ(forget_calls, 0);
    harness::Push_mouse_button(SDL_BUTTON_RIGHT, false, 0, 0);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Mouse_buttons, 0);
    EXPECT_EQ(forget_calls, 1) << "the window engine forgets its clicked control";
}

TEST_F(Input, MiddleButtonAndWheelAreKeysWithTheHeldModifiers) {
    struct Case {
        Uint8 button;
        SDLMod mod;
        word key;
    };
    // Modifier bits are added to the button's code: Shift 0x1000 + Alt 0x4000 + 0x146 = 0x5146.
    const Case cases[] = {
        {SDL_BUTTON_MIDDLE, KMOD_NONE, 0x144},
        {SDL_BUTTON_MIDDLE, KMOD_LCTRL, 0x2144},
        {SDL_BUTTON_WHEELUP, KMOD_NONE, 0x145},
        {SDL_BUTTON_WHEELDOWN, static_cast<SDLMod>(KMOD_RSHIFT | KMOD_LALT), 0x5146},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // SDL button events carry no modifiers, so the state has to be set in SDL itself before
        // the event is read.
        SDL_SetModState(c.mod);
        harness::Push_mouse_button(c.button, true, 0, 0);
        EXPECT_TRUE(Read_input());
        EXPECT_EQ(Key, c.key);
        EXPECT_EQ(Mouse_buttons, 0);
        EXPECT_EQ(Pending_buttons, 0);
        harness::Push_mouse_button(c.button, false, 0, 0);
        EXPECT_TRUE(Read_input()) << "a button release ends the pass";
        EXPECT_EQ(Key, 0);
    }
}

// Queue order is kept across passes: the size request is still 0 after the quit pass, and the key
// is still 0 after the resize pass.
TEST_F(Input, QuitAndResizeRequestsEndThePass) {
    harness::Push_quit();
    harness::Push_resize(800, 600);
    harness::Push_key(SDLK_a, true, KMOD_NONE, 'a');
    EXPECT_TRUE(Read_input());
    EXPECT_TRUE(Quit_requested);
    EXPECT_EQ(Resize_request_width, 0);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Resize_request_width, 800);
    EXPECT_EQ(Resize_request_height, 600);
    EXPECT_EQ(Key, 0);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Key, 0x61);
}

// Flushing is not an input change, so the pass still returns false. An empty area is stored as
// minimum greater than maximum.
TEST_F(Input, EveryPassFlushesTheDirtyArea) {
    Update_rect(10, 10, 5, 5);
    EXPECT_FALSE(Read_input());
    EXPECT_GT(Update_min_x, Update_max_x) << "the dirty area is empty again";
}

TEST_F(Input, StrokeKeepsThePointerInTheViewWhereItBegan) {
    // As the cases below show, the normal view ends before x = 200, the magnifier begins at x =
    // 206 and a magnified pixel is 4 wide. The last value tells where the stroke began and is set
    // for each case.
    view = {true, 200, 206, 4, false};
    struct Case {
        int stack;
        bool in_magnifier;
        int to_x, to_y;
        int x, y;
    };
    const Case cases[] = {
        {0, false, 300, 460, 300, 460}, // no stroke: free
        {1, false, 300, 460, 199, 439}, // begun in the normal view: not past the separator nor into the menu
        {1, false, 150, 100, 150, 100},
        {1, true, 100, 100, 206, 100}, // begun in the magnifier: not left of it
        {1, true, 300, 470, 300, 439},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to_x);
        stack_size = c.stack;
        view.stroke_in_magnifier = c.in_magnifier;
        // 203 lies between the two views, so the start position doesn't favour either side; the
        // limit has to come from stroke_in_magnifier.
        Place_pointer(203, 50);
        harness::Push_mouse_motion(c.to_x, c.to_y);
        Read_input();
        EXPECT_EQ(Mouse_x, c.x);
        EXPECT_EQ(Mouse_y, c.y);
        Drain(); // the warp that follows a clamp
    }
}

// The default view has no magnifier, so x = 630 is left alone and only y is limited, from 479 to
// 439.
TEST_F(Input, StrokeWithoutMagnifierOnlyKeepsOutOfTheMenu) {
    stack_size = 2;
    harness::Push_mouse_motion(630, 479);
    Read_input();
    EXPECT_EQ(Mouse_x, 630);
    EXPECT_EQ(Mouse_y, 439);
}

// Holds a direction with the default keys (Ctrl + arrow) and records when and how far the pointer moves.
struct Move {
    // Milliseconds since the previous move, or since the start of the recording for the first one.
    Uint32 gap;
    int distance;
};
// One press without a release keeps the direction held. The clock advances 1 ms after each pass,
// so the number of passes is also the time covered, and the first pass runs at the moment of the
// press, which gives a gap of 0.
std::vector<Move> Hold_and_record(SDLKey arrow, int passes) {
    harness::Push_key(arrow, true, KMOD_LCTRL);
    std::vector<Move> moves;
    Uint32 last = fake_now;
    for (int i = 0; i < passes; ++i) {
        int before_x = Mouse_x, before_y = Mouse_y;
        Read_input();
        int distance = std::abs(Mouse_x - before_x) + std::abs(Mouse_y - before_y);
        if (distance) {
            moves.push_back({fake_now - last, distance});
            last = fake_now;
        }
        ++fake_now;
    }
    return moves;
}

TEST_F(Input, HeldDirectionAcceleratesToFourPixelsAPass) {
    Place_pointer(10, 470);
    Screen_height = 480;
    // 341 ms until the delay reaches 0, then 79 moves: 178 pixels, short of the top edge.
    std::vector<Move> moves = Hold_and_record(SDLK_UP, 341 + 80);
    // One pixel at once, again a little over 150 ms later, then sooner and sooner.
    const Uint32 gaps[] = {0, 151, 41, 33, 26, 21, 17, 13, 10, 8, 6, 5, 4, 3, 2, 1};
    // The listed gaps add up to 341 ms and make 16 moves. The passes at 342 to 420 ms then give
    // one move each, 79 more, so 95.
    ASSERT_EQ(moves.size(), 95u);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(moves[i].gap, i < std::size(gaps) ? gaps[i] : 1);
        // 15 moves of a pixel, then the step grows by 1/16 each pass up to 4 pixels.
        int step = i < 15 ? 16 : std::min<int>(static_cast<int>(i) + 2, 64);
        // The division drops the fraction, so the distance grows in whole pixels: move 30 has step
        // 32 and goes 2 pixels, move 46 goes 3 and move 62 reaches 4.
        EXPECT_EQ(moves[i].distance, step / 16);
    }
    EXPECT_EQ(Mouse_x, 10);
}

// The first move comes with the press itself. The next needs strictly more than 150 ms: nothing at
// 150, one pixel at 151.
TEST_F(Input, NoMoveBeforeTheDelayHasPassed) {
    Place_pointer(100, 100);
    harness::Push_key(SDLK_RIGHT, true, KMOD_LCTRL);
    Read_input();
    EXPECT_EQ(Mouse_x, 101);
    fake_now += 150;
    Read_input();
    EXPECT_EQ(Mouse_x, 101) << "150 ms is not yet over 150 ms";
    fake_now += 1;
    Read_input();
    EXPECT_EQ(Mouse_x, 102);
}

TEST_F(Input, OppositeDirectionsCancel) {
    Place_pointer(100, 100);
    harness::Push_key(SDLK_UP, true, KMOD_LCTRL);
    Read_input(); // up alone for this pass: one pixel
    harness::Push_key(SDLK_DOWN, true, KMOD_LCTRL);
    harness::Push_key(SDLK_RIGHT, true, KMOD_LCTRL);
    // Two calls are needed because a key press ends its pass: the first takes Down, the second
    // takes Right.
    Read_input();
    Read_input();
    ASSERT_TRUE(Held_up && Held_down && Held_right);
    ASSERT_EQ(Mouse_y, 99);
    for (int i = 0; i < 400; ++i) {
        ++fake_now;
        Read_input();
    }
    EXPECT_EQ(Mouse_y, 99);
    EXPECT_GT(Mouse_x, 110) << "the horizontal move goes on";
}

TEST_F(Input, EmulatedMovesStopAtTheScreenEdge) {
    Place_pointer(0, 0);
    harness::Push_key(SDLK_LEFT, true, KMOD_LCTRL);
    Read_input();
    harness::Push_key(SDLK_UP, true, KMOD_LCTRL);
    // 200 ms is past the first delay of 150, so a move is due in this pass and the pointer must
    // still stay at 0 on both axes.
    fake_now += 200;
    Read_input();
    EXPECT_EQ(Mouse_x, 0);
    EXPECT_EQ(Mouse_y, 0);
}

TEST_F(Input, InTheMagnifierEachStepIsOneMagnifiedPixel) {
    view = {true, 200, 206, 4, false};
    struct Case {
        int from_x, from_y;
        SDLKey arrow;
        int x, y;
    };
    // Steps are zoomed, then limited: 202 - 4 = 198 becomes 200 and 638 + 4 = 642 becomes 639.
    // With no stroke running the left limit is 200, not the 206 that applies to a stroke begun in
    // the magnifier.
    const Case cases[] = {
        {300, 100, SDLK_RIGHT, 304, 100}, {300, 100, SDLK_UP, 300, 96},
        {202, 100, SDLK_LEFT, 200, 100},  // kept right of the separator's edge
        {638, 100, SDLK_RIGHT, 639, 100}, // and inside the screen
        {100, 100, SDLK_RIGHT, 101, 100}, // the normal view moves by a pixel
        {300, 450, SDLK_RIGHT, 301, 450}, // so does the menu
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from_x);
        SCOPED_TRACE(c.arrow);
        Place_pointer(c.from_x, c.from_y);
        harness::Push_key(c.arrow, true, KMOD_LCTRL);
        Read_input();
        EXPECT_EQ(Mouse_x, c.x);
        EXPECT_EQ(Mouse_y, c.y);
        // Ends the hold before the next case; otherwise the old direction would stay marked and
        // combine with the next arrow.
        harness::Push_key(c.arrow, false, KMOD_LCTRL);
        Read_input();
        EXPECT_FALSE(Held_up || Held_down || Held_left || Held_right);
    }
}

// A move bound to Ctrl+Up must end whichever of the two keys goes up first, or the pointer would
// run on with nothing held.
TEST_F(Input, ReleasingTheKeyOrItsModifierStopsTheMove) {
    harness::Push_key(SDLK_UP, true, KMOD_LCTRL);
    Read_input();
    ASSERT_TRUE(Held_up);
    harness::Push_key(SDLK_UP, false, KMOD_LCTRL);
    Read_input();
    EXPECT_FALSE(Held_up) << "with the default Ctrl+Up the arrow release cancels its own mark";

    harness::Push_key(SDLK_UP, true, KMOD_LCTRL);
    Read_input();
    ASSERT_TRUE(Held_up);
    harness::Push_key(SDLK_LCTRL, false, KMOD_NONE);
    Read_input();
    EXPECT_FALSE(Held_up) << "letting go of Ctrl first";
}

TEST_F(Input, ArrowReleaseMarksTheDirectionBeforeTheCheck) {
    // Kept as the original sequence: with the move bound to another key, releasing the plain arrow
    // leaves the direction held until the bound key is released.
    ASSERT_TRUE(Set_shortcut_keys(12, 'k', 0));
    // No press was sent, so the mark that follows comes from the release alone. Ctrl+Up no longer
    // belongs to row 12, so only the release of 'k' clears it.
    harness::Push_key(SDLK_UP, false);
    Read_input();
    EXPECT_TRUE(Held_up);
    harness::Push_key(SDLK_k, false);
    Read_input();
    EXPECT_FALSE(Held_up);
}

// Two releases but one unlock: the right Shift triggers the hook and the Ctrl release adds
// nothing.
TEST_F(Input, ShiftReleaseUnlocksTheAxis) {
    harness::Push_key(SDLK_RSHIFT, false);
    harness::Push_key(SDLK_LCTRL, false);
    Read_input();
    EXPECT_EQ(unlock_calls, 1);
}

TEST_F(Input, ClickKeysWaitForTheFirstTextEntry) {
    harness::Push_key(SDLK_0, true, KMOD_NONE, '0');
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Key, 0x30) << "the key is still reported";
    EXPECT_EQ(Mouse_buttons, 0);
    harness::Push_key(SDLK_0, false);
    Read_input();

    // From here '0' also acts as the left button. Its release now ends the pass, unlike a plain
    // key release, because it changes Mouse_buttons.
    Click_keys_enabled = true;
    harness::Push_key(SDLK_0, true, KMOD_NONE, '0');
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Mouse_buttons, 1);
    EXPECT_EQ(Emulated_buttons, 1);
    harness::Push_key(SDLK_0, false);
    EXPECT_TRUE(Read_input());
    EXPECT_EQ(Mouse_buttons, 0);
    EXPECT_EQ(Emulated_buttons, 0);
}

// '0' is now the second key of the pointer-up row and still the left-click key. The move is
// matched first and the click is then skipped, so one key can't do both in the same press.
TEST_F(Input, FirstMatchingEmulationKeyWins) {
    Click_keys_enabled = true;
    ASSERT_TRUE(Set_shortcut_keys(12, 0x2111, 0x30)); // '0' also moves the pointer up
    Place_pointer(100, 100);
    harness::Push_key(SDLK_0, true, KMOD_NONE, '0');
    Read_input();
    EXPECT_TRUE(Held_up);
    EXPECT_EQ(Mouse_buttons, 0);
    EXPECT_EQ(Mouse_y, 99);
}

TEST_F(Input, JoystickEventsAreIgnored) {
    SDL_Event event{};
    event.type = SDL_JOYBUTTONDOWN;
    event.jbutton.button = 1;
    SDL_PushEvent(&event);
    EXPECT_FALSE(Read_input());
    EXPECT_EQ(Key, 0);
    EXPECT_EQ(Mouse_buttons, 0);
}

// Shift+0 sets the right button, bit 2. Letting go of Shift ends the click even though '0' is
// still down.
TEST_F(Input, RightClickKeyEndsWithItsModifier) {
    Click_keys_enabled = true;
    harness::Push_key(SDLK_0, true, KMOD_LSHIFT, ')');
    Read_input();
    EXPECT_EQ(Mouse_buttons, 2);
    harness::Push_key(SDLK_LSHIFT, false);
    Read_input();
    EXPECT_EQ(Mouse_buttons, 0);
    EXPECT_EQ(Emulated_buttons, 0);
}

// Emulated_buttons records which bits came from keys. It is 0 here, so releasing '0' must not
// clear the bit that the real left button set.
TEST_F(Input, ReleaseWithoutEmulatedButtonLeavesRealButtons) {
    Click_keys_enabled = true;
    harness::Push_mouse_button(SDL_BUTTON_LEFT, true, 0, 0);
    Read_input();
    harness::Push_key(SDLK_0, false);
    Read_input();
    EXPECT_EQ(Mouse_buttons, 1);
}

TEST_F(Input, WaitButtonsReleasedPumpsUntilNoButtonIsHeld) {
    harness::Push_mouse_button(SDL_BUTTON_LEFT, true, 0, 0);
    Read_input();
    ASSERT_EQ(Mouse_buttons, 1);
    // The release arrives during the second wait: empty pass, 20 ms, empty pass, 20 ms, then the
    // pass that finds the button up.
    on_wait = [] {
        if (waits.size() == 2) harness::Push_mouse_button(SDL_BUTTON_LEFT, false, 0, 0);
    };
    Wait_buttons_released();
    EXPECT_EQ(Mouse_buttons, 0);
    EXPECT_EQ(waits, (std::vector<Uint32>{20, 20})) << "20 ms between empty passes";

    waits.clear();
    Wait_buttons_released();
    EXPECT_TRUE(waits.empty()) << "nothing held: no wait";
}

TEST_F(Input, RelativePointerAccumulatesTwelfthsPastSixteenBits) {
    // 3000 surface pixels of 2: 16-bit accumulators would wrap past 2730 pixels.
    Screen_width = 1500;
    Screen_height = 400;
    Pixel_width = 2;
    Pixel_height = 1;
    Place_pointer(1400, 10);
    // Must come after the pointer and the pixel sizes are set, since the accumulators start from
    // them: 2 * 1400 * 12 = 33600.
    Set_pointer_mode(true);
    EXPECT_TRUE(Relative_pointer);
    EXPECT_EQ(Pointer_accum_x, 2 * 1400 * 12);
    EXPECT_EQ(Pointer_accum_max_x, 2 * (1500 * 12 - 12));
    EXPECT_EQ(Pointer_accum_max_y, 1 * (400 * 12 - 12));

    // The last two arguments are the relative motion. 33600 + 150 * 12 = 35400, and 35400 / (12 *
    // 2) = 1475. The next motion would reach 41400 and is held at 35976, which is column 1499.
    harness::Push_mouse_motion(0, 0, 150, 0);
    Read_input();
    EXPECT_EQ(Mouse_x, 1475);
    harness::Push_mouse_motion(0, 0, 500, -50);
    Read_input();
    EXPECT_EQ(Mouse_x, 1499) << "held at the right edge";
    EXPECT_EQ(Mouse_y, 0) << "held at the top";
    EXPECT_EQ(Pointer_accum_x, Pointer_accum_max_x);
    EXPECT_EQ(Pointer_accum_y, 0);
}

// The motion is multiplied by 12 before the division, so small motions aren't lost: -12 / 4 = -3
// and 12 / 3 = 4. The pointer is the accumulator divided by 12: 1197 gives 99, while 1204 still
// gives 100.
TEST_F(Input, RelativeMotionIsDividedBySensitivityTowardZero) {
    Settings.X_sensitivity = 4;
    Settings.Y_sensitivity = 3;
    Place_pointer(100, 100);
    Set_pointer_mode(true);
    harness::Push_mouse_motion(0, 0, -1, 1);
    Read_input();
    EXPECT_EQ(Pointer_accum_x, 100 * 12 - 3);
    EXPECT_EQ(Pointer_accum_y, 100 * 12 + 4);
    EXPECT_EQ(Mouse_x, 99);
    EXPECT_EQ(Mouse_y, 100);
}

// The motion asks for y = 460 and the stroke limit makes it 439. If the accumulator kept 460 * 12,
// the user would have to move back 21 pixels before the pointer left the edge.
TEST_F(Input, ClampInRelativeModeResetsTheAccumulators) {
    stack_size = 1;
    Place_pointer(100, 430);
    Set_pointer_mode(true);
    harness::Push_mouse_motion(0, 0, 0, 30);
    Read_input();
    EXPECT_EQ(Mouse_y, 439);
    EXPECT_EQ(Pointer_accum_y, 439 * 12) << "no drift below the menu edge";
}

// The event carries both kinds of data. After relative mode is switched off, the position (77, 88)
// counts and the motion of 500 is ignored.
TEST_F(Input, WindowedModeUsesAbsolutePositions) {
    Set_pointer_mode(true);
    Set_pointer_mode(false);
    EXPECT_FALSE(Relative_pointer);
    harness::Push_mouse_motion(77, 88, 500, 500);
    Read_input();
    EXPECT_EQ(Mouse_x, 77);
    EXPECT_EQ(Mouse_y, 88);
}

} // namespace
