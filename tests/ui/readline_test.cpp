/*
 * Queues keys and mouse buttons, lets the line editor consume them, and checks the text, the
 * accepted flag and the cells drawn in the field. The editor works in place on the fixture's text
 * array. Some tests use the blocking calls Edit_line and Edit_line_with_limit; those that look at
 * the field during the edit call Begin_edit_line, run Edit_line_pass until it returns true and
 * finish with End_edit_line.
 */
#include "ui/readline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../engine/window_fixture.h"
#include "engine/window_event.h"
#include "screen/gui.h"
#include "support/case_names.h"

namespace {

using harness::PrintTo;

using namespace window_fixture;

constexpr word FX = 10, FY = 30; // the field's place in the window

class Line_editor : public Window_test {
  protected:
    std::array<char, 256> text{};
    void SetUp() override {
        Window_test::SetUp();
        ASSERT_EQ(Open_window(300, 100, "Edit"), 0);
    }
    // The string may have at most 255 characters, as the array also holds the final zero.
    void Set(const std::string &s) { std::strcpy(text.data(), s.c_str()); }
    std::string Text() const { return text.data(); }
    int Cell(int i) const { return Char_at(FX + 8 * i, FY, BLACK); }
};

struct Key_press {
    SDLKey key;
    Uint16 unicode;
};
constexpr Key_press LEFT{SDLK_LEFT, 0}, RIGHT{SDLK_RIGHT, 0}, HOME{SDLK_HOME, 0}, END{SDLK_END, 0},
    BACKSPACE{SDLK_BACKSPACE, 8}, DEL{SDLK_DELETE, 127}, RETURN{SDLK_RETURN, 13}, ESCAPE{SDLK_ESCAPE, 27};
constexpr Key_press Char(char c) {
    return {static_cast<SDLKey>(c), static_cast<Uint16>(c)};
}

struct Edit_case {
    const char *name;
    const char *start;
    // The width is the number of cells shown and max the number of characters accepted; with 10
    // and 3, "abc" is already full though seven cells are free.
    word width, max;
    byte kind;
    std::vector<Key_press> keys;
    const char *result;
    bool accepted;
};

class Edits : public Line_editor, public ::testing::WithParamInterface<Edit_case> {};

TEST_P(Edits, KeysEditTheTextInPlace) {
    const Edit_case &c = GetParam();
    Set(c.start);
    // All keys are queued before the editor starts, so each list has to end with RETURN or ESCAPE
    // for the call to come back.
    for (const Key_press &k : c.keys)
        Type(k.key, k.unicode);
    EXPECT_EQ(Edit_line_with_limit(FX, FY, text.data(), c.width, c.max, c.kind), c.accepted);
    EXPECT_EQ(Text(), c.result);
}

// The cursor starts after the last character, so two LEFT in "abc" put the X after the a. In the
// Escape case the text is down to "ab" when the edit is cancelled, and the start text comes back.
INSTANTIATE_TEST_SUITE_P(
    Keys, Edits,
    ::testing::Values(
        Edit_case{
            "insert_in_the_middle", "abc", 10, 10, INPUT_TEXT, {LEFT, LEFT, Char('X'), RETURN}, "aXbc", true},
        Edit_case{"delete_under_the_cursor", "abc", 10, 10, INPUT_TEXT, {HOME, DEL, RETURN}, "bc", true},
        Edit_case{
            "backspace_at_the_start", "abc", 10, 10, INPUT_TEXT, {HOME, BACKSPACE, RETURN}, "abc", true},
        Edit_case{"backspace_at_the_end", "abc", 10, 10, INPUT_TEXT, {BACKSPACE, RETURN}, "ab", true},
        Edit_case{"right_then_insert",
                  "abc",
                  10,
                  10,
                  INPUT_TEXT,
                  {HOME, RIGHT, Char('-'), END, Char('!'), RETURN},
                  "a-bc!",
                  true},
        Edit_case{"full_text_takes_nothing", "abc", 10, 3, INPUT_TEXT, {Char('d'), RETURN}, "abc", true},
        Edit_case{"escape_cancels",
                  "abc",
                  10,
                  10,
                  INPUT_TEXT,
                  {Char('x'), BACKSPACE, BACKSPACE, ESCAPE},
                  "abc",
                  false},
        Edit_case{"numbers_take_digits_only",
                  "12",
                  4,
                  4,
                  INPUT_NUMBER,
                  {Char('a'), Char('3'), RETURN},
                  "123",
                  true},
        Edit_case{"file_names_refuse_wildcards_and_slashes",
                  "a",
                  10,
                  255,
                  INPUT_FILE_NAME,
                  {Char('*'), Char('/'), Char(':'), Char('|'), Char('>'), RETURN},
                  "a:",
                  true},
        Edit_case{"control_codes_do_nothing",
                  "a",
                  10,
                  10,
                  INPUT_TEXT,
                  {Key_press{SDLK_TAB, 9}, RETURN},
                  "a",
                  true}),
    harness::Case_name());

TEST(File_name_chars, RefuseControlCodesAndSixCharacters) {
    for (int code = 0; code < 300; ++code) {
        // The range is tested first because strchr also finds code 0, as the end of its string.
        bool expected = code >= 32 && code < 256 && std::strchr("/|?*<>", code) == nullptr;
        EXPECT_EQ(Is_file_name_char(code), expected) << code;
    }
}

TEST_F(Line_editor, FileNameFieldAcceptsHighCodes) {
    Set("a");
    Type(static_cast<SDLKey>(0), 200);
    Type(SDLK_RETURN, 13);
    EXPECT_TRUE(Edit_line(FX, FY, text.data(), 10, INPUT_FILE_NAME));
    // A plain char may be signed, so the comparison with 200 needs the cast.
    EXPECT_EQ(static_cast<byte>(text[1]), 200);
}

TEST_F(Line_editor, ANumberIsShownByItsValueAndAnEmptyOneEndsAsZero) {
    Set("007");
    Begin_edit_line(FX, FY, text.data(), 4, 4, INPUT_NUMBER);
    EXPECT_EQ(Text(), "7");
    EXPECT_EQ(Cell(0), '7');
    EXPECT_EQ(Window_pixel(FX + 8, FY + 1), DARK) << "the cursor cell after the text";
    Type(SDLK_BACKSPACE, 8);
    Type(SDLK_RETURN, 13);
    int passes = 0;
    while (!Edit_line_pass())
        ASSERT_LT(++passes, 10);
    EXPECT_TRUE(End_edit_line());
    EXPECT_EQ(Text(), "0");
    EXPECT_EQ(Cell(3), '0') << "right-aligned in the four cells";
    EXPECT_EQ(Window_pixel(FX, FY + 1), LIGHT);
}

TEST_F(Line_editor, AFullNumberFieldStartsOnItsLastDigitAndTakesNoMore) {
    Set("1234");
    Begin_edit_line(FX, FY, text.data(), 4, 4, INPUT_NUMBER);
    // With room for more, the cursor would stand after the text, at 4; in a full field of four
    // cells it stays on the last digit.
    EXPECT_EQ(Line_edit.cursor, 3);
    Type(SDLK_5, '5');
    Type(SDLK_RETURN, 13);
    while (!Edit_line_pass()) {
    }
    EXPECT_TRUE(End_edit_line());
    EXPECT_EQ(Text(), "1234");
}

TEST_F(Line_editor, ARightClickStartsEmptyAndCancellingKeepsItEmpty) {
    Set("hello");
    // Sets up the right button as still held when the edit starts, with its release queued next.
    // Escape then goes back to the emptied text, not to "hello".
    Mouse_buttons = Pending_buttons = 2;
    harness::Push_mouse_button(SDL_BUTTON_RIGHT, false, 0, 0);
    Type(SDLK_ESCAPE, 27);
    EXPECT_FALSE(Edit_line(FX, FY, text.data(), 10, INPUT_TEXT));
    EXPECT_EQ(Text(), "");
}

TEST_F(Line_editor, ALongNameScrollsWithMarkersAndRestsWithAnEllipsis) {
    std::string name;
    for (int i = 0; i < 40; ++i)
        name += static_cast<char>('A' + i % 26);
    Set(name);
    Begin_edit_line(FX, FY, text.data(), 27, 255, INPUT_FILE_NAME);
    EXPECT_EQ(Line_edit.cursor, 40);
    // The cursor at 40 takes the last of 27 cells, so the first cell stands for character 40 - 26
    // = 14, hidden by the marker; cell 1 shows character 15.
    EXPECT_EQ(Line_edit.offset, 14);
    EXPECT_EQ(Cell(0), CHAR_MORE_LEFT);
    EXPECT_EQ(Cell(1), name[15]);
    EXPECT_EQ(Cell(25), name[39]);
    EXPECT_EQ(Cell(26), 0) << "the cursor after the last character";
    EXPECT_FALSE(Click_keys_enabled);

    Type(SDLK_HOME);
    EXPECT_FALSE(Edit_line_pass());
    EXPECT_EQ(Line_edit.offset, 0);
    EXPECT_EQ(Cell(0), name[0]);
    EXPECT_EQ(Cell(25), name[25]);
    EXPECT_EQ(Cell(26), CHAR_MORE_RIGHT);

    // Moving right reaches the marker, and the field scrolls by one.
    for (int i = 0; i < 26; ++i)
        Type(SDLK_RIGHT);
    Type(SDLK_RETURN, 13);
    while (!Edit_line_pass()) {
    }
    // From Home, 26 steps right would put the cursor on the marker in cell 26; with offset 1 it is
    // in cell 25.
    EXPECT_EQ(Line_edit.cursor, 26);
    EXPECT_EQ(Line_edit.offset, 1);
    EXPECT_TRUE(End_edit_line());
    EXPECT_TRUE(Click_keys_enabled);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(Cell(i), name[i]) << i;
    EXPECT_EQ(Cell(26), CHAR_ELLIPSIS);
}

TEST_F(Line_editor, AClickEndsTheEditAcceptedWithTheButtonStillDown) {
    Set("ab");
    Type(SDLK_c, 'c');
    Press(5, 5);
    EXPECT_TRUE(Edit_line(FX, FY, text.data(), 10, INPUT_TEXT));
    EXPECT_EQ(Text(), "abc");
    // The press is left in Mouse_buttons, so the caller can still act on the click that ended the
    // edit.
    EXPECT_EQ(Mouse_buttons, 1);
}

} // namespace
