/*
 * Drives the effect settings windows with scripted input and checks the global settings they leave
 * behind. A test first queues its clicks, keys and callbacks with the Then functions, then opens a
 * window through Run, Run_button or Type_key, and that call plays the queue until the window
 * closes. The steps must therefore be queued before the call, and a missing closing step shows up
 * as Stuck_window. The fixture starts a test from blank shade lists and reset effects and puts the
 * lists back afterwards. A second fixture adds known sieve presets and a known pattern. Several
 * tests open a window twice, and the second part relies on the values the first one stored.
 */
#include "menus/effect_windows.h"

#include <algorithm>
#include <memory>

#include "brush/brush_state.h"
#include "drawing/effect_switches.h"
#include "drawing/effect_tables.h"
#include "drawing/magnifier_grid.h"
#include "drawing/pixel_effects.h"
#include "menu_windows_fixture.h"
#include "palette/colors.h"
#include "palette/shade_lists.h"
#include "palette/shade_tables.h"
#include "picture/pages.h"
#include "support/window_layout.h"

namespace menus_tests {
namespace {

constexpr int LEFT = 1, RIGHT = 2;
// One more than the largest byte colour, 255, so a word entry can hold any colour, 0 included, and
// still say that it is empty.
constexpr word BLANK = 0x100;

// Window points in the middle of the controls.
struct Point {
    int x, y;
};
// Effects window: the ten switches in table order, then "All off", "Feedback" and "Close".
constexpr Point SHADE_SWITCH{15, 27}, QUICK_SWITCH{15, 46}, TRANSP_SWITCH{15, 65}, SMOOTH_SWITCH{15, 84},
    SMEAR_SWITCH{15, 103}, STENCIL_SWITCH{161, 27}, MASK_SWITCH{161, 46}, SIEVE_SWITCH{161, 65},
    GRID_SWITCH{161, 84}, TILING_SWITCH{161, 103}, ALL_OFF{40, 138}, FEEDBACK{130, 138}, CLOSE{229, 138};
// Shade window.
constexpr Point SHADE_OK{280, 24}, SHADE_CANCEL{230, 24}, SHADE_INSERT{20, 114}, SHADE_CLEAR_ALL{290, 94},
    SHADE_MODE{270, 114}, SHADE_STEP{285, 179};
// The palette origin goes to Grid_x and Grid_y with a colour number, which gives that colour's
// point in the window. SLIDER_X is the column where the list slider is clicked.
constexpr int SHADE_PALETTE_X = 5, SHADE_PALETTE_Y = 16, SLIDER_X = 197;
// The 512 entries lie in rows of 64, with cells 4 pixels wide and 7 high; the final +1 lands
// inside the cell. Entry 100 is column 36 of row 1, so it gives x = 8 + 144 + 1 = 153 and y = 127
// + 7 + 1 = 135.
Point Shade_entry(int i) {
    return {8 + 4 * (i % 64) + 1, 127 + 7 * (i / 64) + 1};
}
// The slider's track, from list 1 at its top to list 8 at its bottom.
Point Shade_list_slider(int list) {
    // Lists are 53/7 pixels apart, with half a step added to stay off the borders. The division
    // drops the fraction: list 0 gives 32 + 3 = 35, list 3 gives 32 + 26 = 58 and list 7 gives 32
    // + 56 = 88.
    return {SLIDER_X, 32 + (2 * list + 1) * 53 / 14};
}

// Puts the shade and effect globals in a known state around a test and adds clicks by Point. A new
// test that changes other globals has to set and restore them itself, as the exclusion tags test
// does.
class Effect_windows_test : public Menu_windows_test {
  protected:
    // Member initialisers run when the fixture is built, before SetUp blanks the lists, so this
    // copy holds the earlier state. It lives on the heap because eight lists of 512 entries are
    // large for an object.
    std::unique_ptr<std::array<T_Shade_list, 8>> saved_lists =
        std::make_unique<std::array<T_Shade_list, 8>>(Shade_lists);
    byte saved_current = Current_shade;

