// "Copy to spare page": each choice as one spare undo step, and "Kill" of the current page.
#include <array>
#include <cstring>
#include <vector>

#include "engine/view_state.h"
#include "menu_windows_fixture.h"
#include "menus/menu_windows.h"
#include "palette/colors.h"
#include "picture/pages.h"
#include "shell/memory_limit.h"

namespace menus_tests {
namespace {

constexpr int RIGHT = 2;
constexpr int CHOICE_X = 80;
enum Choice_row { PIXELS_AND_PALETTE, PIXELS_ONLY, PALETTE_ONLY, SOME_COLORS, PALETTE_AND_REMAP };
// Rows are 18 apart, the first starting at 18, and 7 more goes inside the row: PIXELS_ONLY, row 1,
// gives 18 + 18 + 7 = 43.
int Choice_y(int row) {
    return 18 + 18 * row + 7;
}
constexpr int CANCEL_Y = 120;
constexpr int TAG_GRID_X = 6, TAG_GRID_Y = 38; // the palette of the "Tag colors to copy" window
constexpr int SPARE_W = 30, SPARE_H = 20, SPARE_LAYERS = 2;

// Keeps the spare as it was before the copy, with palette, pixels and page address, so that each
// test can tell what changed and whether one undo brings it back.
class Copy_to_spare_test : public Menu_windows_test {
  protected:
    T_Palette main_palette{}, spare_palette{};
    std::vector<std::vector<byte>> spare_before;
    const Picture_page *spare_page_before = nullptr;

    void SetUp() override {
        Menu_windows_test::SetUp();
        // The main palette: greys; the spare one: the same greys in reverse order, so a remap turns
        // colour c into 255 - c.
        for (int c = 0; c < 256; ++c) {
            const byte g = static_cast<byte>(c);
            main_palette[c] = {g, g, g};
            // Spare colour 10 shows grey 245, which the main palette holds as colour 245.
            spare_palette[c] = {static_cast<byte>(255 - c), static_cast<byte>(255 - c),
                                static_cast<byte>(255 - c)};
        }
        Current_palette = main_palette;
        Excluded_colors.fill(0);
        // A smaller spare of two layers, the second one current.
        Spare_palette = spare_palette;
        ASSERT_TRUE(Backup_and_resize_the_spare(SPARE_W, SPARE_H));
        Picture_page *spare = Spare_history.current;
        ASSERT_EQ(spare->layer_count, 1);
        ASSERT_EQ(Add_layer(&Spare_history, 1), 0);
        // Read again after Add_layer, so that what follows goes to the page that is current now.
        spare = Spare_history.current;
        Spare_current_layer = 1;
        Spare_visible_layers = 3;
        spare->transparent_color = 7;
        spare_before.clear();
        for (int i = 0; i < SPARE_LAYERS; ++i) {
            // The layers get different patterns, stepping by 3 and by 4 modulo 251: pixel 100 is
            // 49 in layer 0 and 149 in layer 1.
            std::vector<byte> pixels(SPARE_W * SPARE_H);
            for (std::size_t p = 0; p < pixels.size(); ++p)
                pixels[p] = static_cast<byte>(p * (i + 3) % 251);
            std::memcpy(spare->layers[i], pixels.data(), pixels.size());
            spare_before.push_back(pixels);
        }
        Redraw_spare_composite();
        // Cleared after the preparation, so that a 1 seen later comes from the copy; the page
        // address is taken last for the same reason.
        Spare_modified = 0;
        spare_page_before = Spare_history.current;
        // Offsets other than 0 for the main view, which a pixel copy is expected to hand to the
        // spare view.
        Scroll_x = 12;
        Scroll_y = 5;
    }

    // Queues the click for a row, or on Cancel for a negative one, then right-clicks the spare
    // page button and returns Run_button's result.
    bool Choose(int row) {
        Then_click(CHOICE_X, row < 0 ? CANCEL_Y : Choice_y(row));
        return Run_button(BUTTON_SPARE_PAGE, RIGHT);
    }

    void Expect_spare_layers_as_before() {
        const Picture_page *spare = Spare_history.current;
        // The comparison below reads SPARE_W * SPARE_H bytes as one block, which only fits a page
        // of the old width.
        ASSERT_EQ(spare->width, SPARE_W);
        for (int i = 0; i < SPARE_LAYERS; ++i)
            EXPECT_EQ(std::memcmp(spare->layers[i], spare_before[static_cast<std::size_t>(i)].data(),
                                  spare_before[static_cast<std::size_t>(i)].size()),
                      0)
                << "layer " << i;
    }

