// The "Text" window on the Text button: the font list, the options, the size field and the brush that
// OK makes from the rendered text.
#include <filesystem>
#include <string>

#include "brush/brush_state.h"
#include "menu_windows_fixture.h"
#include "menus/text.h"
#include "menus/text_window.h"
#include "screen/font_list.h"
#include "support/window_layout.h"
#include "tools/paintbrush_state.h"

namespace menus_tests {
namespace {

namespace fs = std::filesystem;

// Window points inside the controls.
constexpr int OK_X = 20, CANCEL_X = 70, BUTTONS_Y = 166;
constexpr int TEXT_X = 60, TEXT_Y = 22;
constexpr int CHECK_X = 194, ANTIALIAS_Y = 64;
constexpr int SIZE_X = 230, SIZE_Y = 48, SMALLER_X = 208, LARGER_X = 257;
// List rows are 8 pixels high and Then_choose aims 4 pixels into one: font 2 is clicked at y = 35
// + 16 + 4 = 55. That holds only while the list shows font 0 on its top row.
constexpr int LIST_X = 20, LIST_Y = 35;
// Unlike the other points, which need only fall somewhere inside a control, this one is the exact
// top left pixel of the preview: the sample test compares 271 by 48 pixels from here.
constexpr int PREVIEW_X = 9, PREVIEW_Y = 107;

// Steps queued with the Then functions are played while the window is open, so a test queues them
// first and calls Open last. SetUp gives every test default text settings, a known font list and a
// brush of one pixel; what the window did is then read from the globals.
class Text_window_test : public Menu_windows_test {
  protected:
    harness::Temp_dir folder;
    // Both copies are taken when the fixture is constructed, before SetUp overwrites the globals,
    // and TearDown puts them back.
    T_Text_settings saved_text = Text_settings;
    T_Palette saved_palette = Current_palette;
    // -1 stands for a font that is not in the list. SetUp insists on tiny and broken, while
    // outline may stay at -1, and the test that needs it is then skipped.
    int tiny = -1, broken = -1, outline = -1;

    void SetUp() override {
        Menu_windows_test::SetUp();
        for (int i = 0; i < 256; ++i)
            Current_palette[i] = {static_cast<byte>(i), static_cast<byte>(255 - i), static_cast<byte>(i / 2)};
        // Has to follow the loop, which writes all 256 entries, these two included.
        Current_palette[Fore_color] = {255, 255, 255};
        Current_palette[Back_color] = {0, 0, 0};
        Button_windows.Text = Text_window;
        Text_settings = T_Text_settings{};
        Clear_font_list();
        Add_fonts_of_folder((fs::path(TESSEL_BUILD_DIR) / "share" / "tessel" / "fonts").string());
        // The name is that of a font picture but the content is plain text, so the font gets into
        // the list and fails only when it is rendered.
        harness::Write_file(folder.path / "Zbroken.png", "no picture in here");
        Add_font((folder.path / "Zbroken.png").string().c_str());
        for (const char *path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
            if (fs::exists(path)) Add_font(path);
        // The indexes are looked up by file name once the fonts above are added, so nothing here
        // relies on the order the list keeps them in.
        for (int i = 0; i < Font_count(); ++i) {
            const std::string name = fs::path(Font_path(i)).filename().string();
            if (name == "Tiny_5x7.png") tiny = i;
            if (name == "Zbroken.png") broken = i;
            if (name == "DejaVuSans.ttf") outline = i;
        }
        ASSERT_GE(tiny, 0);
        ASSERT_GE(broken, 0);
        Brush_state.Width = Brush_state.Height = 1;
        Brush_state.Pixels = std::make_unique<byte[]>(1);
        // A marker: the tests that expect an untouched brush compare it with this single pixel.
        Brush_state.Pixels[0] = 77;
    }
    void TearDown() override {
        Clear_font_list();
        Text_settings = saved_text;
        Current_palette = saved_palette;
        Menu_windows_test::TearDown();
    }

    // Chooses the font on the list's rows, which show it from the start.
    static void Then_choose(int font) { Then_click(LIST_X, LIST_Y + 8 * font + 4); }
    // The closing Return ends the text field, so the steps queued after it reach the window's
    // other controls.
    static void Then_write(const std::string &text) {
        Then_click(TEXT_X, TEXT_Y, 2); // a right click starts the field empty
        Then_type(text + "\r");
    }
    bool Open() { return Run_button(BUTTON_TEXT, 1); }

    static std::vector<byte> Brush() {
        return {Brush_state.Pixels.get(), Brush_state.Pixels.get() + Brush_state.Width * Brush_state.Height};
    }
    // An empty result means the font rendered nothing. The "Hello" and sample tests rule that out
    // before they compare, or two empty pictures could pass for a match.
    static std::vector<byte> Rendered(const char *text, int font, int &w, int &h) {
        auto image = Render_text(text, font, w, h);
        if (!image) return {};
        return {image.get(), image.get() + w * h};
    }
};

TEST_F(Text_window_test, OpensClearAndCancelKeepsTheBrushAndTheListPosition) {
    // Created before the window opens, so it is in place while the controls and texts checked by
    // the first step are drawn.
    harness::Window_layout_recorder recorder;
    Then([] { EXPECT_TRUE(harness::Window_layout_is_clear()); });
    Then_choose(tiny);
    Then_click(CANCEL_X, BUTTONS_Y);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Brush(), std::vector<byte>{77});
    EXPECT_EQ(Menu_buttons[BUTTON_TEXT].pressed, 0);
    // Cancel drops the brush but keeps the choice made in the list, whose index is the first
    // visible font plus the row within the view.
    EXPECT_EQ(Text_settings.list_first + Text_settings.list_row, tiny);
    // Escape cancels too, and the list comes back where it was.
    Then([this] { EXPECT_EQ(Text_settings.font, tiny); });
    Then_key(SDLK_ESCAPE);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Brush(), std::vector<byte>{77});
}

TEST_F(Text_window_test, OkMakesTheRenderedWordTheColourBrushOfTheFreehandTool) {
    Then_write("Hello");
    Then_choose(tiny);
    Then_click(OK_X, BUTTONS_Y);
    ASSERT_TRUE(Open());
    int w = 0, h = 0;
    const std::vector<byte> expected = Rendered("Hello", tiny, w, h);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Brush_state.Width, w);
    EXPECT_EQ(Brush_state.Height, h);
    EXPECT_EQ(Brush(), expected);
    // Integer division: a word 25 pixels wide would be held at 12.
    EXPECT_EQ(Brush_state.Handle_x, w / 2);
    EXPECT_EQ(Paintbrush_shape, SHAPE_COLOR_BRUSH);
    EXPECT_EQ(Current_operation, OP_FREEHAND_CONTINUOUS);
    EXPECT_EQ(Menu_buttons[BUTTON_TEXT].pressed, 0);
    EXPECT_EQ(Menu_buttons[BUTTON_FREEHAND].pressed, 1);
    EXPECT_STREQ(Text_settings.text.data(), "Hello");
}

