// The help browser, its page drawing, the shortcut editor and the statistics window, driven with
// pushed events; and the rules the help text keeps over the whole table.
#include "engine/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "engine/help_texts.h"
#include "input/keys.h"
#include "screen/gui.h"
#include "support/case_names.h"
#include "window_fixture.h"

namespace {

using harness::PrintTo;
using namespace window_fixture;

// The '%s' of a "K" line, "%%" counting as text.
int Placeholders(std::string_view text) {
    // The character after a '%' is skipped along with it, so "%%s" counts nothing and "%s" counts
    // one. Testing i + 1 < size, rather than i < size - 1, also keeps an empty text from wrapping
    // round.
    int n = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%') {
            if (text[i + 1] == 's') ++n;
            ++i;
        }
    return n;
}

// Counts "%%" as the one character it shows: "50%%" gives 3. A "%s" still counts as two, which the
// caller has to take off before adding the length of the key names.
std::size_t Shown_length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++n)
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    return n;
}

TEST(Help_text, EverySectionKeepsTheLineRules) {
    // The width check of the "K" lines measures the current key names, so keys left by another
    // test must not take part.
    Set_default_shortcuts();
    for (int s = 0; s < HELP_SECTION_COUNT; ++s) {
        const auto lines = Help_sections[static_cast<std::size_t>(s)];
        SCOPED_TRACE("section " + std::to_string(s));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].kind, 'T') << "a section opens with its title";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Help_line &l = lines[i];
            SCOPED_TRACE(std::string("line ") + std::to_string(i) + ": " + l.text);
            // Without this stop an unknown kind would fall into the default case and pass as
            // ordinary text.
            ASSERT_NE(std::string_view("NST-K").find(l.kind), std::string_view::npos);
            const std::string_view text = l.text;
            switch (l.kind) {
            case 'T':
                // Asserted rather than expected, because the next check reads line i + 1.
                ASSERT_LT(i + 1, lines.size());
                EXPECT_EQ(lines[i + 1].kind, '-');
                EXPECT_LE(text.size(), static_cast<std::size_t>(HELP_LINE_LENGTH / 2));
                for (char c : text)
                    EXPECT_TRUE(c >= 32 && c <= 95) << "the title font has no '" << c << "'";
                break;
            case '-':
                EXPECT_TRUE(i > 0 && lines[i - 1].kind == 'T');
                break;
            case 'K': {
                EXPECT_EQ(Placeholders(text), 1);
                const std::size_t keys = Shortcut_name(l.binding).size();
                // The two characters of "%s" give way to the key names: "Show/hide the cursor: %s"
                // has 24, so with "None" it shows 24 - 2 + 4 = 26.
                EXPECT_LE(Shown_length(text) - 2 + keys, static_cast<std::size_t>(HELP_LINE_LENGTH))
                    << "the default keys do not fit";
                break;
            }
            default:
                EXPECT_LE(text.size(), static_cast<std::size_t>(HELP_LINE_LENGTH));
                EXPECT_EQ(text.find('%'), std::string_view::npos);
            }
            for (char c : text)
                EXPECT_TRUE(c >= 32 && c <= 126) << "the help fonts draw the printable characters";
        }
    }
}

TEST(Help_text, EveryButtonSectionSaysWhatItsClicksDoAndListsItsShortcuts) {
    for (int button = 0; button < MENU_BUTTON_COUNT; ++button) {
        const auto lines = Help_sections[static_cast<std::size_t>(HELP_FIRST_BUTTON + button)];
        SCOPED_TRACE("button " + std::to_string(button) + " " + lines[0].text);
        // The search is case-sensitive and looks at the 'S' lines alone; a "click" elsewhere in
        // the section does not count.
        const bool clicks = std::any_of(lines.begin(), lines.end(), [](const Help_line &l) {
            return l.kind == 'S' && std::string_view(l.text).find("click") != std::string_view::npos;
        });
        EXPECT_TRUE(clicks);
        for (const Shortcut_row &row : Shortcut_table) {
            // A button can have several rows in the table, one for each binding, and each of them
            // needs its own "K" line.
            if (!Binding_is_button(row.binding) || Binding_button(row.binding) != button) continue;
            const bool listed = std::any_of(lines.begin(), lines.end(), [&](const Help_line &l) {
                return l.kind == 'K' && l.binding == row.binding;
            });
            EXPECT_TRUE(listed) << "no \"K\" line for " << row.label;
        }
    }
}