    void SetUp() override {
        Menu_windows_test::SetUp();
        Init_effects();
        for (auto &list : Shade_lists) {
            list.entries.fill(BLANK);
            list.step = 1;
            list.mode = 0;
        }
        Current_shade = 0;
        // The view and feedback flags get fixed values because the tests check them after clicking
        // their switches: one click on Feedback must give 0.
        Grid_view = 0;
        Settings.FX_feedback = 1;
    }
    void TearDown() override {
        // The lists and the current index go back together, before the base fixture closes down,
        // so that the index again belongs to the lists it was saved with.
        Shade_lists = *saved_lists;
        Current_shade = saved_current;
        Init_effects();
        Menu_windows_test::TearDown();
    }

    using Menu_windows_test::Then_click;
    // This overload would hide the base version that takes coordinates; the using line above keeps
    // both callable. The qualified call goes straight to the base version.
    static void Then_click(Point p, int click = LEFT) { Menu_windows_test::Then_click(p.x, p.y, click); }
    // A field edit: a right click starts with an empty field.
    static void Then_enter(Point field, const char *typed) {
        // The text must bring its own "\r" to end the edit, since nothing is added here. Without
        // it, the next scripted step would arrive while the field is still being edited.
        Then_click(field, RIGHT);
        Then_type(typed);
    }

