/*
 * Opens confirmation, number request, warning and message boxes, queues keys or clicks for them,
 * and checks size, text, result and the windows left open. A box is opened before its input is
 * queued; Finish then runs passes until the box is done and closes it for its result. The
 * parameterised suites share small case structs that hold the callable which opens or answers a
 * box. The last two tests check how message text is split into lines, without a window.
 */
#include "ui/boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../engine/window_fixture.h"
#include "engine/window_event.h"
#include "engine/windows.h"
#include "support/case_names.h"

namespace {

using harness::PrintTo;

using namespace window_fixture;

class Boxes : public Window_test {
  protected:
    // Runs an open box until it is done, at most a few dozen passes.
    static int Finish(Box_run &box) {
        // The pass count is capped so that a box which never finishes fails the check on done
        // instead of hanging the test.
        for (int i = 0; i < 40 && !Box_pass(box); ++i) {
        }
        EXPECT_TRUE(box.done);
        return Close_box(box);
    }
};

std::string Letters(int n, char first) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(first + i % 26);
    return s;
}

struct Size_case {
    const char *name;
    // A callable, because the box has to be opened after the fixture is set up, not while the case
    // table is built.
    std::function<Box_run()> open;
    word width, height;
};

class Box_sizes : public Boxes, public ::testing::WithParamInterface<Size_case> {};

TEST_P(Box_sizes, OpenAtTheirSizeCentredOnTheScreen) {
    const Size_case &c = GetParam();
    Box_run box = c.open();
    EXPECT_EQ(Window_width, c.width);
    EXPECT_EQ(Window_height, c.height);
    EXPECT_EQ(Window_x, (640 - c.width) / 2);
    EXPECT_EQ(Window_y, (400 - c.height) / 2);
    Type(SDLK_ESCAPE, 27);
    Finish(box);
    EXPECT_EQ(Window_depth, 0);
}

const std::string three_lines = Letters(40, 'a') + "\n" + Letters(40, 'b') + "\n" + Letters(40, 'c');

// The expected sizes follow the text at 8 pixels a character. The 24 characters of the long
// warning plus 20 pixels give 212 and the 25 of the long request give 220, while short texts stay
// at 120 and 200. Two extra lines raise the confirmation from 60 to 76.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Box_sizes,
    ::testing::Values(
        Size_case{"quit", [] { return Open_confirmation_box("Quit ?"); }, 120, 60},
        Size_case{"three_long_lines", [] { return Open_confirmation_box(three_lines.c_str()); }, 310, 76},
        Size_case{"short_request", [] { return Open_request_number_box("Size", 3); }, 200, 60},
        Size_case{"long_request", [] { return Open_request_number_box("Number of colours to keep", 3); }, 220,
                  60},
        Size_case{"warning", [] { return Open_warning_box("Careful"); }, 120, 60},
        Size_case{"long_warning", [] { return Open_warning_box("Not a valid picture file"); }, 212, 60},
        Size_case{"message", [] { return Open_message_box("Info", "Hello"); }, 300, 160}),
    harness::Case_name());

TEST_F(Boxes, ConfirmationShowsThirtySixCharactersOfEachLineCentred) {
    Box_run box = Open_confirmation_box(three_lines.c_str());
    // Half of the 310 pixel width less half of 36 characters of 8 pixels, 155 - 144, puts the text
    // at x 11.
    int left = 310 / 2 - 4 * 36;
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(Char_at(left, 20 + 8 * j, BLACK), 'a' + j);
        EXPECT_EQ(Char_at(left + 8 * 35, 20 + 8 * j, BLACK), 'a' + j + 35 % 26);
        // The lines hold 40 characters; the cell after the 36th must stay background, which shows
        // that the rest was cut.
        EXPECT_EQ(Window_pixel(left + 8 * 36, 20 + 8 * j), LIGHT);
    }
    Type(SDLK_ESCAPE, 27);
    Finish(box);
}

struct Answer_case {
    const char *name;
    std::function<void()> act; // given the box's window
    int result;
};

class Confirmation_answers : public Boxes, public ::testing::WithParamInterface<Answer_case> {};

