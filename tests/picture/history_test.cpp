/*
 * Checks the undo histories of the main and spare pictures. Each history is a ring of pages linked
 * through older, and pages share layer buffers until a step needs a private copy. Stroke adds a
 * state, undo and redo move the current page round the ring, and kill and trim drop pages. The
 * tests then compare pixels, composites and the counters Layer_buffer_count and Layer_bytes_total,
 * which cover both pictures and so include the spare's layers. Settings and Page_hooks are global
 * and are set before the calls they affect.
 */
#include <gtest/gtest.h>

#include "page_fixture.h"
#include "shell/alloc.h"
#include "support/harness.h"

namespace page_tests {
namespace {

struct History_pages : Pages_test {};

TEST_F(History_pages, InitGivesTwoBlankOneLayerPictures) {
    EXPECT_EQ(Main_history.count, 1u);
    EXPECT_EQ(Spare_history.count, 1u);
    EXPECT_EQ(Layer_buffer_count, 2u);
    EXPECT_EQ(Layer_bytes_total, 2 * AREA);
    EXPECT_EQ(Picture_width, W);
    EXPECT_EQ(Spare_height, H);
    EXPECT_STREQ(Main_history.current->file_name, "NO_NAME.GIF");
    EXPECT_STREQ(Spare_history.current->file_name, "NO_NAME2.GIF");
    EXPECT_EQ(Spare_history.current->format, 3);
    EXPECT_EQ(Pixels(Layer(0)), std::vector<byte>(AREA, 0));
    EXPECT_EQ(Pixels(Composite_image), std::vector<byte>(AREA, 0));
    // A ring of one page links to itself, which is what lets undo and redo run on a fresh picture
    // without a special end.
    EXPECT_EQ(Main_history.current->older, Main_history.current);
}

// Stroke i fills the layer with i (state 0 is the blank start); the ring keeps the newest limit+1 states.
struct Ring_case {
    byte undo_pages;
    int strokes;
    std::vector<int> after_undos; // value shown after each successive undo
};

TEST_F(History_pages, UndoWalksTheRingAndWrapsAtItsLimit) {
    // With a limit of 3 and 6 strokes the ring holds 3, 4, 5 and 6. Three undos show 5, 4 and 3,
    // and the fourth wraps round to 6.
    const Ring_case cases[] = {
        {1, 2, {1, 2, 1}},           // two pages: the second undo shows the newest state again
        {3, 2, {1, 0, 2, 1}},        // not full: every state kept
        {3, 6, {5, 4, 3, 6, 5}},     // full: the oldest states went
        {99, 5, {4, 3, 2, 1, 0, 5}}, //
        {0, 3, {2, 3}},              // a zero setting still keeps the current page and one more
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Undo_pages " << int(c.undo_pages) << ", " << c.strokes << " strokes");
        // Starts each case from a new one-page history, so that the counts do not include the
        // strokes of the case before.
        ASSERT_TRUE(Init_pages(W, H));
        Settings.Undo_pages = c.undo_pages;
        for (int i = 1; i <= c.strokes; ++i)
            ASSERT_TRUE(Stroke(static_cast<byte>(i)));
        // The blank start counts as a state, hence strokes + 1; the limit is at least 1 and the
        // current page comes on top. For limit 3 and 6 strokes this is min(7, 4) = 4.
        dword expected = std::min<dword>(c.strokes + 1, std::max<dword>(c.undo_pages, 1) + 1);
        EXPECT_EQ(Main_history.count, expected);
        EXPECT_EQ(Layer_buffer_count, expected + 1); // + the spare's layer
        for (int value : c.after_undos) {
            ASSERT_TRUE(Undo_step());
            EXPECT_EQ(Layer(0)[0], value);
            // The composite is checked at its last pixel and the backup at its first, so both
            // buffers must have followed the undo.
            EXPECT_EQ(Composite_image[AREA - 1], value);
            EXPECT_EQ(Composite_backup[0], value);
        }
        EXPECT_EQ(Main_history.count, expected); // undo drops nothing
    }
}

TEST_F(History_pages, RedoRetracesUndoneStatesAndWrapsToTheOldest) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(Stroke(static_cast<byte>(i)));
    ASSERT_TRUE(Undo_step());
    ASSERT_TRUE(Undo_step());
    std::vector<int> seen;
    for (int n = 0; n < 4; ++n) {
        ASSERT_TRUE(Redo_step());
        seen.push_back(Layer(0)[0]);
    }
    // Two undos from 3 lead to 1. Redo then climbs to 2 and 3, and the next step wraps to the
    // blank start before reaching 1 again.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 1}));
}

TEST_F(History_pages, StrokeAfterUndoKeepsTheUndoneStateAsTheOldestAndDropsItFirst) {
    Settings.Undo_pages = 3;
    ASSERT_TRUE(Stroke(1));
    ASSERT_TRUE(Stroke(2));
    ASSERT_TRUE(Undo_step());
    ASSERT_TRUE(Stroke(3));
    ASSERT_EQ(Main_history.count, 4u);
    std::vector<int> order;
    // Ring lists the states from the current page along older. The new page goes in between the
    // current 1 and the undone 2, so the walk runs 3, 1, 0 and meets 2 last.
    for (const auto &s : Ring(Main_history))
        order.push_back(s.pixels[0][0]);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 0, 2})); // the undone 2 lies beyond the oldest

    ASSERT_TRUE(Stroke(4)); // full: state 2 goes, not state 0
    order.clear();
    for (const auto &s : Ring(Main_history))
        order.push_back(s.pixels[0][0]);
    EXPECT_EQ(order, (std::vector<int>{4, 3, 1, 0}));
}