    // Runs a window with the scripted steps; false when it waited for steps that never came.
    static bool Run(void (*window)()) {
        try {
            window();
        } catch (const Stuck_window &) {
            // Turning the exception into false lets ASSERT_TRUE report the test that forgot a
            // closing step, instead of an exception leaving the test body.
            return false;
        }
        // A depth of 0 also checks that the window closed itself and left no other window open
        // behind it.
        return Window_depth == 0;
    }
};

// Shade is switched on first so that there is something for Smear to switch off. Stencil stays on
// next to Smear, which shows that the exclusion is between certain effects and not between all of
// them.
TEST_F(Effect_windows_test, SwitchesToggleWithTheirExclusionsAndTheButtonFollows) {
    Then_click(SHADE_SWITCH);
    Then_click(STENCIL_SWITCH);
    Then_click(SMEAR_SWITCH, RIGHT); // Smear has no window: the right click toggles it too
    Then_click(CLOSE);
    ASSERT_TRUE(Run_button(BUTTON_DRAWING_EFFECTS, LEFT));
    EXPECT_EQ(Shade_mode, 0) << "Smear switches Shade off";
    EXPECT_EQ(Smear_mode, 1);
    EXPECT_EQ(Stencil_mode, 1);
    // Smear and Stencil are both on here, yet neither becomes the active effect; their own mode
    // flags carry the state.
    EXPECT_EQ(Active_effect, No_effect);
    EXPECT_EQ(Menu_buttons[BUTTON_DRAWING_EFFECTS].pressed, 1);

    // The second opening starts with Smear and Stencil still on, so "All off" has real work to do
    // and the button has a reason to change from pressed to released.
    Then_click(ALL_OFF);
    Then_click(FEEDBACK);
    Then_key(SDLK_ESCAPE);
    ASSERT_TRUE(Run_button(BUTTON_DRAWING_EFFECTS, RIGHT));
    EXPECT_FALSE(Any_effect_on());
    EXPECT_EQ(Settings.FX_feedback, 0);
    EXPECT_EQ(Menu_buttons[BUTTON_DRAWING_EFFECTS].pressed, 0) << "nothing on: the button is released";
}

// The right click must close the effects window and open the settings window of that switch. A
// callback notes the size and depth while the settings window is up, because both are gone once
// Run_button returns.
TEST_F(Effect_windows_test, RightClicksOpenEachSettingsWindowInsteadOfSwitching) {
    struct Edit_case {
        const char *name;
        Point at;
        int width, height;
    };
    const Edit_case cases[] = {
        {"Shade", SHADE_SWITCH, 310, 190},     {"Q-shade", QUICK_SWITCH, 142, 56},
        {"Transp.", TRANSP_SWITCH, 140, 118},  {"Smooth", SMOOTH_SWITCH, 142, 109},
        {"Stencil", STENCIL_SWITCH, 176, 150}, {"Mask", MASK_SWITCH, 176, 150},
        {"Sieve", SIEVE_SWITCH, 290, 179},     {"Grid", GRID_SWITCH, 133, 118},
        {"Tiling", TILING_SWITCH, 138, 79},
    };
    for (const Edit_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 0 makes the size checks fail if the callback did not run.
        int width = 0, height = 0, depth = 0;
        Then_click(c.at, RIGHT);
        // Capturing by reference works because the step is played inside Run_button below, while
        // these locals still exist.
        Then([&] {
            width = Window_width;
            height = Window_height;
            depth = Window_depth;
        });
        Then_key(SDLK_ESCAPE);
        ASSERT_TRUE(Run_button(BUTTON_DRAWING_EFFECTS, LEFT));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(depth, 1) << "the effects window closed first";
        EXPECT_FALSE(Any_effect_on()) << "a cancelled window switches nothing on";
    }
}

// Entries 10 and 11 are neighbours in the list and the step is 1, so after OK the left table leads
// from colour 10 to colour 11. Opening the window from its switch must also turn the effect on.
TEST_F(Effect_windows_test, ShadeConfirmedFromTheEffectsWindowSwitchesShadeOn) {
    Shade_lists[0].entries[0] = 10;
    Shade_lists[0].entries[1] = 11;
    Then_click(SHADE_SWITCH, RIGHT);
    Then_click(SHADE_OK);
    ASSERT_TRUE(Run_button(BUTTON_DRAWING_EFFECTS, LEFT));
    EXPECT_EQ(Shade_mode, 1);
    EXPECT_EQ(Active_effect, Shade_effect);
    EXPECT_EQ(Left_shade_table[10], 11);
}

// Opens the windows by key code instead of by button. Escape must leave the effects off and both
// tag tables as they were, and the size tells which window really opened.
TEST_F(Effect_windows_test, EveryEffectShortcutOpensItsWindowLaidOutClearAndEscapeChangesNothing) {
    struct Shortcut_case {
        const char *name;
        word key;
        int width, height;
    };
    const Shortcut_case cases[] = {
        {"Drawing effects", 0x65, 270, 152},       {"Shade menu", 0x111E, 310, 190},
        {"Quick-shade menu", 0x311E, 142, 56},     {"Stencil menu", 0x111F, 176, 150},
        {"Mask menu", 0x511F, 176, 150},           {"Grid menu", 0x1067, 133, 118},
        {"Sieve menu", 0x3067, 290, 179},          {"Colorize menu", 0x1120, 140, 118},
        {"Smooth menu", 0x1121, 142, 109},         {"Tiling menu", 0x5062, 138, 79},
        {"Exclude colors menu", 0x2070, 176, 150}, {"Layers menu", 0x4116, 122, 100},
    };
    // Plain auto makes copies of the tables; references would compare the tables with themselves.
    const auto stencil = Stencil_table;
    const auto excluded = Excluded_colors;
    for (const Shortcut_case &c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        Then([&] {
            width = Window_width;
            height = Window_height;
            EXPECT_TRUE(harness::Window_layout_is_clear());
        });
        Then_key(SDLK_ESCAPE);
        // The recorder has to exist before the key opens the window, so that it is there when the
        // window is drawn and the queued layout check runs.
        harness::Window_layout_recorder recorder;
        try {
            ASSERT_TRUE(Type_key(c.key));
        } catch (const Stuck_window &) {
            // FAIL leaves the whole test, so later shortcuts are not tried with a window still
            // open.
            FAIL() << "stuck";
        }
        EXPECT_EQ(Window_depth, 0);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_FALSE(Any_effect_on());
        EXPECT_EQ(Stencil_table, stencil);
        EXPECT_EQ(Excluded_colors, excluded);
        // Drops steps that a failed case may have left, so they cannot be played into the next
        // window.
        Window_steps.clear();
    }
}

TEST_F(Effect_windows_test, ShadeCancelGivesBackAllEightListsAndTheCurrentOne) {
    // Lists 2 and 6 get values that differ from the defaults set in SetUp. A Cancel that merely
    // reset the lists, instead of giving back what they held, would fail the comparison.
    Shade_lists[2].entries[5] = 40;
    Shade_lists[6].step = 3;
    const auto before = std::make_unique<std::array<T_Shade_list, 8>>(Shade_lists);
    for (int list : {2, 6, 7}) {
        // Moving the slider also changes which list is current, so the edits reach three lists in
        // one visit and Cancel has the index to restore as well.
        Then_click(Shade_list_slider(list));
        Then_click(SHADE_CLEAR_ALL);
        Then_click(SHADE_MODE);
        Then_enter(SHADE_STEP, "9\r");
    }
    Then_click(SHADE_CANCEL);
    // A lambda without captures converts to the plain function pointer that Run takes.
    ASSERT_TRUE(Run([] { Shade_menu(); }));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shade_lists[i].entries, (*before)[i].entries);
        EXPECT_EQ(Shade_lists[i].step, (*before)[i].step);
        EXPECT_EQ(Shade_lists[i].mode, (*before)[i].mode);
    }
    EXPECT_EQ(Current_shade, 0);
}