    // One spare undo step back: the page before, its pixels and, through the mirror, its palette.
    void Expect_one_undo_gives_the_spare_back() {
        EXPECT_EQ(Spare_modified, 1);
        // Undo_step works on the main picture, so the spare is exchanged into its place, undone
        // there and exchanged back.
        ASSERT_TRUE(Exchange_pages());
        ASSERT_TRUE(Undo_step());
        ASSERT_TRUE(Exchange_pages());
        EXPECT_EQ(Spare_history.current, spare_page_before);
        EXPECT_EQ(Spare_palette, spare_palette);
        EXPECT_EQ(Spare_history.current->transparent_color, 7);
        Expect_spare_layers_as_before();
    }
};

TEST_F(Copy_to_spare_test, CancelChangesNothing) {
    ASSERT_TRUE(Choose(-1));
    EXPECT_EQ(Spare_history.current, spare_page_before);
    EXPECT_EQ(Spare_modified, 0);
    EXPECT_EQ(Spare_palette, spare_palette);
    EXPECT_EQ(Menu_buttons[BUTTON_SPARE_PAGE].pressed, 0);
}

TEST_F(Copy_to_spare_test, PixelsTakeTheMainSizeKeepingWhatFitsOfTheOtherLayers) {
    for (int row : {PIXELS_AND_PALETTE, PIXELS_ONLY}) {
        SCOPED_TRACE(row == PIXELS_ONLY ? "Pixels only" : "Pixels + palette");
        const dword count = Spare_history.count;
        ASSERT_TRUE(Choose(row));
        const Picture_page *spare = Spare_history.current;
        EXPECT_EQ(Spare_history.count, count + 1) << "one undo step";
        ASSERT_EQ(spare->width, PICTURE_W);
        ASSERT_EQ(spare->height, PICTURE_H);
        EXPECT_EQ(std::memcmp(spare->layers[1], Main_history.current->layers[0], Page_area(spare)), 0)
            << "the spare's current layer receives the main's";
        int wrong = 0;
        for (int y = 0; y < PICTURE_H; ++y)
            for (int x = 0; x < PICTURE_W; ++x) {
                // Inside the old 30 x 20 the pixel must be the old one, though its index changes
                // with the width: x 5, y 2 was at 2 * 30 + 5 = 65, with value 65 * 3 % 251 = 195.
                // Outside it must be the transparent 7.
                const byte want = x < SPARE_W && y < SPARE_H ? spare_before[0][y * SPARE_W + x] : 7;
                wrong += spare->layers[0][y * PICTURE_W + x] != want;
            }
        EXPECT_EQ(wrong, 0) << "the other layer keeps what fits, the rest is transparent";
        EXPECT_EQ(Spare_palette, row == PIXELS_ONLY ? spare_palette : main_palette);
        EXPECT_EQ(Spare_view.Scroll_x, 12);
        EXPECT_EQ(Spare_view.Scroll_y, 5);
        Expect_one_undo_gives_the_spare_back();
        // Set back so that the next round's check for 1 cannot pass on a leftover.
        Spare_modified = 0;
    }
}

TEST_F(Copy_to_spare_test, PaletteOnlySharesTheLayers) {
    ASSERT_TRUE(Choose(PALETTE_ONLY));
    EXPECT_EQ(Spare_palette, main_palette);
    EXPECT_EQ(Spare_history.current->layers[0], spare_page_before->layers[0]) << "shared, not copied";
    Expect_spare_layers_as_before();
    Expect_one_undo_gives_the_spare_back();
}

TEST_F(Copy_to_spare_test, PaletteAndRemapKeepsTheColoursAndOneUndoBringsTheSpareBack) {
    ASSERT_TRUE(Choose(PALETTE_AND_REMAP));
    EXPECT_EQ(Spare_palette, main_palette);
    const Picture_page *spare = Spare_history.current;
    // Differences are counted, so a wrong layer gives one failure and not hundreds. Pixel 1 of
    // layer 0, for example, goes from 3 to 252.
    int wrong = 0;
    for (int i = 0; i < SPARE_LAYERS; ++i)
        for (int p = 0; p < SPARE_W * SPARE_H; ++p)
            wrong += spare->layers[i][p] !=
                     255 - spare_before[static_cast<std::size_t>(i)][static_cast<std::size_t>(p)];
    EXPECT_EQ(wrong, 0) << "each pixel shows the colour it showed";
    EXPECT_EQ(spare->transparent_color, 255 - 7) << "the transparent colour follows its pixels";
    Expect_one_undo_gives_the_spare_back();
}

TEST_F(Copy_to_spare_test, SomeColorsCopiesOnlyTheTaggedEntries) {
    // The steps run in the order queued: the first click opens the tagging window, and the later
    // ones are meant for it. Clearing first matters, as the check allows no entries but 5 and 200
    // to change.
    Then_click(CHOICE_X, Choice_y(SOME_COLORS));
    Then_click(40, 25); // "Clear": every colour untagged
    Then_click(Grid_x(TAG_GRID_X, 5), Grid_y(TAG_GRID_Y, 5));
    Then_click(Grid_x(TAG_GRID_X, 200), Grid_y(TAG_GRID_Y, 200));
    Then_click(88, 135); // the single "OK"
    const dword count = Spare_history.count;
    ASSERT_TRUE(Run_button(BUTTON_SPARE_PAGE, RIGHT));
    T_Palette expected = spare_palette;
    expected[5] = main_palette[5];
    expected[200] = main_palette[200];
    EXPECT_EQ(Spare_palette, expected);
    EXPECT_EQ(Spare_history.count, count + 1);
    EXPECT_EQ(Spare_history.current->layers[0], spare_page_before->layers[0]) << "shared, not copied";
    Expect_one_undo_gives_the_spare_back();
}

TEST_F(Copy_to_spare_test, ASpareTheMemoryCannotHoldShowsTheMessageAndChangesNothing) {
    // Room for the main picture's one layer, not for two at its size.
    const std::uint64_t saved_cap = Picture_memory_cap;
    Picture_memory_cap = Picture_bytes(PICTURE_W, PICTURE_H, 1);
    int message_depth = 0;
    Then_click(CHOICE_X, Choice_y(PIXELS_AND_PALETTE));
    Then([&] {
        // Read while the message is open; 1 means that the choice window has already gone. Return
        // then closes the message.
        message_depth = Window_depth;
        harness::Push_key_press(SDLK_RETURN);
    });
    const bool closed = Run_button(BUTTON_SPARE_PAGE, RIGHT);
    // Put back before the assertion, because a failed ASSERT_TRUE leaves the test at once and the
    // low limit would stay for later tests.
    Picture_memory_cap = saved_cap;
    ASSERT_TRUE(closed);
    EXPECT_EQ(message_depth, 1) << "the \"Not enough memory!\" window";
    EXPECT_EQ(Spare_history.current, spare_page_before);
    EXPECT_EQ(Spare_palette, spare_palette);
    Expect_spare_layers_as_before();
}

class Kill_test : public Menu_windows_test {};

TEST_F(Kill_test, TheLastPageStaysWithItsMessage) {
    ASSERT_EQ(Main_history.count, 1u);
    int box_depth = 0;
    Then([&] {
        box_depth = Window_depth;
        harness::Push_key_press(SDLK_RETURN);
    });
    ASSERT_TRUE(Run_button(BUTTON_KILL, 1));
    EXPECT_EQ(box_depth, 1);
    EXPECT_EQ(Main_history.count, 1u);
    EXPECT_EQ(Menu_buttons[BUTTON_KILL].pressed, 0);
}

TEST_F(Kill_test, OneOfThreePagesGoesOnYesOnly) {
    std::array<const Picture_page *, 3> pages{Main_history.current};
    for (int i = 1; i < 3; ++i) {
        ASSERT_TRUE(Backup_current_layer());
        // Pixel 0 and palette entry 0 mark each new page: page 1 has 101 and red 1, page 2 has 102
        // and red 2.
        Main_history.current->layers[0][0] = static_cast<byte>(100 + i);
        Current_palette[0] = {static_cast<byte>(i), 0, 0};
        pages[static_cast<std::size_t>(i)] = Main_history.current;
    }
    Download_page_info(Main_history.current);
    ASSERT_EQ(Main_history.count, 3u);
    // No comes first and must keep all three pages; had it removed one, the count after both
    // answers would be 1 and not 2.
    for (SDLKey answer : {SDLK_n, SDLK_y}) {
        Then([=] { harness::Push_key_press(answer); });
        ASSERT_TRUE(Run_button(BUTTON_KILL, 1));
    }
    ASSERT_EQ(Main_history.count, 2u);
    EXPECT_EQ(Main_history.current, pages[1]);
    EXPECT_EQ(Main_history.current->older, pages[0]);
    EXPECT_EQ(Composite_image[0], 101);
    EXPECT_EQ(Current_palette[0].R, 1) << "the neighbour's palette";
}

} // namespace
} // namespace menus_tests
