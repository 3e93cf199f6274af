// A fresh pair of pictures for each picture-model test, and a full snapshot of the model's state.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/view_state.h"
#include "picture/pages.h"
#include "shell/settings.h"

namespace page_tests {

// An 8 by 6 picture makes 48 pixels a layer. The sides differ, so code that swaps width and height
// cannot pass for right.
constexpr int W = 8;
constexpr int H = 6;
constexpr std::size_t AREA = W * H;

// Copies the bytes, so the result can still be compared after the buffer is overwritten or freed.
// The buffer must hold at least n bytes.
inline std::vector<byte> Pixels(const byte *p, std::size_t n = AREA) {
    return {p, p + n};
}
// Looks the layer up through the current page on each call. A pointer kept from before a backup or
// an undo may therefore belong to another page. The index is not checked.
inline byte *Layer(int i) {
    return Main_history.current->layers[i];
}

// One whole-layer stroke on the current layer, as a tool makes it.
inline bool Stroke(byte value) {
    // The backup comes first, so the undo history holds the pixels as they were before the stroke.
    // When it fails, nothing has been drawn yet.
    if (!Backup_current_layer()) return false;
    // The layer is looked up only after the backup, which may have made another page current. The
    // area comes from that page and not from AREA, so the stroke also fits pictures of another
    // size.
    std::memset(Layer(Current_layer), value, Page_area(Main_history.current));
    Redraw_composite();
    End_of_modification();
    return true;
}

// Grows the main picture to n layers (each one undo step), then selects layer 0 and shows all.
inline void Make_layers(int n) {
    // A picture that already has n layers or more gets none added. MAX_LAYERS as the position lies
    // past the end, which puts each new layer on top. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    while (Main_history.current->layer_count < n) {
        ASSERT_TRUE(Backup_layers(0));
        ASSERT_EQ(Add_layer(&Main_history, MAX_LAYERS), 0);
    }
    // Adding a layer also selects it, so the selection has to be put back. The composite is
    // redrawn after that, from the final selection and visibility.
    Current_layer = 0;
    Visible_layers = 0xFFFFFFFFu;
    Redraw_composite();
    End_of_modification();
}

// One page of the history as compared by the tests. The page and its layers are kept as addresses
// and the pixels as copies, so two states are equal only if the same buffers hold the same content
// with the same reference counts.
struct Page_state {
    const Picture_page *page;
    int width, height, layer_count, transparent, background;
    std::vector<const byte *> layers;
    std::vector<dword> references;
    std::vector<std::vector<byte>> pixels;
    bool operator==(const Page_state &) const = default;
};

// Lists the pages from the current one towards the oldest, so entry 0 is the current page. Pixels
// are read with the area of their own page, since pages in one history may differ in size.
inline std::vector<Page_state> Ring(const Page_history &h) {
    std::vector<Page_state> ring;
    const Picture_page *page = h.current;
    // Takes exactly count steps, so a broken link cannot make the walk endless. After the last
    // step page should be back at the start, which is checked below.
    for (dword n = 0; n < h.count; ++n, page = page->older) {
        Page_state s{page,
                     page->width,
                     page->height,
                     page->layer_count,
                     page->transparent_color,
                     page->background_transparent,
                     {},
                     {},
                     {}};
        for (int i = 0; i < page->layer_count; ++i) {
            s.layers.push_back(page->layers[i]);
            s.references.push_back(Layer_references(page->layers[i]));
            s.pixels.push_back(Pixels(page->layers[i], Page_area(page)));
        }
        ring.push_back(s);
    }
    // The ring must close on itself and link both ways.
    EXPECT_EQ(page, h.current);
    // Goes round once more the other way, starting where the first walk ended.
    for (dword n = 0; n < h.count; ++n, page = page->newer)
        EXPECT_EQ(page->newer->older, page);
    return ring;
}

// Everything an operation could disturb.
struct Model_snapshot {
    // The addresses here and in the rings are only compared, not followed, so a snapshot may
    // outlive the buffers it was taken from. The pixel vectors hold the content.
    std::vector<Page_state> main_ring, spare_ring;
    dword buffers;
    qword bytes;
    word width, height, spare_width, spare_height;
    byte layer, spare_layer, modified, spare_modified, format;
    dword visible, spare_visible;
    const byte *composite, *backup, *depth, *spare_composite;
    std::vector<byte> composite_pixels, backup_pixels, depth_pixels, spare_pixels;
    int composite_w, composite_h, spare_w, spare_h;
    short scroll_x, spare_scroll_x;
    bool operator==(const Model_snapshot &) const = default;
};