// Colour 0 has to survive two checks that could mistake it for nothing: as a neighbour in the
// shade tables and as the colour picked from the selected entry.
TEST_F(Effect_windows_test, ShadeOkBuildsTheTablesOfTheListShownAndTakesColourZeroAsForeColor) {
    Shade_lists[3].entries = [] {
        std::array<word, 512> e;
        e.fill(BLANK);
        e[0] = 0; // colour 0 is a colour like any other
        e[1] = 1;
        e[2] = 2;
        return e;
    }();
    // Any value but 0 will do; it makes the change to colour 0 visible.
    Fore_color = 9;
    Then_click(Shade_list_slider(3));
    Then_click(Shade_entry(0));
    Then_click(SHADE_OK);
    ASSERT_TRUE(Run([] { Shade_menu(); }));
    EXPECT_EQ(Current_shade, 3);
    EXPECT_EQ(Fore_color, 0);
    // With 0, 1, 2 in the list and a step of 1, the left table goes forward from 0 to 1 and the
    // right table goes back from 2 to 1.
    EXPECT_EQ(Left_shade_table[0], 1);
    EXPECT_EQ(Right_shade_table[2], 1);
}

// The selected entry 100 is blank and so has no colour to give, and the colour last picked in the
// palette, 77, becomes the foreground. Starting from 9 shows that it was really set.
TEST_F(Effect_windows_test, ShadeOkWithABlankEntryTakesThePaletteColour) {
    Fore_color = 9;
    Then_click(Grid_x(SHADE_PALETTE_X, 77), Grid_y(SHADE_PALETTE_Y, 77));
    Then_click(Shade_entry(100)); // blank
    Then_click(SHADE_OK);
    ASSERT_TRUE(Run([] { Shade_menu(); }));
    EXPECT_EQ(Fore_color, 77);
}

TEST_F(Effect_windows_test, ShadeInsertPutsThePaletteRangeIntoTheList) {
    Shade_lists[0].entries[0] = 21; // inserted again below: its old place goes blank
    Menu_windows_test::Then([] {
        // A drag over the palette from 20 to 22.
        int x = Window_x + Grid_x(SHADE_PALETTE_X, 20), y0 = Window_y + Grid_y(SHADE_PALETTE_Y, 20);
        int y1 = Window_y + Grid_y(SHADE_PALETTE_Y, 22);
        harness::Push_mouse_motion(x, y0);
        harness::Push_mouse_button(SDL_BUTTON_LEFT, true, x, y0);
        harness::Push_mouse_motion(x, y1);
    });
    // The release is a step of its own, which gives the window a chance to handle the drag to 22
    // while the button is still held.
    Menu_windows_test::Then([] {
        int x = Window_x + Grid_x(SHADE_PALETTE_X, 22), y = Window_y + Grid_y(SHADE_PALETTE_Y, 22);
        harness::Push_mouse_button(SDL_BUTTON_LEFT, false, x, y);
    });
    // Marks where the range goes: colours 20, 21 and 22 land in entries 4, 5 and 6.
    Then_click(Shade_entry(4));
    Then_click(SHADE_INSERT);
    Then_click(SHADE_OK);
    ASSERT_TRUE(Run([] { Shade_menu(); }));
    const auto &e = Shade_lists[0].entries;
    // Colour 21 may stand in the list only once, so the insertion at entry 5 empties entry 0.
    EXPECT_EQ(e[0], BLANK);
    EXPECT_EQ(e[4], 20);
    EXPECT_EQ(e[5], 21);
    EXPECT_EQ(e[6], 22);
    EXPECT_EQ(Left_shade_table[20], 21);
}