// The reverse of the check before it: there a shortcut may lack its line, here a line may name a
// binding the table does not have.
TEST(Help_text, EveryKeyLineNamesAShortcutOfTheTable) {
    for (const auto &lines : Help_sections)
        for (const Help_line &l : lines) {
            if (l.kind != 'K') continue;
            const bool found = std::any_of(Shortcut_table.begin(), Shortcut_table.end(),
                                           [&](const Shortcut_row &row) { return row.binding == l.binding; });
            EXPECT_TRUE(found) << l.text << " names binding 0x" << std::hex << l.binding;
        }
}

// The sections keep the order of the buttons: spot checks on buttons far apart.
TEST(Help_text, ButtonSectionsFollowTheButtonNumbers) {
    // A section added, dropped or moved without its button would shift the sections after it, so
    // titles from separate places are enough to notice.
    const std::map<int, std::string> titles{{BUTTON_MENUBARS, "MENU BARS"},
                                            {BUTTON_SPRAY, "SPRAY"},
                                            {BUTTON_DRAWING_EFFECTS, "DRAWING EFFECTS"},
                                            {BUTTON_HELP, "HELP"},
                                            {BUTTON_CHOOSE_COLOR, "COLOURS"}};
    for (const auto &[button, title] : titles)
        EXPECT_EQ(Help_sections[static_cast<std::size_t>(HELP_FIRST_BUTTON + button)][0].text, title);
}

// Every title a window jumps to, found in the sources as Open_help(BUTTON_X, "TITLE") or
// Open_help_key(BUTTON_X, "TITLE"), is a title line of that button's section.
TEST(Help_text, EveryTitleAWindowOpensIsATitleLineOfItsButton) {
    namespace fs = std::filesystem;
    // The sources are read when the test runs, so the source tree must still be where it was at
    // build time.
    const fs::path src = fs::path(TESSEL_SOURCE_DIR) / "src";
    auto read = [](const fs::path &p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::map<std::string, int> numbers;
    std::string enums = read(src / "menus/menu_button.h");
    // Cuts the text down to the enum, so that other mentions of BUTTON_ names are not taken for
    // entries. If the enum is not found, find gives npos and substr throws, which fails the test.
    enums = enums.substr(enums.find("enum Menu_button_number"));
    enums = enums.substr(0, enums.find("};"));
    // Matches only entries with an explicit decimal value and a name of capitals and underscores;
    // the count below catches an entry this pattern misses.
    const std::regex entry(R"((BUTTON_[A-Z_]+) = (\d+))");
    for (std::sregex_iterator m(enums.begin(), enums.end(), entry), end; m != end; ++m)
        numbers[(*m)[1]] = std::stoi((*m)[2]);
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(MENU_BUTTON_COUNT));

    // Spaces and line breaks are accepted around the arguments, but the button must be a BUTTON_
    // name and the title a literal. A call that passes a variable is passed over.
    const std::regex call(R"(Open_help(?:_key)?\(\s*(BUTTON_[A-Z_]+)\s*,\s*"([^"]*)\")");
    int calls = 0;
    for (const auto &file : fs::recursive_directory_iterator(src)) {
        // Calls placed in headers are not looked at.
        if (file.path().extension() != ".cpp") continue;
        const std::string text = read(file.path());
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
            ++calls;
            const std::string button = (*m)[1], title = (*m)[2];
            SCOPED_TRACE(file.path().filename().string() + ": " + button + " \"" + title + "\"");
            // Must stop here for an unknown name: numbers[button] would otherwise insert it with
            // the value 0 and the title would be looked up in the wrong section.
            ASSERT_TRUE(numbers.count(button));
            const auto lines = Help_sections[static_cast<std::size_t>(HELP_FIRST_BUTTON + numbers[button])];
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const Help_line &l) { return l.kind == 'T' && l.text == title; }));
        }
    }
    EXPECT_GT(calls, 0) << "the pattern finds no call: it no longer matches how windows open the help";
}