TEST_F(History_pages, UndoAndRedoOnOnePageChangeNothing) {
    std::memset(Layer(0), 7, AREA);
    Redraw_composite();
    End_of_modification();
    // With a single page both steps land on the page they started from, so the snapshot must match
    // in full.
    Model_snapshot before = Snapshot();
    ASSERT_TRUE(Undo_step());
    Expect_same(Snapshot(), before);
    ASSERT_TRUE(Redo_step());
    Expect_same(Snapshot(), before);
}

TEST_F(History_pages, StrokeOnOneLayerCopiesOnlyThatLayerAndUndoIsExact) {
    Make_layers(3);
    for (int i = 0; i < 3; ++i)
        for (std::size_t p = 0; p < AREA; ++p)
            Layer(i)[p] = static_cast<byte>(p * (i + 3) + i);
    End_of_modification();
    // Drops the older pages, so that the reference counts below come from this one backup and not
    // from pages that Make_layers left behind.
    Trim_histories(0);
    const Picture_page *before = Main_history.current;
    std::vector<std::vector<byte>> old_pixels{Pixels(Layer(0)), Pixels(Layer(1)), Pixels(Layer(2))};
    dword buffers = Layer_buffer_count;

    Current_layer = 2;
    ASSERT_TRUE(Backup_current_layer());
    EXPECT_EQ(Layer_buffer_count, buffers + 1);
    // Bytes can be counted as buffers times AREA because each page here is W x H. The count is
    // widened to qword before the multiplication.
    EXPECT_EQ(Layer_bytes_total, qword(buffers + 1) * AREA);
    // Equal addresses mean that the new page shares layers 0 and 1 with the old one, hence two
    // references each. Layer 2 is the private copy, held by the new page alone, so writing to it
    // leaves the old page intact.
    EXPECT_EQ(Layer(0), before->layers[0]);
    EXPECT_EQ(Layer(1), before->layers[1]);
    EXPECT_EQ(Layer_references(Layer(0)), 2u);
    EXPECT_EQ(Layer_references(Layer(2)), 1u);
    EXPECT_NE(Layer(2), before->layers[2]);
    EXPECT_EQ(Pixels(Layer(2)), old_pixels[2]); // the private copy starts equal
    EXPECT_EQ(Picture_modified, 1);
    Layer(2)[5] = 99;
    Layer(2)[AREA - 1] = 98;
    End_of_modification();
    std::vector<byte> new_layer = Pixels(Layer(2));
    const Picture_page *after = Main_history.current;

    {
        Allocation_failure_scope no_memory(0); // undo and redo take nothing: they copy no layer
        ASSERT_TRUE(Undo_step());
        // Undo moves the current pointer back to the very same page instead of rebuilding it, and
        // redo returns to the page it left.
        EXPECT_EQ(Main_history.current, before);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Pixels(Layer(i)), old_pixels[i]);
        ASSERT_TRUE(Redo_step());
        EXPECT_EQ(Main_history.current, after);
        EXPECT_EQ(Pixels(Layer(2)), new_layer);
    }
    EXPECT_EQ(Layer_buffer_count, buffers + 1);
}