// The first visit shows that the arrow key moves the selection and that Undo reverses Delete. The
// second visit starts from the same three entries and moves one of them.
TEST_F(Effect_windows_test, ShadeArrowKeysUndoAndSwapWorkOnTheShownList) {
    constexpr Point DELETE{51, 114}, UNDO{188, 114}, SWAP{152, 114};
    for (int i = 0; i < 3; ++i)
        Shade_lists[0].entries[i] = static_cast<word>(10 + i);
    const auto before = Shade_lists[0].entries;
    Then_click(Shade_entry(0));
    Then_key(SDLK_RIGHT); // entry 1
    Then_click(DELETE);
    Then_click(UNDO);
    Then_click(SHADE_OK);
    ASSERT_TRUE(Run([] { Shade_menu(); }));
    EXPECT_EQ(Shade_lists[0].entries, before);
    // Entry 1 holds 10 + 1 = 11. Getting 11 and not 10 proves that the arrow key moved the
    // selection before OK.
    EXPECT_EQ(Fore_color, 11);

    Then_click(Shade_entry(0));
    Then_click(SWAP);
    Then_click(Shade_entry(5)); // the place it goes to
    Then_click(SHADE_OK);
    ASSERT_TRUE(Run([] { Shade_menu(); }));
    // The swap exchanges both places: entry 5 was blank, so entry 0 becomes blank while colour 10
    // moves to entry 5.
    EXPECT_EQ(Shade_lists[0].entries[0], BLANK);
    EXPECT_EQ(Shade_lists[0].entries[5], 10);
    EXPECT_EQ(Fore_color, 10) << "the selection moved with the entry";
}

// The step is held between 1 and 255: 0 is raised to 1, 300 is lowered to 255 and 42 passes
// unchanged.
TEST_F(Effect_windows_test, QuickShadeStepKeepsItsRangeAndCancelGivesBothValuesBack) {
    struct Step_case {
        const char *typed;
        int step;
    };
    for (const Step_case &c : {Step_case{"0\r", 1}, Step_case{"300\r", 255}, Step_case{"42\r", 42}}) {
        SCOPED_TRACE(c.typed);
        // The reset brings the mode back to Normal, so that the one click below gives Loop in
        // every pass.
        Init_effects();
        Then_enter({52, 24}, c.typed);
        Then_click({106, 25}); // Normal -> Loop
        Then_click({106, 43});
        ASSERT_TRUE(Run([] { Quick_shade_menu(); }));
        EXPECT_EQ(Quick_shade_step, c.step);
        EXPECT_EQ(Quick_shade_loop, 1);
        EXPECT_EQ(Quick_shade_mode, 1);
        EXPECT_EQ(Active_effect, Quick_shade_effect);
    }
    // The last case left step 42 and Loop. This visit changes both and then cancels, so both old
    // values must return.
    Then_enter({52, 24}, "7\r");
    Then_click({106, 25});
    Then_click({36, 43});
    ASSERT_TRUE(Run([] { Quick_shade_menu(); }));
    EXPECT_EQ(Quick_shade_step, 42);
    EXPECT_EQ(Quick_shade_loop, 1);
}

TEST_F(Effect_windows_test, TagWindowTagsUntagsInvertsAndCancelRestores) {
    // Origin of the tag window's colour grid, handed to Grid_x and Grid_y like the palette origin
    // above.
    constexpr int GX = 6, GY = 38;
    Stencil_table.fill(0);
    Stencil_table[3] = 1;
    Then_click(Grid_x(GX, 7), Grid_y(GY, 7));
    Then_click(Grid_x(GX, 3), Grid_y(GY, 3), RIGHT);
    Then_click({130, 136});
    ASSERT_TRUE(Run(Stencil_window));
    EXPECT_EQ(Stencil_table[7], 1);
    EXPECT_EQ(Stencil_table[3], 0);
    // Colour 3 was untagged and 7 tagged, so exactly one tag is left; the count also catches tags
    // set by accident elsewhere.
    EXPECT_EQ(std::count(Stencil_table.begin(), Stencil_table.end(), 1), 1);
    EXPECT_EQ(Stencil_mode, 1);

    // Invert twice gives the table back; Clear then Cancel too.
    const auto before = Stencil_table;
    Then_click({130, 26});
    Then_click({130, 26});
    Then_click({130, 136});
    ASSERT_TRUE(Run(Stencil_window));
    EXPECT_EQ(Stencil_table, before);

    Mask_table.fill(0);
    // This is the invert button used above: on an empty table it tags the colours, so an empty
    // table after the next click shows that the edit was dropped.
    Then_click({130, 26});
    Then_click({46, 136});
    ASSERT_TRUE(Run(Mask_window));
    EXPECT_EQ(Mask_table, decltype(Mask_table){});
    EXPECT_EQ(Mask_mode, 0);
}