// The effect windows pass their titles from tables; the ones they use are the effects' pages.
TEST(Help_text, TheEffectPagesAreTitlesOfTheDrawingEffects) {
    const auto lines = Help_sections[HELP_FIRST_BUTTON + int{BUTTON_DRAWING_EFFECTS}];
    for (const char *title : {"DRAWING EFFECTS", "SHADE", "QUICK SHADE", "TRANSPARENCY", "SMOOTH", "SMEAR",
                              "STENCIL", "MASK", "SIEVE", "GRID", "TILING", "EXCLUDED COLOURS"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Help_line &l) {
            // The std::string makes this compare the characters; title is a bare pointer.
            return l.kind == 'T' && l.text == std::string(title);
        })) << title;
}

// A binding has up to two keys, and 0 stands for no key.
struct Name_case {
    const char *name;
    Shortcut_keys keys;
    const char *expected;
};

class Shortcut_names : public ::testing::TestWithParam<Name_case> {};

TEST_P(Shortcut_names, JoinTheKeysOfABinding) {
    Set_default_shortcuts();
    const word binding = Bind_left(BUTTON_HELP);
    *Binding_keys(binding) = GetParam().keys;
    // An EXPECT, not an ASSERT, so that the default shortcuts are set again below even when the
    // names differ.
    EXPECT_EQ(Shortcut_name(binding), GetParam().expected);
    Set_default_shortcuts();
}

// The " or " appears only between two keys: a lone second key is named as if it were the first,
// and "None" is left for a binding with neither.
INSTANTIATE_TEST_SUITE_P(Help, Shortcut_names,
                         ::testing::Values(Name_case{"none", {0, 0}, "None"},
                                           Name_case{"first", {SDLK_F1, 0}, "F1"},
                                           Name_case{"second_only", {0, KEY_SHIFT | SDLK_h}, "Shift+'H'"},
                                           Name_case{"both", {SDLK_F1, KEY_CTRL | SDLK_h}, "F1 or Ctrl+'H'"}),
                         harness::Case_name{});

struct Size_case {
    const char *name;
    std::uint64_t bytes;
    const char *text;
};

class Size_texts : public ::testing::TestWithParam<Size_case> {};

// A unit is used only above 100 of it: 102400 bytes are exactly 100 kilobytes and stay in bytes,
// while 102401 change over. The result is cut, not rounded up, and gigabytes are the largest unit
// these cases reach, even for 8192 of them.
TEST_P(Size_texts, ChooseTheUnitAboveAHundredOfIt) {
    EXPECT_EQ(Size_text(GetParam().bytes), GetParam().text);
}

// A 64-bit constant, so that 5 * GB does not overflow 32 bits.
constexpr std::uint64_t GB = 1ull << 30;
INSTANTIATE_TEST_SUITE_P(Help, Size_texts,
                         ::testing::Values(Size_case{"bytes", 50000, "50000 bytes"},
                                           Size_case{"hundred_kb_exactly", 102400, "102400 bytes"},
                                           Size_case{"kilobytes", 102401, "100 Kilobytes"},
                                           Size_case{"megabytes", 150000000, "143 Megabytes"},
                                           Size_case{"above_4_gb", 5 * GB, "5120 Megabytes"},
                                           Size_case{"gigabytes", 300 * GB, "300 Gigabytes"},
                                           Size_case{"terabytes", 8192 * GB, "8192 Gigabytes"}),
                         harness::Case_name{});

// The help fonts of the test: row 0 holds bits 0..5 of the character and row 1 bits 6 and 7, light
// on black; the other rows are black.
class Help_window : public Window_test {
  protected:
    // Taken when the test object is built, before SetUp changes them.
    int saved_section = Help_section, saved_first = Help_first_line;