TEST_F(History_pages, KillDropsTheCurrentPageAndItsPrivateLayers) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(Stroke(static_cast<byte>(i)));
    ASSERT_TRUE(Kill_current_page());
    // Three strokes on the blank start make 4 pages. One kill leaves 3 one-layer pages, which with
    // the spare's layer gives 4 buffers, and the state before the last stroke shows.
    EXPECT_EQ(Main_history.count, 3u);
    EXPECT_EQ(Layer(0)[0], 2);
    EXPECT_EQ(Composite_image[0], 2);
    EXPECT_EQ(Layer_buffer_count, 4u);
    ASSERT_TRUE(Kill_current_page());
    // The third kill leaves just the blank start, so the fourth call is the one that must refuse.
    ASSERT_TRUE(Kill_current_page());
    Model_snapshot last = Snapshot();
    EXPECT_FALSE(Kill_current_page()); // the last page stays
    Expect_same(Snapshot(), last);
    EXPECT_EQ(Layer(0)[0], 0);
}

TEST_F(History_pages, TrimKeepsTheCurrentPageAndTheNewestOlderOnes) {
    for (int i = 1; i <= 6; ++i)
        ASSERT_TRUE(Stroke(static_cast<byte>(i)));
    ASSERT_TRUE(Undo_step()); // current shows 5
    // The argument counts older pages kept besides the current one, so 2 leaves 3 pages and 0
    // leaves the current page alone. The spare history has a single page and stays as it is.
    Trim_histories(2);
    EXPECT_EQ(Main_history.count, 3u);
    EXPECT_EQ(Spare_history.count, 1u);
    EXPECT_EQ(Layer(0)[0], 5);
    std::vector<int> order;
    for (const auto &s : Ring(Main_history))
        order.push_back(s.pixels[0][0]);
    EXPECT_EQ(order, (std::vector<int>{5, 4, 3})); // the undone 6 went first
    Trim_histories(0);
    EXPECT_EQ(Main_history.count, 1u);
    EXPECT_EQ(Layer_buffer_count, 2u);
}

TEST_F(History_pages, EndOfModificationCountsAndCallsTheBackupCheck) {
    // The hook's lambda captures nothing, so the counter must be static for it to be reached. It
    // is set to zero here because a static keeps its value if the test runs again.
    static int calls;
    calls = 0;
    Page_hooks.Note_change_for_backup = [] { ++calls; };
    dword before = Change_counter;
    ASSERT_TRUE(Stroke(4));
    ASSERT_TRUE(Undo_step());
    // The stroke and the undo each count as one change, and the hook is called once for each.
    EXPECT_EQ(Change_counter, before + 2);
    EXPECT_EQ(calls, 2);
}

TEST_F(History_pages, FxSourceFollowsTheFeedbackSetting) {
    ASSERT_TRUE(Stroke(1));
    // The source layer is chosen in End_of_modification, so a new setting takes effect at the next
    // call. With feedback on it is the current layer, and with feedback off it is the same layer
    // of the older page.
    Settings.FX_feedback = 1;
    End_of_modification();
    EXPECT_EQ(Fx_source_layer, Layer(0));
    Settings.FX_feedback = 0;
    End_of_modification();
    EXPECT_EQ(Fx_source_layer, Main_history.current->older->layers[0]);
    // An older page of another size would be read out of bounds: the current layer stands in.
    ASSERT_TRUE(Backup_with_new_dimensions(true, 1, W * 2, H));
    EXPECT_EQ(Fx_source_layer, Layer(0));
}