// Only the operation matters here, so no text is written and the default settings are used with
// the tiny font.
TEST_F(Text_window_test, AutoDiscontinuousSwitchesTheFreehandKind) {
    Settings.Auto_discontinuous = 1;
    Then_choose(tiny);
    Then_click(OK_X, BUTTONS_Y);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Current_operation, OP_FREEHAND_DISCONTINUOUS);
}

TEST_F(Text_window_test, TheEmptyTextPreviewsTheSampleOnTheBackColour) {
    // The step below captures w, h and the sample by reference and runs inside Open, so they have
    // to live until Open returns.
    int w = 0, h = 0;
    const std::vector<byte> sample = Rendered("AaBbCcDdEeFf012345", tiny, w, h);
    ASSERT_FALSE(sample.empty());
    Then_choose(tiny);
    Then([&] {
        // Counted and checked once, since an expectation for each of the 271 * 48 = 13008 pixels
        // could flood the output.
        int differing = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 271; ++x) {
                // The bounds are tested before the sample is indexed. Beyond its right and bottom
                // edges the preview must show the back colour, and a sample larger than the
                // preview is compared only as far as it is visible.
                const byte want = x < w && y < h ? sample[y * w + x] : Back_color;
                differing += Get_screen_pixel(static_cast<word>(Window_x + PREVIEW_X + x),
                                              static_cast<word>(Window_y + PREVIEW_Y + y)) != want;
            }
        EXPECT_EQ(differing, 0);
    });
    Then_click(CANCEL_X, BUTTONS_Y);
    ASSERT_TRUE(Open());
}

TEST_F(Text_window_test, AFontThatRendersNothingFlashesAndKeepsTheBrush) {
    Then_choose(broken);
    Then_click(OK_X, BUTTONS_Y);
    // Carried out of the lambda because a failing ASSERT inside it would leave only the lambda,
    // and the test would go on.
    bool closed = false;
    const std::string said = harness::Capture_stdout([&] { closed = Open(); });
    ASSERT_TRUE(closed);
    EXPECT_NE(said.find("Error number 0"), std::string::npos) << said;
    EXPECT_NE(said.find("Button_Text"), std::string::npos) << said;
    EXPECT_EQ(Brush(), std::vector<byte>{77});
    EXPECT_EQ(Menu_buttons[BUTTON_TEXT].pressed, 0);
}