    void SetUp() override {
        Window_test::SetUp();
        for (int c = 0; c < 256; ++c)
            for (int y = 0; y < HELP_GLYPH_HEIGHT; ++y)
                for (int x = 0; x < HELP_GLYPH_WIDTH; ++x) {
                    // Gives the character bit this pixel stands for, or -1 for none. 'A' is 65,
                    // bits 0 and 6, so its light pixels are the first of row 0 and the first of
                    // row 1. Shown_line uses the same layout to read the characters back, so both
                    // must change together.
                    const int bit = y == 0 ? x : y == 1 && x < 2 ? 6 + x : -1;
                    const byte pixel = bit >= 0 && ((c >> bit) & 1) ? LIGHT : BLACK;
                    Current_skin->help_font_normal[c][y][x] = pixel;
                    Current_skin->help_font_bold[c][y][x] = pixel;
                }
        Help_section = HELP_ABOUT;
        Help_first_line = 0;
    }
    void TearDown() override {
        Help_section = saved_section;
        Help_first_line = saved_first;
        // Many tests here write straight into the shortcut table, and the next one must find the
        // default keys.
        Set_default_shortcuts();
        Window_test::TearDown();
    }

    // The characters of page line k, read back from the screen; the highlight's light on dark counts.
    static std::string Shown_line(int k) {
        std::string text;
        for (int column = 0; column < HELP_LINE_LENGTH; ++column) {
            int c = 0;
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < HELP_GLYPH_WIDTH; ++x) {
                    const int bit = y == 0 ? x : y == 1 && x < 2 ? 6 + x : -1;
                    // The page text starts at (13, 19) in the window, with a line every 8 pixels.
                    const byte p = Window_pixel(13 + column * HELP_GLYPH_WIDTH + x, 19 + 8 * k + y);
                    if (bit >= 0 && (p == LIGHT || p == WHITE)) c |= 1 << bit;
                }
            text.push_back(static_cast<char>(c));
        }
        // An undrawn cell reads as character 0, while a space is 32 and has a light pixel, so only
        // cells without text are trimmed. For an empty line find_last_not_of gives npos, and npos
        // + 1 is 0, which yields an empty string.
        return text.substr(0, text.find_last_not_of('\0') + 1);
    }
    static bool Highlighted(int k, int column) {
        // Row 4 of a glyph is black in the test fonts, so this pixel shows the background of the
        // cell and not a part of the character.
        return Window_pixel(13 + column * HELP_GLYPH_WIDTH + 5, 19 + 8 * k + 4) == DARK;
    }

    // The index of the "K" line of a binding in a section.
    static int Key_line(int section, word binding) {
        const auto lines = Help_sections[static_cast<std::size_t>(section)];
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == 'K' && lines[i].binding == binding) return static_cast<int>(i);
        // No such line: a caller that uses the result as the first line must rule this out.
        return -1;
    }

    // Opens the help; each step runs in a later pass of its loop.
    static void Open_with(std::initializer_list<std::function<void()>> steps, int button = -1,
                          const char *title = nullptr) {
        for (const auto &step : steps)
            later.push_back(step);
        // Open_help returns only once the window is closed, so Escape has to be queued behind the
        // steps before it is called.
        later.push_back([] { Type(SDLK_ESCAPE); });
        Open_help(button, title);
    }
};

TEST_F(Help_window, AKeyLineWithoutKeysShowsNoneHighlighted) {
    const word binding = SPECIAL_SHOW_HIDE_CURSOR;
    *Binding_keys(binding) = {0, 0};
    Help_section = HELP_GENERAL;
    // Puts the line at the top of the page, where Shown_line(0) reads it.
    Help_first_line = Key_line(HELP_GENERAL, binding);
    ASSERT_GE(Help_first_line, 0);
    // Draw_help_page draws into the open window, so the test opens one itself and needs no event
    // loop.
    Window_scope window(310, 175, "Help / About...");
    Draw_help_page();
    const std::string shown = Shown_line(0);
    EXPECT_EQ(shown, "Show/hide the cursor: None");
    const int start = static_cast<int>(shown.find("None"));
    // The cells on both sides of "None" are checked too, so a highlight one cell too wide fails.
    EXPECT_FALSE(Highlighted(0, start - 1));
    for (int c = start; c < start + 4; ++c)
        EXPECT_TRUE(Highlighted(0, c)) << c;
    EXPECT_FALSE(Highlighted(0, start + 4));
}