inline Model_snapshot Snapshot() {
    // The values are matched to the fields of Model_snapshot by position alone. Two neighbours of
    // one type, such as width and height, could be swapped without an error from the compiler, so
    // both lists must change together.
    return {Ring(Main_history),
            Ring(Spare_history),
            Layer_buffer_count,
            Layer_bytes_total,
            Picture_width,
            Picture_height,
            Spare_width,
            Spare_height,
            Current_layer,
            Spare_current_layer,
            Picture_modified,
            Spare_modified,
            Current_format,
            Visible_layers,
            Spare_visible_layers,
            Composite_image,
            Composite_backup,
            Depth_map,
            Spare_composite,
            Pixels(Composite_image, Composite_image_size.area()),
            Pixels(Composite_backup, Composite_backup_size.area()),
            Pixels(Depth_map, Depth_map_size.area()),
            Pixels(Spare_composite, Spare_composite_size.area()),
            Composite_image_size.width,
            Composite_image_size.height,
            Spare_composite_size.width,
            Spare_composite_size.height,
            Scroll_x,
            Spare_view.Scroll_x};
}

// Field by field, so that a failure names what changed.
inline void Expect_same(const Model_snapshot &a, const Model_snapshot &b) {
// Prints the field's name instead of its value. Since the fields are listed by hand, a field added
// to Model_snapshot is compared here only once it gets a line of its own.
#define SAME(field) EXPECT_TRUE(a.field == b.field) << #field
    SAME(main_ring);
    SAME(spare_ring);
    SAME(buffers);
    SAME(bytes);
    SAME(width);
    SAME(height);
    SAME(spare_width);
    SAME(spare_height);
    SAME(layer);
    SAME(spare_layer);
    SAME(modified);
    SAME(spare_modified);
    SAME(format);
    SAME(visible);
    SAME(spare_visible);
    SAME(composite);
    SAME(backup);
    SAME(depth);
    SAME(spare_composite);
    SAME(composite_pixels);
    SAME(backup_pixels);
    SAME(depth_pixels);
    SAME(spare_pixels);
    SAME(composite_w);
    SAME(composite_h);
    SAME(spare_w);
    SAME(spare_h);
    SAME(scroll_x);
    SAME(spare_scroll_x);
#undef SAME
}

struct Pages_test : ::testing::Test {
    // These initialisers run when the fixture is constructed, before SetUp, so they hold the
    // values from before the test.
    T_Config saved_settings = Settings;
    // What SetUp changes goes back as it was: the next suites, a start-up among them, must not see it.
    byte saved_layer = Current_layer, saved_spare_layer = Spare_current_layer;
    dword saved_visible = Visible_layers, saved_spare_visible = Spare_visible_layers;
    T_View_state saved_spare_view = Spare_view;
    void SetUp() override {
        Settings.Undo_pages = 10;
        Settings.FX_feedback = 1;
        Current_layer = Spare_current_layer = 0;
        Visible_layers = Spare_visible_layers = 0xFFFFFFFFu;
        Picture_modified = Spare_modified = 0;
        Change_counter = Spare_change_counter = 0;
        Spare_view = T_View_state{};
        Scroll_x = Scroll_y = 0;
        Magnifier_on = 0;
        // Emptied before Init_pages, so that no hook set by an earlier test can be called from it.
        Page_hooks = T_Page_hooks{};
        // If this fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(Init_pages(W, H));
    }
    void TearDown() override {
        // The pages go before the counters are checked at the end. A layer that still has a
        // reference after this makes the test fail there.
        Free_pages();
        Settings = saved_settings;
        Page_hooks = T_Page_hooks{};
        Current_layer = saved_layer;
        Spare_current_layer = saved_spare_layer;
        Visible_layers = saved_visible;
        Spare_visible_layers = saved_spare_visible;
        Spare_view = saved_spare_view;
        Picture_modified = Spare_modified = 0;
        EXPECT_EQ(Layer_buffer_count, 0u);
        EXPECT_EQ(Layer_bytes_total, 0u);
    }
};

} // namespace page_tests
