#include <gtest/gtest.h>

#include "page_fixture.h"
#include "palette/colors.h"

namespace page_tests {
namespace {

struct Layer_commands : Pages_test {
    // Marks each layer with its own value so that moves can be followed.
    std::vector<const byte *> label_layers() {
        std::vector<const byte *> order;
        for (int i = 0; i < Main_history.current->layer_count; ++i) {
            std::memset(Layer(i), 10 + i, AREA);
            order.push_back(Layer(i));
        }
        return order;
    }
    std::vector<const byte *> slots() const {
        const Picture_page *page = Main_history.current;
        return {page->layers, page->layers + page->layer_count};
    }
};

struct Add_case {
    int layers;
    dword mask;
    int position;
    dword expected_mask;
    int expected_index;
};

TEST_F(Layer_commands, AddInsertsATransparentLayerAndShiftsTheVisibility) {
    const Add_case cases[] = {
        {2, 0b10, 1, 0b110, 1},             // the new layer between, both it and the moved one visible
        {2, 0b01, 0, 0b011, 0},             // at the bottom: layer 0 moves up and stays visible
        {3, 0b101, 7, 0b1101, 3},           // past the end: appended on top
        {1, 0xFFFFFFFF, -1, 0xFFFFFFFF, 1}, // a negative position appends too
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, position " << c.position);
        ASSERT_TRUE(Init_pages(W, H));
        Make_layers(c.layers);
        Main_history.current->transparent_color = 4;
        std::vector<const byte *> before = label_layers();
        Visible_layers = c.mask;
        dword buffers = Layer_buffer_count;
        ASSERT_EQ(Add_layer(&Main_history, c.position), 0);
        EXPECT_EQ(Visible_layers, c.expected_mask);
        EXPECT_EQ(Current_layer, c.expected_index);
        EXPECT_EQ(Layer_buffer_count, buffers + 1);
        std::vector<const byte *> after = slots();
        before.insert(before.begin() + c.expected_index, after[c.expected_index]);
        EXPECT_EQ(after, before);
        EXPECT_EQ(Pixels(Layer(c.expected_index)), std::vector<byte>(AREA, 4));
    }
}

struct Delete_case {
    int layers;
    dword mask;
    int current;
    int index;
    dword expected_mask;
    int expected_current;
    int deleted;
};

TEST_F(Layer_commands, DeleteRemovesOneLayerAndMovesTheBitsDown) {
    const Delete_case cases[] = {
        {3, 0b101, 2, 2, 0b011, 1, 2},   // the deleted layer's bit lands on the hidden layer below
        {3, 0b110, 0, 0, 0b011, 0, 0},   // bottom layer: its bit falls off, the current one shows
        {4, 0b1001, 1, 9, 0b0111, 1, 3}, // past the end: the top layer goes
        {2, 0b01, 1, 0, 0b01, 0, 0},     // below the current one: the current index follows
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, delete " << c.index);
        ASSERT_TRUE(Init_pages(W, H));
        Make_layers(c.layers);
        Trim_histories(0);
        std::vector<const byte *> before = label_layers();
        Visible_layers = c.mask;
        Current_layer = static_cast<byte>(c.current);
        ASSERT_EQ(Delete_layer(&Main_history, c.index), 0);
        EXPECT_EQ(Visible_layers, c.expected_mask);
        EXPECT_EQ(Current_layer, c.expected_current);
        before.erase(before.begin() + c.deleted);
        EXPECT_EQ(slots(), before);
        EXPECT_EQ(Layer_buffer_count, dword(c.layers)); // the only reference went: freed (+ spare - 1)
    }
    Trim_histories(0);
    Make_layers(1);
    ASSERT_TRUE(Init_pages(W, H));
    Model_snapshot one = Snapshot();
    EXPECT_EQ(Delete_layer(&Main_history, 0), 1);
    Expect_same(Snapshot(), one);
}

TEST_F(Layer_commands, DeleteAndAddOnTheSpareUseTheSpareSelection) {
    Spare_current_layer = 0;
    Spare_visible_layers = 1;
    ASSERT_EQ(Add_layer(&Spare_history, 5), 0);
    EXPECT_EQ(Spare_current_layer, 1);
    EXPECT_EQ(Spare_visible_layers, 0b11u);
    EXPECT_EQ(Current_layer, 0);
    EXPECT_EQ(Visible_layers, 0xFFFFFFFFu);
    ASSERT_EQ(Delete_layer(&Spare_history, 0), 0);
    EXPECT_EQ(Spare_current_layer, 0);
    EXPECT_EQ(Spare_history.current->layer_count, 1);
}

TEST_F(Layer_commands, MergeDownWritesTheOpaquePixelsBelowAsOneUndoStep) {
    Make_layers(2);
    Trim_histories(0);
    std::memset(Layer(0), 1, AREA);
    std::memset(Layer(1), 0, AREA);
    Layer(1)[3] = 7;
    Layer(1)[AREA - 1] = 8;
    Current_layer = 1;
    Visible_layers = 0b01;
    Redraw_composite();
    End_of_modification();
    const Picture_page *before = Main_history.current;
    const byte *top = Layer(1);

    ASSERT_TRUE(Merge_layer_down());
    EXPECT_EQ(Main_history.count, 2u);
    EXPECT_EQ(Main_history.current->layer_count, 1);
    EXPECT_EQ(Current_layer, 0);
    EXPECT_EQ(Visible_layers, 0b01u);
    std::vector<byte> merged(AREA, 1);
    merged[3] = 7;
    merged[AREA - 1] = 8;
    EXPECT_EQ(Pixels(Layer(0)), merged);
    EXPECT_EQ(Pixels(Composite_image), merged);
    EXPECT_EQ(Pixels(Composite_backup), merged);
    EXPECT_EQ(Layer_references(top), 1u); // only the older page holds the merged layer now
    EXPECT_EQ(Layer_buffer_count, 2u + 1u + 1u);

    ASSERT_TRUE(Undo_step());
    EXPECT_EQ(Main_history.current, before);
    EXPECT_EQ(Pixels(Layer(0)), std::vector<byte>(AREA, 1));
    EXPECT_EQ(Layer(1), top);

    Current_layer = 0;
    dword count = Main_history.count;
    EXPECT_FALSE(Merge_layer_down()); // nothing below layer 0
    EXPECT_EQ(Main_history.count, count);
}

TEST_F(Layer_commands, RaiseAndLowerSwapTheLayersAndOnlyDifferingVisibilityBits) {
    Make_layers(3);
    std::vector<const byte *> order = label_layers();
    Visible_layers = 0b001; // layer 0 shown, layers 1 and 2 hidden
    dword buffers = Layer_buffer_count;
    dword count = Main_history.count;

    ASSERT_TRUE(Raise_layer());
    EXPECT_EQ(Current_layer, 1);
    EXPECT_EQ(Visible_layers, 0b010u); // the moved layer keeps showing, the other stays hidden
    EXPECT_EQ(slots(), (std::vector<const byte *>{order[1], order[0], order[2]}));
    EXPECT_EQ(Main_history.count, count + 1);
    EXPECT_EQ(Layer_buffer_count, buffers); // the backup shares every layer

    Visible_layers = 0b110;
    ASSERT_TRUE(Raise_layer());
    EXPECT_EQ(Visible_layers, 0b110u); // equal bits: nothing to swap
    EXPECT_EQ(Current_layer, 2);
    EXPECT_FALSE(Raise_layer()); // top layer
    EXPECT_EQ(Main_history.count, count + 2);

    ASSERT_TRUE(Lower_layer());
    ASSERT_TRUE(Lower_layer());
    EXPECT_EQ(Current_layer, 0);
    EXPECT_EQ(slots(), order);
    EXPECT_FALSE(Lower_layer());
    EXPECT_EQ(Main_history.count, count + 4);
}

TEST_F(Layer_commands, TransparentColourTakesABackupOnlyWhenItChanges) {
    Back_color = 0;
    dword count = Main_history.count;
    EXPECT_FALSE(Set_transparent_color()); // already 0
    EXPECT_FALSE(Get_transparent_color());
    EXPECT_EQ(Main_history.count, count);

    dword buffers = Layer_buffer_count;
    Back_color = 6;
    ASSERT_TRUE(Set_transparent_color());
    EXPECT_EQ(Main_history.current->transparent_color, 6);
    EXPECT_EQ(Main_history.current->older->transparent_color, 0);
    EXPECT_EQ(Main_history.count, count + 1);
    EXPECT_EQ(Layer_buffer_count, buffers);

    Back_color = 2;
    ASSERT_TRUE(Get_transparent_color());
    EXPECT_EQ(Back_color, 6);
    ASSERT_TRUE(Undo_step());
    EXPECT_EQ(Main_history.current->transparent_color, 0);
}

} // namespace
} // namespace page_tests

namespace page_tests {
namespace {

// A new pair of pictures after editing layer 3 of 4 with some hidden must not point past its one layer.
TEST_F(Layer_commands, NewPicturesStartOnTheirOnlyLayerWithEveryLayerShown) {
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Add_layer(&Main_history, -1), 0);
    ASSERT_EQ(Add_layer(&Spare_history, -1), 0);
    Current_layer = 3;
    Visible_layers = 0b0101;
    Spare_current_layer = 1;
    Spare_visible_layers = 0b10;
    ASSERT_TRUE(Init_pages(W, H));
    EXPECT_EQ(Current_layer, 0);
    EXPECT_EQ(Spare_current_layer, 0);
    EXPECT_EQ(Visible_layers, 0xFFFFFFFFu);
    EXPECT_EQ(Spare_visible_layers, 0xFFFFFFFFu);
}

} // namespace
} // namespace page_tests