TEST_P(Confirmation_answers, YesOrNo) {
    Box_run box = Open_confirmation_box("Quit ?");
    GetParam().act();
    EXPECT_EQ(Finish(box), GetParam().result);
    EXPECT_EQ(Key, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Confirmation_answers,
    ::testing::Values(
        Answer_case{"yes_button", [] { Window_test::Click(Window_test::Sx(30), Window_test::Sy(40)); }, 1},
        Answer_case{"no_button", [] { Window_test::Click(Window_test::Sx(70), Window_test::Sy(40)); }, 0},
        Answer_case{"y", [] { Window_test::Type(SDLK_y, 'y'); }, 1},
        Answer_case{"n", [] { Window_test::Type(SDLK_n, 'n'); }, 0},
        Answer_case{"return", [] { Window_test::Type(SDLK_RETURN, 13); }, 1},
        Answer_case{"escape", [] { Window_test::Type(SDLK_ESCAPE, 27); }, 0}),
    harness::Case_name());

class Number_requests : public Boxes, public ::testing::WithParamInterface<Answer_case> {};

// The box opens with 37, a value none of the cases types, so a result of 37 shows that the number
// was left alone, 12 that it was typed and -1 that the request was cancelled.
TEST_P(Number_requests, GiveTheNumberOrMinusOne) {
    Box_run box = Open_request_number_box("Size", 37);
    GetParam().act();
    EXPECT_EQ(Finish(box), GetParam().result);
    EXPECT_EQ(Window_depth, 0);
}

// The box must be open already, since the click goes to its field. Each SDL key code used here
// equals its character code, such as 49 for SDLK_1 and 13 for SDLK_RETURN, so one value serves as
// both key and typed character.
void Type_in_field(std::initializer_list<SDLKey> keys) {
    Window_test::Click(Window_test::Sx(15), Window_test::Sy(40), SDL_BUTTON_RIGHT); // starts empty
    for (SDLKey k : keys)
        Window_test::Type(k, static_cast<Uint16>(k));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Number_requests,
    ::testing::Values(Answer_case{"typed_and_return",
                                  [] {
                                      Type_in_field({SDLK_1, SDLK_2, SDLK_RETURN});
                                  },
                                  12},
                      Answer_case{"typed_and_escape",
                                  [] {
                                      // One Escape is enough to cancel the whole box, not just the
                                      // edit, and the typed 1 is lost.
                                      Type_in_field({SDLK_1, SDLK_ESCAPE});
                                  },
                                  -1},
                      Answer_case{"ok_gives_the_value",
                                  [] { Window_test::Click(Window_test::Sx(70), Window_test::Sy(44)); }, 37},
                      Answer_case{"y_is_ok", [] { Window_test::Type(SDLK_y, 'y'); }, 37},
                      Answer_case{"cancel",
                                  [] { Window_test::Click(Window_test::Sx(185), Window_test::Sy(44)); }, -1},
                      Answer_case{"escape", [] { Window_test::Type(SDLK_ESCAPE, 27); }, -1}),
    harness::Case_name());

TEST_F(Boxes, TypingInTheFieldKeepsWhatWasThereAndReturnsTheNumber) {
    Box_run box = Open_request_number_box("Size", 0);
    EXPECT_EQ(Char_at(11, 39, BLACK), '0');
    // A left click keeps the 0 in the field, unlike the right click in Type_in_field; the digits
    // typed with it still make 12.
    Click(Sx(15), Sy(40));
    Type(SDLK_1, '1');
    Type(SDLK_2, '2');
    Type(SDLK_RETURN, 13);
    EXPECT_EQ(Finish(box), 12);
}

TEST_F(Boxes, WarningAndMessageCloseOnOkTheirKeysAndEscape) {
    for (SDLKey key : {SDLK_RETURN, SDLK_o, SDLK_ESCAPE}) {
        SCOPED_TRACE(key);
        Box_run warning = Open_warning_box("Careful");
        Type(key, static_cast<Uint16>(key));
        Finish(warning);
        Box_run message = Open_message_box("Info", "Hello");
        Type(key, static_cast<Uint16>(key));
        Finish(message);
    }
    Box_run warning = Open_warning_box("Careful");
    // The x of 45 is 5 pixels inside a button that starts 20 left of the middle of the 120 pixel
    // wide box.
    Click(Sx(60 - 20 + 5), Sy(40));
    Finish(warning);
    Box_run message = Open_message_box("Info", "Hello");
    Type(SDLK_x, 'x');
    EXPECT_FALSE(Box_pass(message));
    Click(Sx(135), Sy(140));
    Finish(message);
    EXPECT_EQ(Window_depth, 0);
}

TEST_F(Boxes, AMessageBoxShowsTheArrowAndGivesTheShapeBack) {
    ASSERT_EQ(Open_window(320, 200, "Owner"), 0);
    Cursor_shape = 4;
    Box_run message = Open_message_box("Info", "Hello there");
    EXPECT_EQ(Cursor_shape, 0);
    EXPECT_EQ(Char_at(10, 20, BLACK), 'H');
    Type(SDLK_RETURN, 13);
    Finish(message);
    EXPECT_EQ(Cursor_shape, 4);
    EXPECT_EQ(Window_depth, 1);
}

// A box moved out of the routine that opened it closes its window once; one never closed closes it when
// it goes, so the window below is the top one again.
TEST_F(Boxes, ABoxClosesItsWindowOnceWhereverItIsMoved) {
    Window_scope owner(320, 200, "Owner");
    ASSERT_TRUE(owner);
    {
        Box_run box = Open_warning_box("Careful");
        ASSERT_EQ(Window_depth, 2);
        Box_run moved = std::move(box);
        Type(SDLK_RETURN, 13);
        Finish(moved);
        // Finish has closed the window once. When the block ends, box and moved are both
        // destroyed, and a second close by either would also take the owner and leave the depth at
        // 0.
        EXPECT_EQ(Window_depth, 1);
    }
    EXPECT_EQ(Window_depth, 1);
    {
        Box_run never_closed = Open_confirmation_box("Quit ?");
        ASSERT_EQ(Window_depth, 2);
    }
    EXPECT_EQ(Window_depth, 1);
    EXPECT_EQ(Window_width, 320);
}

struct Small_screen_case {
    const char *name;
    int ratio;
    byte factor;
    std::function<Box_run()> open;
};

class Capped_boxes : public Boxes, public ::testing::WithParamInterface<Small_screen_case> {};

TEST_P(Capped_boxes, StayOnTheScreenAndCutTheirText) {
    const Small_screen_case &c = GetParam();
    Use_screen(c.ratio, c.factor, c.factor);
    Box_run box = c.open();
    EXPECT_GE(Window_x, 0);
    EXPECT_GE(Window_y, 0);
    // Position is in screen pixels but size is in window units, so the size is multiplied by the
    // menu factor first.
    EXPECT_LE(Window_x + Window_width * Menu_factor_x, Screen_width);
    EXPECT_LE(Window_y + Window_height * Menu_factor_y, Screen_height);
    // Every control lies inside the window.
    for (const Push_button &b : Top_window().buttons) {
        EXPECT_LE(b.x + b.width, Window_width) << b.number;
        EXPECT_LE(b.y + b.height, Window_height) << b.number;
    }
    Type(SDLK_ESCAPE, 27);
    Finish(box);
}

// A hundred characters of 8 pixels need 800 pixels, too many even for the 640 pixel screen of the
// size tests.
const std::string long_message = Letters(100, 'a');
const std::string many_lines = [] {
    std::string s;
    for (int i = 0; i < 20; ++i)
        s += "line\n";
    return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Screens, Capped_boxes,
    ::testing::Values(
        Small_screen_case{"long_warning", 0, 1, [] { return Open_warning_box(long_message.c_str()); }},
        Small_screen_case{"long_warning_factor_2", 0, 2,
                          [] { return Open_warning_box(long_message.c_str()); }},
        Small_screen_case{"request_on_a_small_screen", 7, 1,
                          [] { return Open_request_number_box("Width", 9); }},
        Small_screen_case{"confirmation_on_a_small_screen", 7, 1,
                          [] { return Open_confirmation_box(three_lines.c_str()); }},
        Small_screen_case{"many_lines", 7, 1, [] { return Open_confirmation_box(many_lines.c_str()); }},
        Small_screen_case{"message_on_a_small_screen", 7, 1,
                          [] { return Open_message_box("Info", long_message.c_str()); }}),
    harness::Case_name());

TEST(Wrap_message, BreaksAtSpacesWithinThirtyFiveColumns) {
    std::string text;
    for (int i = 0; text.size() < 100; ++i)
        text += (i ? " " : "") + std::string(1 + i % 7, static_cast<char>('a' + i % 26));
    // The loop ends at 104 characters; cutting to 100 leaves three letters of the last word, so
    // the text does not end in a space that joining the lines could not restore.
    text.resize(100);
    std::vector<std::string> lines = Wrap_message(text.c_str());
    // Two lines of 35 hold at most 70 of the 100 characters, so at least three are needed.
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string &l : lines) {
        EXPECT_LE(l.size(), 35u) << l;
        EXPECT_NE(l.front(), ' ') << l;
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, text) << "only the breaking spaces are gone";
}

TEST(Wrap_message, NewlinesLongWordsAndTheLineLimit) {
    EXPECT_EQ(Wrap_message("one\ntwo"), (std::vector<std::string>{"one", "two"}));
    std::vector<std::string> cut = Wrap_message(Letters(50, 'a').c_str());
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], Letters(35, 'a'));
    EXPECT_EQ(cut[1].size(), 15u);
    // Of the 20 lines given, 12 are kept.
    EXPECT_EQ(Wrap_message(many_lines.c_str()).size(), 12u);
    // A space exactly at the 36th column ends a full line.
    std::vector<std::string> exact = Wrap_message((Letters(35, 'a') + " tail").c_str());
    EXPECT_EQ(exact, (std::vector<std::string>{Letters(35, 'a'), "tail"}));
}

} // namespace