TEST_F(History_pages, UndoToAPageWithFewerLayersBringsTheCurrentLayerBack) {
    Make_layers(3);
    ASSERT_TRUE(Backup_with_new_dimensions(true, 1, W, H));
    ASSERT_TRUE(Redo_step()); // wraps to the oldest page: one layer
    ASSERT_EQ(Main_history.current->layer_count, 1);
    // From the oldest page the first undo wraps to the newest page, which has one layer, and the
    // second reaches the page with three.
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_TRUE(Undo_step());
    ASSERT_EQ(Main_history.current->layer_count, 3);
    // Layer 2 and an empty mask are both unusable on a page with one layer: Layer(2) would index
    // past its layers, and nothing would show. The redo steps must bring back layer 0 and set its
    // visible bit.
    Current_layer = 2;
    Visible_layers = 0;
    ASSERT_TRUE(Redo_step());
    ASSERT_TRUE(Redo_step());
    EXPECT_EQ(Main_history.current->layer_count, 1);
    EXPECT_EQ(Current_layer, 0);
    EXPECT_EQ(Visible_layers, 1u);
    EXPECT_EQ(Fx_source_layer, Layer(0));
}

TEST_F(History_pages, NewDimensionsResetTheViewAndTheTransparencyOnlyOnTheNewPage) {
    Main_history.current->transparent_color = 9;
    Main_history.current->background_transparent = 1;
    Magnifier_on = 1;
    Scroll_x = 3;
    static int resets;
    resets = 0;
    Page_hooks.Picture_size_changed = [] { ++resets; };
    Picture_page *old = Main_history.current;

    ASSERT_TRUE(Backup_with_new_dimensions(true, 2, 5, 3));
    Picture_page *page = Main_history.current;
    // The old page stays in the ring as the older neighbour with its own size and transparency.
    // The new page takes over the file name but starts with blank layers and transparent colour 0.
    EXPECT_EQ(page->older, old);
    EXPECT_EQ(page->width, 5);
    EXPECT_EQ(page->layer_count, 2);
    EXPECT_EQ(page->transparent_color, 0);
    EXPECT_EQ(page->background_transparent, 0);
    EXPECT_STREQ(page->file_name, "NO_NAME.GIF");
    EXPECT_EQ(Pixels(page->layers[1], 15), std::vector<byte>(15, 0));
    EXPECT_EQ(Picture_width, 5);
    EXPECT_EQ(Picture_height, 3);
    EXPECT_EQ(Composite_image_size.area(), 15u);
    EXPECT_EQ(Depth_map_size.width, 5);
    EXPECT_EQ(Magnifier_on, 0);
    EXPECT_EQ(Scroll_x, 0);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(old->transparent_color, 9);
    // One layer on the old page, two on the new one and one on the spare.
    EXPECT_EQ(Layer_buffer_count, 4u);

    ASSERT_TRUE(Undo_step()); // back to the old size: the composite follows
    EXPECT_EQ(Composite_image_size.width, W);
    EXPECT_EQ(Picture_width, W);
    // Undo across a size change counts as a resize too, so the hook runs a second time.
    EXPECT_EQ(resets, 2);
}

// The stored sizes are read for accepted cases alone; refused ones carry zeros there.
struct Dimensions_case {
    int layers, width, height;
    bool accepted;
    int stored_width, stored_height;
};