TEST_F(Help_window, AKeyLineLongerThanTheLineEndsWithTheEllipsis) {
    const word binding = SPECIAL_SHOW_HIDE_CURSOR;
    *Binding_keys(binding) = {KEY_CTRL | KEY_ALT | KEY_SHIFT | SDLK_PAGEDOWN, KEY_CTRL | SDLK_PAGEUP};
    Help_section = HELP_GENERAL;
    Help_first_line = Key_line(HELP_GENERAL, binding);
    Window_scope window(310, 175, "Help / About...");
    Draw_help_page();
    const std::string full = "Show/hide the cursor: " + Shortcut_name(binding);
    // Makes sure the text really overflows; with shorter key names the next check would not test
    // the cut.
    ASSERT_GT(full.size(), 44u);
    // 43 characters and the ellipsis fill the 44 columns.
    EXPECT_EQ(Shown_line(0), full.substr(0, 43) + static_cast<char>(CHAR_ELLIPSIS));
}

// A blank glyph above 127 would hide the character: it shows the unknown-character glyph instead.
TEST_F(Help_window, CharactersTheFontLacksShowAVisibleGlyph) {
    const word binding = SPECIAL_SHOW_HIDE_CURSOR;
    *Binding_keys(binding) = {KEY_META | SDLK_F2, 0}; // the Meta sign is character 129
    // Blanks the glyph in the font, which is how the drawing is made to see the character as
    // lacking.
    std::memset(Current_skin->help_font_normal[129], BLACK, sizeof Current_skin->help_font_normal[129]);
    Help_section = HELP_GENERAL;
    Help_first_line = Key_line(HELP_GENERAL, binding);
    Window_scope window(310, 175, "Help / About...");
    Draw_help_page();
    const std::string shown = Shown_line(0);
    // '\x7f' is joined as a separate character: within one literal the F of "F2" would be read as
    // another hexadecimal digit.
    EXPECT_EQ(shown, std::string("Show/hide the cursor: ") + '\x7f' + "F2");
}

TEST_F(Help_window, ReopeningReturnsToTheSectionAndLineShownLast) {
    Open_with({[] { Type(SDLK_PAGEDOWN); }}, BUTTON_DRAWING_EFFECTS);
    EXPECT_EQ(Help_section, HELP_FIRST_BUTTON + int{BUTTON_DRAWING_EFFECTS});
    // A page holds 16 lines and Page Down moves by 15, so the last line of one page opens the
    // next.
    EXPECT_EQ(Help_first_line, 15);
    Open_with({[] { Type(SDLK_DOWN); }});
    EXPECT_EQ(Help_section, HELP_FIRST_BUTTON + int{BUTTON_DRAWING_EFFECTS});
    EXPECT_EQ(Help_first_line, 16);
    EXPECT_EQ(Window_depth, 0);
}

TEST_F(Help_window, ATitleOpensTheSectionAtItsLineAndAnUnknownOneAtTheTop) {
    // With no steps only Escape is typed, so Help_first_line stays as the opening set it.
    Open_with({}, BUTTON_DRAWING_EFFECTS, "STENCIL");
    const auto lines = Help_sections[HELP_FIRST_BUTTON + int{BUTTON_DRAWING_EFFECTS}];
    EXPECT_EQ(lines[static_cast<std::size_t>(Help_first_line)].text, std::string("STENCIL"));
    Open_with({}, BUTTON_DRAWING_EFFECTS, "NO SUCH TITLE");
    EXPECT_EQ(Help_first_line, 0);
}

struct Paging_case {
    const char *name;
    int section; // -1: the general help, else a button whose section fits one page
    int first;
    SDLKey key;
    int expected; // -2: the last page's first line
};

class Help_paging : public Help_window, public ::testing::WithParamInterface<Paging_case> {};