// Sizes stay between 1 and 80 and an offset stays below its size. In the last case, offset 7 is
// accepted while the height is 8, then the height drops to 4 and pulls the offset down to 3.
TEST_F(Effect_windows_test, GridFieldsKeepTheirRangesAndOffsetsStayInsideTheCell) {
    struct Grid_case {
        const char *name;
        std::vector<std::pair<Point, const char *>> typed;
        int width, height, dx, dy;
    };
    constexpr Point X{45, 29}, Y{45, 50}, DX{103, 29}, DY{103, 50};
    const Grid_case cases[] = {
        {"size 0 gives 1", {{X, "0\r"}}, 1, 8, 0, 0},
        {"size 99 gives 80", {{Y, "99\r"}}, 8, 80, 0, 0},
        {"offset 9 with size 8 gives 7", {{DX, "9\r"}}, 8, 8, 7, 0},
        {"a smaller size lowers the offset", {{DY, "7\r"}, {Y, "4\r"}}, 8, 4, 0, 3},
    };
    for (const Grid_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Goes back to an 8 x 8 grid with offsets 0, the values the cases expect in the fields
        // they do not touch.
        Init_effects();
        for (const auto &[field, text] : c.typed)
            Then_enter(field, text);
        Then_click({17, 67}); // Snap: ticked at first, now off
        Then_click({75, 67}); // Show
        Then_click({95, 99}); // OK
        ASSERT_TRUE(Run(Grid_window));
        EXPECT_EQ(Grid_width, c.width);
        EXPECT_EQ(Grid_height, c.height);
        EXPECT_EQ(Grid_offset_x, c.dx);
        EXPECT_EQ(Grid_offset_y, c.dy);
        EXPECT_EQ(Grid_mode, 0);
        EXPECT_EQ(Grid_view, 1);
    }
    // The last case ended with a width of 8, so 8 must still be there after 20 is typed and the
    // window is cancelled.
    Then_enter(X, "20\r");
    Then_click({37, 99});
    ASSERT_TRUE(Run(Grid_window));
    EXPECT_EQ(Grid_width, 8) << "Cancel";
}

TEST_F(Effect_windows_test, SmoothPresetsAndFieldsFillTheMatrix) {
    Then_click({42 + 13, 22 + 13});                // preset 2: 1 3 1 / 3 9 3 / 1 3 1
    Then_enter({10 + 21 * 2 + 9, 62 + 5}, "77\r"); // dx = +1, dy = -1
    Then_click({107, 95});
    ASSERT_TRUE(Run(Smooth_window));
    // The matrix is stored column by column: the field in column 2, row 0 is index 2 * 3 + 0 = 6,
    // where the 77 stands.
    const std::array<byte, 9> expected{1, 3, 1, 3, 9, 3, 77, 3, 1};
    EXPECT_EQ(Smooth_matrix, expected);
    EXPECT_EQ(Smooth_mode, 1);

    Then_click({104 + 13, 22 + 13});
    Then_click({107, 66});
    ASSERT_TRUE(Run(Smooth_window));
    EXPECT_EQ(Smooth_matrix, expected) << "Cancel";
}

TEST_F(Effect_windows_test, TransparencyOkStoresAndReselectsTheMethodWhenAlreadyOn) {
    // The effect is on before the window opens, so OK cannot rely on switching it on; it has to
    // replace the active method with the newly chosen one.
    Toggle_transparency();
    ASSERT_EQ(Active_effect, Interpolate_effect);
    Then_enter({100, 26}, "150\r");
    Then_click({70, 60}); // Additive
    Then_click({98, 101});
    ASSERT_TRUE(Run(Transparency_window));
    // The typed 150 is held at the top of the range, 100.
    EXPECT_EQ(Colorize_opacity, 100);
    EXPECT_EQ(Colorize_kind, 1);
    EXPECT_EQ(Colorize_mode, 1);
    EXPECT_EQ(Active_effect, Additive_effect);
    EXPECT_EQ(Blend_paint_table[1], 256);

    // Another opacity and another method are chosen, then dropped, so the values stored by the
    // first visit must remain.
    Then_enter({100, 26}, "20\r");
    Then_click({70, 78});
    Then_click({41, 101});
    ASSERT_TRUE(Run(Transparency_window));
    EXPECT_EQ(Colorize_opacity, 100);
    EXPECT_EQ(Colorize_kind, 1);
}

