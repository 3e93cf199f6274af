/*
 * Checks how the visible layers of a picture are flattened into Composite_image and how Depth_map
 * notes which layer supplies each pixel, leaving out the current layer unless it is the lowest
 * shown. Small tables fix the rules, a plain per-pixel model repeats them on a large picture, and
 * the undo test holds partial redraws against full ones. The tests write Visible_layers,
 * Current_layer and pixels directly, so a redraw has to follow before the buffers match them. The
 * spare picture has its own mask and composite.
 */
#include <gtest/gtest.h>

#include "page_fixture.h"

namespace page_tests {
namespace {

// A 4 x 1 picture of three layers over transparent colour 0:
// layer 0 = 1 1 1 1, layer 1 = 0 2 2 0, layer 2 = 0 0 3 3.
struct Composite : Pages_test {
    // The backup makes a new current page of 4 pixels with transparent colour 0, so the rows must
    // be written after it; before it, Layer(i) would belong to the fixture's first page.
    void SetUp() override {
        Pages_test::SetUp();
        ASSERT_TRUE(Backup_with_new_dimensions(true, 3, 4, 1));
        const byte rows[3][4] = {{1, 1, 1, 1}, {0, 2, 2, 0}, {0, 0, 3, 3}};
        for (int i = 0; i < 3; ++i)
            std::memcpy(Layer(i), rows[i], 4);
    }
    static std::vector<byte> v(std::initializer_list<int> l) { return {l.begin(), l.end()}; }
};

struct Visibility_case {
    dword visible;
    int current;
    std::vector<byte> composite, depth;
};

TEST_F(Composite, FlattensTheVisibleLayersAndRecordsWhoSuppliesEachPixel) {
    // With mask 0b110 and current layer 2, layer 1 is the base and keeps its zeros. Layer 2 puts 3
    // on the last two pixels, yet their depth stays 1 because layer 2 is current.
    const Visibility_case cases[] = {
        {0b111, 0, v({1, 2, 3, 3}), v({0, 1, 2, 2})},
        {0b111, 1, v({1, 2, 3, 3}), v({0, 0, 2, 2})}, // the current layer is never recorded
        {0b101, 0, v({1, 1, 3, 3}), v({0, 0, 2, 2})},
        {0b110, 2, v({0, 2, 3, 3}), v({1, 1, 1, 1})}, // the lowest shown layer is copied whole
        {0b010, 0, v({0, 2, 2, 0}), v({1, 1, 1, 1})},
        {0xFFFFFFF9, 0, v({1, 1, 1, 1}), v({0, 0, 0, 0})}, // bits past the layer count mean nothing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "visible " << c.visible << ", current " << c.current);
        Visible_layers = c.visible;
        Current_layer = static_cast<byte>(c.current);
        Redraw_composite();
        EXPECT_EQ(Pixels(Composite_image, 4), c.composite);
        EXPECT_EQ(Pixels(Depth_map, 4), c.depth);
        // The 9s are stale values that Rebuild_depth_map has to replace at each pixel, without
        // touching the composite.
        std::memset(Depth_map, 9, 4);
        Rebuild_depth_map();
        EXPECT_EQ(Pixels(Depth_map, 4), c.depth);
        EXPECT_EQ(Pixels(Composite_image, 4), c.composite);
    }
}

// A picture of more than one merge block whose area is no multiple of sixteen, with scattered
// transparent pixels of a non-zero transparent colour: every pixel as a layer-by-layer model says.
TEST_F(Composite, LargePicturesMatchAPixelByPixelModel) {
    constexpr int W2 = 131, H2 = 127, LAYERS = 5;
    ASSERT_TRUE(Backup_with_new_dimensions(true, LAYERS, W2, H2));
    Picture_page *page = Main_history.current;
    page->transparent_color = 7;
    const std::size_t area = std::size_t(W2) * H2;
    // A fixed seed and wrapping unsigned arithmetic give the same pixels on each run. Seven of the
    // sixteen values of the top four bits turn transparent, and 131 x 127 = 16637 leaves 13 pixels
    // after the last full sixteen.
    dword seed = 99;
    for (int i = 0; i < LAYERS; ++i)
        for (std::size_t p = 0; p < area; ++p) {
            seed = seed * 1664525u + 1013904223u;
            Layer(i)[p] = (seed >> 28) < 7 ? byte(7) : static_cast<byte>(seed >> 8);
        }
    for (dword visible : {0xFFFFFFFFu, 0b10110u, 0b00001u})
        for (int current : {0, 2, 4}) {
            SCOPED_TRACE(testing::Message() << "visible " << visible << ", current " << current);
            std::vector<byte> composite(area), depth(area);
            // Finds the lowest shown layer for the masks used here. It is the base: copied even
            // where it holds 7, and recorded in the depth even when it is the current layer.
            int first = visible & 1 ? 0 : visible & 2 ? 1 : 2;
            for (std::size_t p = 0; p < area; ++p) {
                composite[p] = Layer(first)[p];
                depth[p] = static_cast<byte>(first);
                for (int i = first + 1; i < LAYERS; ++i)
                    if (Mask_bit(visible, i) && Layer(i)[p] != 7) {
                        composite[p] = Layer(i)[p];
                        if (i != current) depth[p] = static_cast<byte>(i);
                    }
            }
            Visible_layers = visible;
            Current_layer = static_cast<byte>(current);
            Redraw_composite();
            EXPECT_EQ(Pixels(Composite_image, area), composite);
            EXPECT_EQ(Pixels(Depth_map, area), depth);
            std::memset(Depth_map, 9, area);
            Rebuild_depth_map();
            EXPECT_EQ(Pixels(Depth_map, area), depth);
        }
}

struct Step_case {
    const char *name;
    dword copied;               // layers the step copies (Backup_layers' mask)
    int layer, first_row, rows; // the rectangle it paints, full width
    dword visible;
    int current;
};

// Undo and redo flatten again only the rows a step changed: after each, composite and depth map equal
// a full rebuild, whichever layer the step changed and whether it shows.
TEST_F(Composite, UndoAndRedoEqualAFullRebuild) {
    constexpr int W2 = 37, H2 = 23, LAYERS = 4;
    // Each painted layer is also in the copied mask. Painting a layer still shared with the older
    // page would change that page too, and undo would have no old pixels to bring back.
    const Step_case cases[] = {
        {"one row of the current layer", 0b1000, 3, 11, 1, 0xF, 3},
        {"the last row of a covered layer", 0b0010, 1, H2 - 1, 1, 0xF, 3},
        {"the first row of the first shown layer", 0b0100, 2, 0, 1, 0b1100, 2},
        {"a layer that does not show", 0b0001, 0, 3, 9, 0b1110, 1},
        {"every row, two layers copied, one painted", 0b0011, 0, 0, H2, 0xF, 1},
        {"a copied layer left as it was", 0b0100, 2, 0, 0, 0xF, 0},
    };
    for (const Step_case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Backup_with_new_dimensions(true, LAYERS, W2, H2));
        Picture_page *page = Main_history.current;
        page->transparent_color = 7;
        dword seed = 5;
        for (int i = 0; i < LAYERS; ++i)
            for (std::size_t p = 0; p < std::size_t(W2) * H2; ++p) {
                seed = seed * 1664525u + 1013904223u;
                Layer(i)[p] = (seed >> 29) < 3 ? byte(7) : static_cast<byte>(seed >> 8);
            }
        Visible_layers = c.visible;
        Current_layer = static_cast<byte>(c.current);
        Redraw_composite();
        End_of_modification();

        ASSERT_TRUE(Backup_layers(c.copied));
        // Pixels where x * 3 + y divides by 5 turn transparent, such as x = 3 in row 11, so the
        // step can uncover lower layers as well as cover them. With rows = 0 nothing is painted.
        for (int y = c.first_row; y < c.first_row + c.rows; ++y)
            for (int x = 0; x < W2; ++x)
                Layer(c.layer)[y * W2 + x] = static_cast<byte>((x * 3 + y) % 5 == 0 ? 7 : 200 + x % 9);
        Redraw_composite();
        End_of_modification();

        // Undo goes to the unpainted page, redo to the painted one, and the last undo back again.
        // The buffers are copied first because Redraw_composite then overwrites them with the full
        // rebuild.
        for (bool (*step)() : {Undo_step, Redo_step, Undo_step}) {
            ASSERT_TRUE(step());
            const std::vector<byte> composite = Pixels(Composite_image, Composite_image_size.area()),
                                    depth = Pixels(Depth_map, Depth_map_size.area());
            Redraw_composite();
            EXPECT_EQ(composite, Pixels(Composite_image, Composite_image_size.area()));
            EXPECT_EQ(depth, Pixels(Depth_map, Depth_map_size.area()));
        }
    }
}

TEST_F(Composite, NothingVisibleLeavesTheCompositeAsItWas) {
    std::memset(Composite_image, 5, 4);
    std::memset(Depth_map, 6, 4);
    // Neither mask selects one of the three layers: 0xFFFFFFF8 has bits 0 to 2 clear. The 5s and
    // 6s are marks that the redraw must leave alone.
    for (dword mask : {0u, 0xFFFFFFF8u}) {
        Visible_layers = mask;
        Redraw_composite();
        EXPECT_EQ(Pixels(Composite_image, 4), v({5, 5, 5, 5}));
        EXPECT_EQ(Pixels(Depth_map, 4), v({6, 6, 6, 6}));
    }
}

TEST_F(Composite, TransparentPixelsOnTheCurrentLayerShowTheLayerBelow) {
    Visible_layers = 0b111;
    Current_layer = 1;
    Redraw_composite();
    const byte painted[4] = {0, 5, 0, 7}; // the last two pixels lie under layer 2
    std::memcpy(Layer(1), painted, 4);
    Redraw_current_layer();
    // Pixel 0 falls back to the 1 of layer 0, pixel 1 shows the new 5, and the 7 stays hidden
    // under layer 2.
    EXPECT_EQ(Pixels(Composite_image, 4), v({1, 5, 3, 3}));
    Redraw_composite(); // the same as a full rebuild
    EXPECT_EQ(Pixels(Composite_image, 4), v({1, 5, 3, 3}));
}

TEST_F(Composite, TheSpareCompositeUsesTheSpareSelection) {
    Picture_page *spare = Spare_history.current;
    spare->transparent_color = 4;
    std::memset(spare->layers[0], 2, AREA);
    // Add_layer answers 0 on success, unlike the calls that return true. The new layer lies above
    // layer 0, and the 4 written to its pixel 1 is the transparent colour, so the 2 below shows
    // through.
    ASSERT_EQ(Add_layer(&Spare_history, 1), 0);
    spare->layers[1][0] = 9;
    spare->layers[1][1] = 4;
    Spare_visible_layers = 0b11;
    Redraw_spare_composite();
    EXPECT_EQ(Spare_composite[0], 9);
    EXPECT_EQ(Spare_composite[1], 2);
    Spare_visible_layers = 0b01;
    Redraw_spare_composite();
    EXPECT_EQ(Spare_composite[0], 2);
}

TEST_F(Composite, BuffersAreKeptWhenTheAreaMatchesAndNeverOverrunWhenItDoesNot) {
    // The address is kept to tell a reused block from a new one with equal contents.
    const byte *image = Composite_image;
    ASSERT_TRUE(Realloc_composites(2, 2)); // 4 pixels as before: the same blocks
    EXPECT_EQ(Composite_image, image);
    EXPECT_EQ(Composite_image_size.width, 2);
    ASSERT_TRUE(Realloc_composites(4, 1));
    // A page of another size than the composite is not drawn into it.
    ASSERT_TRUE(Realloc_composites(1, 1));
    // The page has 4 pixels and the composite now holds one, so drawing would run 3 pixels past
    // its end. Both redraws have to notice the difference and leave the 42.
    Composite_image[0] = 42;
    Redraw_composite();
    Redraw_current_layer();
    EXPECT_EQ(Composite_image[0], 42);
    ASSERT_TRUE(Realloc_composites(4, 1));
}

} // namespace
} // namespace page_tests
