/*
 * Sprays with a one-pixel paintbrush at (5, 5) and checks how many stamps land, in which colours
 * and how far out. A spray of size 1 puts them all on one pixel, so the counting table makes that
 * pixel hold the total flow.
 */
#include "drawing/spray.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "drawing_fixture.h"
#include "tools/paintbrush.h"

namespace drawing_tests {
namespace {

struct Spray : Drawing_test {
    void SetUp() override {
        Drawing_test::SetUp();
        Paintbrush_shape = SHAPE_DISC;
        Build_paintbrush(1, 1);
        Picture_x = 5, Picture_y = 5;
        Fill_layer(0);
        // Fixes the random sequence so that the scattered stamps repeat between runs.
        std::srand(99);
    }
    void TearDown() override {
        // The spray settings are globals and would otherwise carry over into later tests.
        Spray_size = 31, Spray_mono = 1, Spray_mono_flow = 10;
        Spray_multi_flow.fill(0);
        Drawing_test::TearDown();
    }
    // Each stamp adds one under it, so the layer counts the stamps.
    void Count_stamps() {
        for (int i = 0; i < 255; ++i)
            Left_shade_table[i] = byte(i + 1);
        Toggle_shade();
    }
};

TEST_F(Spray, SizeOneLandsEveryStampOnThePaintbrush) {
    Count_stamps();
    Spray_size = 1;
    Spray_mono_flow = 10;
    Spray_once(1);
    EXPECT_EQ(Pixel(5, 5), 10);
}

TEST_F(Spray, MultiVisitsEveryColourOnceByItsFlow) {
    Count_stamps();
    Spray_size = 1, Spray_mono = 0;
    Spray_multi_flow[3] = 2, Spray_multi_flow[200] = 1, Spray_multi_flow[255] = 4;
    Spray_once(1);
    // The flows add up to 2 + 1 + 4 = 7; colour 255 is included, so the loop must reach the last
    // entry.
    EXPECT_EQ(Pixel(5, 5), 7);
}

TEST_F(Spray, ColoursFollowTheButton) {
    Spray_size = 1, Fore_color = 12, Back_color = 4;
    Spray_once(1);
    EXPECT_EQ(Pixel(5, 5), 12);
    Spray_once(2);
    EXPECT_EQ(Pixel(5, 5), 4);
    Spray_mono = 0;
    Spray_multi_flow[9] = 1;
    Spray_once(1);
    EXPECT_EQ(Pixel(5, 5), 9);
    // Button 2 paints with the back colour even in multicolour mode.
    Spray_once(2);
    EXPECT_EQ(Pixel(5, 5), 4);
}

TEST_F(Spray, StampsStayInsideTheDisc) {
    Spray_size = 5, Spray_mono_flow = 99, Fore_color = 1;
    for (int i = 0; i < 20; ++i)
        Spray_once(1);
    int hit = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (Pixel(x, y)) {
                ++hit;
                EXPECT_LE((x - 5) * (x - 5) + (y - 5) * (y - 5), 4) << x << "," << y;
            }
    // Squared distances 0, 1, 2 and 4 hold 1, 4, 4 and 4 pixels, 13 in all.
    EXPECT_EQ(hit, 13); // 2000 tries cover the whole disc of radius 2
}

} // namespace
} // namespace drawing_tests