TEST_F(History_pages, NewDimensionsRefuseWhatNoPageCanHold) {
    // Sixteen layers are the most a page takes, so 16 passes and 17 is refused, as is a page with
    // none. A side of 0 is raised to 1, but a negative side is refused.
    const Dimensions_case cases[] = {
        {1, 0, 5, true, 1, 5}, // an empty side becomes one pixel
        {16, 3, 2, true, 3, 2}, {1, 70000, 1, false, 0, 0}, {1, 4, -2, false, 0, 0},
        {0, 4, 4, false, 0, 0}, {17, 4, 4, false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, " << c.width << " x " << c.height);
        // Taken anew for each case, because an accepted case leaves its page in place and the next
        // one starts from there.
        Model_snapshot before = Snapshot();
        bool done = false;
        std::string out = harness::Capture_stdout(
            [&] { done = Backup_with_new_dimensions(true, c.layers, c.width, c.height); });
        ASSERT_EQ(done, c.accepted);
        if (!done) {
            Expect_same(Snapshot(), before);
            EXPECT_NE(out.find("function Backup_with_new_dimensions."), std::string::npos);
            continue;
        }
        EXPECT_EQ(Main_history.current->layer_count, c.layers);
        EXPECT_EQ(Picture_width, c.stored_width);
        EXPECT_EQ(Picture_height, c.stored_height);
        EXPECT_EQ(Composite_image_size.area(), std::size_t(c.stored_width * c.stored_height));
    }
}

TEST_F(History_pages, SpareBackupsShareOrCopyAndResizeTheSpareComposite) {
    std::memset(Spare_history.current->layers[0], 4, AREA);
    // With 0 the new spare page shares its layers with the older one. With 1 it gets its own
    // copies, which start with the same pixels.
    ASSERT_TRUE(Backup_the_spare(0));
    EXPECT_EQ(Spare_history.count, 2u);
    EXPECT_EQ(Spare_history.current->layers[0], Spare_history.current->older->layers[0]);
    EXPECT_EQ(Spare_modified, 1);
    ASSERT_TRUE(Backup_the_spare(1));
    EXPECT_NE(Spare_history.current->layers[0], Spare_history.current->older->layers[0]);
    EXPECT_EQ(Pixels(Spare_history.current->layers[0]), std::vector<byte>(AREA, 4));

    // A resize shares nothing: the new page gets a blank layer of 3 x 2 = 6 pixels, and the
    // spare's composite takes the same size.
    ASSERT_TRUE(Backup_and_resize_the_spare(3, 2));
    EXPECT_EQ(Spare_width, 3);
    EXPECT_EQ(Spare_height, 2);
    EXPECT_EQ(Spare_composite_size.area(), 6u);
    EXPECT_EQ(Pixels(Spare_history.current->layers[0], 6), std::vector<byte>(6, 0));
    std::memset(Spare_history.current->layers[0], 8, 6);
    Redraw_spare_composite();
    EXPECT_EQ(Pixels(Spare_composite, 6), std::vector<byte>(6, 8));
}

TEST_F(History_pages, ExchangeSwapsEveryPerPictureStateAndTwiceRestoresIt) {
    ASSERT_TRUE(Stroke(3));
    // Two sizes make the exchange move composites of different areas, 8 pixels against AREA.
    ASSERT_TRUE(Backup_and_resize_the_spare(4, 2));
    std::memset(Spare_history.current->layers[0], 6, 8);
    Redraw_spare_composite();
    Spare_palette[1] = {1, 2, 3};
    Current_palette[1] = {9, 9, 9};
    Scroll_x = 2;
    Spare_view.Scroll_x = 5;
    Spare_view.Magnifier_on = 1;
    Visible_layers = 1;
    Spare_visible_layers = 3;
    Picture_modified = 1;
    Spare_modified = 0;
    static int exchanged, magnifier;
    exchanged = magnifier = 0;
    Page_hooks.Exchange_picture_state = [] { ++exchanged; };
    // Adds the magnifier state seen at the moment of the call. The sum is 1 if the spare's view
    // was already swapped in, and 0 if the hook ran too early.
    Page_hooks.Pages_exchanged = [] { magnifier += Magnifier_on; };
    const Picture_page *old_main = Main_history.current;
    Model_snapshot before = Snapshot();

    ASSERT_TRUE(Exchange_pages());
    // The history itself changes sides: the page that was the main picture's current one is now
    // the spare's, at the same address.
    EXPECT_EQ(Spare_history.current, old_main);
    EXPECT_EQ(Picture_width, 4);
    EXPECT_EQ(Spare_width, W);
    EXPECT_EQ(Current_palette[1], (T_Components{1, 2, 3}));
    EXPECT_EQ(Spare_palette[1], (T_Components{9, 9, 9}));
    EXPECT_EQ(Composite_image_size.area(), 8u);
    EXPECT_EQ(Composite_backup_size.area(), 8u);
    EXPECT_EQ(Pixels(Composite_image, 8), std::vector<byte>(8, 6));
    EXPECT_EQ(Pixels(Spare_composite), std::vector<byte>(AREA, 3));
    EXPECT_EQ(Scroll_x, 5);
    EXPECT_EQ(Magnifier_on, 1); // the exchange is not a resize
    EXPECT_EQ(Spare_view.Scroll_x, 2);
    EXPECT_EQ(Visible_layers, 3u);
    // The modified flags travel with their pictures, so the unsaved change now belongs to the
    // spare.
    EXPECT_EQ(Picture_modified, 0);
    EXPECT_EQ(Spare_modified, 1);
    EXPECT_EQ(exchanged, 1);
    EXPECT_EQ(magnifier, 1); // told after the view state moved

    // A second exchange must undo the first, without changing a page of either ring or the number
    // of layer buffers.
    ASSERT_TRUE(Exchange_pages());
    Model_snapshot again = Snapshot();
    // Only the composite backup and depth map were rebuilt along the way, from the same layers.
    EXPECT_EQ(again.main_ring, before.main_ring);
    EXPECT_EQ(again.spare_ring, before.spare_ring);
    EXPECT_EQ(again.composite_pixels, before.composite_pixels);
    EXPECT_EQ(again.spare_pixels, before.spare_pixels);
    EXPECT_EQ(Scroll_x, 2);
    EXPECT_EQ(Current_palette[1], (T_Components{9, 9, 9}));
    EXPECT_EQ(Layer_buffer_count, before.buffers);
}

TEST_F(History_pages, FixedTextFieldsAreFilledByBoundedCopies) {
    Picture_page *page = Main_history.current;
    Copy_bounded(page->file_name, std::string(400, 'f'));
    // The copy is cut at 259 characters, which leaves room for the terminator in a field of 260.
    EXPECT_EQ(std::strlen(page->file_name), 259u);
    Copy_bounded(page->comment, "short");
    EXPECT_EQ(Bounded_text(page->comment), "short");
    std::memset(page->comment, 'c', sizeof page->comment); // no terminator at all
    // Upload_page_info copies from the page to the Current_ variables, and Download_page_info
    // writes them back. Neither may rely on a terminator in the page: the comment is cut at 32
    // characters and comes back with a zero at index 32.
    Upload_page_info(page);
    EXPECT_EQ(std::strlen(Current_comment), 32u);
    Download_page_info(page);
    EXPECT_EQ(page->comment[32], 0);
}

// 99 undo steps on 16 layers, each changing one layer: the history holds one buffer per step beyond the
// 16 shared ones, and walking it takes no memory at all.
TEST_F(History_pages, NinetyNineStepsOnSixteenLayersHoldOneBufferPerStep) {
    Settings.Undo_pages = 99;
    Make_layers(MAX_LAYERS);
    // Leaves one main page with 16 layers and the spare with one, so that each buffer added later
    // belongs to a stroke.
    Trim_histories(0);
    ASSERT_EQ(Layer_buffer_count, 16u + 1u);
    for (int step = 0; step < 99; ++step) {
        // The strokes go round the layers in turn: step 0 changes layer 0, step 16 changes it
        // again. Each new page therefore takes one buffer and shares the other 15.
        Current_layer = static_cast<byte>(step % MAX_LAYERS);
        ASSERT_TRUE(Stroke(static_cast<byte>(step + 1)));
    }
    EXPECT_EQ(Main_history.count, 100u);
    EXPECT_EQ(Layer_buffer_count, 16u + 99u + 1u);
    EXPECT_EQ(Layer_bytes_total, qword(16 + 99 + 1) * AREA);
    ASSERT_TRUE(Stroke(200)); // full: the oldest page's private layer goes
    // The count stays at 116. The stroke adds one buffer, and the dropped first page gives back
    // its layer 0, which step 0 had replaced on the later pages; its other layers are still
    // shared.
    EXPECT_EQ(Layer_buffer_count, 16u + 99u + 1u);

    std::vector<Page_state> ring = Ring(Main_history);
    Allocation_failure_scope no_memory(0);
    // In a ring of 100 pages, 99 undos end on the oldest page without wrapping, and 99 redos
    // return to the start. The ring must then equal the copy taken before the walk.
    for (int n = 0; n < 99; ++n)
        ASSERT_TRUE(Undo_step());
    for (int n = 0; n < 99; ++n)
        ASSERT_TRUE(Redo_step());
    EXPECT_EQ(Ring(Main_history), ring);
}

} // namespace
} // namespace page_tests
