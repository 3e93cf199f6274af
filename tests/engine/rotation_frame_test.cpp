#include "engine_fixture.h"

#include "brush/brush_state.h"
#include "tools/rotation_centre.h"

namespace engine_tests {
namespace {

// The rotation frame on a 320 x 200 screen drawn in each pixel ratio: every screen pixel is a block of
// surface pixels, and the frame must invert whole blocks and give each back byte for byte.
class Rotation_frame_test : public Engine_test, public ::testing::WithParamInterface<int> {
  protected:
    SDL_Surface *surface = nullptr;

    void SetUp() override {
        Engine_test::SetUp();
        Hide_cursor();
        const Pixel_ratio_info r = Ratio_info(GetParam());
        surface = SDL_SetVideoMode(320 * r.width, 200 * r.height, 8, SDL_SWSURFACE);
        ASSERT_NE(surface, nullptr);
        Screen_surface = surface;
        Pixel_width = static_cast<byte>(r.width);
        Pixel_height = static_cast<byte>(r.height);
        Install_scalers(GetParam());
        Select_preview_pixel();
        Zoom_line_buffer = std::make_unique<byte[]>(static_cast<std::size_t>(r.width) * PICTURE_W);
        Display_all_screen();
        ASSERT_EQ(Realloc_brush(5, 4), 0);
        Rotation_centre_placed = 0;
        Cursor_shape = CURSOR_ROTATION_FRAME;
    }
    void TearDown() override {
        Rotation_centre_placed = 0;
        Pixel_width = Pixel_height = 1;
        Install_scalers(0);
        Select_preview_pixel();
        Engine_test::TearDown();
    }

    std::vector<byte> Surface() const {
        std::vector<byte> pixels;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                pixels.push_back(harness::Surface_pixel(surface, x, y));
        return pixels;
    }
    // Each surface pixel of screen pixel (x, y) holds c.
    ::testing::AssertionResult Block_is(int x, int y, byte c) const {
        for (int dy = 0; dy < Pixel_height; ++dy)
            for (int dx = 0; dx < Pixel_width; ++dx) {
                byte got = harness::Surface_pixel(surface, x * Pixel_width + dx, y * Pixel_height + dy);
                if (got != c)
                    return ::testing::AssertionFailure()
                           << "(" << x << ", " << y << ") holds " << int(got) << " instead of " << int(c);
            }
        return ::testing::AssertionSuccess();
    }
    static void Point_at(int x, int y) {
        Mouse_x = static_cast<word>(x);
        Mouse_y = static_cast<word>(y);
        Compute_picture_position();
    }

    struct Probe {
        int x, y;
        bool inverted;
    };
    void Expect_frame(const std::vector<byte> &before, std::initializer_list<Probe> probes) const {
        const std::size_t pitch = surface->w;
        for (const Probe &p : probes) {
            SCOPED_TRACE(testing::Message() << "screen pixel " << p.x << ", " << p.y);
            byte was = before[static_cast<std::size_t>(p.y * Pixel_height) * pitch + p.x * Pixel_width];
            EXPECT_TRUE(Block_is(p.x, p.y, p.inverted ? static_cast<byte>(~was) : was));
        }
    }
};

TEST_P(Rotation_frame_test, BeforeTheCentreIsPlacedTheUnturnedFrameEndsAtThePointer) {
    const std::vector<byte> before = Surface();
    Point_at(100, 60);
    Display_cursor();
    // A 5 x 4 brush: columns 96..100, rows 59..62; the centre would go to (97, 60), a line joins it to
    // the pointer. Each joint is drawn once; a pixel two parts share comes back as it was.
    Expect_frame(before, {{96, 59, true},
                          {98, 59, true},
                          {100, 61, true},
                          {98, 62, true},
                          {96, 61, true},
                          {97, 60, true},
                          {98, 60, true},
                          {99, 60, true},
                          {100, 60, false},
                          {98, 61, false},
                          {95, 60, false}});
    Hide_cursor();
    EXPECT_EQ(Surface(), before);
}

TEST_P(Rotation_frame_test, AfterTheCentreIsPlacedTheFrameTurnsTowardThePointer) {
    Scroll_x = 10;
    Compute_view_limits();
    Display_all_screen();
    const std::vector<byte> before = Surface();
    ASSERT_EQ(Realloc_brush(5, 3), 0);
    Rotation_centre_x = 110; // screen column 100
    Rotation_centre_y = 60;
    Rotation_centre_placed = 1;
    Point_at(100, 50); // straight above: a quarter turn, the brush's rows become columns
    Display_cursor();
    Expect_frame(before, {{101, 57, true},
                          {101, 61, true},
                          {102, 59, true},
                          {100, 55, true},
                          {100, 51, true},
                          {100, 50, true},
                          {100, 59, false},
                          {100, 60, false},
                          {100, 61, true},
                          {102, 57, true},
                          {101, 59, false},
                          {103, 59, false}});
    // What changes while it is shown does not change what hiding takes away.
    ASSERT_EQ(Realloc_brush(9, 7), 0);
    Rotation_centre_x = 40;
    Point_at(30, 20);
    Hide_cursor();
    EXPECT_EQ(Surface(), before);
    Hide_cursor();
    EXPECT_EQ(Surface(), before);
}

TEST_P(Rotation_frame_test, ShownInBothViewsAndCutAtTheirEdges) {
    Magnifier_on = 1;
    Select_preview_pixel();
    Compute_magnifier_size();
    Magnifier_x = 90;
    Magnifier_y = 40;
    Centre_view_on_magnifier();
    Compute_view_limits();
    Display_all_screen();
    const std::vector<byte> before = Surface();
    Rotation_centre_x = 100;
    Rotation_centre_y = 50;
    Rotation_centre_placed = 1;
    // Pointing in the magnified view at picture (103, 46), then near the normal view's left edge
    // where part of the frame falls outside the picture.
    for (auto [x, y] : {std::pair{Zoom_x + 13 * Magnifier_factor, 6 * Magnifier_factor}, std::pair{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "pointer " << x << ", " << y);
        Point_at(x, y);
        Display_cursor();
        EXPECT_NE(Surface(), before);
        Hide_cursor();
        EXPECT_EQ(Surface(), before);
    }
    const int zoomed = Zoom_x + (100 - Magnifier_x) * Magnifier_factor;
    Point_at(Zoom_x + 13 * Magnifier_factor, 6 * Magnifier_factor);
    Display_cursor();
    // The line from the centre to the pointer is inverted in both views.
    const byte plain = before[static_cast<std::size_t>((49 - Scroll_y) * Pixel_height) * surface->w +
                              (101 - Scroll_x) * Pixel_width];
    EXPECT_TRUE(Block_is(101 - Scroll_x, 49 - Scroll_y, static_cast<byte>(~plain)));
    EXPECT_TRUE(Block_is(zoomed + Magnifier_factor, (49 - Magnifier_y) * Magnifier_factor,
                         static_cast<byte>(~plain)));
    Hide_cursor();
    EXPECT_EQ(Surface(), before);
}

INSTANTIATE_TEST_SUITE_P(Pixel_ratios, Rotation_frame_test, ::testing::Values(0, 1, 2, 3, 4, 7),
                         [](const ::testing::TestParamInfo<int> &p) {
                             return "ratio" + std::to_string(p.param);
                         });

} // namespace
} // namespace engine_tests