TEST_P(Help_paging, KeysMoveThePageWithinTheSection) {
    const Paging_case &c = GetParam();
    Help_section = c.section < 0 ? HELP_GENERAL : HELP_FIRST_BUTTON + c.section;
    const int count = static_cast<int>(Help_sections[static_cast<std::size_t>(Help_section)].size());
    Help_first_line = c.first;
    // The captures by reference stay valid, because the step runs before Open_with returns.
    Open_with({[&] { Type(c.key); }});
    // The last page is full: it starts 16 lines before the end of the section.
    EXPECT_EQ(Help_first_line, c.expected == -2 ? count - 16 : c.expected);
}

// The moves stop at the ends of the section: Page Up from 9 would give 9 - 15 = -6 and stays at 0,
// and a section that fits one page does not move at all.
INSTANTIATE_TEST_SUITE_P(
    Help, Help_paging,
    ::testing::Values(Paging_case{"down", -1, 0, SDLK_DOWN, 1}, Paging_case{"up_at_top", -1, 0, SDLK_UP, 0},
                      Paging_case{"page_down", -1, 2, SDLK_PAGEDOWN, 17},
                      Paging_case{"page_up_near_top", -1, 9, SDLK_PAGEUP, 0},
                      Paging_case{"end", -1, 0, SDLK_END, -2}, Paging_case{"home", -1, 30, SDLK_HOME, 0},
                      Paging_case{"down_in_a_short_section", BUTTON_KILL, 0, SDLK_DOWN, 0},
                      Paging_case{"end_in_a_short_section", BUTTON_KILL, 0, SDLK_END, 0}),
    harness::Case_name{});

TEST_F(Help_window, TheSectionButtonsShowTheMainSections) {
    Open_with({[] { Type(SDLK_c); }}, BUTTON_SPRAY);
    EXPECT_EQ(Help_section, HELP_CREDITS);
    EXPECT_EQ(Help_first_line, 0);
    // Starts in the credits left by the call above. Page Down comes first, so that the line must
    // go back to 0 if the credits are long enough to scroll.
    Open_with({[] { Type(SDLK_PAGEDOWN); }, [] { Type(SDLK_l); }});
    EXPECT_EQ(Help_section, HELP_LICENSE);
    EXPECT_EQ(Help_first_line, 0);
}

// Clicking a "K" line opens the shortcut editor for its binding; there a new key is pressed, then OK.
TEST_F(Help_window, ClickingAKeyLineBindsANewKey) {
    Help_section = HELP_GENERAL;
    Help_first_line = Key_line(HELP_GENERAL, Bind_left(BUTTON_UNDO));
    const int row_y = 19 + 4;
    // Sx and Sy are worked out when the step runs, not when it is queued, so each click is placed
    // in the window open by then: first the help, then the editor.
    const auto press_in_top = [](int x, int y) { return [=] { Click(Sx(x), Sy(y)); }; };
    later.push_back(press_in_top(40, row_y));
    later.push_back(press_in_top(100, 36)); // the first key's button
    later.push_back([] { Type(SDLK_u, 0, KMOD_LCTRL); });
    // Return accepts the new key in the editor; the Escape after it closes the help window
    // beneath.
    later.push_back([] { Type(SDLK_RETURN); });
    later.push_back([] { Type(SDLK_ESCAPE); });
    Open_help(-1);
    // Both directions are checked: the keys stored for the binding, and the binding recognised
    // from the pressed key.
    EXPECT_EQ(Shortcut_keys_of(Bind_left(BUTTON_UNDO)).key, KEY_CTRL | SDLK_u);
    EXPECT_TRUE(Is_shortcut(KEY_CTRL | SDLK_u, Bind_left(BUTTON_UNDO)));
}

struct Editor_case {
    const char *name;
    std::vector<std::pair<int, int>> clicks; // window points, in order
    std::vector<SDLKey> keys_after;          // typed after the clicks
    Shortcut_keys expected;                  // -1 fields: the defaults
};

class Shortcut_editor : public Help_window, public ::testing::WithParamInterface<Editor_case> {};