TEST_F(Text_window_test, AnOutlineFontMakesAOneColourBrushUnlessAntiAliased) {
    if (outline < 0) GTEST_SKIP() << "DejaVu Sans is not installed";
    struct Case {
        const char *name;
        bool untick_antialias;
        byte shape;
    };
    for (const Case c :
         {Case{"AntiAlias", false, SHAPE_COLOR_BRUSH}, Case{"one colour", true, SHAPE_MONO_BRUSH}}) {
        SCOPED_TRACE(c.name);
        // The window leaves its text, font and options in Text_settings, so each case starts from
        // the defaults again. The tick box needs this most: it is on by default and a click on it
        // turns it off.
        Text_settings = T_Text_settings{};
        Then_write("Tt");
        Then_choose(outline);
        if (c.untick_antialias) Then_click(CHECK_X, ANTIALIAS_Y);
        Then_click(OK_X, BUTTONS_Y);
        ASSERT_TRUE(Open());
        EXPECT_EQ(Text_settings.antialias, !c.untick_antialias);
        int w = 0, h = 0;
        EXPECT_EQ(Brush(), Rendered("Tt", outline, w, h));
        EXPECT_EQ(Paintbrush_shape, c.shape);
    }
}

TEST_F(Text_window_test, TheListScrollsToItsLastFontAndOpensThereAgain) {
    for (int i = 0; i < 12; ++i)
        harness::Write_file(folder.path / ("More" + std::to_string(10 + i) + ".png"), "");
    Add_fonts_of_folder(folder.path.string());
    const int count = Font_count();
    ASSERT_GT(count, 16);
    Then_key(SDLK_END);
    Then_click(CANCEL_X, BUTTONS_Y);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Text_settings.font, count - 1);
    // Eight rows are in view: with 20 fonts, End chooses font 19 and shows 12 to 19, the choice on
    // row 7. The click on row 0 after reopening then gives font 12.
    EXPECT_EQ(Text_settings.list_first, count - 8);
    EXPECT_EQ(Text_settings.list_row, 7);
    // Reopened, the list shows the same rows: a click on the top one chooses the first of them.
    Then_choose(0);
    Then_click(CANCEL_X, BUTTONS_Y);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Text_settings.font, count - 8);
}

TEST_F(Text_window_test, WithoutFontsTheWindowOpensAndOkOnlyFlashes) {
    Clear_font_list();
    // Leftovers from a longer list: neither index exists any more, and opening the window must
    // bring the first row back to 0.
    Text_settings.font = 3;
    Text_settings.list_first = 2;
    Then_click(OK_X, BUTTONS_Y);
    bool closed = false;
    const std::string said = harness::Capture_stdout([&] { closed = Open(); });
    ASSERT_TRUE(closed);
    EXPECT_NE(said.find("Error number 0"), std::string::npos) << said;
    EXPECT_EQ(Brush(), std::vector<byte>{77});
    EXPECT_EQ(Text_settings.list_first, 0);
}

TEST_F(Text_window_test, TheSizeStaysWithinOneTo500) {
    struct Case {
        const char *name;
        int start;
        // Click 1 is the left button; 2 is the right one, which empties the size field before the
        // digits are typed.
        int x, click;
        std::string typed;
        int result;
    };
    const Case cases[] = {
        {"plus", 32, LARGER_X, 1, "", 33},
        {"plus reaches 500", 499, LARGER_X, 1, "", 500},
        {"plus stops at 500", 500, LARGER_X, 1, "", 500},
        {"minus", 32, SMALLER_X, 1, "", 31},
        {"minus stops at 1", 1, SMALLER_X, 1, "", 1},
        {"typed", 32, SIZE_X, 2, "300", 300},
        {"typed above 500", 32, SIZE_X, 2, "900", 500},
        {"typed 0", 32, SIZE_X, 2, "0", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Text_settings.size = c.start;
        Then_click(c.x, SIZE_Y, c.click);
        if (!c.typed.empty()) Then_type(c.typed + "\r");
        Then_click(CANCEL_X, BUTTONS_Y);
        ASSERT_TRUE(Open());
        // The window was closed with Cancel, yet the size stays changed, already brought into
        // range: 900 is kept as 500 and 0 as 1.
        EXPECT_EQ(Text_settings.size, c.result);
    }
}

} // namespace
} // namespace menus_tests
