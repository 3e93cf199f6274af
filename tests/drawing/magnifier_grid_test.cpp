/*
 * Draws the magnifier grid on a 64 x 64 dummy screen and checks single screen pixels against
 * values worked out by hand. The fixture loads the global screen, zoom and grid state that
 * Draw_magnifier_grid reads, so a test changes just the setting it is about and then draws. With
 * an XOR colour of 255 over a 0x10 background, a line pixel reads 0x10 ^ 0xFF = 0xEF, which is how
 * the checks tell lines from background.
 */
#include "drawing/magnifier_grid.h"

#include <gtest/gtest.h>

#include "drawing/effect_tables.h"
#include "engine/view_state.h"
#include "screen/scalers.h"
#include "screen/sdlscreen.h"
#include "shell/settings.h"
#include "support/harness.h"

namespace {

struct Grid_fixture : ::testing::Test {
    harness::Dummy_video video{64, 64};
    void SetUp() override {
        Screen_surface = video.surface;
        Screen_width = Screen_height = 64;
        Install_scalers(0);
        SDL_FillRect(video.surface, nullptr, 0x10);
        Magnifier_factor = 3;
        Magnifier_x = Magnifier_y = 0;
        Zoom_x = 0;
        Grid_width = Grid_height = 4;
        Grid_offset_x = Grid_offset_y = 0;
        Settings.Grid_XOR_color = 255;
        Grid_view = 1;
    }
    void TearDown() override {
        Grid_view = 0;
        // The global must not keep pointing at the surface once the video member is destroyed with
        // the fixture.
        Screen_surface = nullptr;
    }
};

TEST_F(Grid_fixture, LinesLieOnTheLastScreenRowAndColumnBeforeEachGridCell) {
    Draw_magnifier_grid(0, 0, 24, 24);
    // Picture row 3 is the last before grid row 4: its last screen row is 3 × 3 + 2 = 11.
    for (int x = 0; x < 22; ++x) {
        // Lines are dotted: odd columns change and even ones keep the background. Column 11 is
        // itself a grid line, so the row above is not checked there.
        EXPECT_EQ(Get_screen_pixel(x, 11), (x & 1) ? 0xEF : 0x10) << x;
        if (x != 11) {
            EXPECT_EQ(Get_screen_pixel(x, 10), 0x10) << x;
        }
    }
    EXPECT_EQ(Get_screen_pixel(11, 1), 0xEF);
    EXPECT_EQ(Get_screen_pixel(11, 2), 0x10);
    EXPECT_EQ(Get_screen_pixel(23, 5), 0xEF);
    EXPECT_EQ(Get_screen_pixel(25, 11), 0x10) << "outside the area";
}

TEST_F(Grid_fixture, DrawingTwiceGivesTheSameScreenAndNothingWhenHidden) {
    Draw_magnifier_grid(0, 0, 24, 24);
    std::vector<byte> once(64 * 64);
    for (int i = 0; i < 64 * 64; ++i)
        once[i] = Get_screen_pixel(i % 64, i / 64);
    // XORing the screen itself would turn 0xEF back into 0x10 on this second pass.
    Draw_magnifier_grid(0, 0, 24, 24);
    for (int i = 0; i < 64 * 64; ++i)
        ASSERT_EQ(Get_screen_pixel(i % 64, i / 64), once[i]) << i;

    // Wipes the earlier lines, so that a changed pixel could come just from the hidden draw.
    SDL_FillRect(video.surface, nullptr, 0x10);
    Grid_view = 0;
    Draw_magnifier_grid(0, 0, 24, 24);
    EXPECT_EQ(Get_screen_pixel(1, 11), 0x10);
}

TEST_F(Grid_fixture, PictureOffsetsBeyondAThousandCellsStillPlaceTheLines) {
    Magnifier_y = 4001; // the row formula goes negative before the modulo
    Draw_magnifier_grid(0, 0, 24, 24);
    // Picture row 4001 + k ends a grid cell when (4001 + k + 1) % 4 == 0: k = 2, screen row 3 × 2 + 2.
    EXPECT_EQ(Get_screen_pixel(1, 8), 0xEF);
    EXPECT_EQ(Get_screen_pixel(1, 11), 0x10);
}

} // namespace