TEST_F(Effect_windows_test, TilingOffsetsStayInsideTheBrushAndCancelKeepsThem) {
    // Offsets stay below the brush size. With a brush 5 wide and 4 high, the typed 9 becomes 4,
    // while 2 is kept because it is less than 4.
    ASSERT_EQ(Realloc_brush(5, 4), 0);
    Then_enter({105, 26}, "9\r");
    Then_enter({105, 40}, "2\r");
    Then_click({99, 62});
    ASSERT_TRUE(Run(Tiling_window));
    EXPECT_EQ(Tiling_offset_x, 4);
    EXPECT_EQ(Tiling_offset_y, 2);
    EXPECT_EQ(Tiling_mode, 1);
    EXPECT_EQ(Active_effect, Tiling_effect);
    Then_enter({105, 26}, "1\r");
    Then_click({38, 62}); // Cancel
    ASSERT_TRUE(Run(Tiling_window));
    EXPECT_EQ(Tiling_offset_x, 4);
}

// Uses the same tag grid as the stencil and mask windows, but reached from the palette window, and
// checks that OK stores the tag without turning an effect on.
TEST_F(Effect_windows_test, TheExclusionTagsFromThePalettesWindowAreStoredAndSwitchNothingOn) {
    // The fixture does not keep this table, so the test holds a copy and writes it back as its
    // last step.
    const auto saved = Excluded_colors;
    Excluded_colors.fill(0);
    Then_click({100, 23}); // "Colors for best match"
    Then_click(Grid_x(6, 9), Grid_y(38, 9));
    Then_click({130, 136}); // OK
    ASSERT_TRUE(Run_button(BUTTON_PALETTE_MENU, RIGHT));
    EXPECT_EQ(Excluded_colors[9], 1);
    EXPECT_EQ(std::count(Excluded_colors.begin(), Excluded_colors.end(), 1), 1);
    EXPECT_FALSE(Any_effect_on()) << "the exclusions switch nothing on";

    Excluded_colors = saved;
}

// Gives the sieve tests presets they can predict. The skin's own patterns are overwritten, so the
// expected cells do not depend on the skin that is loaded.
class Sieve_window_test : public Effect_windows_test {
  protected:
    // The two width buttons lie 13 pixels to either side of the fill value control, at x = 127 and
    // x = 101 around 114.
    static constexpr Point GET_FROM_BRUSH{60, 52}, OK{255, 164}, CANCEL{200, 164}, WIDER{109 + 13 + 5, 131},
        NARROWER{109 - 13 + 5, 131}, FILL_VALUE{114, 131}, CLEAR{33, 164}, INVERT{88, 164};
    static Point Preset(int k) { return {8 + 23 * k + 10, 30}; }
    // Cells are 5 pixels apart and the +2 aims at their middle: Cell(5, 0) is the point (170, 71).
    static Point Cell(int c, int r) { return {143 + 5 * c + 2, 69 + 5 * r + 2}; }

    void SetUp() override {
        Effect_windows_test::SetUp();
        // Preset 1 has only bit 0 set in its rows and the others have all 16 bits set, so choosing
        // preset 1 visibly changes the full pattern loaded below.
        for (int k = 0; k < SIEVE_PRESETS; ++k)
            for (int r = 0; r < 16; ++r)
                Current_skin->sieve_presets[k][r] = static_cast<word>(k == 1 ? 0x0001 : 0xFFFF);
        Load_sieve_pattern(0);
        Sieve_fill_value = 1;
    }
};