TEST_P(Shortcut_editor, ChangesTheKeysOfItsCommand) {
    const word binding = Bind_left(BUTTON_UNDO);
    // The table row keeps the default keys, while the binding itself is set to F5 and F6 below. A
    // cancel, which gives those two back, can thus be told from a reset.
    const Shortcut_row *row = nullptr;
    for (const Shortcut_row &r : Shortcut_table)
        if (r.binding == binding) row = &r;
    ASSERT_TRUE(row);
    *Binding_keys(binding) = {SDLK_F5, SDLK_F6};
    // The point is copied with x = x because a structured binding cannot be captured by its plain
    // name before C++20.
    for (auto [x, y] : GetParam().clicks)
        later.push_back([x = x, y = y] { Click(Sx(x), Sy(y)); });
    for (SDLKey key : GetParam().keys_after)
        later.push_back([key] { Type(key); });
    // Runs the editor until it is closed, so all its clicks and keys must be queued by now.
    Window_set_shortcut(binding);
    Shortcut_keys expected = GetParam().expected;
    // The first key alone marks a case that expects the defaults; the second field of such a case
    // is ignored.
    if (expected.key == 0xFFFF) expected = {row->key, row->second_key};
    EXPECT_EQ(Shortcut_keys_of(binding), expected);
    EXPECT_EQ(Window_depth, 0);
}

// Points inside the buttons, relative to the editor window.
constexpr std::pair<int, int> CANCEL{200, 117}, OK{260, 117}, RESET{50, 117}, FIRST{100, 36},
    REMOVE_FIRST{230, 36}, SECOND{100, 55}, REMOVE_SECOND{230, 55};
// Escape has two meanings here. While a key is awaited, after FIRST, it only ends the wait and
// keeps F5, and the Return that follows accepts; with no wait going on it closes the editor and
// gives both old keys back.
INSTANTIATE_TEST_SUITE_P(
    Help, Shortcut_editor,
    ::testing::Values(
        Editor_case{"remove_both_then_ok", {REMOVE_FIRST, REMOVE_SECOND, OK}, {}, {0, 0}},
        Editor_case{"reset_default", {REMOVE_FIRST, RESET, OK}, {}, {0xFFFF, 0}},
        Editor_case{"cancel_restores", {REMOVE_FIRST, REMOVE_SECOND, CANCEL}, {}, {SDLK_F5, SDLK_F6}},
        Editor_case{"escape_restores", {REMOVE_SECOND}, {SDLK_ESCAPE}, {SDLK_F5, SDLK_F6}},
        Editor_case{"new_second_key", {SECOND}, {SDLK_F9, SDLK_RETURN}, {SDLK_F5, SDLK_F9}},
        Editor_case{"cancel_key_keeps_the_old_key", {FIRST}, {SDLK_ESCAPE, SDLK_RETURN}, {SDLK_F5, SDLK_F6}}),
    harness::Case_name{});

// Over a window of their own, so that closing them puts back what was under them byte for byte.
TEST_F(Help_window, OpensAndClosesWithinItsEdges) {
    for (int ratio : {0, 3}) {
        Use_screen(ratio, 1, 1);
        // Over a varied background a pixel put back in the wrong place shows up in the comparison.
        Fill_pattern();
        Window_scope base(40, 30, "Base");
        // The cursor is hidden for both snapshots, since its own pixels would differ if it had
        // moved or changed shape.
        Hide_cursor();
        const std::vector<byte> before = Screen_bytes();
        // End makes the window draw its last page too before it closes.
        Open_with({[] { Type(SDLK_END); }}, BUTTON_DRAWING_EFFECTS);
        Hide_cursor();
        EXPECT_EQ(Screen_bytes(), before);
        // Only the base window is left open.
        EXPECT_EQ(Window_depth, 1);
    }
}

TEST_F(Help_window, StatisticsOpenWithinTheirEdgesAndCloseOnReturn) {
    Window_scope base(40, 30, "Base");
    Hide_cursor();
    const std::vector<byte> before = Screen_bytes();
    // Queued first, since Statistics_window returns only when it is closed.
    later.push_back([] { Type(SDLK_RETURN); });
    Statistics_window();
    EXPECT_EQ(Window_depth, 1);
    // The Return that closed the window must be used up, or the window beneath would take it as
    // its own.
    EXPECT_EQ(Key, 0);
    Hide_cursor();
    EXPECT_EQ(Screen_bytes(), before);
}

} // namespace
