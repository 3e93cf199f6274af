/*
 * Checks colour counting over the layers of a picture and the renumbering of its colours.
 * Remapping has to change the current layers, the transparent colour, the composite and the screen
 * together, yet leave older history states and the look of an open window as they were.
 */
#include "engine/picture_colors.h"

#include <vector>

#include "engine/engine_fixture.h"
#include "engine/view.h"
#include "engine/windows.h"
#include "picture/pages.h"
#include "support/screen_check.h"

namespace engine_tests {
namespace {

// Copies a screen area row by row, so that two moments can be compared.
std::vector<byte> Screen_rect(int x, int y, int width, int height) {
    std::vector<byte> pixels;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            pixels.push_back(Get_screen_pixel(static_cast<word>(x + c), static_cast<word>(y + r)));
    return pixels;
}

class Picture_colors_test : public Engine_test {
  protected:
    // Two layers: the fixture's pattern below, a few pixels of colour 7 above on transparent 0.
    void Add_top_layer() {
        ASSERT_EQ(Add_layer(&Main_history, 1), 0);
        byte *top = Main_history.current->layers[1];
        std::fill(top, top + PICTURE_W * PICTURE_H, 0);
        top[0] = top[5] = top[PICTURE_W * PICTURE_H - 1] = 7;
        // One bit per layer: 3 shows both. The composite must then be rebuilt, since the layer was
        // written directly.
        Visible_layers = 3;
        Redraw_composite();
    }
};

TEST_F(Picture_colors_test, CountsEveryLayer) {
    Add_top_layer();
    Color_usage usage;
    const int used = Count_used_colors(usage);
    // The pattern has 97 colours, and the top layer adds 7 and 0.
    EXPECT_EQ(used, 97 + 2);
    EXPECT_EQ(usage[7], 3u);
    // Transparent pixels count like the others, leaving out just the three set to 7.
    EXPECT_EQ(usage[0], static_cast<qword>(PICTURE_W * PICTURE_H - 3));
    qword total = 0;
    for (qword n : usage)
        total += n;
    EXPECT_EQ(total, 2u * PICTURE_W * PICTURE_H);
}

TEST_F(Picture_colors_test, RemapRenumbersLayersCompositeAndScreenUnderAWindow) {
    Add_top_layer();
    ASSERT_TRUE(Backup_layers(0xFFFFFFFFu));
    Color_map map = Identity_map();
    map[16] = 200;
    map[7] = 8;
    map[0] = 1;
    // A copy, because remapping rewrites the layer in place.
    const std::vector<byte> before(Main_history.current->layers[0],
                                   Main_history.current->layers[0] + PICTURE_W * PICTURE_H);
    const byte *older = Main_history.current->older->layers[0];
    Display_all_screen();
    {
        Window_scope window(100, 60, "Test");
        ASSERT_TRUE(window);
        const std::vector<byte> window_look = Screen_rect(Window_x, Window_y, 100, 60);
        Remap_picture(map);
        EXPECT_EQ(Screen_rect(Window_x, Window_y, 100, 60), window_look) << "the window keeps its look";
        EXPECT_EQ(Get_screen_pixel(0, 0), Composite_image[0]) << "outside the window the view is new";
    }
    // The window has closed and given back the area it covered, which must show the new colours
    // too.
    EXPECT_TRUE(harness::Screen_matches_redraw());
    const byte *layer = Main_history.current->layers[0];
    for (int i = 0; i < PICTURE_W * PICTURE_H; ++i)
        ASSERT_EQ(layer[i], map[before[i]]) << i;
    EXPECT_EQ(Main_history.current->layers[1][0], 8);
    EXPECT_EQ(Main_history.current->layers[1][1], 1);
    // The transparent colour follows its pixels from 0 to 1. Otherwise the top layer would turn
    // opaque and hide the 17 expected below.
    EXPECT_EQ(Main_history.current->transparent_color, 1);
    EXPECT_EQ(Composite_image[0], 8);
    EXPECT_EQ(Composite_image[1], 17);
    // Its pixel would read 200 if the two states shared their layer.
    EXPECT_EQ(older[0], 16) << "the older state keeps its own pixels";
}

} // namespace
} // namespace engine_tests