TEST_F(Sieve_window_test, CancelAfterAPresetGivesBackThePatternAndSize) {
    // A 3 x 5 size and one cleared cell differ from what a preset gives, so the pattern, the width
    // and the height can each be seen to return.
    Sieve_width = 3;
    Sieve_height = 5;
    Sieve_pattern[0] = 0;
    const auto before = Sieve_pattern;
    Then_click(Preset(1));
    Then_click(CANCEL);
    ASSERT_TRUE(Run(Sieve_window));
    EXPECT_EQ(Sieve_pattern, before);
    EXPECT_EQ(Sieve_width, 3);
    EXPECT_EQ(Sieve_height, 5);
    EXPECT_EQ(Sieve_mode, 0);

    Then_click(Preset(1));
    Then_click(OK);
    ASSERT_TRUE(Run(Sieve_window));
    EXPECT_EQ(Sieve_width, 16);
    EXPECT_EQ(Sieve_mode, 1);
    // Bit c of a row is column c, as the preset's button shows it.
    EXPECT_EQ(Sieve_pattern[0 * 16 + 4], 1);
    // The pattern is stored by column, 16 rows to a column. Preset 1 sets only bit 0, so column 0
    // is 1 at row 4 and column 1 is 0 there.
    EXPECT_EQ(Sieve_pattern[1 * 16 + 4], 0);
}

// The brush is 40 wide and 3 high, so the width must be cut to 16 while the height is taken as it
// is. Pixels that differ from the background colour become set cells.
TEST_F(Sieve_window_test, GetFromBrushTakesAtMost16ColumnsAndCellsEditOnlyInsideTheUsedPart) {
    ASSERT_EQ(Realloc_brush(40, 3), 0);
    Back_color = 0;
    std::fill(Brush_state.Pixels.get(), Brush_state.Pixels.get() + 120, byte{0});
    // Column 2 of row 1 in the brush, which stores its pixels by row; in the sieve, stored by
    // column, the same point is 2 * 16 + 1.
    Brush_state.Pixels[1 * 40 + 2] = 5;
    Then_click(GET_FROM_BRUSH);
    Then_click(Cell(5, 0)); // set
    Then_click(Cell(5, 8)); // outside the 3 rows: nothing
    Then_click(NARROWER);   // 15 wide
    Then_click(FILL_VALUE); // new cells get 0
    Then_click(WIDER);      // 16 again, column 15 at 0
    Then_click(OK);
    ASSERT_TRUE(Run(Sieve_window));
    EXPECT_EQ(Sieve_width, 16);
    EXPECT_EQ(Sieve_height, 3);
    EXPECT_EQ(Sieve_pattern[2 * 16 + 1], 1);
    EXPECT_EQ(Sieve_pattern[2 * 16 + 0], 0);
    EXPECT_EQ(Sieve_pattern[5 * 16 + 0], 1);
    // SetUp loaded a pattern full of 1s and the brush covers rows 0 to 2 only, so row 8 still
    // holds its 1 after the ignored click.
    EXPECT_EQ(Sieve_pattern[5 * 16 + 8], 1) << "unchanged outside the used part";
    EXPECT_EQ(Sieve_pattern[15 * 16 + 0], 0);

    Then_click(CLEAR); // the fill value is 0 now
    Then_click(INVERT);
    Then_click(OK);
    ASSERT_TRUE(Run(Sieve_window));
    // Clear fills with 0 and Invert turns that into 1; all 16 * 16 = 256 entries are then set.
    EXPECT_EQ(std::count(Sieve_pattern.begin(), Sieve_pattern.end(), 1), 256);
}

// Cancel must leave the very same page object current. OK must put a new page in front, with the
// old one directly behind it, so that a single undo takes the change back.
TEST_F(Effect_windows_test, LayersWindowChangesTheBackgroundFlagAsOneUndoStep) {
    Picture_page *before = Main_history.current;
    const byte flag = before->background_transparent;
    Then_click({15, 57});
    Then_click({88, 85}); // Cancel
    ASSERT_TRUE(Run_button(BUTTON_LAYERS_MENU, LEFT));
    EXPECT_EQ(Main_history.current, before);
    EXPECT_EQ(Menu_buttons[BUTTON_LAYERS_MENU].pressed, 0);

    Then_click({15, 57});
    Then_click({32, 85}); // OK
    ASSERT_TRUE(Run_button(BUTTON_LAYERS_MENU, LEFT));
    EXPECT_NE(Main_history.current, before);
    EXPECT_EQ(Main_history.current->background_transparent, flag ? 0 : 1);
    // A second page pushed for the same change would stand between the two and break this link.
    EXPECT_EQ(Main_history.current->older, before);
    EXPECT_EQ(Menu_buttons[BUTTON_LAYERS_MENU].pressed, 0);
}

} // namespace
} // namespace menus_tests
